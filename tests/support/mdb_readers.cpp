/*
 * Reads an Access database file through two outside readers, the mdbtools commands and a Node
 * script around mdb-reader, and puts the results into the same MdbDump shape so that tests can
 * compare either with what was written. Both paths run a shell command, parse its text (schema and
 * tab-separated lines for one, JSON for the other), and pass each cell through CanonicalValue,
 * which removes differences of notation. A reader that fails puts the reason in the dump's error
 * and leaves the tables finished before that in place. Tests ask the two Missing functions first,
 * since the readers are optional outside CI.
 */
#include "support/mdb_readers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "base/cp1254.h"
#include "base/utf8.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace fs = std::filesystem;

namespace {

// A final newline adds no empty line, but empty lines inside the text are kept: "a\r\n\nb\n" gives
// "a", "", "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Changes ASCII letters only, so UTF-8 bytes pass through untouched and the locale has no say.
std::string Upper(std::string s) {
  for (auto& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// "%G" at `digits` significant digits, without the C library's locale.
std::string General(double v, int digits) {
  // Negative zero also compares equal to 0, so it gives "0" and not "-0".
  if (v == 0) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  return Upper(std::string(buf, end));
}

// "3.5000" -> "3.5", "-0.0000" -> "0", "12" -> "12".
std::string PlainDecimal(std::string s) {
  // Zeros are stripped only behind a decimal point, so "100" stays as it is. The point itself
  // stops the loop.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // Comes after the stripping, which is what turns "-0.0000" into "-0".
  if (s == "-0") s = "0";
  return s;
}

// Two digits make one byte: "7B41" gives "{A". A single digit left at the end is dropped.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// ---- a small JSON reader, enough for mdb_dump.mjs's output ----

struct Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::map<std::string, Json>;
// A default-made Json is null, the variant's first alternative. Arrays and objects sit behind
// shared pointers because Json is still incomplete where their types are named; copies therefore
// share them. The accessors throw std::bad_variant_access when the value is of another kind, which
// ReadWithMdbReader catches.
struct Json {
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> v;
  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
  const std::string& str() const { return std::get<std::string>(v); }
  double num() const { return std::get<double>(v); }
  const JsonArray& arr() const { return *std::get<std::shared_ptr<JsonArray>>(v); }
  // A missing key gives a shared null value and adds nothing, so root["x"].arr() on an absent key
  // throws instead of looking like an empty array.
  const Json& operator[](const std::string& key) const {
    static const Json none;
    const auto& o = *std::get<std::shared_ptr<JsonObject>>(v);
    auto it = o.find(key);
    return it == o.end() ? none : it->second;
  }
};

// A recursive-descent reader: Value looks at the next character, and calls itself for the elements
// of arrays and objects. The position p_ only moves forward, and malformed input is reported by
// exception.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : s_(text) {}
  Json Read() {
    Json j = Value();
    Blank();
    // One value must be the whole text: "1 2" is refused here, with p_ standing on the 2.
    if (p_ != s_.size()) throw std::runtime_error("JSON: fazla metin");
    return j;
  }

 private:
  void Blank() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) ++p_;
  }
  // Skips blanks but does not consume the character it returns, so a caller may do ++p_ directly
  // afterwards.
  char Peek() {
    Blank();
    if (p_ >= s_.size()) throw std::runtime_error("JSON: beklenmeyen son");
    return s_[p_];
  }
  void Expect(char c) {
    if (Peek() != c) throw std::runtime_error(std::string("JSON: beklenen ") + c);
    ++p_;
  }
  // Moves p_ only on a match, so Value can try one word after another. It skips no blanks itself
  // and relies on the Peek at the start of Value.
  bool Word(const char* w) {
    const std::string_view word(w);
    if (s_.compare(p_, word.size(), word) != 0) return false;
    p_ += word.size();
    return true;
  }
  unsigned Hex4() {
    // The four digits must lie inside the text, as from_chars below is given a raw pointer range.
    if (p_ + 4 > s_.size()) throw std::runtime_error("JSON: \\u");
    unsigned v = 0;
    std::from_chars(s_.data() + p_, s_.data() + p_ + 4, v, 16);
    p_ += 4;
    return v;
  }
  // Appends one code point as UTF-8, in one to four bytes. U+015F (ş) takes the second branch:
  // 0xC0 | 5 and 0x80 | 0x1F, the bytes C5 9F.
  static void Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (p_ < s_.size() && s_[p_] != '"') {
      char c = s_[p_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      // The character after a backslash is consumed here, so an escaped quote never reaches the
      // loop's test for the closing one.
      c = s_[p_++];
      switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          char32_t u = Hex4();
          if (u >= 0xD800 && u < 0xDC00 && s_.compare(p_, 2, "\\u") == 0) {
            p_ += 2;
            u = 0x10000 + ((u - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          Utf8(out, u);
          break;
        }
        default: out += c;  // \" \\ \/
      }
    }
    // Also catches a string cut off by the end of the text: Peek throws there.
    Expect('"');
    return out;
  }
  Json Value() {
    const char c = Peek();
    Json j;
    if (c == '"') {
      j.v = String();
    } else if (c == '{') {
      ++p_;
      auto o = std::make_shared<JsonObject>();
      // The empty object is tested first, because the loop expects a key at once. The loop's
      // condition consumes the comma and so goes round only after one; ++p_ is never zero there. A
      // repeated key keeps its last value.
      if (Peek() != '}') {
        do {
          std::string key = String();
          Expect(':');
          (*o)[key] = Value();
        } while (Peek() == ',' && ++p_);
      }
      Expect('}');
      j.v = o;
    } else if (c == '[') {
      ++p_;
      auto a = std::make_shared<JsonArray>();
      if (Peek() != ']') {
        do {
          a->push_back(Value());
        } while (Peek() == ',' && ++p_);
      }
      Expect(']');
      j.v = a;
    } else if (Word("null")) {
      j.v = nullptr;
    } else if (Word("true")) {
      j.v = true;
    } else if (Word("false")) {
      j.v = false;
    } else {
      double d = 0;
      // from_chars takes the longest number it finds and ignores the locale; its end pointer tells
      // where reading goes on.
      auto [end, ec] = std::from_chars(s_.data() + p_, s_.data() + s_.size(), d);
      if (ec != std::errc()) throw std::runtime_error("JSON: değer bekleniyordu");
      p_ = static_cast<std::size_t>(end - s_.data());
      j.v = d;
    }
    return j;
  }

  // A reference, not a copy: the text must outlive the reader.
  const std::string& s_;
  std::size_t p_ = 0;
};

// ---- mdbtools ----

// mdb-schema's type words (access back end) in mdb-reader's names.
std::string TypeFromMdbTools(const std::string& word) {
  static const std::map<std::string, std::string> kTypes = {
      {"Boolean", "boolean"}, {"Byte", "byte"},       {"Integer", "integer"},
      {"Long Integer", "long"}, {"Currency", "currency"}, {"Single", "float"},
      {"Double", "double"},   {"DateTime", "datetime"}, {"Binary", "binary"},
      {"Text", "text"},       {"OLE", "ole"},           {"Memo/Hyperlink", "memo"},
      {"Replication ID", "repid"}, {"Numeric", "numeric"},
  };
  // An unlisted word stays visible as "unknown:...", so a comparison of types fails with the word
  // in its message instead of passing silently.
  auto it = kTypes.find(word);
  return it == kTypes.end() ? "unknown:" + word : it->second;
}

// "\t[NAME]\t\t\tText (50) NOT NULL, "
bool ParseSchemaColumn(const std::string& line, MdbColumn& col) {
  // Only column lines start with a tab and a bracket; the other lines of the schema are turned
  // away here. For the line above, the name is NAME, the type "text" and the size 50.
  if (line.size() < 3 || line[0] != '\t' || line[1] != '[') return false;
  const std::size_t close = line.find(']', 2);
  if (close == std::string::npos) return false;
  col.name = line.substr(2, close - 2);
  std::string rest = line.substr(close + 1);
  rest.erase(0, rest.find_first_not_of('\t'));
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == ',')) rest.pop_back();
  // The trailing comma and blanks have to be gone by now, or " NOT NULL" would not be at the very
  // end.
  if (rest.size() >= 9 && rest.compare(rest.size() - 9, 9, " NOT NULL") == 0) rest.erase(rest.size() - 9);
  int size = 0;
  // The length is cut off before the type is looked up, as the table's keys have none.
  const std::size_t paren = rest.find(" (");
  if (paren != std::string::npos) {
    size = std::atoi(rest.c_str() + paren + 2);
    rest.erase(paren);
  }
  col.type = TypeFromMdbTools(rest);
  // A binary column gets -1 whatever number was parsed, while ReadWithMdbReader stores a size for
  // it, so the two are not directly comparable.
  col.size = col.type == "text" ? size : col.type == "binary" ? -1 : 0;
  return true;
}

// "(`a`, `b`)" -> {a, b}
std::vector<std::string> BacktickList(const std::string& s) {
  std::vector<std::string> names;
  for (std::size_t p = s.find('`'); p != std::string::npos;) {
    const std::size_t q = s.find('`', p + 1);
    if (q == std::string::npos) break;
    names.push_back(s.substr(p + 1, q - p - 1));
    // The search goes on behind the closing backtick; otherwise the ", " between two names would
    // be taken for a name.
    p = s.find('`', q + 1);
  }
  return names;
}

// mysql back end: "ALTER TABLE `T` ADD PRIMARY KEY (`a`);",
// "ALTER TABLE `T` ADD UNIQUE INDEX `n` (`a`);", "... ADD INDEX `n` (`a`);"
void ParseIndexLine(const std::string& line, std::vector<MdbIndex>& indexes) {
  const std::size_t add = line.find(" ADD ");
  if (line.rfind("ALTER TABLE", 0) != 0 || add == std::string::npos) return;
  const std::string what = line.substr(add + 5);
  MdbIndex index;
  // The line gives a primary key no name, so index.name stays empty and every quoted word is a
  // column.
  if (what.rfind("PRIMARY KEY", 0) == 0) {
    index.primary = index.unique = true;
    index.columns = BacktickList(what);
  } else if (what.rfind("UNIQUE INDEX", 0) == 0 || what.rfind("INDEX", 0) == 0) {
    index.unique = what.rfind("UNIQUE", 0) == 0;
    auto names = BacktickList(what);
    // The first quoted word is the index's own name and the rest are its columns. Without this
    // check, begin() + 1 below would go past the end of an empty list.
    if (names.empty()) return;
    index.name = names.front();
    index.columns.assign(names.begin() + 1, names.end());
  } else {
    return;  // foreign keys
  }
  indexes.push_back(std::move(index));
}

// One row of mdb-export -H -d TAB -e: quoted fields with "" for a quote and
// \t \n \r \\ escapes; unquoted fields as they are; an empty unquoted field
// is Null.
bool ParseExportRow(const std::string& line, std::size_t count, MdbRow& row) {
  // The field count comes from the table's schema, and a row with fewer or more fields is refused.
  // With a count of 3, the fields "a", nothing and 5 give a, Null and 5. A quoted empty field is
  // an empty text, not Null.
  row.clear();
  std::size_t p = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (p >= line.size() || line[p] != '\t') return false;
      ++p;
    }
    if (p < line.size() && line[p] == '"') {
      std::string value;
      ++p;
      for (;;) {
        if (p >= line.size()) return false;
        const char c = line[p++];
        if (c == '"') {
          // A doubled quote is one quote inside the value; a single one ends the field.
          if (p < line.size() && line[p] == '"') {
            value += '"';
            ++p;
            continue;
          }
          break;
        }
        if (c == '\\' && p < line.size()) {
          const char e = line[p++];
          value += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
          continue;
        }
        value += c;
      }
      row.push_back(std::move(value));
    } else {
      const std::size_t end = line.find('\t', p);
      std::string value = line.substr(p, end == std::string::npos ? std::string::npos : end - p);
      p = end == std::string::npos ? line.size() : end;
      if (value.empty()) {
        row.push_back(std::nullopt);
      } else {
        row.push_back(std::move(value));
      }
    }
  }
  // Anything left over means more fields than columns.
  return p == line.size();
}

}  // namespace

// The name must match exactly, case included. The pointer leads into `columns` and holds only as
// long as that vector is not changed; null when there is no such column.
const MdbColumn* MdbTable::Column(const std::string& name) const {
  for (const auto& c : columns) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// No value means the table has no primary index, which differs from one whose column list is
// empty.
std::optional<std::vector<std::string>> MdbTable::PrimaryKey() const {
  for (const auto& i : indexes) {
    if (i.primary) return i.columns;
  }
  return std::nullopt;
}

const MdbTable* MdbDump::Table(const std::string& name) const {
  for (const auto& t : tables) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

bool MdbDump::SameValue(const std::optional<std::string>& written, const std::optional<std::string>& read) const {
  if (written == read) return true;
  // An empty text and Null count as the same for mdbtools only, and only in this direction: a Null
  // that was written but read back as an empty text is still a difference.
  return reader == "mdbtools" && written && written->empty() && !read;
}

std::vector<std::string> MdbDump::TableNames() const {
  std::vector<std::string> names;
  for (const auto& t : tables) names.push_back(t.name);
  return names;
}

// Inside single quotes the shell leaves everything alone but the quote itself, so each one closes
// the quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string ShellQuote(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// True when the tool is there. When it is missing, the caller gets false in both cases and should
// leave out its check, but under CI the test is also marked as failed, so that a lost tool cannot
// go unnoticed.
bool OutsideCheckRuns(const std::string& missing) {
  if (missing.empty()) return true;
  if (UnderCi()) {
    ADD_FAILURE() << missing << " (CI: the test command installs it)";
  } else {
    std::cerr << "note: " << missing << "; this test's outside check does not run\n";
  }
  return false;
}

std::string MdbToolsMissing() {
  // Worked out once per process and then kept. The && chain needs all three programs; one absent
  // is enough to report them missing.
  static const std::string missing = [] {
    const auto r = RunCommand("command -v mdb-tables && command -v mdb-schema && command -v mdb-export");
    return r.status == 0 ? std::string() : std::string("mdbtools (mdb-tables, mdb-schema, mdb-export) yok");
  }();
  return missing;
}

std::string MdbReaderMissing() {
  static const std::string missing = [] {
    std::error_code ec;
    if (RunCommand("command -v node").status != 0) return std::string("node yok");
    // The error_code form makes a folder that cannot be looked at count as not installed, where
    // the other form would throw.
    if (!fs::exists(SourceDir() / "tests/node/node_modules/mdb-reader/package.json", ec)) {
      return std::string("mdb-reader kurulu değil (tests/node içinde npm ci)");
    }
    return std::string();
  }();
  return missing;
}

// Gives one spelling per value so that texts from different readers compare as equal. Null stays
// Null, and a text that does not fit its type is returned unchanged, so it shows up as a
// difference and is not hidden.
std::optional<std::string> CanonicalValue(const std::string& type, const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string& t = *text;
  if (type == "boolean") {
    if (t == "1" || t == "true" || t == "TRUE") return "1";
    if (t == "0" || t == "false" || t == "FALSE") return "0";
    return t;
  }
  if (type == "currency" || type == "numeric") return PlainDecimal(t);
  if (type == "float" || type == "double") {
    double d = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size()) return t;
    // Rounding to the digits the type can hold removes the noise of printing: a float given as 0.1
    // or as 0.10000000149011612 comes out as "0.1" both times.
    return type == "float" ? General(static_cast<float>(d), 7) : General(d, 15);
  }
  if (type == "repid") {
    // mdbtools leaves out the fourth dash: {8-4-4-4-12} from the hex digits alone.
    std::string hex;
    for (char c : Upper(t)) {
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) hex += c;
    }
    if (hex.size() != 32) return t;
    return "{" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20) + "}";
  }
  // Hex digits may come in either case, so they are all made upper case.
  if (type == "binary" || type == "ole") return Upper(t);
  return t;
}

// For each table the columns must be read before the rows: the row parser needs their number, and
// each cell's type decides how it is normalised.
MdbDump ReadWithMdbTools(const fs::path& file) {
  MdbDump dump;
  dump.reader = "mdbtools";
  const std::string f = ShellQuote(file.string());
  const auto tables = RunCommand("mdb-tables -1 " + f);
  if (tables.status != 0) {
    dump.error = "mdb-tables: " + tables.err;
    return dump;
  }
  for (const std::string& name : Lines(tables.out)) {
    if (name.empty()) continue;
    MdbTable table;
    table.name = name;
    const auto schema = RunCommand("mdb-schema -T " + ShellQuote(name) + " " + f + " access");
    if (schema.status != 0) {
      dump.error = "mdb-schema " + name + ": " + schema.err;
      return dump;
    }
    for (const std::string& line : Lines(schema.out)) {
      MdbColumn col;
      if (ParseSchemaColumn(line, col)) table.columns.push_back(col);
    }
    const auto indexes = RunCommand("mdb-schema --indexes --no-relations -T " + ShellQuote(name) + " " + f + " mysql");
    for (const std::string& line : Lines(indexes.out)) ParseIndexLine(line, table.indexes);

    // The options have to agree with ParseExportRow: no heading line, tabs between fields, and -e
    // so that a line break inside a text is escaped and a row stays on one line.
    const auto rows = RunCommand(
        "mdb-export -H -d '\t' -e -b hex -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' " + f + " " +
        ShellQuote(name));
    if (rows.status != 0) {
      dump.error = "mdb-export " + name + ": " + rows.err;
      return dump;
    }
    for (const std::string& line : Lines(rows.out)) {
      MdbRow row;
      if (!ParseExportRow(line, table.columns.size(), row)) {
        dump.error = "mdb-export " + name + ": okunamayan satır: " + line;
        return dump;
      }
      // Row and columns have the same length here, as ParseExportRow has just checked. The GUID
      // must be turned back into text before CanonicalValue, which would otherwise find far more
      // than 32 hex digits and leave it as it is.
      for (std::size_t i = 0; i < row.size(); ++i) {
        // -b hex writes a GUID as the hex of its text.
        if (table.columns[i].type == "repid" && row[i] && row[i]->rfind("7B", 0) == 0) *row[i] = FromHex(*row[i]);
        row[i] = CanonicalValue(table.columns[i].type, row[i]);
      }
      table.rows.push_back(std::move(row));
    }
    dump.tables.push_back(std::move(table));
  }
  return dump;
}

namespace {

// The version byte and code page of a file's header, read here on their own
// (the code page lies in the block the header masks with a fixed RC4 key).
struct HeaderFacts {
  // These defaults also stand for a file too short to have the header.
  bool jet3 = false;
  int codePage = 1252;
};

HeaderFacts ReadHeaderFacts(const fs::path& file) {
  HeaderFacts h;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b(0x40, 0);
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (in.gcount() < 0x40) return h;
  h.jet3 = b[0x14] == 0;
  unsigned char st[256];
  // The usual RC4 key setup: the table starts as 0 to 255 and is then shuffled by the repeated
  // four-byte key.
  for (int i = 0; i < 256; ++i) st[i] = static_cast<unsigned char>(i);
  const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + st[i] + key[i % 4]) & 0xFF;
    std::swap(st[i], st[j]);
  }
  unsigned char x = 0, y = 0;
  // The key stream begins at 0x18, so the loop must start there even though only 0x3C and 0x3D are
  // used: each stream byte depends on all those before it.
  for (std::size_t n = 0x18; n < 0x40; ++n) {
    x = static_cast<unsigned char>(x + 1);
    y = static_cast<unsigned char>(y + st[x]);
    std::swap(st[x], st[y]);
    b[n] ^= st[static_cast<unsigned char>(st[x] + st[y])];
  }
  // Low byte first: E6 04 is 0x04E6, which is 1254.
  h.codePage = b[0x3C] | (b[0x3D] << 8);
  return h;
}

// mdb-reader reads every Access 97 text as Windows-1252, whatever code page
// the file records: the bytes it read are decoded again in the file's.
std::string InFileCodePage(const std::string& asCp1252, int codePage) {
  // Only 1254 is decoded again; text of any other code page is returned as mdb-reader gave it.
  // Byte 0xFE, for example, was read as þ, goes back to 0xFE and becomes ş.
  if (codePage != 1254) return asCp1252;
  std::string bytes;
  for (char32_t c : utf8::ToU32(asCp1252)) {
    unsigned char b = static_cast<unsigned char>(c);
    // Below 0x100 the character's number is the byte itself. Those above stand for bytes 0x80 to
    // 0x9F and are found by their place in the table: 0x20AC is at 0, so byte 0x80.
    if (c >= 0x100) {
      static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
      for (int i = 0; i < 32; ++i)
        if (high[i] == c) b = static_cast<unsigned char>(0x80 + i);
    }
    bytes += static_cast<char>(b);
  }
  return cp1254::Decode(bytes);
}

}  // namespace

MdbDump ReadWithMdbReader(const fs::path& file, const std::string& password) {
  const HeaderFacts facts = ReadHeaderFacts(file);
  MdbDump dump;
  dump.reader = "mdb-reader";
  const fs::path script = SourceDir() / "tests/node/mdb_dump.mjs";
  // The fixed time zone keeps the machine's own from shifting the dates the script prints.
  std::string command = "TZ=UTC node " + ShellQuote(script.string()) + " " + ShellQuote(file.string());
  if (!password.empty()) command += " " + ShellQuote(password);
  const auto r = RunCommand(command);
  if (r.status != 0) {
    dump.error = r.err.empty() ? "node çalışmadı" : r.err;
    return dump;
  }
  // Bad JSON and values of an unexpected kind both arrive as exceptions, and become the dump's
  // error here instead of ending the test.
  try {
    const Json root = JsonReader(r.out).Read();
    for (const Json& t : root["tables"].arr()) {
      MdbTable table;
      table.name = t["name"].str();
      for (const Json& c : t["columns"].arr()) {
        MdbColumn col;
        col.name = c["name"].str();
        col.type = c["type"].str();
        // A Jet 4 text column reported as 100 bytes gets size 50; in a Jet 3 file 100 stays 100.
        const int size = static_cast<int>(c["size"].num());
        // mdb-reader gives a text column's size in bytes (Jet 4: two a character).
        col.size = col.type == "text" ? (facts.jet3 ? size : size / 2) : col.type == "binary" ? size : 0;
        table.columns.push_back(col);
      }
      for (const Json& r : t["rows"].arr()) {
        MdbRow row;
        const auto& cells = r.arr();
        for (std::size_t i = 0; i < cells.size(); ++i) {
          std::optional<std::string> v;
          // Cells have to be strings or null in the script's output; a bare number or boolean
          // makes str() throw.
          if (!cells[i].isNull()) v = cells[i].str();
          // A cell beyond the known columns gets an empty type, which CanonicalValue passes
          // through unchanged.
          const std::string type = i < table.columns.size() ? table.columns[i].type : "";
          if (v && facts.jet3 && (type == "text" || type == "memo")) v = InFileCodePage(*v, facts.codePage);
          row.push_back(CanonicalValue(type, v));
        }
        table.rows.push_back(std::move(row));
      }
      dump.tables.push_back(std::move(table));
    }
  } catch (const std::exception& e) {
    dump.error = std::string("mdb_dump.mjs çıktısı okunamadı: ") + e.what();
  }
  return dump;
}

}  // namespace tezgah::test
