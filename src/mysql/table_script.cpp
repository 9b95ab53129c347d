#include "mysql/table_script.h"

#include "mysql/script_text.h"
#include "engine/access_engine.h"

namespace tezgah::mysql {

std::string ScriptPath(std::string_view base, std::string_view T, std::string_view fileName) {
  return std::string(base) + "\\" + std::string(T) + "\\" + std::string(fileName);
}

std::string TableScriptPath(std::string_view base, std::string_view T) {
  return std::string(base) + "\\" + std::string(T) + "SQL.TXT";
}

namespace {

bool IsLongType(int daoType) {
  return daoType == dao::Memo || daoType == dao::LongBinary || daoType >= dao::Attachment;  // complex: LONGTEXT
}

// MySQL keys cannot hold a LONGTEXT or LONGBLOB column without a prefix
// length; such a table gets no key rather than a script that does not load.
std::string KeyLine(const TabloAlanlari& alanlar) {
  if (alanlar.primaryKey.empty()) return {};
  std::string columns;
  for (const std::string& engineName : alanlar.primaryKey) {
    const AlanKaydi* field = nullptr;
    for (const AlanKaydi& f : alanlar.fields)
      if (f.engineName == engineName) field = &f;
    if (!field || IsLongType(field->type)) return {};
    columns += (columns.empty() ? "" : ",") + Quoted(field->name);
  }
  return "PRIMARY KEY (" + columns + ")";
}

}  // namespace

LineList ScriptHead(const TabloAlanlari& alanlar, std::string_view T) {
  LineList lines;
  const std::string table = Quoted(T);
  lines.add("DROP TABLE IF EXISTS " + table + ";");
  lines.add("CREATE TABLE " + table + " (");
  for (const AlanKaydi& f : alanlar.fields) lines.add(ALAN_TIPI(f) + ",");
  const std::string key = KeyLine(alanlar);
  // Without a key the timestamp column is the last one: no comma after it.
  lines.add(Quoted("zaman") + " VARCHAR(255)" + (key.empty() ? "" : ","));
  if (!key.empty()) lines.add(key);
  lines.add(") ENGINE=myisam DEFAULT CHARSET=utf8;");
  lines.add("SET autocommit=1;");
  return lines;
}

std::string InsertColumnList(const TabloAlanlari& alanlar) {
  std::string list = "(";
  for (std::size_t i = 0; i < alanlar.fields.size(); ++i) {
    if (i) list += ',';
    list += Quoted(alanlar.fields[i].name);
  }
  return list + ")";
}

TableScriptOutcome MSQL01_TABLO_VERISQL(const std::filesystem::path& mdb, std::string_view table,
                                        std::string_view T, bool turkishFix, const LineSink& sink) {
  TableScriptOutcome outcome;
  auto db = OpenForReading(mdb);
  if (!outcome.Record(db.status())) return outcome;
  if (auto alanlar = ReadTableFields(**db, DatabaseBaseName(mdb.filename().string()), table))
    outcome = MSQL01_TABLO_VERISQL(**db, *alanlar, T, turkishFix, sink);
  else
    outcome.Record(alanlar.status());
  (void)(*db)->Close();  // read only: nothing to commit
  return outcome;
}

TableScriptOutcome MSQL01_TABLO_VERISQL(Database& db, const TabloAlanlari& alanlar, std::string_view T,
                                        bool turkishFix, const LineSink& sink) {
  TableScriptOutcome outcome;
  const std::string& table = alanlar.table;
  auto opened = db.OpenRecordset(table);
  if (!outcome.Record(opened.status().Within(table + " tablosu okunamadı"))) return outcome;
  std::unique_ptr<Recordset> rs = std::move(*opened);
  auto stop = [&] {
    outcome.Cancel("dönüştürme durduruldu");
    rs->Close();
    return outcome;
  };
  if (!sink(TableScriptPath(alanlar.base, T))) return stop();
  // A table name outside ASCII is rewritten like the values, so that the
  // whole script is valid UTF-8 and names the table the pages name.
  for (const std::string& line : ScriptHead(alanlar, T))
    if (!sink(turkishFix ? utf8_to_turkce2(line) : line)) return stop();

  // The line goes through utf8_to_turkce2 piece by piece as it is built:
  // the prefix once, and each text value (the other values are ASCII).
  std::string prefix = "INSERT INTO " + Quoted(T) + " " + InsertColumnList(alanlar) + " VALUES(";
  if (turkishFix) prefix = utf8_to_turkce2(prefix);
  std::string line;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    line.assign(prefix);
    const auto& fields = rs->Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) line += ',';
      // A date straight from its value: its text would only be read back.
      if (fields[i].Type == dao::Date && !fields[i].IsNull) {
        if (const auto days = rs->DateDays(i)) {
          AppendDateLiteral(line, *days);
          continue;
        }
      }
      AppendValueLiteral(line, fields[i].Type, fields[i].IsNull, fields[i].Value, turkishFix);
    }
    line += ");";
    if (!sink(line)) return stop();
    ++outcome.rows;
  }
  outcome.Record(rs->ReadStatus().Within(table + " tablosu okunamadı"));
  rs->Close();
  return outcome;
}

}  // namespace tezgah::mysql
