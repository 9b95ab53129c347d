#pragma once
// Two independent readers of .mdb files for the tests: mdbtools (mdb-tables,
// mdb-schema, mdb-export) and the npm package mdb-reader (tests/node). Both
// give the same structure with values in one canonical text form, so a test
// can check that each reads back exactly what the engine wrote.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace tezgah::test {

struct MdbColumn {
  std::string name;
  // boolean, byte, integer, long, currency, float, double, datetime, binary,
  // text, ole, memo, repid, numeric (mdb-reader's names).
  std::string type;
  // Text: characters; Binary: bytes (-1 from mdbtools, which does not show
  // it); 0 for the other types.
  int size = 0;
};

struct MdbIndex {
  std::string name;  // empty for a primary key (mdbtools does not name it)
  std::vector<std::string> columns;
  bool primary = false;
  bool unique = false;
};

// A value as text, Null as none: integers in decimal; currency and numeric
// as decimals with "." and no trailing zeros; doubles to 15 and singles to 7
// significant digits (%G); booleans 1 or 0; dates "YYYY-MM-DD HH:MM:SS";
// binary and OLE as upper-case hex; GUIDs "{XXXXXXXX-...}"; texts unchanged.
// mdbtools exports a zero-length text like a Null: compare with SameValue.
using MdbRow = std::vector<std::optional<std::string>>;

struct MdbTable {
  std::string name;
  std::vector<MdbColumn> columns;
  std::vector<MdbIndex> indexes;  // mdbtools only: mdb-reader does not read indexes
  std::vector<MdbRow> rows;       // in the order the file holds them

  const MdbColumn* Column(const std::string& name) const;
  std::optional<std::vector<std::string>> PrimaryKey() const;
};

struct MdbDump {
  std::string reader;               // "mdbtools" or "mdb-reader"
  std::string error;                // empty when the file was read
  std::vector<MdbTable> tables;     // user tables, in the reader's order

  bool ok() const { return error.empty(); }
  const MdbTable* Table(const std::string& name) const;
  std::vector<std::string> TableNames() const;
  // Whether `read` is what this reader shows for the `written` value.
  bool SameValue(const std::optional<std::string>& written, const std::optional<std::string>& read) const;
};

// Why a reader cannot run here (not installed); empty when it can.
std::string MdbToolsMissing();
std::string MdbReaderMissing();

// For a test whose outside check is one part of it: whether that check can
// run. Where it cannot, a note says so on standard error and the rest of the
// test goes on; under CI the test fails.
bool OutsideCheckRuns(const std::string& missing);

MdbDump ReadWithMdbTools(const std::filesystem::path& file);
MdbDump ReadWithMdbReader(const std::filesystem::path& file, const std::string& password = {});

// Brings a reader's value of the given type to the canonical form above.
std::optional<std::string> CanonicalValue(const std::string& type, const std::optional<std::string>& text);

// Quotes a path or word for /bin/sh.
std::string ShellQuote(const std::string& word);

}  // namespace tezgah::test

// Skips the current test when either reader is absent (setup.sh --tests
// installs both); under CI that fails it.
#define TEZGAH_REQUIRE_MDB_READERS() \
  TEZGAH_NEED(::tezgah::test::MdbToolsMissing() + ::tezgah::test::MdbReaderMissing())
