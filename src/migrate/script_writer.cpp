/*
 * Turns a migration plan into statements and hands them one after another to a sink, which can run
 * them on a server or collect them. WriteMigrationStatements sets the order, and takes each
 * table's rows either from the caller's bulk loader or from WriteRows, which reads the Access
 * table and builds INSERT statements of limited size. WriteMigrationScript is the same run with a
 * sink that gathers the text into large pieces for a file. A failing sink or a cancel stops the
 * run at once. PlanText only describes the plan and reads no rows.
 */
#include "migrate/script_writer.h"


namespace tezgah::migrate {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;
constexpr std::uint64_t kProgressRows = 4096;

Status Cancelled() { return Status::Refused("Taşıma iptal edildi"); }

// Appends rows to one statement until it reaches options.statementBytes, then sends it and starts
// the next with a new head. `rows` counts the rows appended so far, which makes rows + 1 the
// number of the current one in messages.
Status WriteRows(Database& db, const TablePlan& table, const MigrationTarget& target,
                 const StatementSink& sink, const ScriptOptions& options, std::uint64_t& rows) {
  std::vector<const ColumnPlan*> columns;
  for (const auto& c : table.columns)
    if (target.ColumnDefinition(table, c)) columns.push_back(&c);
  const std::string head = target.InsertHead(table);
  std::string text;
  text.reserve(options.statementBytes + (64 << 10));
  StatementInfo info{StatementInfo::Kind::Rows, &table, 0};
  // Emptying the text also tells the loop that the next row opens a new statement.
  auto send = [&] {
    text += ";\n";
    Status st = sink(text, info);
    text.clear();
    return st;
  };
  auto opened = OpenRows(db, table);
  if (!opened) return opened.status().Within("'" + table.name + "' tablosu okunamadı");
  RowSource& cursor = **opened;
  std::vector<jet::Value> values;
  while (cursor.next(values)) {
    if (text.empty()) {
      text += head;
      // Lets a refusal name where the statement begins: after 500 rows already sent, the next one
      // starts at 501.
      info.firstRow = rows + 1;
    } else {
      text += ",\n";
    }
    // Marks where this row starts, so that its size can be taken without its neighbours. The check
    // below adds the head and 2 bytes for ";\n": a row of 100 bytes under a head of 40 needs 142.
    const std::size_t rowStart = text.size();
    text += '(';
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) text += ',';
      const ColumnPlan& c = *columns[i];
      if (Status st = target.AppendValue(text, values[c.position], c); !st)
        return st.Within("'" + table.name + "' tablosunun " + std::to_string(rows + 1) + ". kaydının '" + c.name +
                         "' sütunu " + target.ServerName() + "'e yazılamıyor");
    }
    text += ')';
    // The statement's head and end come with it: it cannot go alone either.
    if (options.packetBytes && options.oversizedRow && text.size() - rowStart + head.size() + 2 > options.packetBytes)
      if (Status st = options.oversizedRow(table, rows + 1, text.size() - rowStart + head.size() + 2); !st) return st;
    // Gets the values as read, including those of columns that are not moved.
    if (options.eachRow) options.eachRow(table, values);
    ++rows;
    // Checked after the row is in, so a statement can pass the limit by part of its last row, and
    // a row larger than the limit still goes out whole.
    if (text.size() >= options.statementBytes)
      if (Status st = send(); !st) return st;
    if (rows % kProgressRows == 0 && options.progress && !options.progress(table.name, rows)) return Cancelled();
  }
  // next returns false both at the end and on a read error; only the status tells them apart. On
  // an error the statement begun is not sent.
  if (Status read = cursor.status(); !read) return read.Within("'" + table.name + "' tablosu okunamadı");
  // An empty table sends no statement, since a head without rows would not be valid.
  return text.empty() ? Status::Ok() : send();
}

}  // namespace

// Puts the server's message behind a sentence on what was being done. The table is null for
// foreign keys and session statements, and only the Rows text uses firstRow.
std::string RefusalText(const StatementInfo& info, std::string_view server) {
  const std::string table = info.table ? "'" + info.table->name + "' " : std::string();
  switch (info.kind) {
    case StatementInfo::Kind::DropTable: return table + "tablosunu sunucu kaldırmadı: " + std::string(server);
    case StatementInfo::Kind::CreateTable: return table + "tablosunu sunucu oluşturmadı: " + std::string(server);
    case StatementInfo::Kind::Rows:
      return table + "tablosunun " + std::to_string(info.firstRow) +
             ". kaydından başlayan kayıtları sunucu kabul etmedi: " + std::string(server);
    case StatementInfo::Kind::ForeignKey: return "Bir ilişki yabancı anahtar olarak eklenemedi: " + std::string(server);
    case StatementInfo::Kind::Session: break;
  }
  return "Sunucu oturum ayarlarını kabul etmedi: " + std::string(server);
}

// The order is head, drops, then each table with its rows and keys, then foreign keys and tail.
// Foreign keys wait until every table is filled, so neither the order of the tables nor that of
// the rows can break one.
Status WriteMigrationStatements(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                                const StatementSink& sink, const ScriptOptions& options,
                                std::vector<std::uint64_t>* rowsWritten) {
  const StatementInfo session;
  // The head's statements one by one (a server takes one per request).
  const std::string head = target.ScriptHead();
  for (std::size_t from = 0, end; from < head.size(); from = end + 1) {
    end = head.find('\n', from);
    // A last line without a line break is sent as well: the end becomes the last byte, and the
    // next start falls on head.size(), which ends the loop.
    if (end == std::string::npos) end = head.size() - 1;
    if (Status st = sink(std::string_view(head).substr(from, end + 1 - from), session); !st) return st;
  }
  if (options.replace)
    for (auto t = plan.tables.rbegin(); t != plan.tables.rend(); ++t)
      if (Status st = sink(target.DropTable(*t), {StatementInfo::Kind::DropTable, &*t, 0}); !st) return st;
  bool bulk = static_cast<bool>(options.bulkRows);
  for (const TablePlan& table : plan.tables) {
    // Also goes with the statements around the rows (BeginRows, AfterRows, EndRows), so a refusal
    // of any of these is reported as the table's creation.
    const StatementInfo create{StatementInfo::Kind::CreateTable, &table, 0};
    if (Status st = sink(target.CreateTable(table), create); !st) return st;
    if (Status st = sink(target.BeginRows(), create); !st) return st;
    std::uint64_t rows = 0;
    if (bulk) {
      Status st = options.bulkRows(table, rows);
      // A loader that is not supported and has moved nothing is given up for this table and all
      // later ones, and WriteRows takes over. Once rows have gone in, the same error ends the run,
      // because starting over would insert them twice.
      if (st.Is(ErrorKind::NotSupported) && rows == 0)
        bulk = false;
      else if (!st)
        return st;
    }
    if (!bulk)
      if (Status st = WriteRows(db, table, target, sink, options, rows); !st) return st;
    if (const std::string after = target.AfterRows(table); !after.empty())
      if (Status st = sink(after, create); !st) return st;
    if (Status st = sink(target.EndRows(), create); !st) return st;
    // One entry per finished table in the plan's order; after a failure the list is shorter than
    // the plan.
    if (rowsWritten) rowsWritten->push_back(rows);
    // Asked after each table too, as small tables never reach the row interval and a bulk load
    // does not pass through WriteRows.
    if (options.progress && !options.progress(table.name, rows)) return Cancelled();
  }
  const StatementInfo key{StatementInfo::Kind::ForeignKey, nullptr, 0};
  // A relationship whose referenced table is not in the plan adds no key.
  for (const RelationshipPlan& r : plan.relationships)
    for (const TablePlan& referenced : plan.tables)
      if (referenced.name == r.referencedTable)
        if (Status st = sink(target.AddForeignKey(r, referenced), key); !st) return st;
  const std::string tail = target.ScriptTail();
  return tail.empty() ? Status::Ok() : sink(tail, session);
}

Status WriteMigrationScript(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                            const ScriptSink& sink, const ScriptOptions& options,
                            std::vector<std::uint64_t>* rowsWritten) {
  std::string buffer;
  buffer.reserve(2 * kFlushBytes);
  if (!options.source.empty()) buffer += "-- Tezgah: " + options.source + " (" + target.ServerName() + ")\n";
  // Starts as a kind that is neither a drop nor a key, so the first of either gets its blank line.
  // CREATE TABLE is recognised by its text, because other statements share its kind.
  StatementInfo::Kind last = StatementInfo::Kind::Session;
  const Status written = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        // A blank line before each table, before the drops and before the keys.
        if ((info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE TABLE")) ||
            ((info.kind == StatementInfo::Kind::ForeignKey || info.kind == StatementInfo::Kind::DropTable) &&
             last != info.kind))
          buffer += '\n';
        last = info.kind;
        buffer += statement;
        // Passed on only once a whole statement is in, so a piece may be larger than kFlushBytes
        // but never ends inside a statement.
        if (buffer.size() < kFlushBytes) return Status::Ok();
        Status st = sink(buffer);
        buffer.clear();
        return st;
      },
      options, rowsWritten);
  // After a failure the text still in the buffer is dropped.
  if (!written) return written;
  return buffer.empty() ? Status::Ok() : sink(buffer);
}

std::string PlanText(const MigrationPlan& plan, const MigrationTarget& target) {
  std::string out;
  for (const TablePlan& t : plan.tables) {
    out += "Tablo " + target.QuoteName(t.name) + ": " + std::to_string(t.rowCount) + " kayıt\n";
    for (const ColumnPlan& c : t.columns) {
      auto definition = target.ColumnDefinition(t, c);
      // A column the target gives no definition for is still listed, marked as not moved.
      out += "  " + target.QuoteName(c.name) + " " + (definition ? *definition : "(taşınmıyor)");
      if (c.calculated) out += "  -- hesaplanan alan: Access'in son hesapladığı değer";
      out += "\n";
    }
    for (const IndexPlan& i : t.indexes) {
      out += "  " + (i.primaryKey ? std::string("PRIMARY KEY") : target.IndexWords(i));
      if (!i.primaryKey) out += target.QuoteName(target.IndexName(t, i));
      out += " (";
      for (std::size_t k = 0; k < i.columns.size(); ++k)
        out += (k ? ", " : "") + target.QuoteName(i.columns[k].name) + (i.columns[k].ascending ? "" : " DESC");
      out += ")\n";
    }
  }
  for (const RelationshipPlan& r : plan.relationships) {
    out += "İlişki " + target.QuoteName(r.name) + ": " + target.QuoteName(r.table) + " (";
    for (std::size_t k = 0; k < r.columns.size(); ++k) out += (k ? ", " : "") + target.QuoteName(r.columns[k]);
    out += ") -> " + target.QuoteName(r.referencedTable) + " (";
    for (std::size_t k = 0; k < r.referencedColumns.size(); ++k)
      out += (k ? ", " : "") + target.QuoteName(r.referencedColumns[k]);
    out += ")";
    if (r.cascadeUpdates) out += " ON UPDATE CASCADE";
    // Deleting can have one action only, so cascading wins when both flags are set.
    if (r.cascadeDeletes) out += " ON DELETE CASCADE";
    else if (r.cascadeNull) out += " ON DELETE SET NULL";
    out += "\n";
  }
  for (const std::string& n : plan.notMoved) out += "Taşınmıyor: " + n + "\n";
  for (const std::string& n : plan.renamed) out += "Ad: " + n + "\n";
  return out;
}

}  // namespace tezgah::migrate
