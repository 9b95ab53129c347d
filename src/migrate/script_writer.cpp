#include "migrate/script_writer.h"

#include "platform/jet/bytes.h"

namespace tezgah::migrate {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;
constexpr std::uint64_t kProgressRows = 4096;

Status Cancelled() { return Status::Refused("Taşıma iptal edildi"); }

// Collects the text and hands it on in pieces of about kFlushBytes.
class Output {
 public:
  explicit Output(const ScriptSink& sink) : sink_(sink) { buffer_.reserve(2 * kFlushBytes); }
  std::string& text() { return buffer_; }
  Status maybeFlush() { return buffer_.size() >= kFlushBytes ? flush() : Status::Ok(); }
  Status flush() {
    Status st = buffer_.empty() ? Status::Ok() : sink_(buffer_);
    buffer_.clear();
    return st;
  }

 private:
  const ScriptSink& sink_;
  std::string buffer_;
};

Status WriteRows(jet::JetDatabase& db, const TablePlan& table, const MigrationTarget& target, Output& out,
                 const ScriptOptions& options, std::uint64_t& rows) {
  std::vector<const ColumnPlan*> columns;
  for (const auto& c : table.columns)
    if (target.ColumnDefinition(table, c)) columns.push_back(&c);
  const std::string head = target.InsertHead(table);
  std::string& text = out.text();
  std::size_t statementStart = 0;
  bool open = false;  // an INSERT is waiting for more rows
  try {
    auto cursor = db.scan(table.name);
    std::vector<jet::Value> values;
    while (cursor->next(values)) {
      if (!open) {
        statementStart = text.size();
        text += head;
        open = true;
      } else {
        text += ",\n";
      }
      text += '(';
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) text += ',';
        const ColumnPlan& c = *columns[i];
        if (Status st = target.AppendValue(text, values[c.position], c); !st)
          return st.Within("'" + table.name + "' tablosunun " + std::to_string(rows + 1) + ". kaydının '" + c.name +
                           "' sütunu " + target.ServerName() + "'e yazılamıyor");
      }
      text += ')';
      ++rows;
      if (text.size() - statementStart >= options.statementBytes) {
        text += ";\n";
        open = false;
        if (Status st = out.maybeFlush(); !st) return st;
      }
      if (rows % kProgressRows == 0 && options.progress && !options.progress(table.name, rows)) return Cancelled();
    }
  } catch (const jet::JetError& e) {
    return e.status().Within("'" + table.name + "' tablosu okunamadı");
  }
  if (open) text += ";\n";
  return Status::Ok();
}

}  // namespace

Status WriteMigrationScript(jet::JetDatabase& db, const MigrationPlan& plan, const MigrationTarget& target,
                            const ScriptSink& sink, const ScriptOptions& options,
                            std::vector<std::uint64_t>* rowsWritten) {
  Output out(sink);
  std::string& text = out.text();
  if (!options.source.empty()) text += "-- Tezgah: " + options.source + " (" + target.ServerName() + ")\n";
  text += target.ScriptHead();
  for (const TablePlan& table : plan.tables) {
    text += "\n" + target.CreateTable(table);
    text += target.BeginRows();
    std::uint64_t rows = 0;
    if (Status st = WriteRows(db, table, target, out, options, rows); !st) return st;
    text += target.EndRows();
    if (rowsWritten) rowsWritten->push_back(rows);
    if (Status st = out.maybeFlush(); !st) return st;
    if (options.progress && !options.progress(table.name, rows)) return Cancelled();
  }
  if (!plan.relationships.empty()) text += "\n";
  for (const RelationshipPlan& r : plan.relationships)
    for (const TablePlan& referenced : plan.tables)
      if (referenced.name == r.referencedTable) text += target.AddForeignKey(r, referenced);
  text += target.ScriptTail();
  return out.flush();
}

std::string PlanText(const MigrationPlan& plan, const MigrationTarget& target) {
  std::string out;
  for (const TablePlan& t : plan.tables) {
    out += "Tablo " + target.QuoteName(t.name) + ": " + std::to_string(t.rowCount) + " kayıt\n";
    for (const ColumnPlan& c : t.columns) {
      auto definition = target.ColumnDefinition(t, c);
      out += "  " + target.QuoteName(c.name) + " " + (definition ? *definition : "(taşınmıyor)");
      if (c.calculated) out += "  -- hesaplanan alan: Access'in son hesapladığı değer";
      out += "\n";
    }
    for (const IndexPlan& i : t.indexes) {
      out += std::string("  ") + (i.primaryKey ? "PRIMARY KEY" : i.unique ? "UNIQUE KEY " : "KEY ");
      if (!i.primaryKey) out += target.QuoteName(i.name);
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
    if (r.cascadeDeletes) out += " ON DELETE CASCADE";
    else if (r.cascadeNull) out += " ON DELETE SET NULL";
    out += "\n";
  }
  for (const std::string& n : plan.notMoved) out += "Taşınmıyor: " + n + "\n";
  return out;
}

}  // namespace tezgah::migrate
