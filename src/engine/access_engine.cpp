// The DAO-shaped engine over our own Jet 4 reader and writer. Every
// operation turns the engine's errors into a Status; nothing throws out.
#include "engine/access_engine.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>

#include "engine/jet/bytes.h"
#include "engine/jet/complex_columns.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/names.h"
#include "engine/jet/row_codec.h"
#include "engine/jet/system_tables.h"
#include "engine/jet/table_description.h"
#include "engine/jet/table_rows.h"
#include "engine/jetsql/convert.h"
#include "engine/jetsql/parser.h"
#include "engine/locale_format.h"

namespace tezgah {

namespace {

using jet::SpecOf;

// The Status of the exception being handled: the engine's own errors keep
// their kind; anything else from below is a failure of the system.
Status CurrentFailure() {
  // Rethrowing is how the active exception gets back a type that can be tested, so this must be
  // called from inside a catch block; with no exception in flight, the bare throw ends the
  // program. The first matching handler wins, and since bad_alloc is itself a std::exception it
  // has to be tested before the general case, or its own message would not be reached.
  try {
    throw;
  } catch (const jet::JetError& e) {
    return e.status();
  } catch (const std::bad_alloc&) {
    return Status::IoFailure("Bellek yetmedi");
  } catch (const std::exception& e) {
    return Status::IoFailure(e.what());
  } catch (...) {
    return Status::IoFailure("Beklenmeyen hata");
  }
}

// What the handle's methods return once db_ is gone, be it through Close, Rollback or a commit
// that failed.
Status Closed() { return Status::Invalid("Veri tabanı kapalı"); }

// Works byte by byte and serves comparisons with plain ASCII words such as SELECT, MSYS or .ACCDB.
// The cast to unsigned char is needed because toupper is undefined for negative values, which the
// bytes of UTF-8 letters are where char is signed.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Table name of "select * from T;" (T plain or in brackets).
bool SelectAllFrom(std::string_view sql, std::string& table) {
  // For " select * from [My Table]; " the blanks and the semicolon at the end go first, the three
  // words are matched in any case, and "[My Table]" is left, giving "My Table". What follows FROM
  // is taken whole as the name, so "a b" without brackets is one name too. `table` is written only
  // on success.
  std::string s(sql);
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';')) s.pop_back();
  std::size_t i = 0;
  auto skip = [&] { while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i; };
  // Matches one word after optional blanks and moves past it. i never exceeds s.size(), which
  // substr requires; at the end of the text it yields an empty string, and the match fails.
  auto word = [&](const char* w) {
    skip();
    std::size_t n = std::char_traits<char>::length(w);
    if (Upper(s.substr(i, n)) != w) return false;
    i += n;
    return true;
  };
  if (!word("SELECT") || !word("*") || !word("FROM")) return false;
  skip();
  std::string name = s.substr(i);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  if (name.empty()) return false;
  table = name;
  return true;
}

// The table a statement creates, changes or drops.
std::string_view TargetTable(const jetsql::Statement& s) {
  // The view returned points into the statement, so it holds only as long as the statement is
  // neither parsed over nor destroyed. A statement of another kind gives an empty view.
  if (auto* c = std::get_if<jetsql::CreateTable>(&s)) return c->table.name;
  if (auto* d = std::get_if<jetsql::DropTable>(&s)) return d->table;
  if (auto* i = std::get_if<jetsql::Insert>(&s)) return i->table;
  return {};
}

// The DAO code of a complex column: attachments, or the complex type of a
// multi-valued field's values; a version history's texts are text.
int ComplexDaoCode(const jet::ComplexColumnValues& values) {
  if (values.kind == jet::ComplexKind::Attachment) return dao::Attachment;
  if (values.kind != jet::ComplexKind::MultiValue) return dao::ComplexText;
  switch (values.shown.valueType()) {
    case jet::ColumnType::Byte: return dao::ComplexByte;
    case jet::ColumnType::Integer: return dao::ComplexInteger;
    case jet::ColumnType::Long: return dao::ComplexLong;
    case jet::ColumnType::Single: return dao::ComplexSingle;
    case jet::ColumnType::Double: return dao::ComplexDouble;
    case jet::ColumnType::Guid: return dao::ComplexGuid;
    case jet::ColumnType::Numeric: return dao::ComplexDecimal;
    default: return dao::ComplexText;
  }
}

// A complex column's values as one text: each value (an attachment's file
// name) as its field shows it, "; " between them.
void ComplexText(std::string& out, const jet::ComplexColumnValues& values, std::int64_t key, const Locale& locale) {
  // Cleared before the lookup, so a key that has no values gives an empty text and not what the
  // buffer held before. Values 3, Null, 7 come out as "3; 7": a Null adds neither text nor
  // separator.
  out.clear();
  auto it = values.byKey.find(key);
  if (it == values.byKey.end()) return;
  const jet::ColumnSpec shown = SpecOf(values.shown);
  std::string one;
  for (const jet::Value& v : it->second) {
    if (jet::IsNull(v)) continue;
    if (const auto* text = std::get_if<std::string>(&v))
      one = *text;
    else
      FormatValueInto(one, v, shown, locale);
    if (!out.empty()) out += "; ";
    out += one;
  }
}

// The text of each field of a row, as the recordset shows it: complex
// columns as their values' text, Null empty, text as it is, any other value
// in the locale's form. The values' buffers are traded, not copied.
void ValuesToFields(std::vector<jet::Value>& values, std::vector<Field>& fields, const std::vector<jet::ColumnSpec>& specs,
                    const std::map<std::size_t, jet::ComplexColumnValues>& complex, const Locale& locale) {
  for (const auto& [i, columnValues] : complex) {
    if (const auto* key = std::get_if<std::int64_t>(&values[i])) {
      // The key is copied first because `key` points into values[i], and emplace destroys that
      // number to put the text in its place. A complex column that holds no key keeps its Null;
      // one whose key has no values becomes an empty text, which is not Null.
      const std::int64_t k = *key;
      ComplexText(values[i].emplace<std::string>(), columnValues, k, locale);
    }
  }
  // Runs after the complex columns were turned into text, so they pass through the string case
  // below like any other text. values and specs must have an entry for each field, at the same
  // position.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i].IsNull = jet::IsNull(values[i]);
    if (fields[i].IsNull) {
      fields[i].Value.clear();
    } else if (auto* text = std::get_if<std::string>(&values[i])) {
      // The swap leaves the previous text of the field in values[i], where its buffer can serve
      // the next row. After this call the texts in `values` are therefore not those of the current
      // row; dates and numbers still are.
      fields[i].Value.swap(*text);
    } else {
      FormatValueInto(fields[i].Value, values[i], specs[i], locale);
    }
  }
}

// A thread's own fields for the rows it turns into lines.
class LinesOfRows : public jet::RowToText {
 public:
  // Copies the fields, with their names and types, because append() overwrites their values, but
  // keeps references to all the rest. Those objects must outlive the parallel reading, and
  // lines.AppendRow is called on one shared object from several threads.
  LinesOfRows(const std::vector<Field>& fields, const std::vector<jet::ColumnSpec>& specs,
              const std::map<std::size_t, jet::ComplexColumnValues>& complex, const RowLines& lines)
      : fields_(fields), specs_(specs), complex_(complex), lines_(lines), locale_(ProgramLocale()) {}
  void append(std::vector<jet::Value>& values, std::string& out) override {
    ValuesToFields(values, fields_, specs_, complex_, locale_);
    lines_.AppendRow(out, fields_);
  }

 private:
  std::vector<Field> fields_;
  const std::vector<jet::ColumnSpec>& specs_;
  const std::map<std::size_t, jet::ComplexColumnValues>& complex_;
  const RowLines& lines_;
  const Locale& locale_;
};

// Shows a table one row at a time: values_ holds the decoded row and fields_ its text. fields_,
// specs_, values_ and the keys of complex_ all go by column position, so the order of the columns
// must stay the same in each. The constructor already reads the first row; a caller therefore
// tests IsEOF() before it uses Fields(), and MoveNext() comes after a row was used, not before.
class JetRecordset : public Recordset {
 public:
  // complex: the values of each complex column, by column position.
  JetRecordset(std::unique_ptr<jet::TableCursor> cursor, std::string table,
               std::map<std::size_t, jet::ComplexColumnValues> complex = {})
      : cursor_(std::move(cursor)), table_(std::move(table)), complex_(std::move(complex)) {
    const auto& def = cursor_->def();
    for (const auto& c : def.columns) {
      // fields_.size() is the position of the column being described, as its field is pushed only
      // at the end of the pass; the lookup in complex_ below relies on the same.
      const FieldDef described = jet::DescribeField(c, fields_.size());
      Field f;
      f.Name = described.Name;
      f.Type = described.Type;
      f.Size = described.Size;
      f.Precision = described.Precision;
      f.Scale = described.Scale;
      // A complex field's values tell what it holds.
      if (auto it = complex_.find(fields_.size()); it != complex_.end()) f.Type = ComplexDaoCode(it->second);
      f.SourceTable = table_;
      fields_.push_back(std::move(f));
      specs_.push_back(SpecOf(c));
    }
    advance();
  }
  bool IsEOF() const override { return eof_; }
  void MoveNext() override {
    if (!eof_) advance();
  }
  const std::vector<Field>& Fields() const override { return fields_; }
  std::optional<double> DateDays(std::size_t field) const override {
    // Reads the decoded value and not the field's text. This works after ValuesToFields because
    // that function trades away only texts and leaves a DateTime in values_. A Null or a column of
    // another type gives nullopt.
    if (eof_ || field >= values_.size()) return std::nullopt;
    if (const auto* date = std::get_if<jet::DateTime>(&values_[field])) return date->days;
    return std::nullopt;
  }
  Status ReadStatus() const override { return readStatus_; }
  void Close() override {
    // fields_ keeps its last contents here, so IsEOF() is what tells that no row is current.
    // MoveNext() and WriteRest() then find eof_ set and do not use the released cursor.
    eof_ = true;
    cursor_.reset();
  }
  // A large table goes on from the current row on several threads: the
  // pages left are decoded a run at a time, the runs written in order.
  Status WriteRest(RowLines& lines) override {
    // eof_ and cursor_ are tested before the store is asked for, since cursor_ is null after
    // Close(). A small remainder takes the plain loop of the base class, which writes the same
    // rows in the same order.
    if (eof_ || !cursor_ || !jet::WorthReadingInParallel(cursor_->store(), cursor_->pagesLeft()))
      return Recordset::WriteRest(lines);
    // The current row is already decoded and the cursor stands behind it, so rest() does not
    // include it; it has to be written here, ahead of the others. If that write fails, the
    // recordset stays on this row.
    std::string first;
    lines.AppendRow(first, fields_);
    Status written = lines.Write(first);
    if (!written) return written;
    const jet::RowsLeft left = cursor_->rest();
    try {
      jet::ReadRowsInParallel(
          cursor_->store(), cursor_->def(), left, jet::ReadingThreads(),
          [&] { return std::make_unique<LinesOfRows>(fields_, specs_, complex_, lines); },
          [&](std::string_view text) {
            // Keeps the outcome of the latest write for the return value and hands a failure back
            // to the reader as false.
            written = lines.Write(text);
            return written.ok;
          });
    } catch (...) {
      // A failed reading goes to readStatus_, while the value returned speaks of the writing
      // alone. A caller has to look at ReadStatus() as well, or it would take a cut-off table for
      // a complete one.
      readStatus_ = CurrentFailure().Within(jet::RowsUnreadable(table_));
    }
    atEnd();
    return written;
  }

 private:
  void advance() {
    try {
      // A null cursor counts as the end of the rows. next() overwrites values_, including the old
      // texts that ValuesToFields left there.
      if (!cursor_ || !cursor_->next(values_)) {
        atEnd();
        return;
      }
    } catch (...) {
      // A damaged page ends the rows; what was read stays valid, and the
      // caller can tell this end from the real one.
      eof_ = true;
      // atEnd() is not called on this path, so the fields still show the last row that was read,
      // whereas a normal end makes them all Null.
      readStatus_ = CurrentFailure().Within(jet::RowsUnreadable(table_));
      return;
    }
    ValuesToFields(values_, fields_, specs_, complex_, ProgramLocale());
  }

  void atEnd() {
    eof_ = true;
    for (auto& f : fields_) {
      f.Value.clear();
      f.IsNull = true;
    }
  }

  std::unique_ptr<jet::TableCursor> cursor_;
  std::string table_;
  std::map<std::size_t, jet::ComplexColumnValues> complex_;
  std::vector<Field> fields_;
  std::vector<jet::ColumnSpec> specs_;
  std::vector<jet::Value> values_;
  bool eof_ = false;
  Status readStatus_;
};

}  // namespace

// Writes from the current row to the end and leaves the recordset at its end; rows already passed
// are not written. A failed reading also ends the loop, so an Ok here means that the writes
// succeeded, and ReadStatus() tells whether the rows were complete.
Status Recordset::WriteRest(RowLines& lines) {
  // Lines gather into writes of about this size.
  constexpr std::size_t kWriteBytes = 1 << 20;
  std::string out;
  for (; !IsEOF(); MoveNext()) {
    lines.AppendRow(out, Fields());
    // Tested after a whole row was added, so a row is never split between writes. With rows of 300
    // bytes the buffer goes out after 3496 of them, at 1,048,800 bytes, just over the limit of
    // 1,048,576.
    if (out.size() >= kWriteBytes) {
      if (Status written = lines.Write(out); !written) return written;
      out.clear();
    }
  }
  // Writes what stayed below the limit. With nothing gathered, no empty write is made.
  return out.empty() ? Status::Ok() : lines.Write(out);
}

namespace {

// Hands out decoded values without turning them into text, for callers that work with the values
// themselves. The end of the rows and a failed reading both make Next() return false; only
// ReadStatus() tells them apart.
class JetRowCursor : public RowCursor {
 public:
  JetRowCursor(std::unique_ptr<jet::TableCursor> cursor, std::string table)
      : cursor_(std::move(cursor)), table_(std::move(table)) {}
  bool Next(std::vector<jet::Value>& values) override {
    if (!cursor_) return false;
    try {
      if (cursor_->next(values)) return true;
    } catch (...) {
      readStatus_ = CurrentFailure().Within(jet::RowsUnreadable(table_));
    }
    // Reached at the end and after a failure alike. Giving up the cursor makes each later call
    // return false at once instead of reading on past a damaged page.
    cursor_.reset();
    return false;
  }
  Status ReadStatus() const override { return readStatus_; }

 private:
  std::unique_ptr<jet::TableCursor> cursor_;
  std::string table_;
  Status readStatus_;
};

// Owns the open file through db_, and a null db_ means closed: the methods that need the file test
// it first. Changes go through Execute. Outside a transaction, created and dropped tables are
// flushed at once, while inserted rows wait for a later flush, CommitTrans or Close. Rollback and
// a failed commit release the file, so the handle cannot be used for further work after either.
class JetDatabaseHandle : public Database {
 public:
  explicit JetDatabaseHandle(std::unique_ptr<jet::JetDatabase> db) : db_(std::move(db)) {}
  // Why the file was opened for reading only, said with a refused change.
  void NoteReadOnly(std::string why) { readOnlyReason_ = std::move(why); }
  // Commits what the caller left uncommitted; a caller that needs the
  // outcome calls Close itself.
  ~JetDatabaseHandle() override { (void)Close(); }

  Status Execute(std::string_view sql) override {
    if (!db_) return Closed();
    // One statement object serves all calls. insert() and `target` refer into it, so they must be
    // done with it before the next statement is parsed.
    if (!parsed_) parsed_ = std::make_unique<jetsql::Statement>();
    Status st = jetsql::ParseStatement(sql, *parsed_);
    if (!st) return st;
    // System tables are refused before beginChange(), so such a statement does not take the lock.
    if (const std::string_view target = TargetTable(*parsed_); jet::IsSystemTableName(target))
      return Status::Refused(jet::SystemTableRefusal(target));
    try {
      // The lock comes before the table's definition is looked up, so that
      // the statement works on the file as the last writer committed it.
      if (db_->beginChange()) specsPage_ = 0;
      if (auto* c = std::get_if<jetsql::CreateTable>(parsed_.get())) {
        specsPage_ = 0;
        db_->createTable(c->table);
        if (!inTrans_) db_->flush();  // a new table reaches the file at once; rows are batched
      } else if (auto* d = std::get_if<jetsql::DropTable>(parsed_.get())) {
        specsPage_ = 0;
        db_->dropTable(d->table);
        if (!inTrans_) db_->flush();
      } else if (auto* ins = std::get_if<jetsql::Insert>(parsed_.get())) {
        // No flush here, in a transaction or out of it: a single insert does not show that the
        // rows have reached the file.
        return insert(*ins);
      }
    } catch (...) {
      Status failed = CurrentFailure();
      // The reason is added only to the refusal with exactly this text, which the layer below
      // raises. If the wording is changed in one place alone, the comparison fails and the user no
      // longer learns why the file is read-only.
      if (!readOnlyReason_.empty() && failed.Is(ErrorKind::Refused) && failed.message == "Veritabanı salt okunur açıldı")
        failed.message += " (" + readOnlyReason_ + ")";
      return failed;
    }
    return Status::Ok();
  }

  Result<std::vector<TableDef>> TableDefs() override {
    if (!db_) return Closed();
    std::vector<TableDef> out;
    try {
      for (const auto& e : db_->tables()) out.push_back(jet::DescribeTable(*db_, e));
    } catch (...) {
      return CurrentFailure();
    }
    return out;
  }

  Result<std::vector<TableDef>> TableList() override {
    if (!db_) return Closed();
    std::vector<TableDef> out;
    try {
      // Fills the name and the system bit alone and leaves the other members, the fields among
      // them, at their defaults. A caller that needs the columns uses TableDefs.
      for (const auto& e : db_->tables()) {
        TableDef t;
        t.Name = e.name;
        t.Attributes = static_cast<std::uint32_t>(e.flags) & TableDef::kSystemObject;
        out.push_back(std::move(t));
      }
    } catch (...) {
      return CurrentFailure();
    }
    return out;
  }

  Result<TableDef> TableDefs(std::string_view table) override {
    if (!db_) return Closed();
    try {
      // entry() throws when no table has this name, and the handler below turns that into a
      // NotFound status.
      return jet::DescribeTable(*db_, entry(table));
    } catch (...) {
      return CurrentFailure();
    }
  }

  Result<std::vector<Relation>> Relations() override {
    if (!db_) return Closed();
    try {
      return jet::ReadRelations(*db_);
    } catch (...) {
      return CurrentFailure();
    }
  }

  Result<std::vector<std::string>> LinkedTableNames() override {
    if (!db_) return Closed();
    try {
      return db_->linkedTables();
    } catch (...) {
      return CurrentFailure();
    }
  }

  Result<std::unique_ptr<Recordset>> OpenRecordset(std::string_view table) override {
    if (!db_) return Closed();
    try {
      // A table's name, or the statement DAO takes for one (a table whose
      // name reads as such a statement is still that table).
      std::string named;
      // `table` is only a view, so `named` is declared outside this statement to keep the text
      // alive for the calls that follow. The table is looked up first; only a name that is not
      // found is tried as a statement.
      if (!db_->hasTable(table) && SelectAllFrom(table, named)) table = named;
      // The values of the complex columns are read in full before the recordset exists, as the
      // rows themselves carry only a key to them. This must be done while `cursor` is still owned
      // here: it is moved into the recordset below, and `columns` refers to its definition.
      auto cursor = db_->scan(table);
      std::map<std::size_t, jet::ComplexColumnValues> complex;
      const auto& columns = cursor->def().columns;
      for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].type == jet::ColumnType::Complex) complex[i] = jet::ReadComplexColumn(*db_, cursor->def(), columns[i]);
      // Fields report the table under its stored spelling.
      std::unique_ptr<Recordset> rs =
          std::make_unique<JetRecordset>(std::move(cursor), entry(table).name, std::move(complex));
      return rs;
    } catch (...) {
      return CurrentFailure();
    }
  }

  Result<std::unique_ptr<RowCursor>> OpenRows(std::string_view table) override {
    if (!db_) return Closed();
    try {
      // Takes a table's name only; the "select * from T" form is understood by OpenRecordset
      // alone. Complex columns are not looked up here, so they arrive as the scan gives them.
      std::unique_ptr<RowCursor> rows = std::make_unique<JetRowCursor>(db_->scan(table), std::string(table));
      return rows;
    } catch (...) {
      return CurrentFailure();
    }
  }

  Result<ComplexValues> ReadComplexValues(std::string_view table, std::string_view field,
                                          bool everything) override {
    if (!db_) return Closed();
    try {
      const jet::TableDefinition& def = db_->definition(table);
      const jet::ColumnDef* column = def.column(field);
      if (!column)
        return Status::NotFound("'" + std::string(table) + "' tablosunda '" + std::string(field) + "' sütunu yok");
      if (column->type != jet::ColumnType::Complex)
        return Status::Invalid("'" + std::string(table) + "' tablosunun '" + std::string(field) +
                               "' sütunu çok değerli bir alan değil");
      return jet::DescribeComplexValues(jet::ReadComplexColumn(
          *db_, def, *column, everything ? jet::ComplexRead::Whole : jet::ComplexRead::Shown));
    } catch (...) {
      return CurrentFailure();
    }
  }

  void BeginTrans() override {
    inTrans_ = true;
    // Kept whole or dropped whole: one statement need not be undone alone.
    if (db_) db_->store().dropStatementUndo();
  }

  Status CommitTrans() override {
    inTrans_ = false;
    if (!db_) return Status::Ok();
    try {
      // inTrans_ is already false, so after a commit new statements are flushed in the usual way.
      db_->flush();
    } catch (const std::exception& e) {
      db_.reset();  // what was not written is dropped with the working copy
      return Status::IoFailure(std::string("Değişiklikler dosyaya yazılamadı: ") + e.what());
    }
    return Status::Ok();
  }

  void Rollback() override {
    inTrans_ = false;
    db_.reset();  // closed without a commit: the working copy goes, the file stays
  }

  Status Close() override {
    inTrans_ = false;
    if (!db_) return Status::Ok();
    Status closed = Status::Ok();
    try {
      // close() is the last chance for rows not flushed yet, which is why its failure is reported
      // as records that could not be written. db_ is released in either case, so a second Close()
      // does nothing and returns Ok, as does one after Rollback().
      db_->close();
    } catch (...) {
      closed = CurrentFailure().Within("Eklenen kayıtlar dosyaya yazılamadı");
    }
    db_.reset();
    return closed;
  }

 private:
  std::string readOnlyReason_;

  // The catalogue's entry of a table, by name as Jet compares names.
  jet::CatalogEntry entry(std::string_view table) {
    // Gives a copy of the entry, and throws instead of returning a Status, so it must be called
    // inside a try block.
    for (const auto& e : db_->tables())
      if (jet::SameName(e.name, table)) return e;
    throw jet::JetError(ErrorKind::NotFound, "'" + std::string(table) + "' adında bir tablo yok");
  }

  Status insert(const jetsql::Insert& ins) {
    // A damaged file is refused as a reading of the table reports it: its
    // own definition first, then those of the rest of the list.
    const jet::TableDefinition& def = db_->definition(ins.table);
    db_->checkTableList();
    // specs_ is kept from one insert to the next, so a run of inserts into one table builds it
    // once. It is rebuilt when the definition page or the number of columns differs; Execute sets
    // specsPage_ to 0 to force this after a CREATE, a DROP or when beginChange() returns true.
    if (specsPage_ != def.page || specs_.size() != def.columns.size()) {
      specs_.clear();
      for (const auto& c : def.columns) specs_.push_back(SpecOf(c));
      specsPage_ = def.page;
    }
    // Each column starts as Null, so one that the statement does not name is stored as Null.
    // given_ is kept apart from the values because a Null can also be given explicitly.
    values_.assign(def.columns.size(), jet::Null{});
    given_.assign(def.columns.size(), false);
    auto& values = values_;
    auto& given = given_;
    const Locale& locale = ProgramLocale();
    auto put = [&](std::size_t col, const jetsql::Literal& lit) -> Status {
      // For columns (A, A) the second value finds given[0] set and the statement is refused,
      // instead of the later value silently replacing the first.
      if (given[col]) return Status::Invalid("'" + def.columns[col].name + "' sütunu iki kez verilmiş");
      given[col] = true;
      return jetsql::ConvertLiteral(lit, specs_[col], locale, values[col]);
    };
    if (ins.columns.empty()) {
      // Without a column list the values go by position, so their number must match exactly; put()
      // indexes the columns without a check of its own.
      if (ins.values.size() != def.columns.size())
        return Status::Invalid("Değer sayısı tablonun sütun sayısıyla uyuşmuyor");
      for (std::size_t i = 0; i < def.columns.size(); ++i)
        if (Status st = put(i, ins.values[i]); !st) return st;
    } else {
      if (ins.values.size() != ins.columns.size()) return Status::Invalid("Sütun sayısı ile değer sayısı uyuşmuyor");
      for (std::size_t k = 0; k < ins.columns.size(); ++k) {
        // The number of columns is one past the last position and stands for "not found". In a
        // table with columns A, B, a list (B, A) fails the quick test at k = 0, the search then
        // gives 1 for B, and at k = 1 it gives 0 for A.
        std::size_t col = def.columns.size();
        if (k < def.columns.size() && jet::SameName(def.columns[k].name, ins.columns[k]))
          col = k;  // the usual case: columns named in table order
        else
          for (std::size_t i = 0; i < def.columns.size(); ++i)
            if (jet::SameName(def.columns[i].name, ins.columns[k])) col = i;
        if (col == def.columns.size())
          return Status::NotFound("'" + ins.table + "' tablosunda '" + ins.columns[k] + "' sütunu yok");
        if (Status st = put(col, ins.values[k]); !st) return st;
      }
    }
    // Reached only when every literal was converted, so a statement with one bad value adds no row
    // at all.
    db_->insertRow(ins.table, values);
    return Status::Ok();
  }

  std::unique_ptr<jet::JetDatabase> db_;
  bool inTrans_ = false;
  std::unique_ptr<jetsql::Statement> parsed_;
  std::vector<jet::Value> values_;
  std::vector<bool> given_;
  // Cached column descriptions, valid only together with specsPage_ below.
  std::vector<jet::ColumnSpec> specs_;  // of the table last inserted into
  jet::PageNumber specsPage_ = 0;
};

// LANGID and CP of a locale text such as ";LANGID=0x0409;CP=1252;COUNTRY=0".
Status ParseLocale(std::string_view locale, jet::NewDatabaseOptions& o) {
  // Upper case lets the keys be found however they are written, and is why the prefix is compared
  // with "0X" below.
  std::string s = Upper(locale);
  auto value = [&](const char* key, int base, long& out) {
    std::size_t at = s.find(key);
    if (at == std::string::npos) return false;
    at += std::char_traits<char>::length(key);
    // from_chars takes no "0x" prefix: from "0X0409" it would read the 0, stop at the X and report
    // success with language 0. With the prefix skipped it reads 0409 and stops at the semicolon.
    if (base == 16 && s.compare(at, 2, "0X") == 0) at += 2;
    auto r = std::from_chars(s.data() + at, s.data() + s.size(), out, base);
    return r.ec == std::errc();
  };
  // Used for a key that the text does not contain. A key that is there without a readable number
  // is an error, not a reason to fall back on these.
  long lang = 0x0409, cp = 1252;
  if (s.find("LANGID=") != std::string::npos && !value("LANGID=", 16, lang)) {
    return Status::Invalid("Geçersiz yerel ayar: " + std::string(locale));
  }
  if (s.find("CP=") != std::string::npos && !value("CP=", 10, cp)) {
    return Status::Invalid("Geçersiz yerel ayar: " + std::string(locale));
  }
  // Languages whose Jet 4 collation is "General".
  static const long general[] = {0x0409, 0x0809, 0x0C09, 0x1009, 0x1409, 0x1809, 0x1C09, 0x2009,
                                 0x0407, 0x040C, 0x0410, 0x0413, 0x0416, 0x0816, 0x0C0A, 0x040A};
  bool ok = false;
  for (long g : general) ok = ok || g == lang;
  if (!ok) {
    return Status::NotSupported("Bu dilin sıralama düzeni henüz desteklenmiyor (LANGID=0x" + [&] {
      char b[8];
      std::snprintf(b, sizeof b, "%04lX", lang);
      return std::string(b);
    }() + ")");
  }
  if (cp <= 0 || cp > 65535) {
    return Status::Invalid("Geçersiz kod sayfası: " + std::to_string(cp));
  }
  // All the languages accepted above share one collation, so the same sort order is stored
  // whichever of them was asked for.
  o.sortOrder = 0x0409;
  o.codePage = static_cast<std::uint16_t>(cp);
  return Status::Ok();
}

}  // namespace

AccessEngine::AccessEngine(std::string_view className) : className_(className) {}

// The extension includes its dot and is compared without regard to case: "a.AccDb" counts,
// "a.accdb.mdb" does not.
bool HasAccdbName(const std::filesystem::path& path) { return Upper(path.extension().string()) == ".ACCDB"; }

Status RefuseNameOfOtherFormat(const std::filesystem::path& path, int options) {
  // The name and the format must agree in both directions: "a.accdb" without an ACE option meets
  // the first refusal, "a.mdb" with one the second.
  const bool accdbName = HasAccdbName(path);
  const bool ace = (options & dbopt::AceVersions) != 0;
  if (accdbName && !ace)
    return Status::Refused("Access 97 ya da Access 2000-2003 biçimindeki bir veri tabanı .accdb adıyla oluşturulmaz (Access 2007 "
                           "ve sonrasının dosyası sanılır); .mdb adını verin ya da Access 2007 ve sonrası biçimini seçin: " +
                           path.string());
  if (!accdbName && ace)
    return Status::Refused("Access 2007 ve sonrasının biçimindeki bir veri tabanının adı .accdb ile bitmeli (Access onu başka "
                           "adla açmaz): " + path.string());
  return Status::Ok();
}

Status AccessEngine::CreateDatabase(const std::filesystem::path& path, std::string_view locale, int options) {
  const int ace = options & dbopt::AceVersions;
  if (!ace)
    if (Status refused = RefuseNameOfOtherFormat(path, options); !refused) return refused;
  const bool jet3 = className_ == EngineClass35 || (options & dbopt::Version30);
  // Any option bit outside the known set is refused, so a caller is not given a file that silently
  // lacks what was asked for.
  if (options & ~(dbopt::Encrypt | dbopt::Version40 | dbopt::Version30 | dbopt::AceVersions))
    return Status::NotSupported("Yalnız Access 97 (Jet 3), Access 2000-2003 (Jet 4) ve Access 2007, 2010, 2016 (ACE) dosya "
                                "biçimleri destekleniyor");
  if (jet3 && (options & dbopt::Version40))
    return Status::NotSupported("DAO.DBEngine.35 Access 2000-2003 (Jet 4) biçiminde veritabanı oluşturamaz");
  // ace & (ace - 1) clears the lowest set bit, so it is nonzero when more than one format was
  // chosen: 6 & 5 is 4, but 4 & 3 is 0.
  if (ace && (jet3 || (options & dbopt::Version40) || (ace & (ace - 1))))
    return Status::NotSupported("Bir veri tabanı yalnız bir biçimde oluşturulur: Access 2007 ve sonrasının biçimleri başka bir "
                                "biçimle ya da DAO.DBEngine.35 ile birlikte istenemez");
  if (ace && (options & dbopt::Encrypt))
    return Status::NotSupported("Access 2007 ve sonrasının dosyaları Office parolasıyla şifrelenir; bu program şifreli .accdb "
                                "dosyası oluşturmaz");
  jet::NewDatabaseOptions o;
  // The checks above leave at most one format bit, so the order of these tests does not decide
  // between formats. Without any format option, and unless the engine class asks for Jet 3, the
  // file becomes Jet 4.
  o.format = ace == dbopt::Version120   ? &jet::kAce12
             : ace == dbopt::Version140 ? &jet::kAce14
             : ace == dbopt::Version160 ? &jet::kAce16
             : jet3                     ? &jet::kJet3
                                        : &jet::kJet4;
  o.encoded = options & dbopt::Encrypt;
  std::string why;
  if (Status parsed = ParseLocale(locale, o); !parsed) return parsed;
  if (jet3 && o.codePage == 1252) o.codePage = 1254;
  try {
    // Called only after the options and the locale have passed, so a request refused above creates
    // no file.
    jet::JetDatabase::Create(path, o);
  } catch (...) {
    return CurrentFailure();
  }
  return Status::Ok();
}

Result<std::unique_ptr<Database>> AccessEngine::OpenDatabase(const std::filesystem::path& path, bool readOnly) {
  try {
    std::unique_ptr<jet::JetDatabase> db;
    std::error_code ec;
    auto perms = std::filesystem::status(path, ec).permissions();
    // If the permissions cannot be read, the file is opened for reading only; whether it can be
    // opened at all is left to Open() to report.
    bool writable = !readOnly && !ec && (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    // Stays empty when the caller asked for read-only access, as a refused change then needs no
    // further explanation.
    std::string readOnlyReason = readOnly ? "" : !ec && !writable ? "dosyaya yazma izni yok" : "";
    try {
      db = jet::JetDatabase::Open(path, writable);
    } catch (const jet::JetError& e) {
      // A failed read-only opening has no second attempt and goes to the outer handler. A failed
      // writable one is tried again for reading; if that fails too, its own error is the one
      // reported, since an exception thrown in this handler also leaves for the outer one.
      if (!writable) throw;
      readOnlyReason = e.what();  // the reason a change will be refused
      db = jet::JetDatabase::Open(path, false);
    }
    auto handle = std::make_unique<JetDatabaseHandle>(std::move(db));
    handle->NoteReadOnly(std::move(readOnlyReason));
    std::unique_ptr<Database> opened = std::move(handle);
    return opened;
  } catch (...) {
    return CurrentFailure();
  }
}

Status CheckStatement(std::string_view sql) {
  // Needs no database: it checks the syntax, and for CREATE TABLE also the described table.
  // Whether the tables and columns named by other statements exist shows only in Execute.
  jetsql::Statement parsed;
  if (Status s = jetsql::ParseStatement(sql, parsed); !s) return s;
  if (const auto* create = std::get_if<jetsql::CreateTable>(&parsed)) {
    try {
      jet::ValidateTableSpec(create->table);
    } catch (...) {
      return Status::Invalid(CurrentFailure().message);  // the statement is at fault, whatever said so
    }
  }
  return Status::Ok();
}

const FieldDef* TableDef::Field(std::string_view name) const {
  // The pointer leads into this TableDef's own list, so it ends with the object or with a change
  // to Fields. A name that matches no field gives nullptr, which callers must test for.
  for (const FieldDef& f : Fields)
    if (jet::SameName(f.Name, name)) return &f;
  return nullptr;
}

Result<std::vector<std::string>> UserTableNames(Database& db) {
  auto tables = db.TableList();
  if (!tables) return tables.status();
  std::vector<std::string> names;
  for (const auto& t : *tables) {
    // substr shortens its count for names under four characters, so these need no special case.
    // Either sign is enough to leave a table out: "MSysObjects" goes by its first four letters
    // even without the system bit, and a table with the bit goes whatever its name.
    std::string head = Upper(std::string_view(t.Name).substr(0, 4));
    if (head != "MSYS" && !t.IsSystemObject()) names.push_back(t.Name);
  }
  return names;
}

}  // namespace tezgah
