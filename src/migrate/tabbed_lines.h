#pragma once
// A table's rows as tab-separated lines, one a row, made a piece at a time
// while a server (or a script's reader) takes them: MariaDB's LOAD DATA
// file and PostgreSQL's COPY lines alike. `AppendField` is the target's own
// writing of one value in its escaping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "migrate/script_writer.h"

namespace tezgah::migrate {

template <typename Target, Status (Target::*AppendField)(std::string&, const jet::Value&, const ColumnPlan&) const>
class TabbedLines {
 public:
  TabbedLines(Database& db, const TablePlan& table, const Target& target, const ScriptOptions& options)
      : db_(db), table_(table), target_(target), options_(options) {
    for (const auto& c : table.columns)
      if (target.ColumnDefinition(table, c)) columns_.push_back(&c);
  }

  // Appends rows to `out` until it holds about `bytes`; false once every
  // row is there. Fails naming the table, row and column of a value the
  // server cannot hold, or for a cancel (ErrorKind::Refused).
  Result<bool> next(std::string& out, std::size_t bytes) {
    auto fail = [&](Status st) -> Result<bool> {
      failed_ = true;
      return st;
    };
    if (!cursor_) {
      auto opened = OpenRows(db_, table_);
      if (!opened) return fail(opened.status().Within("'" + table_.name + "' tablosu okunamadı"));
      cursor_ = std::move(*opened);
    }
    while (out.size() < bytes) {
      if (!cursor_->next(values_)) {
        if (Status read = cursor_->status(); !read) return fail(read.Within("'" + table_.name + "' tablosu okunamadı"));
        return false;
      }
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i) out += '\t';
        const ColumnPlan& c = *columns_[i];
        if (Status st = (target_.*AppendField)(out, values_[c.position], c); !st)
          return fail(st.Within("'" + table_.name + "' tablosunun " + std::to_string(rows_ + 1) + ". kaydının '" +
                                c.name + "' sütunu " + target_.ServerName() + "'e yazılamıyor"));
      }
      out += '\n';
      if (options_.eachRow) options_.eachRow(table_, values_);
      ++rows_;
      if (rows_ % kProgressRows == 0 && options_.progress && !options_.progress(table_.name, rows_))
        return fail(Status::Refused("Taşıma iptal edildi"));
    }
    return true;
  }

  std::uint64_t rows() const { return rows_; }
  // Whether the last failure was ours (a value, the file, a cancel).
  bool failed() const { return failed_; }

 private:
  static constexpr std::uint64_t kProgressRows = 4096;

  Database& db_;
  const TablePlan& table_;
  const Target& target_;
  const ScriptOptions& options_;
  std::vector<const ColumnPlan*> columns_;
  std::unique_ptr<RowSource> cursor_;
  std::vector<jet::Value> values_;
  std::uint64_t rows_ = 0;
  bool failed_ = false;
};

}  // namespace tezgah::migrate
