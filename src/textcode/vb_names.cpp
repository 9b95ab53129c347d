/*
 * Builds Visual Basic procedure names from file names and cuts text into pieces that fit string
 * literals. NamesOfListedFiles drives the naming: it splits each file name at its dots, maps the
 * parts, puts a prefix before them, and lets Distinct settle the clashes inside each family of
 * names. The vectors run parallel to the file list, so index i means the same file throughout. The
 * literal helpers stand apart from that path.
 */
#include "textcode/vb_names.h"

#include <set>

#include "access/table_definition.h"
#include "base/utf8.h"

namespace tezgah::textcode {

// "a.tar.gz" gives base "a" and ext "tar"; ".profile" gives an empty base and ext "profile".
// Without a dot the base is the whole name.
FileNameParts SplitFileName(std::string_view name) {
  FileNameParts parts;
  parts.name = std::string(name);
  const std::size_t dot = name.find('.');
  parts.base = std::string(name.substr(0, dot));
  if (dot != std::string_view::npos) {
    const std::string_view rest = name.substr(dot + 1);
    parts.ext = std::string(rest.substr(0, rest.find('.')));
  }
  return parts;
}

// The result may be empty or start with a digit, so callers must put a prefix such as "YAZ_"
// before it.
std::string IdentifierPart(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::Next(text, pos);
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_') {
      out += static_cast<char>(c);
      continue;
    }
    switch (c) {
      case U'Ç': out += 'C'; break;
      case U'Ğ': out += 'G'; break;
      case U'İ': out += 'I'; break;
      case U'Ö': out += 'O'; break;
      case U'Ş': out += 'S'; break;
      case U'Ü': out += 'U'; break;
      case U'ç': out += 'c'; break;
      case U'ğ': out += 'g'; break;
      case U'ı': out += 'i'; break;
      case U'ö': out += 'o'; break;
      case U'ş': out += 's'; break;
      case U'ü': out += 'u'; break;
      default: out += '_';
    }
  }
  return out;
}

std::string QuoteLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

namespace {

// Comparison form only, never written out: ASCII letters are raised and other bytes pass
// unchanged.
std::string Key(std::string_view identifier) {
  std::string key(identifier);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// Keeps the first of every group of names that Visual Basic would take for
// one; the others get `suffix` and, while still taken, a number.
std::vector<std::string> Distinct(const std::vector<std::string>& plain, const std::vector<std::string>& suffixes) {
  // All plain names are known before any is changed, so a suffixed name cannot take one that a
  // later file is entitled to.
  std::multiset<std::string> plainKeys;
  for (const auto& p : plain) plainKeys.insert(Key(p));
  std::set<std::string> used;
  std::vector<std::string> names;
  names.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::string key = Key(plain[i]);
    if (!used.count(key)) {
      used.insert(key);
      names.push_back(plain[i]);
      continue;
    }
    const std::string stem = suffixes[i].empty() ? plain[i] : plain[i] + "_" + suffixes[i];
    std::string candidate = stem;
    // For hooks, a.txt, A.TXT and a.txt.bak give COL_a, COL_A_TXT and, since that key is now
    // taken, COL_a_txt_2.
    for (int n = 2; used.count(Key(candidate)) || (candidate != plain[i] && plainKeys.count(Key(candidate))); ++n) {
      candidate = stem + "_" + std::to_string(n);
    }
    used.insert(Key(candidate));
    names.push_back(candidate);
  }
  return names;
}

}  // namespace

std::vector<ProcedureNames> NamesOfListedFiles(const std::vector<std::string>& files) {
  std::vector<std::string> writer, collection, hooks, textBox, extSuffix, upperExtSuffix, none(files.size());
  std::multiset<std::string> bases;
  for (const auto& file : files) {
    const FileNameParts parts = SplitFileName(file);
    bases.insert(parts.base);
    const std::string base = IdentifierPart(parts.base);
    writer.push_back("YAZ_" + base + "_" + IdentifierPart(parts.ext));
    collection.push_back("COL_" + UCASETABLO(parts.base));
    hooks.push_back("COL_" + base);
    textBox.push_back("TEXT_" + base);
    extSuffix.push_back(IdentifierPart(parts.ext));
    upperExtSuffix.push_back(Key(IdentifierPart(parts.ext)));
  }
  // Writer names already hold the extension, so their suffixes are empty and a clash goes straight
  // to a number: YAZ_a_txt, YAZ_A_TXT_2.
  writer = Distinct(writer, none);
  collection = Distinct(collection, upperExtSuffix);
  hooks = Distinct(hooks, extSuffix);
  textBox = Distinct(textBox, extSuffix);
  std::vector<ProcedureNames> names(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileNameParts parts = SplitFileName(files[i]);
    names[i] = {writer[i], collection[i], hooks[i], textBox[i],
                bases.count(parts.base) > 1 ? parts.name : parts.base};
  }
  return names;
}

}  // namespace tezgah::textcode

namespace tezgah::textcode {

// The pieces are views into `line`, which must outlive them. Cut before doubling quotes, or a cut
// could part a doubled pair.
std::vector<std::string_view> LiteralChunksUtf8(std::string_view line) {
  std::vector<std::string_view> chunks;
  std::size_t start = 0, at = 0, count = 0;
  while (at < line.size()) {
    utf8::Next(line, at);
    if (++count == kLiteralChars) {
      chunks.push_back(line.substr(start, at - start));
      start = at;
      count = 0;
    }
  }
  // 900 characters give 400, 400 and 100; exactly 400 give one piece with no empty one after it.
  if (start < line.size() || chunks.empty()) chunks.push_back(line.substr(start));
  return chunks;
}

}  // namespace tezgah::textcode
