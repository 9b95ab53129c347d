#!/usr/bin/env python3
"""Writes the catalogue from what lupdate found: one context ("Tezgah"), one
message per Turkish text, the English kept from the catalogue as it was.

    flatten_translations.py FOUND.ts CATALOGUE.ts
"""
import sys
import xml.etree.ElementTree as ET

CONTEXT = "Tezgah"


def sources(path):
    root = ET.parse(path).getroot()
    for message in root.iter("message"):
        yield message.findtext("source"), message.find("translation")


def main(found_path, catalogue_path):
    english = {}
    try:
        for source, translation in sources(catalogue_path):
            if translation is not None and translation.get("type") is None and translation.text:
                english[source] = translation.text
    except FileNotFoundError:
        pass
    marked = sorted({source for source, _ in sources(found_path)})
    root = ET.Element("TS", version="2.1", language="en", sourcelanguage="tr")
    context = ET.SubElement(root, "context")
    ET.SubElement(context, "name").text = CONTEXT
    for source in marked:
        message = ET.SubElement(context, "message")
        ET.SubElement(message, "source").text = source
        translation = ET.SubElement(message, "translation")
        if source in english:
            translation.text = english[source]
        else:
            translation.set("type", "unfinished")
    ET.indent(root)
    with open(catalogue_path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(root, encoding="unicode"))
        out.write("\n")
    missing = sum(1 for s in marked if s not in english)
    print(f"{len(marked)} texts, {missing} without English")


if __name__ == "__main__":
    main(*sys.argv[1:])
