// What the engine refuses about Access 2007+ files, and says why: a new
// file under the name of another format, Office-encrypted files
// (built from an empty .accdb as the encryption header describes itself)
// and files that are no Access database at all.
#include <gtest/gtest.h>

#include <fstream>

#include "access/mdb_exec.h"
#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

// Checks the refusals of the engine by running it against files made on the spot and looking for a
// distinctive fragment of the Turkish message. One test tries creation calls whose name and format
// disagree, then confirms the directory stayed empty. The others build damaged or foreign bytes in
// memory, put them on disk with WriteBytes and open them, mostly through OpenStatus, which reduces
// an open to its Status. Tests that start from this shared sample patch a copy of its bytes, so
// the sample itself is not written.
constexpr const char* kEmpty2007 = "mdb/accdb/other/empty2007.accdb";

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The opened database is a local, so it is released on return and the caller can overwrite the
// same path for its next case.
Status OpenStatus(const fs::path& file) {
  Status status;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &status);
  return status;
}

// A file's name says its format: Access opens an ACE file only as .accdb,
// and a Jet file under that name would pass for an Access 2007 one.
TEST(AccdbRefusal, ANewFileBearsTheNameOfItsFormat) {
  const fs::path dir = test::FreshTempDir("accdb-names");
  struct Case {
    const char* name;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer; a capture would stop the table compiling.
    Status (*create)(const fs::path&);
    const char* reason;  // empty: made
  };
  const Case cases[] = {
      {"engine.accdb", [](const fs::path& f) { return AccessEngine().CreateDatabase(f, GeneralLocale, dbopt::Version40); },
       ".accdb adıyla oluşturulmaz"},
      {"UPPER.ACCDB", [](const fs::path& f) { return AccessEngine().CreateDatabase(f, GeneralLocale, dbopt::Version30); },
       ".accdb adıyla oluşturulmaz"},
      {"jet3.accdb", [](const fs::path& f) { return ExecStatement(f, "CREATE TABLE T (A LONG)", {EngineClass35, dbopt::Version30}); },
       ".accdb adıyla oluşturulmaz"},
      {"ace.mdb", [](const fs::path& f) { return ExecStatement(f, "CREATE TABLE T (A LONG)", {EngineClass36, dbopt::Version140}); },
       "adı .accdb ile bitmeli"},
      {"script.mdb",
       [](const fs::path& f) {
         return ExecScript(f, "CREATE TABLE T (A LONG);\n", "betik", ScriptText::Utf8, {EngineClass36, dbopt::Version160});
       },
       "adı .accdb ile bitmeli"},
      {"encrypted.accdb",
       [](const fs::path& f) { return AccessEngine().CreateDatabase(f, GeneralLocale, dbopt::Version120 | dbopt::Encrypt); },
       "şifreli .accdb"},
      {"two.accdb",
       [](const fs::path& f) {
         // Two version bits are combined here, so the request names two formats at once and must
         // be refused although the .accdb name fits both.
         return AccessEngine().CreateDatabase(f, GeneralLocale, dbopt::Version120 | dbopt::Version160);
       },
       "yalnız bir biçimde"},
      {"engine35.accdb",
       [](const fs::path& f) { return AccessEngine(EngineClass35).CreateDatabase(f, GeneralLocale, dbopt::Version120); },
       "yalnız bir biçimde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status st = c.create(dir / c.name);
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;
  }
  // A refusal must leave no partial file behind. This has to run before the successful creations
  // below, which put files in the same directory.
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(AccessEngine().CreateDatabase(dir / "still.mdb", GeneralLocale, dbopt::Version40).ok);
  EXPECT_TRUE(ExecStatement(dir / "by-name.accdb", "CREATE TABLE T (A LONG)", NewDatabaseKindFor(ExecKind::ByName, "by-name.accdb")).ok);
  // Reopening proves that ByName turned the .accdb extension into the ACE 12 format, not merely
  // that the statement succeeded.
  EXPECT_EQ(JetDatabase::Open(dir / "by-name.accdb", false)->store().format().version, kAce12.version);
}

// Page 0 of an empty .accdb with an encoding key and the encryption info
// Office writes at 0x299: its length, version and flags.
std::string Encrypted(const std::string& plain, std::uint16_t major, std::uint16_t minor, std::uint32_t flags) {
  // Only the first 4096 bytes are edited, so plain must hold at least one whole page.
  PageBuffer page(plain.begin(), plain.begin() + 4096);
  // The header is stored masked. Toggling once exposes the plain fields, the key is set at 0x3E,
  // and toggling again restores the stored form; without the second call the whole masked range
  // would be unreadable.
  ToggleHeaderMask(page);
  Put32(page.data() + 0x3E, 0x12345678u);
  ToggleHeaderMask(page);
  // The length 8 counts what follows it: two bytes of major version, two of minor and four of
  // flags, ending just before 0x2A3.
  Put16(page.data() + 0x299, 8);
  Put16(page.data() + 0x29B, major);
  Put16(page.data() + 0x29D, minor);
  Put32(page.data() + 0x29F, flags);
  std::string out = plain;
  std::copy(page.begin(), page.end(), out.begin());
  return out;
}

TEST(AccdbRefusal, OfficeEncryptionIsNamed) {
  TEZGAH_NEED_DATA(kEmpty2007);
  const fs::path source = test::SharedTestData() / kEmpty2007;
  const std::string plain = test::ReadFileBytes(source);
  const fs::path file = test::FreshTempDir("accdb-encrypted") / "locked.accdb";
  struct Case {
    std::uint16_t major, minor;
    std::uint32_t flags;
    const char* named;
  };
  // The fragment "RC4)" keeps its closing bracket so that a message saying "RC4 CryptoAPI" cannot
  // satisfy the version 1.1 case.
  for (const Case& c : {Case{4, 4, 0x40, "Agile"}, Case{4, 2, 0x24, "Standard (AES)"}, Case{3, 2, 0x04, "RC4 CryptoAPI"},
                        Case{1, 1, 0, "RC4)"}, Case{4, 3, 0, "Extensible"}, Case{9, 9, 0, "türü tanınmıyor"}}) {
    SCOPED_TRACE(c.named);
    WriteBytes(file, Encrypted(plain, c.major, c.minor, c.flags));
    const Status status = OpenStatus(file);
    EXPECT_EQ(status.kind, ErrorKind::NotSupported);
    EXPECT_NE(status.message.find("parolayla şifrelenmiş"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find(c.named), std::string::npos) << status.message;
  }
}

// A catalogue whose columns claim to be calculated (a damaged definition
// page) is read or reported, never followed into itself.
TEST(AccdbRefusal, ACatalogueClaimingCalculatedColumnsDoesNotRecurse) {
  TEZGAH_NEED_DATA(kEmpty2007);
  const fs::path source = test::SharedTestData() / kEmpty2007;
  const fs::path file = test::FreshTempDir("accdb-calculated-catalogue") / "bad.accdb";
  std::string bytes = test::ReadFileBytes(source);
  std::size_t columns = 0, blocks = 0;
  {
    auto db = JetDatabase::Open(source, false);
    const TableDefinition def = ReadTableDefinition(db->store(), 2);
    columns = def.columns.size();
    // Page 2 starts at 2 * 4096 = 8192. The column blocks follow the definition header and the
    // statistics of the real indexes, so both sizes are added to reach the first block.
    blocks = 2 * 4096 + def.format->tdef.headerSize + def.realIndexes.size() * def.format->tdef.realIndexStatsSize;
  }
  // Blocks are 25 bytes apart and the changed byte is at offset 16 in each, so column 0 is patched
  // at blocks + 16 and column 1 at blocks + 41.
  for (std::size_t k = 0; k < columns; ++k) bytes[blocks + k * 25 + 16] = static_cast<char>(0xC0);
  WriteBytes(file, bytes);
  // Both outcomes pass: a complete read, or a JetError with a message. Another exception type or
  // endless recursion still fails the test.
  try {
    auto db = JetDatabase::Open(file, false);
    for (const auto& t : db->tables()) {
      auto cursor = db->scan(t.name);
      std::vector<Value> v;
      // The rows are drained with an empty body because fetching them is what exercises the
      // damaged column definitions.
      while (cursor->next(v)) {
      }
    }
  } catch (const JetError& e) {
    EXPECT_FALSE(e.status().message.empty());
  }
}

TEST(AccdbRefusal, FilesThatAreNoAccessDatabaseSayWhy) {
  const fs::path dir = test::FreshTempDir("accdb-foreign");
  std::string ace(4096 * 4, '\0');
  // The signature is 15 characters and replaces 15 zero bytes, so the size stays 16384 and the
  // version byte at 0x14 keeps its place.
  ace.replace(4, 15, "Standard ACE DB");
  std::string future = ace;
  future[0x14] = 9;
  std::string jetVersion = ace;
  jetVersion.replace(4, 15, "Standard Jet DB");
  // A Jet signature paired with a version byte of 3 checks that the two are judged together, and
  // that the message reports both.
  jetVersion[0x14] = 3;
  std::string compound(4096, '\0');
  compound.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  struct Case {
    const char* name;
    // Held as std::string because the contents include zero bytes, which a C string would cut
    // short.
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty.accdb", "", "çok kısa"},
      {"text.accdb", std::string(200, 'x'), "imzası"},
      {"office.accdb", compound, "Office belgesi"},
      {"future.accdb", future, "sürüm baytı 9"},
      {"mixed.mdb", jetVersion, "Jet, sürüm baytı 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / c.name, c.bytes);
    const Status status = OpenStatus(dir / c.name);
    EXPECT_EQ(status.kind, ErrorKind::NotSupported);
    EXPECT_NE(status.message.find(c.reason), std::string::npos) << status.message;
  }
}

}  // namespace
}  // namespace tezgah::jet
