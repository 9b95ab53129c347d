// Rows made by hand, byte by byte, read back through the row codec: the
// extended date and time of Access 2016 and later, and the jump table that
// lets a Jet 3 row's one-byte offsets pass 256.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/row_codec.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

// The codec asks the file only for its code page (and for long values,
// which these rows have none of).
std::unique_ptr<FileStore> EmptyFile(const JetFormat& format, const std::string& name) {
  const fs::path file = test::FreshTempDir("row-codec") / name;
  NewDatabaseOptions options;
  options.format = &format;
  options.codePage = 1254;
  JetDatabase::Create(file, options);
  return FileStore::Open(file, false);
}

ColumnDef Column(const std::string& name, ColumnType type, std::uint16_t number) {
  ColumnDef c;
  c.name = name;
  c.type = type;
  c.number = number;
  return c;
}

// One fixed DateTimeExtended column: the 2-byte column count, the 42 ASCII
// bytes "days since 0001-01-01:100-ns ticks of the day:7 ", the null mask.
std::vector<std::uint8_t> ExtendedDateRow(long long days, long long ticks) {
  char field[48];
  std::snprintf(field, sizeof field, "%019lld:%019lld:7 ", days, ticks);
  std::vector<std::uint8_t> row = {1, 0};
  row.insert(row.end(), field, field + 42);
  row.push_back(0x01);
  return row;
}

TEST(RowCodec, ExtendedDateTimeShowsTheFractionWithoutTrailingZeros) {
  auto store = EmptyFile(kJet4, "extended.mdb");
  TableDefinition def;
  def.format = &kAce16;
  ColumnDef c = Column("Zaman", ColumnType::DateTimeExtended, 0);
  c.flags = colflag::Fixed;
  def.columns = {c};
  constexpr long long kSecond = 10000000, kDay = 86400 * kSecond;
  struct Case {
    long long days, ticks;
    const char* shown;
  };
  for (const Case& t : {
           Case{0, 0, "0001-01-01 00:00:00"},
           Case{738944, (13 * 3600 + 45 * 60 + 30) * kSecond, "2024-02-29 13:45:30"},
           Case{738944, 5 * kSecond / 10, "2024-02-29 00:00:00.5"},
           Case{693654, 1, "1900-03-01 00:00:00.0000001"},
           Case{584081, 1234560, "1600-02-29 00:00:00.123456"},
           Case{3652058, kDay - 1, "9999-12-31 23:59:59.9999999"},
       }) {
    SCOPED_TRACE(t.shown);
    const auto row = ExtendedDateRow(t.days, t.ticks);
    std::vector<Value> values;
    DecodeRow(*store, def, row.data(), row.size(), values);
    ASSERT_EQ(values.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<std::string>(values[0]));
    EXPECT_EQ(std::get<std::string>(values[0]), t.shown);
  }
  // Past 9999-12-31, or a whole day of ticks: the value is damaged.
  for (const auto& [days, ticks] : {std::pair{3652059LL, 0LL}, std::pair{0LL, kDay}}) {
    const auto row = ExtendedDateRow(days, ticks);
    std::vector<Value> values;
    EXPECT_THROW(DecodeRow(*store, def, row.data(), row.size(), values), JetError) << days << " " << ticks;
  }
}

// Jet 3: two text columns, the first `first` characters long, the second
// `second`; where the data ends decides how many jump entries the row has.
struct Jet3Rows {
  std::unique_ptr<FileStore> store = EmptyFile(kJet3, "jet3.mdb");
  TableDefinition def;
  Jet3Rows() {
    def.format = &kJet3;
    ColumnDef a = Column("A", ColumnType::Text, 0), b = Column("B", ColumnType::Text, 1);
    a.length = b.length = 510;
    a.varIndex = 0;
    b.varIndex = 1;
    def.columns = {a, b};
    def.variableColumns = 2;
    def.maxColumns = 2;
  }
  std::vector<std::uint8_t> Encode(std::size_t first, std::size_t second) const {
    return EncodeRow(def, {std::string(first, 'a'), std::string(second, 'b')}, 1254,
                     [](std::size_t, const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>(); });
  }
  std::vector<Value> Decode(const std::vector<std::uint8_t>& row) const {
    std::vector<Value> values;
    DecodeRow(*store, def, row.data(), row.size(), values);
    return values;
  }
};

// The row's length sets how many jump entries it has; the data ending
// before 256 while the trailer (offsets, count, mask) carries the row past
// it leaves one entry that names no column. Whatever that entry holds, the
// offsets are read without it.
TEST(RowCodec, Jet3JumpEntryPastTheDataIsUnused) {
  const Jet3Rows rows;
  // 1 count byte + 250 + 3 data bytes, 3 offsets, 1 jump entry, 1 count, 1 mask: 260 bytes.
  auto row = rows.Encode(250, 3);
  ASSERT_EQ(row.size(), 260u);
  const std::size_t entry = row.size() - 1 /*mask*/ - 1 /*count*/ - 1;
  for (std::uint8_t dummy : {std::uint8_t{0xFF}, std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(dummy));
    row[entry] = dummy;
    const auto values = rows.Decode(row);
    EXPECT_EQ(std::get<std::string>(values[0]), std::string(250, 'a'));
    EXPECT_EQ(std::get<std::string>(values[1]), "bbb");
  }
}

// Around each boundary the offsets pass: data that ends at, just before
// and just after 256 and 512, and a column that starts past 256.
TEST(RowCodec, Jet3RowsAcrossTheJumpBoundariesReadBack) {
  const Jet3Rows rows;
  struct Case {
    std::size_t first, second;
  };
  for (const Case& c : {Case{240, 5}, Case{249, 5}, Case{250, 5}, Case{254, 1}, Case{255, 0}, Case{255, 1},
                        Case{255, 255}, Case{0, 255}, Case{200, 200}, Case{255, 250}}) {
    SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.second));
    const auto row = rows.Encode(c.first, c.second);
    const auto values = rows.Decode(row);
    EXPECT_EQ(std::get<std::string>(values[0]), std::string(c.first, 'a'));
    EXPECT_EQ(std::get<std::string>(values[1]), std::string(c.second, 'b'));
  }
  // A jump entry that names column 1: its data starts 256 further on.
  auto row = rows.Encode(255, 10);
  ASSERT_EQ(row.size(), 1 + 255 + 10 + 3 + 1 + 1 + 1u);
  EXPECT_EQ(row[row.size() - 3], 1);  // the first column past 256 is column 1
}

}  // namespace
}  // namespace tezgah::jet
