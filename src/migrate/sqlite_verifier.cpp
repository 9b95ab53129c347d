/*
 * Compares the source rows of each planned table with what the written SQLite file holds, by sums
 * per column and not row by row. Both sides become SqliteValue, the source through the target's
 * Stored and the file through the storage class SQLite reports, and go into the same Add.
 * CompareTable is handed one callback for each side. One read-only connection serves the tables in
 * turn, and a table that cannot be read ends the whole check.
 */
#include "migrate/sqlite_verifier.h"

#include <charconv>
#include <cstring>

#include "migrate/sqlite_client.h"
#include "migrate/sqlite_file.h"
#include "migrate/table_comparison.h"

namespace tezgah::migrate {
namespace {

// A stored value into its column's sum: the CRC of its class, then its
// content (an integer's digits, a real's eight bytes, the bytes of a text
// or a blob), without copying it.
void Add(ColumnSum& sum, const SqliteValue& v) {
  // The CRC of the kind's letter seeds the CRC of the content, so the integer 1 and the text "1"
  // add different amounts. Summing makes the order of the rows irrelevant. A Null adds nothing,
  // not even to the count.
  auto add = [&](char kind, std::string_view content) {
    ++sum.count;
    sum.crcSum += Crc32(content, Crc32(&kind, 1));
  };
  switch (v.kind) {
    case SqliteValue::Class::Null: break;
    case SqliteValue::Class::Integer: {
      // The longest 64-bit integer takes 20 characters with its sign, and to_chars writes no NUL.
      char digits[24];
      add('i', std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v.integer).ptr - digits)));
      break;
    }
    case SqliteValue::Class::Real: {
      // -0.0 equals 0.0 but has other bytes, so both are summed as 0.0.
      const double d = v.real == 0 ? 0.0 : v.real;
      add('r', std::string_view(reinterpret_cast<const char*>(&d), sizeof d));
      break;
    }
    case SqliteValue::Class::Text: add('t', v.bytes); break;
    case SqliteValue::Class::Blob: add('b', v.bytes); break;
  }
}

SqliteValue ColumnValue(const SqliteClient& lib, sqlite3_stmt* statement, int column) {
  SqliteValue v;
  switch (lib.sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      v.kind = SqliteValue::Class::Integer;
      v.integer = lib.sqlite3_column_int64(statement, column);
      break;
    case SQLITE_FLOAT:
      v.kind = SqliteValue::Class::Real;
      v.real = lib.sqlite3_column_double(statement, column);
      break;
    case SQLITE_TEXT: {
      v.kind = SqliteValue::Class::Text;
      // The text is asked for before its length, so that sqlite3_column_bytes measures that same
      // form. The view ends with the next sqlite3_step, so it has to be summed before then.
      const auto* text = reinterpret_cast<const char*>(lib.sqlite3_column_text(statement, column));
      v.bytes =
          std::string_view(text ? text : "", static_cast<std::size_t>(lib.sqlite3_column_bytes(statement, column)));
      break;
    }
    case SQLITE_BLOB: {
      v.kind = SqliteValue::Class::Blob;
      const auto* blob = static_cast<const char*>(lib.sqlite3_column_blob(statement, column));
      v.bytes =
          std::string_view(blob ? blob : "", static_cast<std::size_t>(lib.sqlite3_column_bytes(statement, column)));
      break;
    }
    default: break;
  }
  return v;
}

}  // namespace

Result<std::vector<TableCheck>> VerifySqlite(Database& db, const MigrationPlan& plan,
                                             const SqliteTarget& target, const std::filesystem::path& path) {
  auto opened = SqliteFile::Open(path, false);
  if (!opened) return opened.status();
  SqliteFile& file = **opened;
  const SqliteClient& lib = file.lib();
  std::vector<TableCheck> checks;
  for (const TablePlan& t : plan.tables) {
    const auto columns = SqliteTarget::StoredColumns(t);
    std::string scratch;  // the reader thread's
    SqliteValue stored;
    const auto addSourceRow = [&](const std::vector<jet::Value>& values, std::vector<ColumnSum>& source) {
      // columns[i] belongs to source[i] here and to got[i] in readTarget, while its value sits at
      // the column's own position in the row.
      for (std::size_t i = 0; i < columns.size(); ++i) {
        // A value SQLite cannot keep stopped the write; here it counts as Null.
        if (!SqliteTarget::Stored(values[columns[i]->position], *columns[i], scratch, stored))
          stored.kind = SqliteValue::Class::Null;
        Add(source[i], stored);
      }
    };
    const auto readTarget = [&](std::vector<ColumnSum>& got, std::uint64_t& rows) {
      std::string names;
      for (const auto* c : columns) names += (names.empty() ? "" : ", ") + target.QuoteName(c->name);
      // With no columns to name, SELECT 1 still yields one result per row, so the rows are
      // counted.
      auto select =
          file.Prepare("SELECT " + (names.empty() ? std::string("1") : names) + " FROM " + target.QuoteName(t.name));
      if (!select) return select.status().Within("'" + t.name + "' SQLite dosyasından okunamadı");
      int rc;
      while ((rc = lib.sqlite3_step(select->get())) == SQLITE_ROW) {
        ++rows;
        for (std::size_t i = 0; i < columns.size(); ++i)
          Add(got[i], ColumnValue(lib, select->get(), static_cast<int>(i)));
      }
      // Only SQLITE_DONE means that every row was seen; after another code the sums cover just a
      // part of the table.
      if (rc != SQLITE_DONE) return Status::Refused("'" + t.name + "' SQLite dosyasından okunamadı: " + file.LastError());
      return Status::Ok();
    };
    auto check = CompareTable(db, t, columns, addSourceRow, readTarget);
    if (!check) return check.status();
    checks.push_back(std::move(*check));
  }
  return checks;
}

}  // namespace tezgah::migrate
