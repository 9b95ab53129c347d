/*
 * Parses one SQL statement, INSERT INTO ... VALUES, CREATE TABLE or DROP TABLE, into a Statement
 * by recursive descent. Parser cuts the text into tokens and holds one ahead; CreateTableParser
 * and the INSERT functions pull tokens from it and fill the result as they go. A failure throws
 * ParseError, which ParseStatement catches and returns as a Status, so no ParseError leaves it.
 * The caller's Statement also carries state between calls: an INSERT that starts with the same
 * text as the last one has only its values read. After a failure `out` may be partly filled.
 */
#include "engine/jetsql/parser.h"

#include <array>

#include "engine/jet/names.h"
#include "base/utf8.h"

namespace tezgah::jetsql {

namespace {

// Keywords have no kind of their own: they are Words, compared by text where the grammar wants
// one. Other is a byte that starts no token, or an unclosed bracket, date or text; no rule accepts
// it.
enum class Tok : std::uint8_t { End, Word, Bracketed, Text, Number, Date, LParen, RParen, Comma, Semicolon, Minus, Plus, Other };

// The text is a view into the statement, without its delimiters, so a token is valid only while
// the statement's buffer lives.
struct Token {
  Tok kind = Tok::End;
  std::string_view text;  // the word, the name inside brackets, the number, the date inside #s
  // Points at the opening bracket, quote or # where there is one, not at the first byte of the
  // text.
  std::size_t pos = 0;    // byte offset in the statement
  bool doubledQuote = false;  // Text: holds '' or "" to undouble
  // The quote character that opened the text, the only one that is doubled inside it.
  char quote = '\'';
};

// Every byte from 0x80 up counts, which keeps the UTF-8 bytes of letters such as ş or ğ inside one
// word. Whether they form valid characters is left to CheckName.
bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0x80;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `word` is folded; `keyword` must already be in upper case or it will not match.
bool Is(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(word[i]) != keyword[i]) return false;
  }
  return true;
}

// A failure while parsing; the first one wins.
struct ParseError {
  std::string message;
};

// A token reader with one token of lookahead. A copy is small and independent, so a caller can
// look further ahead by advancing a copy.
class Parser {
 public:
  // The first token is read here, so construction itself can throw ParseError. With `from` set,
  // reading starts mid-statement but error positions still count from its beginning.
  explicit Parser(std::string_view sql, std::size_t from = 0) : sql_(sql), pos_(from) { Advance(); }

  // Refers to the single token slot, which Advance overwrites. Copy the token if it is needed
  // after the next Take, Accept or Expect.
  const Token& Peek() const { return tok_; }

  // Moving on reads the following token, so a malformed one after this makes Take throw.
  Token Take() {
    Token t = tok_;
    Advance();
    return t;
  }

  // A bracketed word is not a keyword, which is how [Unique] or [Select] can serve as names.
  bool IsKeyword(std::string_view keyword) const { return tok_.kind == Tok::Word && Is(tok_.text, keyword); }

  bool AcceptKeyword(std::string_view keyword) {
    if (!IsKeyword(keyword)) return false;
    Advance();
    return true;
  }

  void ExpectKeyword(std::string_view keyword) {
    if (!AcceptKeyword(keyword)) Fail(std::string(keyword) + " bekleniyordu");
  }

  bool Accept(Tok kind) {
    if (tok_.kind != kind) return false;
    Advance();
    return true;
  }

  void Expect(Tok kind, std::string_view what) {
    if (!Accept(kind)) Fail(std::string(what) + " bekleniyordu");
  }

  // A table, column or index name: plain or in brackets.
  std::string Name(std::string_view what) {
    if (tok_.kind != Tok::Word && tok_.kind != Tok::Bracketed) Fail(std::string(what) + " bekleniyordu");
    const Token t = Take();
    CheckName(t, what);
    return std::string(t.text);
  }

  // Allows one semicolon; whatever follows it other than white space is an error, so two
  // statements cannot share a text.
  void End() {
    Accept(Tok::Semicolon);
    if (tok_.kind != Tok::End) Fail("deyimin sonu bekleniyordu");
  }

  [[noreturn]] void Fail(const std::string& why) const { FailAt(tok_, why); }

  // Takes the token to blame, so that a check made after moving on, such as a duplicate name, can
  // still point at where the name stood. Quoted texts are called "metin" instead of being
  // repeated.
  [[noreturn]] void FailAt(const Token& at, const std::string& why) const {
    std::string found;
    switch (at.kind) {
      case Tok::End: found = "deyimin sonu"; break;
      case Tok::Text: found = "metin"; break;
      default: found = "'" + std::string(sql_.substr(at.pos, std::max<std::size_t>(1, TokenLength(at)))) + "'"; break;
    }
    throw ParseError{"SQL deyiminde hata (" + std::to_string(at.pos + 1) + ". karakter, " + found +
                     "): " + why};
  }

 private:
  // The length in the statement, delimiters included: [Ad] has a text of 2 and a length of 4.
  // Punctuation carries no text and counts as 1.
  std::size_t TokenLength(const Token& t) const {
    switch (t.kind) {
      case Tok::Bracketed: return t.text.size() + 2;
      case Tok::Date: return t.text.size() + 2;
      case Tok::End: return 0;
      default: return t.text.empty() ? 1 : t.text.size();
    }
  }

  void CheckName(const Token& t, std::string_view what) const {
    if (t.text.empty()) FailAt(t, std::string(what) + " boş olamaz");
    // Only a name in brackets can start with a space, since Advance skips spaces before a plain
    // word.
    if (t.text.front() == ' ') FailAt(t, std::string(what) + " boşlukla başlayamaz");
    // Plain names are letters, digits and "_" already; only non-ASCII and
    // bracketed ones need the character-by-character look.
    if (t.kind == Tok::Word && t.text.size() <= 64) {
      bool ascii = true;
      for (unsigned char c : t.text) ascii = ascii && c < 0x80;
      if (ascii) return;
    }
    // The limit is in characters, not bytes: 40 two-byte Turkish letters take 80 bytes and pass,
    // while a plain ASCII word of 65 letters skips the shortcut above and fails here.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.text.size();) {
      const char32_t c = utf8::Next(t.text, i);
      ++chars;
      if (c < 0x20 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']' || c == 0xFFFD) {
        FailAt(t, std::string(what) + " içinde geçersiz karakter var");
      }
    }
    if (chars > 64) FailAt(t, std::string(what) + " en çok 64 karakter olabilir");
  }

  // Reads the token at pos_ into tok_ and leaves pos_ just after it. A sign is a token of its own,
  // so -5 comes out as Minus and then Number.
  void Advance() {
    std::size_t p = pos_;
    while (p < sql_.size() && IsSpace(sql_[p])) ++p;
    // Starts from an empty token, so that doubledQuote and the text of the previous one do not
    // carry over.
    tok_ = Token{};
    tok_.pos = p;
    // pos_ stays at the end, so asking again gives End again.
    if (p >= sql_.size()) {
      tok_.kind = Tok::End;
      pos_ = p;
      return;
    }
    const char c = sql_[p];
    std::size_t q = p + 1;
    switch (c) {
      case '(': tok_.kind = Tok::LParen; break;
      case ')': tok_.kind = Tok::RParen; break;
      case ',': tok_.kind = Tok::Comma; break;
      case ';': tok_.kind = Tok::Semicolon; break;
      case '-': tok_.kind = Tok::Minus; break;
      case '+': tok_.kind = Tok::Plus; break;
      case '[': {
        const std::size_t close = sql_.find(']', q);
        if (close == std::string_view::npos) {
          // Marking the token Other makes the message show the opening bracket; a fresh token has
          // kind End and would be reported as the end of the statement. Unclosed dates and texts
          // do the same.
          pos_ = p, tok_.kind = Tok::Other;
          Fail("']' ile kapanmayan ad");
        }
        tok_.kind = Tok::Bracketed;
        tok_.text = sql_.substr(q, close - q);
        q = close + 1;
        break;
      }
      case '#': {
        const std::size_t close = sql_.find('#', q);
        if (close == std::string_view::npos) {
          tok_.kind = Tok::Other;
          Fail("'#' ile kapanmayan tarih");
        }
        tok_.kind = Tok::Date;
        tok_.text = sql_.substr(q, close - q);
        q = close + 1;
        break;
      }
      case '\'':
      case '"': {
        // A quote inside is written twice.
        tok_.kind = Tok::Text;
        tok_.quote = c;
        // Looks for the closing quote and steps over doubled ones. In 'a''b' the quote at offset 2
        // is followed by another, so the search goes on from 4 and ends at 5; the text is a''b
        // with the pair still in it, for ReadLiteral to undouble. The other kind of quote is an
        // ordinary character here.
        for (;;) {
          const std::size_t close = sql_.find(c, q);
          if (close == std::string_view::npos) {
            tok_.kind = Tok::Other;
            Fail("kapanmayan metin");
          }
          if (close + 1 < sql_.size() && sql_[close + 1] == c) {
            tok_.doubledQuote = true;
            q = close + 2;
            continue;
          }
          tok_.text = sql_.substr(p + 1, close - p - 1);
          q = close + 1;
          break;
        }
        break;
      }
      default:
        // A point starts a number only when a digit follows, so .5 is a number and a lone point is
        // Other.
        if (IsDigit(c) || (c == '.' && p + 1 < sql_.size() && IsDigit(sql_[p + 1]))) {
          tok_.kind = Tok::Number;
          // Back to the first character, so that the loops below handle 5 and .5 alike.
          q = p;
          while (q < sql_.size() && IsDigit(sql_[q])) ++q;
          if (q < sql_.size() && sql_[q] == '.') {
            ++q;
            while (q < sql_.size() && IsDigit(sql_[q])) ++q;
          }
          // The exponent is taken only if a digit follows the e and its optional sign. 1e+5 is one
          // number; in 1e+ the number ends before the e, which the next test then makes part of a
          // word.
          if (q < sql_.size() && (sql_[q] == 'e' || sql_[q] == 'E')) {
            std::size_t e = q + 1;
            if (e < sql_.size() && (sql_[e] == '+' || sql_[e] == '-')) ++e;
            if (e < sql_.size() && IsDigit(sql_[e])) {
              q = e;
              while (q < sql_.size() && IsDigit(sql_[q])) ++q;
            }
          }
          // A number glued to letters (12abc) is a name, as Jet reads it.
          if (q < sql_.size() && IsWordByte(static_cast<unsigned char>(sql_[q]))) {
            while (q < sql_.size() && IsWordByte(static_cast<unsigned char>(sql_[q]))) ++q;
            tok_.kind = Tok::Word;
          }
          tok_.text = sql_.substr(p, q - p);
        } else if (IsWordByte(static_cast<unsigned char>(c))) {
          tok_.kind = Tok::Word;
          while (q < sql_.size() && IsWordByte(static_cast<unsigned char>(sql_[q]))) ++q;
          tok_.text = sql_.substr(p, q - p);
        } else {
          tok_.kind = Tok::Other;
          tok_.text = sql_.substr(p, 1);
        }
    }
    pos_ = q;
  }

  std::string_view sql_;
  // The offset just after tok_, where the next Advance starts.
  std::size_t pos_ = 0;
  Token tok_;
};

// The column types a user may type, and what each one is.
struct TypeName {
  std::string_view word;
  jet::ColumnType type;
  // Which parentheses may follow the word: none, a length, or a precision with an optional scale.
  enum Size : std::uint8_t { None, Length, Precision } size;
  bool autoNumber;
};

// Words must be in upper case, as Is expects, and each is a single token, so a type name of two
// words cannot be listed here. INTEGER and INT are 32 bits wide, SHORT and SMALLINT 16.
constexpr TypeName kTypes[] = {
    {"TEXT", jet::ColumnType::Text, TypeName::Length, false},
    {"VARCHAR", jet::ColumnType::Text, TypeName::Length, false},
    {"CHAR", jet::ColumnType::Text, TypeName::Length, false},
    {"CHARACTER", jet::ColumnType::Text, TypeName::Length, false},
    {"STRING", jet::ColumnType::Text, TypeName::Length, false},
    {"ALPHANUMERIC", jet::ColumnType::Text, TypeName::Length, false},
    {"NVARCHAR", jet::ColumnType::Text, TypeName::Length, false},
    {"NCHAR", jet::ColumnType::Text, TypeName::Length, false},
    {"MEMO", jet::ColumnType::Memo, TypeName::None, false},
    {"LONGTEXT", jet::ColumnType::Memo, TypeName::None, false},
    {"LONGCHAR", jet::ColumnType::Memo, TypeName::None, false},
    {"NOTE", jet::ColumnType::Memo, TypeName::None, false},
    {"BYTE", jet::ColumnType::Byte, TypeName::None, false},
    {"TINYINT", jet::ColumnType::Byte, TypeName::None, false},
    {"INTEGER1", jet::ColumnType::Byte, TypeName::None, false},
    {"SHORT", jet::ColumnType::Integer, TypeName::None, false},
    {"SMALLINT", jet::ColumnType::Integer, TypeName::None, false},
    {"INTEGER2", jet::ColumnType::Integer, TypeName::None, false},
    {"LONG", jet::ColumnType::Long, TypeName::None, false},
    {"INTEGER", jet::ColumnType::Long, TypeName::None, false},
    {"INT", jet::ColumnType::Long, TypeName::None, false},
    {"INTEGER4", jet::ColumnType::Long, TypeName::None, false},
    {"COUNTER", jet::ColumnType::Long, TypeName::None, true},
    {"AUTOINCREMENT", jet::ColumnType::Long, TypeName::None, true},
    {"SINGLE", jet::ColumnType::Single, TypeName::None, false},
    {"REAL", jet::ColumnType::Single, TypeName::None, false},
    {"FLOAT4", jet::ColumnType::Single, TypeName::None, false},
    {"IEEESINGLE", jet::ColumnType::Single, TypeName::None, false},
    {"DOUBLE", jet::ColumnType::Double, TypeName::None, false},
    {"FLOAT", jet::ColumnType::Double, TypeName::None, false},
    {"FLOAT8", jet::ColumnType::Double, TypeName::None, false},
    {"IEEEDOUBLE", jet::ColumnType::Double, TypeName::None, false},
    {"NUMBER", jet::ColumnType::Double, TypeName::None, false},
    {"CURRENCY", jet::ColumnType::Currency, TypeName::None, false},
    {"MONEY", jet::ColumnType::Currency, TypeName::None, false},
    {"DATE", jet::ColumnType::DateTime, TypeName::None, false},
    {"DATETIME", jet::ColumnType::DateTime, TypeName::None, false},
    {"TIME", jet::ColumnType::DateTime, TypeName::None, false},
    {"TIMESTAMP", jet::ColumnType::DateTime, TypeName::None, false},
    // Access's names of Large Number and Date/Time Extended, as SQL Server
    // names the types they mirror (bigint, datetime2).
    {"BIGINT", jet::ColumnType::BigInt, TypeName::None, false},
    {"DATETIME2", jet::ColumnType::DateTimeExtended, TypeName::None, false},
    {"YESNO", jet::ColumnType::Boolean, TypeName::None, false},
    {"BIT", jet::ColumnType::Boolean, TypeName::None, false},
    {"LOGICAL", jet::ColumnType::Boolean, TypeName::None, false},
    {"LOGICAL1", jet::ColumnType::Boolean, TypeName::None, false},
    {"BINARY", jet::ColumnType::Binary, TypeName::Length, false},
    {"VARBINARY", jet::ColumnType::Binary, TypeName::Length, false},
    {"LONGBINARY", jet::ColumnType::OLE, TypeName::None, false},
    {"OLEOBJECT", jet::ColumnType::OLE, TypeName::None, false},
    {"GENERAL", jet::ColumnType::OLE, TypeName::None, false},
    {"IMAGE", jet::ColumnType::OLE, TypeName::None, false},
    {"GUID", jet::ColumnType::Guid, TypeName::None, false},
    {"UNIQUEIDENTIFIER", jet::ColumnType::Guid, TypeName::None, false},
    {"DECIMAL", jet::ColumnType::Numeric, TypeName::Precision, false},
    {"NUMERIC", jet::ColumnType::Numeric, TypeName::Precision, false},
    {"DEC", jet::ColumnType::Numeric, TypeName::Precision, false},
};

// The pointer goes into the static table, so it stays valid; null means the word names no type.
const TypeName* FindType(std::string_view word) {
  for (const auto& t : kTypes) {
    if (Is(word, t.word)) return &t;
  }
  return nullptr;
}

// Reads an unsigned whole number of at most four digits, so the sum cannot overflow. 3.5 and 1e2
// are Number tokens too but fail the digits test. The range is left to the caller.
int SmallNumber(Parser& p, std::string_view what) {
  const Token& t = p.Peek();
  if (t.kind != Tok::Number || t.text.size() > 4 ||
      t.text.find_first_not_of("0123456789") != std::string_view::npos) {
    p.Fail(std::string(what) + " için bir tam sayı bekleniyordu");
  }
  int n = 0;
  for (char c : t.text) n = n * 10 + (c - '0');
  // Taken last, because `t` refers to the parser's slot and its text is read until here.
  p.Take();
  return n;
}

// Fills the TableSpec in the order of the text. A constraint is checked against the columns read
// so far, so it has to come after the columns it names.
class CreateTableParser {
 public:
  CreateTableParser(Parser& p, jet::TableSpec& table) : p_(p), t_(table) {}

  void Run() {
    t_.name = p_.Name("tablo adı");
    p_.Expect(Tok::LParen, "'('");
    // At least one element is needed, and a comma must be followed by another, so a trailing comma
    // fails.
    do {
      Element();
    } while (p_.Accept(Tok::Comma));
    p_.Expect(Tok::RParen, "',' ya da ')'");
    p_.End();
    if (t_.columns.empty()) p_.Fail("tabloda en az bir alan olmalı");
  }

 private:
  void Element() {
    const Token& t = p_.Peek();
    if (t.kind == Tok::Word) {
      // An unbracketed Constraint in this place is always taken as the keyword; a column of that
      // name needs brackets.
      if (Is(t.text, "CONSTRAINT")) {
        p_.Take();
        const std::string name = p_.Name("kısıt adı");
        TableConstraint(name);
        return;
      }
      if (Is(t.text, "PRIMARY") || Is(t.text, "UNIQUE")) {
        // PRIMARY KEY (a, b) / UNIQUE (a, b) without a name; a column named
        // Unique would be followed by its type instead.
        Parser probe = p_;
        // The look ahead runs on the copy, so p_ still stands on PRIMARY or UNIQUE when
        // TableConstraint reads it.
        probe.Take();
        if (probe.IsKeyword("KEY") || probe.Peek().kind == Tok::LParen) {
          TableConstraint({});
          return;
        }
      }
    }
    Column();
  }

  // Called with p_ on PRIMARY or UNIQUE, after CONSTRAINT and its name if there was one. An empty
  // `name` makes AddIndex choose one.
  void TableConstraint(const std::string& name) {
    const Token at = p_.Peek();
    bool primary = false;
    if (p_.AcceptKeyword("PRIMARY")) {
      p_.ExpectKeyword("KEY");
      primary = true;
    } else if (!p_.AcceptKeyword("UNIQUE")) {
      if (p_.IsKeyword("FOREIGN") || p_.IsKeyword("REFERENCES") || p_.IsKeyword("CHECK")) {
        p_.Fail("yalnız PRIMARY KEY ve UNIQUE kısıtları destekleniyor");
      }
      p_.Fail("PRIMARY KEY ya da UNIQUE bekleniyordu");
    }
    jet::IndexSpec index;
    p_.Expect(Tok::LParen, "'('");
    do {
      // Copied, because Name moves on and both checks below point back at this column.
      const Token colTok = p_.Peek();
      std::string col = p_.Name("alan adı");
      if (!HasColumn(col)) p_.FailAt(colTok, "tabloda " + col + " adında alan yok");
      for (const auto& c : index.columns) {
        if (jet::SameName(c, col)) p_.FailAt(colTok, col + " dizinde iki kez geçiyor");
      }
      index.columns.push_back(std::move(col));
    } while (p_.Accept(Tok::Comma));
    p_.Expect(Tok::RParen, "',' ya da ')'");
    AddIndex(std::move(index), primary, name, at);
  }

  void Column() {
    const Token nameTok = p_.Peek();
    jet::ColumnSpec col;
    col.name = p_.Name("alan adı");
    if (HasColumn(col.name)) p_.FailAt(nameTok, "aynı adla iki alan var: " + col.name);

    const Token typeTok = p_.Peek();
    if (typeTok.kind != Tok::Word) p_.Fail(col.name + " alanının türü bekleniyordu");
    const TypeName* type = FindType(typeTok.text);
    if (!type) p_.Fail("bilinmeyen alan türü: " + std::string(typeTok.text));
    // Taken only after the type is known, so that an unknown type is reported at its own word.
    p_.Take();
    col.type = type->type;
    col.autoNumber = type->autoNumber;
    switch (type->size) {
      case TypeName::Length:
        // The length when no parentheses follow, and also the largest one accepted.
        col.size = 255;
        if (p_.Accept(Tok::LParen)) {
          const Token at = p_.Peek();
          col.size = SmallNumber(p_, "uzunluk");
          if (col.size < 1 || col.size > 255) p_.FailAt(at, "uzunluk 1 ile 255 arasında olmalı");
          p_.Expect(Tok::RParen, "')'");
        }
        break;
      case TypeName::Precision:
        // A plain DECIMAL is DECIMAL(18, 0); DECIMAL(5) sets the precision to 5 and leaves the
        // scale at 0.
        col.precision = 18, col.scale = 0;
        if (p_.Accept(Tok::LParen)) {
          const Token at = p_.Peek();
          const int precision = SmallNumber(p_, "duyarlık");
          int scale = 0;
          if (p_.Accept(Tok::Comma)) scale = SmallNumber(p_, "ölçek");
          // 28 digits fit the 96-bit magnitude of jet::Decimal, which ends near 7.9 x 10^28; not
          // every number of 29 digits would.
          if (precision < 1 || precision > 28 || scale > precision) {
            p_.FailAt(at, "duyarlık 1 ile 28, ölçek 0 ile duyarlık arasında olmalı");
          }
          col.precision = static_cast<std::uint8_t>(precision);
          col.scale = static_cast<std::uint8_t>(scale);
          p_.Expect(Tok::RParen, "')'");
        }
        break;
      case TypeName::None:
        // Caught here for a clear message: otherwise Clauses would return at the parenthesis of
        // INTEGER(4) and Run would complain of a missing comma.
        if (p_.Peek().kind == Tok::LParen) p_.Fail(std::string(type->word) + " türü parantezli değer almaz");
        break;
    }
    // Added before its clauses are read, because Clauses works on the last column of the table.
    t_.columns.push_back(std::move(col));
    Clauses();
  }

  // NULL, NOT NULL, PRIMARY KEY, UNIQUE, CONSTRAINT name PRIMARY KEY|UNIQUE
  // after a column's type, in any order.
  void Clauses() {
    for (;;) {
      const Token at = p_.Peek();
      jet::ColumnSpec& col = t_.columns.back();
      if (p_.AcceptKeyword("NOT")) {
        p_.ExpectKeyword("NULL");
        // The last of several wins: NOT NULL NULL leaves the column nullable.
        col.notNull = true;
      } else if (p_.AcceptKeyword("NULL")) {
        col.notNull = false;
      } else if (p_.AcceptKeyword("PRIMARY")) {
        p_.ExpectKeyword("KEY");
        // AddIndex fills in the name, primaryKey and unique, so the column is what matters here.
        AddIndex(jet::IndexSpec{{}, {col.name}, false, false}, true, {}, at);
      } else if (p_.AcceptKeyword("UNIQUE")) {
        AddIndex(jet::IndexSpec{{}, {col.name}, false, false}, false, {}, at);
      } else if (p_.AcceptKeyword("CONSTRAINT")) {
        const std::string name = p_.Name("kısıt adı");
        const Token kind = p_.Peek();
        if (p_.AcceptKeyword("PRIMARY")) {
          p_.ExpectKeyword("KEY");
          AddIndex(jet::IndexSpec{{}, {t_.columns.back().name}, false, false}, true, name, kind);
        } else if (p_.AcceptKeyword("UNIQUE")) {
          AddIndex(jet::IndexSpec{{}, {t_.columns.back().name}, false, false}, false, name, kind);
        } else {
          p_.Fail("yalnız PRIMARY KEY ve UNIQUE kısıtları destekleniyor");
        }
      } else if (at.kind == Tok::Word) {
        // Clauses such as DEFAULT end up here. A comma or parenthesis is not a word and goes back
        // to Run, which checks it.
        p_.Fail(std::string(at.text) + " desteklenmiyor (alan tanımında NULL, NOT NULL, PRIMARY KEY, UNIQUE ya da CONSTRAINT olabilir)");
      } else {
        return;
      }
    }
  }

  // Adds the index behind a PRIMARY KEY or UNIQUE; both kinds are unique. `at` is where a second
  // key or a repeated name is reported. `index` must have a column, since an unnamed one is called
  // after the first.
  void AddIndex(jet::IndexSpec index, bool primary, const std::string& name, const Token& at) {
    index.primaryKey = primary;
    index.unique = true;
    if (primary) {
      for (const auto& existing : t_.indexes) {
        if (existing.primaryKey) p_.FailAt(at, "tabloda birden çok birincil anahtar olamaz");
      }
    }
    std::string indexName = name;
    if (indexName.empty()) {
      // Access calls the key PrimaryKey and a one-field index after its field.
      indexName = primary ? "PrimaryKey" : index.columns.front();
      const std::string base = indexName;
      // Numbers are tried until a name is free: three unnamed UNIQUE clauses on Ad give Ad, Ad1
      // and Ad2. Only generated names give way like this; a repeated name that the statement wrote
      // is an error.
      for (int n = 1; HasIndex(indexName); ++n) indexName = base + std::to_string(n);
    } else if (HasIndex(indexName)) {
      p_.FailAt(at, "aynı adla iki dizin var: " + indexName);
    }
    index.name = std::move(indexName);
    t_.indexes.push_back(std::move(index));
  }

  bool HasColumn(std::string_view name) const {
    for (const auto& c : t_.columns) {
      if (jet::SameName(c.name, name)) return true;
    }
    return false;
  }

  bool HasIndex(std::string_view name) const {
    for (const auto& i : t_.indexes) {
      if (jet::SameName(i.name, name)) return true;
    }
    return false;
  }

  Parser& p_;
  jet::TableSpec& t_;
};

// Reads one value into `lit`, which may still hold the previous statement's. Contents are not
// checked here: an impossible #date# passes and is left to the conversion to the column's type.
void ReadLiteral(Parser& p, Literal& lit) {
  const Token t = p.Peek();
  // Clearing keeps the string's storage for reuse, and the signed branch below relies on starting
  // empty.
  lit.text.clear();
  lit.boolean = false;
  switch (t.kind) {
    case Tok::Text:
      lit.kind = Literal::Kind::Text;
      if (t.doubledQuote) {
        // In a''b the first quote is copied and the second skipped, giving a'b. A single one
        // cannot occur, as it would have closed the text.
        for (std::size_t i = 0; i < t.text.size(); ++i) {
          lit.text += t.text[i];
          if (t.text[i] == t.quote) ++i;  // the second of a doubled quote
        }
      } else {
        lit.text.assign(t.text);
      }
      p.Take();
      return;
    case Tok::Minus:
    case Tok::Plus: {
      p.Take();
      // Exactly one sign is allowed, so --5 fails. Spaces between are dropped: - 5 becomes "-5",
      // and +5 becomes "5".
      if (p.Peek().kind != Tok::Number) p.Fail("işaretten sonra sayı bekleniyordu");
      lit.kind = Literal::Kind::Number;
      if (t.kind == Tok::Minus) lit.text = "-";
      lit.text.append(p.Take().text);
      return;
    }
    case Tok::Number:
      lit.kind = Literal::Kind::Number;
      lit.text.assign(p.Take().text);
      return;
    case Tok::Date:
      lit.kind = Literal::Kind::Date;
      lit.text.assign(p.Take().text);
      return;
    case Tok::Word:
      // Only unbracketed words count; [NULL] is a Bracketed token and fails as not being a value.
      if (Is(t.text, "NULL")) {
        lit.kind = Literal::Kind::Null;
      } else if (Is(t.text, "TRUE") || Is(t.text, "YES") || Is(t.text, "ON")) {
        lit.kind = Literal::Kind::Boolean, lit.boolean = true;
      } else if (Is(t.text, "FALSE") || Is(t.text, "NO") || Is(t.text, "OFF")) {
        lit.kind = Literal::Kind::Boolean, lit.boolean = false;
      } else {
        p.Fail("değer bekleniyordu (metin, sayı, #tarih#, NULL, TRUE ya da FALSE)");
      }
      p.Take();
      return;
    default:
      p.Fail("değer bekleniyordu (metin, sayı, #tarih#, NULL, TRUE ya da FALSE)");
  }
}

// Reads the values up to the end of the statement. The opening parenthesis must already be behind
// `p`, which holds both for ParseInsert and for the repeated head.
void ReadValues(Parser& p, Insert& ins) {
  // Keep the literals' buffers from the previous statement.
  std::size_t n = 0;
  do {
    if (n == ins.values.size()) ins.values.emplace_back();
    ReadLiteral(p, ins.values[n++]);
  } while (p.Accept(Tok::Comma));
  // Drops what a longer previous row left over.
  ins.values.resize(n);
  p.Expect(Tok::RParen, "',' ya da ')'");
  p.End();
  // Without a column list there is nothing to compare with here. For a repeated head the list is
  // the one kept from the earlier statement.
  if (!ins.columns.empty() && ins.columns.size() != ins.values.size()) {
    throw ParseError{"SQL deyiminde hata: " + std::to_string(ins.columns.size()) + " alan için " +
                     std::to_string(ins.values.size()) + " değer yazılmış"};
  }
}

// Goes on after INSERT. `sql` must be the text `p` reads, since token offsets are used to cut the
// head from it.
void ParseInsert(std::string_view sql, Parser& p, Insert& ins) {
  // Cleared before the table and columns are replaced; if parsing stops in between, the next call
  // finds no head and does not pair it with half-read columns.
  ins.head.clear();
  p.ExpectKeyword("INTO");
  ins.table = p.Name("tablo adı");
  ins.columns.clear();
  if (p.Accept(Tok::LParen)) {
    do {
      const Token at = p.Peek();
      std::string col = p.Name("alan adı");
      for (const auto& c : ins.columns) {
        if (jet::SameName(c, col)) p.FailAt(at, col + " alanı iki kez yazılmış");
      }
      ins.columns.push_back(std::move(col));
    } while (p.Accept(Tok::Comma));
    p.Expect(Tok::RParen, "',' ya da ')'");
  }
  if (p.IsKeyword("SELECT")) p.Fail("INSERT INTO ... SELECT desteklenmiyor");
  p.ExpectKeyword("VALUES");
  // Noted before Expect moves past the parenthesis.
  const std::size_t open = p.Peek().pos;
  p.Expect(Tok::LParen, "'('");
  // The head runs through the parenthesis, as in INSERT INTO T (A, B) VALUES (, so a match ends
  // between tokens. It is set once table and columns are complete and stays usable even if these
  // values fail.
  ins.head.assign(sql.substr(0, open + 1));
  ReadValues(p, ins);
}

}  // namespace

Status ParseStatement(std::string_view sql, Statement& out) {
  try {
    // The windows insert row after row with the same head: read only the values.
    if (auto* ins = std::get_if<Insert>(&out);
        ins && !ins->head.empty() && sql.size() > ins->head.size() && sql.starts_with(ins->head)) {
      // Works on the whole statement from an offset, so positions in messages match the full text.
      // The table and columns are left as the earlier parse set them.
      Parser values(sql, ins->head.size());
      ReadValues(values, *ins);
      return Status::Ok();
    }
    Parser p(sql);
    const Token first = p.Peek();
    if (p.AcceptKeyword("INSERT")) {
      // An Insert already there is kept, so the buffers of its values are reused.
      if (!std::holds_alternative<Insert>(out)) out.emplace<Insert>();
      ParseInsert(sql, p, std::get<Insert>(out));
    } else if (p.AcceptKeyword("CREATE")) {
      if (!p.AcceptKeyword("TABLE")) {
        p.Fail("yalnız CREATE TABLE destekleniyor");
      }
      // A fresh object, because CreateTableParser appends to the columns and indexes it finds.
      out.emplace<CreateTable>();
      CreateTableParser(p, std::get<CreateTable>(out).table).Run();
    } else if (p.AcceptKeyword("DROP")) {
      if (!p.AcceptKeyword("TABLE")) p.Fail("yalnız DROP TABLE destekleniyor");
      out.emplace<DropTable>();
      std::get<DropTable>(out).table = p.Name("tablo adı");
      p.End();
    } else if (first.kind == Tok::End) {
      // Empty or only white space; a lone semicolon goes to the unsupported case below.
      return Status::Invalid("SQL deyimi boş");
    } else {
      p.Fail("desteklenmeyen SQL deyimi (yalnız CREATE TABLE, INSERT INTO ve DROP TABLE çalıştırılabilir)");
    }
  } catch (const ParseError& e) {
    // Only ParseError is turned into a Status; other exceptions, such as a failed allocation, pass
    // on to the caller.
    return Status::Invalid(e.message);
  }
  return Status::Ok();
}

}  // namespace tezgah::jetsql
