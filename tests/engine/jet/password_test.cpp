// A database with a password (kept masked in the header, as Access 97 and
// Access 2000-2003 keep it) opens without asking for it, as mdbtools and
// mdb-reader open it; our writes keep the password as it was. The file is
// made here from the documented header layout: the password at 0x42 inside
// the block masked with the fixed RC4 key, Jet 3 as 20 single bytes, Jet 4
// as 20 UTF-16 units each XORed with the integer part of the creation date
// (the double at 0x72) repeated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/access_engine.h"
#include "engine/jet/file_store.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadPage0(const fs::path& file, std::size_t size) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> page(size);
  in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(size));
  return page;
}

void WritePage0(const fs::path& file, const std::vector<std::uint8_t>& page) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
}

// The mask Jet 4 lays over its password; none in Jet 3.
std::vector<std::uint8_t> PasswordMask(const std::vector<std::uint8_t>& plain, bool jet3) {
  std::vector<std::uint8_t> mask(jet3 ? 20 : 40, 0);
  if (jet3) return mask;
  double created = 0;
  std::memcpy(&created, plain.data() + 0x72, 8);
  const auto day = static_cast<std::int32_t>(std::floor(created));
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>(day >> (8 * (i % 4)));
  return mask;
}

void SetPassword(const fs::path& file, const std::string& ascii, bool jet3) {
  std::vector<std::uint8_t> page = ReadPage0(file, jet3 ? 2048 : 4096);
  jet::ToggleHeaderMask(page);
  const auto mask = PasswordMask(page, jet3);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const std::size_t ch = jet3 ? i : i / 2;
    const bool low = jet3 || i % 2 == 0;
    const std::uint8_t b = ch < ascii.size() && low ? static_cast<std::uint8_t>(ascii[ch]) : 0;
    page[0x42 + i] = b ^ mask[i];
  }
  jet::ToggleHeaderMask(page);
  WritePage0(file, page);
}

std::string Password(const fs::path& file, bool jet3) {
  std::vector<std::uint8_t> page = ReadPage0(file, jet3 ? 2048 : 4096);
  jet::ToggleHeaderMask(page);
  const auto mask = PasswordMask(page, jet3);
  std::string out;
  for (std::size_t i = 0; i < mask.size(); i += jet3 ? 1 : 2) {
    const std::uint8_t b = page[0x42 + i] ^ mask[i];
    if (b == 0) break;
    out += static_cast<char>(b);
  }
  return out;
}

TEST(Password, ReadWithoutAskingAndKeptByWrites) {
  for (bool jet3 : {false, true}) {
    SCOPED_TRACE(jet3 ? "Access 97" : "Access 2000-2003");
    const fs::path file = test::FreshTempDir(jet3 ? "password-97" : "password") / "gizli.mdb";
    AccessEngine engine(jet3 ? EngineClass35 : EngineClass36);
    ASSERT_TRUE(engine.CreateDatabase(file, GeneralLocale, dbopt::Encrypt).ok);
    {
      auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
      ASSERT_TRUE(db);
      ASSERT_TRUE(db->Execute("CREATE TABLE KISI (AD TEXT(20))").ok);
      ASSERT_TRUE(db->Execute("INSERT INTO KISI (AD) VALUES ('ŞEBNEM')").ok);
      ASSERT_TRUE(db->Close().ok);
    }
    ASSERT_EQ(Password(file, jet3), "");
    SetPassword(file, "Gizli1", jet3);
    ASSERT_EQ(Password(file, jet3), "Gizli1");
    const auto header = ReadPage0(file, jet3 ? 2048 : 4096);
    {
      Status opened;
      auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
      ASSERT_TRUE(db) << opened.message;
      ASSERT_TRUE(db->Execute("INSERT INTO KISI (AD) VALUES ('İLKER')").ok);
      ASSERT_TRUE(db->Close().ok);
    }
    EXPECT_EQ(ReadPage0(file, header.size()), header) << "the header, password and all, is kept";
    {
      auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
      ASSERT_TRUE(db);
      Status st;
      auto rs = tezgah::test::OrNull(db->OpenRecordset("KISI"), &st);
      ASSERT_TRUE(rs) << st.message;
      std::vector<std::string> names;
      for (; !rs->IsEOF(); rs->MoveNext()) names.push_back(rs->Fields()[0].Value);
      EXPECT_EQ(names, (std::vector<std::string>{"ŞEBNEM", "İLKER"}));
    }
    if (test::OutsideCheckRuns(test::MdbToolsMissing() + test::MdbReaderMissing())) {
      for (const auto& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file, "Gizli1")}) {
        ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
        const test::MdbTable* t = dump.Table("KISI");
        ASSERT_NE(t, nullptr) << dump.reader;
        ASSERT_EQ(t->rows.size(), 2u) << dump.reader;
        EXPECT_EQ(t->rows[0][0], "ŞEBNEM") << dump.reader;
        EXPECT_EQ(t->rows[1][0], "İLKER") << dump.reader;
      }
    }
  }
}

}  // namespace
}  // namespace tezgah
