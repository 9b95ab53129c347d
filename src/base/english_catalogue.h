#pragma once
// The English the program says in place of its own Turkish texts, outside
// the windows (which use Qt's catalogue). An entry is keyed by the Turkish
// text exactly as the code writes it, so the Turkish output needs no lookup
// and stays what it is; a "{}" in an entry stands for a value put into the
// text (a file name, a number, another message), matched in the Turkish and
// put in the English in the same order ("{2}" in the English takes the
// second one out of order; "{#}" in the Turkish is a value of digits alone). A value that is itself a catalogue text is put
// in in English.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tezgah {

struct CatalogueEntry {
  const char* turkish;
  const char* english;
};

// The help's texts: the tools' and options' descriptions, the frame's words.
std::span<const CatalogueEntry> HelpCatalogue();
// What the commands and the parser say on standard error.
std::span<const CatalogueEntry> MessageCatalogue();

// The English for one text, or none when the catalogue has no entry for it.
std::optional<std::string> EnglishFor(std::string_view turkish);

// The text in the program's language: the English when the program speaks
// English and the catalogue has it, else the text as given.
std::string Localized(std::string_view turkish);
// The same for each line of a text by itself.
std::string LocalizedLines(std::string_view text);

}  // namespace tezgah
