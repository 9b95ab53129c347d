// The whole-database move onto a private PostgreSQL server: scripts that
// psql loads and direct loads through libpq, read back by psql and held
// against what our engine reads from the Access file, column by column;
// mdb-export finds as many rows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "migrate/migration_fixtures.h"
#include "migrate/migration_job.h"
#include "migrate/postgres_connection.h"
#include "migrate/postgres_loader.h"
#include "migrate/postgres_target.h"
#include "migrate/postgres_verifier.h"
#include "support/postgres_server.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;
using jet::ColumnType;
using migrate::ColumnPlan;

// Wraps a name in double quotes, without which PostgreSQL folds it to lower case: Table1 would be
// looked up as table1. A double quote inside the name is not doubled, so a name must hold none.
std::string Name(const std::string& name) { return "\"" + name + "\""; }

// What the server is asked for a column: a text without tabs or line
// breaks in the form FromAccess writes the engine's value in.
std::string ServerExpression(const ColumnPlan& c) {
  // Null passes through all these functions, casts and || as Null, so no branch needs a case for
  // it.
  const std::string n = Name(c.name);
  switch (c.type) {
    case ColumnType::Text:
    // Hex hides tabs and line breaks that would split the output wrongly. convert_to fixes the
    // bytes as UTF-8 whatever the database's own encoding is, and upper is needed because encode
    // writes lower-case digits.
    case ColumnType::Memo: return "upper(encode(convert_to(" + n + ", 'UTF8'), 'hex'))";
    case ColumnType::Binary:
    case ColumnType::OLE: return "upper(encode(" + n + ", 'hex'))";
    case ColumnType::DateTime:
      // Gives days since 1899-12-30, then the seconds of the day. For 1899-12-29 06:00:00 the date
      // part is one day before the base, so the text is "-1 21600"; the seconds count forward from
      // midnight before the base date too.
      return "(" + n + "::date - DATE '1899-12-30') || ' ' || EXTRACT(EPOCH FROM " + n + "::time)::bigint";
    case ColumnType::DateTimeExtended: return "to_char(" + n + ", 'YYYY-MM-DD HH24:MI:SS.US')";
    case ColumnType::Single: return n + "::float8";  // every bit of the float
    // A PostgreSQL boolean prints as t or f; the cast makes it 1 or 0.
    case ColumnType::Boolean: return n + "::int";
    // The server prints a uuid in lower case without braces; both are put right here rather than
    // on the engine's side.
    case ColumnType::Guid: return "'{' || upper(" + n + "::text) || '}'";
    default: return n + "::text";
  }
}

// Fixture that shares one server among the tests of a suite, while each test gets its own folder
// and makes its own databases. Because the databases stay apart, a test may change or drop rows
// without disturbing the next. Helpers that need only the server are static; those that write into
// the test's folder are not.
class MigratePostgres : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // When something is missing, server_ stays null, so no test body may run then; SetUp looks at
    // missing_ before anything else.
    missing_ = PostgresServer::Missing();
    if (!missing_.empty()) return;
    server_ = new PostgresServer;
    // The error is kept instead of asserted here, so that SetUp can report it for each test of the
    // suite.
    startError_ = server_->Start();
  }
  static void TearDownTestSuite() {
    // The derived parameterized fixture inherits both suite functions, so they run once more for
    // its suite with a server of its own. Deleting a null pointer, when no server was made, does
    // nothing.
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    TEZGAH_NEED(missing_);
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
    // against a server that did not start.
    ASSERT_TRUE(startError_.empty()) << startError_;
    dir_ = FreshTempDir("migrate-postgres");
  }

  static CommandResult Sql(const std::string& database, const std::string& statements) {
    // Going through a file spares the statements any shell quoting. The process id keeps test
    // programs that run side by side apart; within one process each call overwrites the file of
    // the call before.
    const fs::path file = fs::temp_directory_path() / ("tezgah-migrate-pg-" + std::to_string(::getpid()) + ".sql");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // psql opens the file.
    std::ofstream(file, std::ios::binary) << statements;
    // Callers count on what Client's command line sets up: bare rows with a tab between fields,
    // NULL printed for a Null, and a nonzero exit status when a statement in the file fails, which
    // psql gives only if told to stop on errors.
    return RunCommand(server_->Client(database) + " -f '" + file.string() + "'");
  }
  static std::string One(const std::string& database, const std::string& query) {
    // A failed query is recorded as a test failure but does not stop the caller, which then
    // compares whatever was printed. Only line ends are cut from the result; a trailing tab, the
    // sign of an empty last field, stays.
    auto r = Sql(database, query);
    EXPECT_EQ(r.status, 0) << query << ": " << r.err;
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }
  static std::string NewDatabase(const std::string& options = "") {
    // The counter lives as long as the process, so names run hedef1, hedef2 and so on across all
    // tests and both suites. They are lower case and plain words, so they need no quoting in SQL
    // or in the shell.
    static int next = 0;
    const std::string name = "hedef" + std::to_string(++next);
    // The statement is sent to the postgres database because a connection to an existing one is
    // needed to create another.
    const auto made = Sql("postgres", "CREATE DATABASE " + name + " " + options + ";");
    EXPECT_EQ(made.status, 0) << made.err;
    return name;
  }
  // Writes the script with the command line and loads it with psql into a new database.
  std::string MigrateByScript(const fs::path& mdb, const std::string& extra = "") {
    // Every call in a test uses this one path, so a later call writes its script over the earlier
    // one.
    const fs::path script = dir_ / "betik.sql";
    const auto written = RunCommand(Tezgah("migrate " + Quote(mdb.string()) + " --to postgresql --script " +
                                           Quote(script.string()) + " " + extra));
    // Neither check here ends the test: after a failure the caller still gets the name of a
    // database, which may then be empty or half filled.
    EXPECT_EQ(written.status, 0) << mdb << ": " << written.err;
    const std::string database = NewDatabase();
    const auto loaded = RunCommand(server_->Client(database) + " -f " + Quote(script.string()));
    EXPECT_EQ(loaded.status, 0) << mdb << ": " << loaded.err;
    return database;
  }
  // `migrate --load` over the server's socket as its superuser.
  static CommandResult LoadCommand(const fs::path& mdb, const std::string& database, const std::string& extra = "") {
    // The password variable is set to empty for this one command, so a value in the environment of
    // the test run has no effect. The extra options come last, and the database name goes in
    // unquoted, so it must be a plain word.
    return RunCommand("TEZGAH_DB_PASSWORD= " + Tezgah("migrate " + Quote(mdb.string()) +
                                                      " --to postgresql --load --host " + Quote(server_->SocketFolder()) +
                                                      " --port " + std::to_string(server_->Port()) + " --user " +
                                                      PostgresServer::kSuperuser + " --database " + database + " " + extra));
  }
  // The same host, port and user as LoadCommand passes, for tests that call the migration code in
  // this process instead of running the program.
  static migrate::ServerLogin Login(const std::string& database) {
    migrate::ServerLogin login;
    login.host = server_->SocketFolder();
    login.port = static_cast<unsigned>(server_->Port());
    login.user = PostgresServer::kSuperuser;
    login.database = database;
    return login;
  }

  // Every column of every planned table: the server's values against the
  // engine's, as sorted lists (row order is the server's business).
  static void ExpectSameTables(Database& db, const migrate::MigrationPlan& plan, const std::string& database,
                               const std::string& what) {
    // Built from the whole plan, not table by table, so that it decides on columns with the same
    // knowledge as the move itself.
    const migrate::PostgresTarget postgres(plan);
    for (const auto& planned : plan.tables) {
      // The columns of a type the server has not are listed as not moved.
      migrate::TablePlan table = planned;
      // The predicate is given the untouched planned table, not the copy: erase_if shifts the
      // copy's columns while it runs, so reading the copy in here would see a half-moved list.
      std::erase_if(table.columns, [&](const ColumnPlan& c) { return !postgres.ColumnDefinition(planned, c); });
      const auto source = ReadSourceColumns(db, table, FromAccess, what);
      // Without the source values the whole comparison ends, not just this table's.
      if (!source) return;
      // The count is checked on its own, ahead of the values, so a table whose columns were all
      // left out is still compared by its rows.
      EXPECT_EQ(One(database, "SELECT COUNT(*) FROM " + Name(table.name) + ";"), std::to_string(source->rows))
          << what << " " << table.name;
      if (table.columns.empty()) continue;
      std::string select;
      // The expressions stand in the order of table.columns; the loops below match field i to
      // column i by that order alone.
      for (const auto& c : table.columns) select += (select.empty() ? "" : ", ") + ServerExpression(c);
      const auto r = Sql(database, "SELECT " + select + " FROM " + Name(table.name) + ";");
      ASSERT_EQ(r.status, 0) << what << " " << table.name << ": " << r.err;
      // One list per column, not per row, to match the shape of source->values.
      std::vector<std::vector<std::string>> target(table.columns.size());
      std::istringstream lines(r.out);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
          // Splitting on tabs works because ServerExpression lets no tab or line break through. An
          // empty text in the last column, a line such as "4142" and a tab, still reads as an
          // empty field, since getline clears the string before it finds the end.
          std::getline(fields, field, '\t');
          target[i].push_back(FromServerText(table.columns[i], field));
        }
      }
      for (std::size_t i = 0; i < table.columns.size(); ++i)
        ExpectSameValues(target[i], source->values[i], what + " " + table.name + "." + table.columns[i].name);
    }
  }

  // Static, because googletest makes a new fixture object for every test and the server has to
  // outlive them.
  static inline PostgresServer* server_ = nullptr;
  // Both are empty when all is well; otherwise they hold the text SetUp stops with.
  static inline std::string missing_, startError_;
  fs::path dir_;
};

TEST_F(MigratePostgres, EveryReadableFileOfTheCorpusArrivesWholeByScriptAndByLoad) {
  TEZGAH_NEED_DATA("mdb");
  // mdb-export is optional: without it only the extra row count at the end is left out, and the
  // value comparisons still run.
  const bool haveMdbExport = ProgramMissing("mdb-export").empty();
  const auto refusal = [](const fs::path& file) {
    return RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to postgresql --dry-run"));
  };
  // Each file is moved twice into two separate databases, so the script and the direct load are
  // judged independently. The checks in here do not abort, so one bad file does not hide the state
  // of those after it.
  const std::size_t moved = ForEachCorpusFile(refusal, [&](const fs::path& file, Database& db, const migrate::MigrationPlan& plan) {
    const std::string name = file.filename().string();
    ExpectSameTables(db, plan, MigrateByScript(file), "script " + name);
    const std::string loaded = NewDatabase();
    const auto r = LoadCommand(file, loaded);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err << r.out;
    // The heading has to be there for the next check to mean anything: output with no comparison
    // table at all would also lack the word FARKLI.
    EXPECT_NE(r.out.find("Tablo\tAccess\tSunucu\tSonuç\n"), std::string::npos) << file << r.out;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << file << r.out;
    ExpectSameTables(db, plan, loaded, "load " + name);
    if (haveMdbExport)
      for (const auto& t : plan.tables)
        if (!t.valuesOf)  // a multi-valued column's values: no table of mdbtools' list
          EXPECT_EQ(std::to_string(MdbExportRows(file, t.name)), One(loaded, "SELECT COUNT(*) FROM " + Name(t.name) + ";"))
              << file << " " << t.name;
  });
  // Guards against passing on an empty run: if the corpus walk found or accepted hardly any files,
  // none of the checks above would have failed.
  EXPECT_GT(moved, 50u);
}

// A table with every value another exporter gets wrong arrives exactly,
// by either route; a text with a NUL byte, which no PostgreSQL text
// holds, stops the move naming its row and column and leaves nothing.
class MigratePostgresAwkward : public MigratePostgres, public ::testing::WithParamInterface<bool> {};

TEST_P(MigratePostgresAwkward, ValuesArriveExactly) {
  const fs::path file = dir_ / "zor.mdb";
  // False gives the table without the text that holds a NUL. With the default table, used in the
  // next test, the move is refused and there would be nothing to compare.
  const AwkwardTable awkward(false);
  ASSERT_TRUE(awkward.Write(file));
  std::string database;
  // The parameter picks the route: true loads directly, false goes through a script and psql.
  if (GetParam()) {
    database = NewDatabase();
    const auto r = LoadCommand(file, database);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << r.out;
  } else {
    database = MigrateByScript(file);
  }
  const std::string t = Name(AwkwardTable::kName);
  for (std::size_t i = 0; i < awkward.texts.size(); ++i) {
    const std::string& text = awkward.texts[i];
    // The text "\x01" is a marker in the list for Null, not a value to look for. Every other text,
    // the empty one included, must be found in both columns: an empty text expects just the tab,
    // so it cannot be confused with Null.
    const std::string expected = text == "\x01" ? "NULL\tNULL" : Hex(text) + "\t" + Hex(text);
    // The row's No is the text's index in the list, which ties each result to its case.
    EXPECT_EQ(One(database, "SELECT upper(encode(convert_to(\"Metin\", 'UTF8'), 'hex')), "
                            "upper(encode(convert_to(\"Notlar\", 'UTF8'), 'hex')) FROM " + t + " WHERE \"No\" = " +
                                std::to_string(i) + ";"),
              expected)
        << "text case " << i;
  }
  // length and md5 stand in for the bytes of Ikili, so a megabyte can be compared in one short
  // line. Together they also tell an empty value, length 0 with a digest, from Null, where both
  // fields are NULL.
  const std::string query = "SELECT \"Para\", \"Tarih\", upper(encode(\"Kisa\", 'hex')), \"Ondalik\", \"Cift\", "
                            "\"Tek\"::float8, length(\"Ikili\"), md5(\"Ikili\") FROM " + t;
  // The MD5 digest of zero bytes, expected for row 100.
  const std::string emptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";
  const fs::path bytes = dir_ / "megabyte";
  std::ofstream(bytes, std::ios::binary) << awkward.megabyte;
  // md5sum prints the 32 hex digits first and the file name after them, so the first 32 characters
  // are the digest.
  const std::string megabyteMd5 = RunCommand("md5sum " + Quote(bytes.string())).out.substr(0, 32);
  // Floats read back as the doubles they widen to; a negative zero stays one.
  const struct {
    int no;
    // Fields in the order of the query, split by tabs. The two big Para values are the ends of a
    // signed 64-bit integer counted in ten-thousandths: 9223372036854775807 becomes
    // 922337203685477.5807, so a detour through a double would lose the last digits.
    std::string expected;
  } rows[] = {
      {100, "-922337203685477.5808\t1899-12-30 00:00:00\t00275CFF\t-999999999999999999.9999999999\t0.1\t"
            "0.10000000149011612\t0\t" + emptyMd5},
      {101, "922337203685477.5807\t1753-01-01 00:00:00\tNULL\t0.0000000001\t1e+300\t3.4028234663852886e+38\t1048576\t" +
                megabyteMd5},
      {102, "-0.0001\t1899-12-29 06:00:00\tNULL\tNULL\t-0\t1.401298464324817e-45\tNULL\tNULL"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(One(database, query + " WHERE \"No\" = " + std::to_string(r.no) + ";"), r.expected) << "row " << r.no;
}

TEST_P(MigratePostgresAwkward, ATextWithANulStopsTheMoveNamingItsRow) {
  const fs::path file = dir_ / "nul.mdb";
  ASSERT_TRUE(AwkwardTable().Write(file));
  // The table's name itself holds an apostrophe, so the quotes in the message look uneven. Records
  // are counted from 1.
  const std::string message =
      "'Değerler 'x' tablosunun 6. kaydının 'Metin' sütunu PostgreSQL'e yazılamıyor: NUL karakteri (0x00)";
  if (GetParam()) {
    const std::string database = NewDatabase();
    const auto r = LoadCommand(file, database);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("oluşturulan tablolar kaldırıldı"), std::string::npos) << r.err;
    // The tables are gone from the server as well as reported gone: the public schema must list
    // none.
    EXPECT_EQ(One(database, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public';"), "0");
  } else {
    const fs::path script = dir_ / "betik.sql";
    // MigrateByScript cannot be used, since it expects the command to succeed.
    const auto r = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to postgresql --script " + Quote(script.string())));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // No partly written script may stay behind, as it could be loaded by mistake.
    EXPECT_FALSE(fs::exists(script));
  }
}

INSTANTIATE_TEST_SUITE_P(ScriptAndLoad, MigratePostgresAwkward, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DirectLoad" : "Script"; });

// An attachment column becomes a table of its files tied to the row; the
// bytes are the file's own, as mdb-reader unwraps them, by script and by load.
TEST_F(MigratePostgres, AttachmentsArriveAsMdbReaderUnwrapsThem) {
  TEZGAH_NEED(MdbReaderMissing());
  for (const char* name : kAttachmentFiles) {
    TEZGAH_NEED_DATA(name);
    const fs::path file = SharedTestData() / name;
    const auto expected = AttachmentsByMdbReader(file);
    // Three known files per database; without this check, an empty list from mdb-reader would
    // match an empty result from the server.
    ASSERT_EQ(expected.size(), 3u) << name;
    const std::string loaded = NewDatabase();
    const auto r = LoadCommand(file, loaded);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // Both routes are compared with the same list. The join gives no fixed row order, so the
    // server's lines are sorted first.
    for (const std::string& database : {loaded, MigrateByScript(file)})
      EXPECT_EQ(SortedLines(One(database, "SELECT t.id, a.\"FileName\", a.\"FileType\", upper(encode(a.\"FileData\", 'hex')) "
                                          "FROM \"Table1\" t JOIN \"Table1_attach-data\" a USING (\"attach-data\");")),
                expected)
          << name << " " << database;
  }
}

TEST_F(MigratePostgres, RelationshipsAreEnforcedAfterTheData) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  // The steps in this loop build on each other's changes, so their order matters, and each route
  // starts from a freshly filled database.
  for (bool load : {false, true}) {
    std::string database;
    if (load) {
      database = NewDatabase();
      ASSERT_EQ(LoadCommand(file, database).status, 0);
    } else {
      database = MigrateByScript(file);
    }
    // Table1.otherfk1 -> Table2.id (cascading deletes), Table1.otherfk2 -> Table3.id (cascading updates).
    EXPECT_NE(Sql(database, "INSERT INTO \"Table1\" (id, otherfk1, otherfk2) VALUES (99, 77, 10);").status, 0) << load;
    // This insert and the one before each break one relationship only: first 77 is no id in
    // Table2, then 77 is no id in Table3.
    EXPECT_NE(Sql(database, "INSERT INTO \"Table1\" (id, otherfk1, otherfk2) VALUES (99, 0, 77);").status, 0) << load;
    // The same id with two existing parents goes in, which shows that the two refusals came from
    // the relationships and not from id 99.
    EXPECT_EQ(Sql(database, "INSERT INTO \"Table1\" (id, otherfk1, otherfk2) VALUES (99, 0, 10);").status, 0) << load;
    EXPECT_EQ(Sql(database, "DELETE FROM \"Table2\" WHERE id = 1;").status, 0) << load;
    EXPECT_EQ(One(database, "SELECT COUNT(*) FROM \"Table1\" WHERE otherfk1 = 1;"), "0") << load;
    // The new key must reach the child: row 3 of Table1 pointed to 13 and has to point to 30
    // afterwards.
    EXPECT_EQ(Sql(database, "UPDATE \"Table3\" SET id = 30 WHERE id = 13;").status, 0) << load;
    EXPECT_EQ(One(database, "SELECT id FROM \"Table1\" WHERE otherfk2 = 30;"), "3") << load;
    // Row 99, inserted above, still points to 10, because its otherfk1 is 0 and the delete in
    // Table2 did not take it. This relationship cascades updates but not deletes, so the parent
    // cannot go.
    EXPECT_NE(Sql(database, "DELETE FROM \"Table3\" WHERE id = 10;").status, 0) << load;
  }
}

// A multi-valued column becomes a table of its values tied to its row: the
// values per row are those `mdb rows` shows, an orphan value is refused,
// and a row's values go with it.
TEST_F(MigratePostgres, MultiValuedColumnsBecomeTablesOfTheirValues) {
  for (const char* name : {"mdb/accdb/V2007/complexDataTestV2007.accdb", "mdb/accdb/V2010/complexDataTestV2010.accdb"}) {
    TEZGAH_NEED_DATA(name);
    const fs::path file = SharedTestData() / name;
    const std::string database = NewDatabase();
    const auto r = LoadCommand(file, database);
    ASSERT_EQ(r.status, 0) << r.err;
    // The left join keeps rows without values, and COALESCE turns their Null aggregate into an
    // empty text; otherwise row1 and row4 would come out as NULL. Ordering inside the aggregate
    // makes the text the same on each run.
    EXPECT_EQ(One(database, "SELECT t.id || ':' || COALESCE(string_agg(v.\"Value\", '; ' ORDER BY v.\"Value\"), '') "
                            "FROM \"Table1\" t LEFT JOIN \"Table1_multi-value-data\" v USING (\"multi-value-data\") "
                            "GROUP BY t.id ORDER BY t.id;"),
              "row1:\nrow2:value1; value4\nrow3:value1; value2; value3; value4\nrow4:")
        << name;
    // No row of Table1 has the key 987654, so the value would belong to nothing.
    EXPECT_NE(Sql(database, "INSERT INTO \"Table1_multi-value-data\" VALUES (987654, 'yetim');").status, 0) << name;
    ASSERT_EQ(Sql(database, "DELETE FROM \"Table1\" WHERE id = 'row3';").status, 0) << name;
    // Of the six values, four belonged to row3; the two of row2 remain.
    EXPECT_EQ(One(database, "SELECT COUNT(*) FROM \"Table1_multi-value-data\";"), "2") << name;
  }
}

// An AutoNumber key goes on past the highest row; indexes of the same
// Access name in two tables get names of their own.
TEST_F(MigratePostgres, CountersGoOnAndIndexNamesStayApart) {
  const fs::path file = dir_ / "sayac.mdb";
  // The first two rows take numbers from the counter and the third is given 9 outright. In Access
  // both tables call their unique index Ad.
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Kisi (No COUNTER PRIMARY KEY, Ad TEXT(20), CONSTRAINT Ad UNIQUE (Ad))",
                                    "CREATE TABLE Yer (Ad TEXT(20), CONSTRAINT Ad UNIQUE (Ad))",
                                    "INSERT INTO Kisi (Ad) VALUES ('a')",
                                    "INSERT INTO Kisi (Ad) VALUES ('b')", "INSERT INTO Kisi (No, Ad) VALUES (9, 'c')",
                                    "INSERT INTO Yer (Ad) VALUES ('x')"}));
  for (bool load : {false, true}) {
    std::string database;
    if (load) {
      database = NewDatabase();
      ASSERT_EQ(LoadCommand(file, database).status, 0);
    } else {
      database = MigrateByScript(file);
    }
    // 10 is one past the highest stored number. A counter that started afresh would offer 1, which
    // is taken.
    EXPECT_EQ(One(database, "INSERT INTO \"Kisi\" (\"Ad\") VALUES ('d') RETURNING \"No\";"), "10") << load;
    // PostgreSQL wants index names unique within a schema, unlike Access, where they need only
    // differ within a table; hence the table's name in front.
    EXPECT_EQ(One(database, "SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes "
                            "WHERE schemaname = 'public';"),
              "Kisi_Ad,Kisi_pkey,Yer_Ad")
        << load;
    // x is already there, so the refusal shows that the renamed index still enforces uniqueness.
    EXPECT_NE(Sql(database, "INSERT INTO \"Yer\" VALUES ('x');").status, 0) << load;
  }
}

// Names longer than the server's 63 bytes are cut at a character's
// boundary, two that cut alike stay apart, and the plan says so; the
// script and the load both arrive whole under the names it gives.
TEST_F(MigratePostgres, LongNamesAreCutApartAndSaid) {
  // std::string can repeat a single char only, and ğ takes two bytes in UTF-8.
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // 64 bytes each, one too many, and they differ only in the byte that is cut off.
  const std::string a(63, 'A'), t1 = a + "1", t2 = a + "2";
  const std::string c1 = times("ğ", 32) + "a", c2 = times("ğ", 32) + "b";  // 65 bytes each
  const fs::path file = dir_ / "uzun.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE [" + t1 + "] (No LONG PRIMARY KEY, [" + c1 + "] LONG, [" + c2 +
                                        "] TEXT(5))",
                                    "CREATE TABLE [" + t2 + "] (No LONG, CONSTRAINT Ad UNIQUE (No))",
                                    "INSERT INTO [" + t1 + "] VALUES (1, 2, 'üç')", "INSERT INTO [" + t2 + "] VALUES (4)"}));
  const std::string why = "' adıyla yazılır: PostgreSQL adların ilk 63 baytını tutar\n";
  // The second of two equal cuts gives up room for its suffix: 61 letters and "_2" make 63 bytes.
  // For the columns, 31 times ğ is 62 bytes, since a 32nd would end at byte 64; 30 of them and
  // "_2" are 62 as well.
  const std::string cut2 = std::string(61, 'A') + "_2", column1 = times("ğ", 31), column2 = times("ğ", 30) + "_2";
  const auto plan = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to postgresql --dry-run"));
  ASSERT_EQ(plan.status, 0) << plan.err;
  // The column lines name the table by its new, cut name, not by the one it has in Access.
  for (const std::string& line : {"Ad: '" + t1 + "' tablosu '" + a + why, "Ad: '" + t2 + "' tablosu '" + cut2 + why,
                                  "Ad: '" + a + "' tablosunun '" + c1 + "' sütunu '" + column1 + why,
                                  "Ad: '" + a + "' tablosunun '" + c2 + "' sütunu '" + column2 + why})
    EXPECT_NE(plan.out.find(line), std::string::npos) << line << "\n" << plan.out;
  const auto mysql = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to mysql --dry-run"));
  EXPECT_EQ(mysql.out.find("Ad: "), std::string::npos) << "64 characters fit MariaDB: " << mysql.out;
  for (bool load : {false, true}) {
    std::string database;
    if (load) {
      database = NewDatabase();
      const auto r = LoadCommand(file, database);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << r.out;
      // The load reports the new names too, not just the dry run.
      EXPECT_NE(r.out.find("Ad: '" + t2 + "' tablosu '" + cut2 + why), std::string::npos) << r.out;
    } else {
      database = MigrateByScript(file);
    }
    EXPECT_EQ(One(database, "SELECT \"No\", \"" + column1 + "\", \"" + column2 + "\" FROM \"" + a + "\";"), "1\t2\tüç")
        << load;
    EXPECT_EQ(One(database, "SELECT \"No\" FROM \"" + cut2 + "\";"), "4") << load;
  }
}

// What the server does not let in stops the load, names the table, and
// takes away the tables the load made; a table that is there already is
// refused unless --replace.
TEST_F(MigratePostgres, DirectLoadRefusalsLeaveTheDatabaseAsItWas) {
  const fs::path file = dir_ / "kucuk.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Ilk (No LONG PRIMARY KEY)", "CREATE TABLE Ikinci (Ad TEXT(10))",
                                    "INSERT INTO Ilk (No) VALUES (1)", "INSERT INTO Ikinci (Ad) VALUES ('ağaç')"}));
  // A database whose characters are Latin-1 holds no ğ.
  const std::string latin = NewDatabase("ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
  auto r = LoadCommand(file, latin);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("'Ikinci' tablosunun kayıtlarını sunucu kabul etmedi"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("oluşturulan tablolar kaldırıldı"), std::string::npos) << r.err;
  // Ilk holds just a number and would fit; that it is gone too shows that the clean-up covers more
  // than the table that failed.
  EXPECT_EQ(One(latin, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public';"), "0");

  const std::string database = NewDatabase();
  // The table in the way has another column and value than the Access one, so the checks below can
  // tell whether it was touched.
  ASSERT_EQ(Sql(database, "CREATE TABLE \"Ilk\" (x int); INSERT INTO \"Ilk\" VALUES (7);").status, 0);
  r = LoadCommand(file, database);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Veri tabanında aynı adlı tablo var: 'Ilk'; hiçbir şey değiştirilmedi"), std::string::npos)
      << r.err;
  EXPECT_EQ(One(database, "SELECT x FROM \"Ilk\";"), "7");
  // The window has no option to name: its refusal names its box.
  migrate::MigrationRequest request;
  request.to = migrate::MigrationTargetKind::Postgresql;
  request.file = file;
  request.login = Login(database);
  request.askedInWindow = true;
  EXPECT_EQ(migrate::RunMigration(request).done.status().message,
            "Veri tabanında aynı adlı tablo var: 'Ilk'; hiçbir şey değiştirilmedi (\"Aynı adlı tabloları kaldırıp "
            "yerlerine koy\" seçilirse yerlerine konur)");
  EXPECT_EQ(One(database, "SELECT x FROM \"Ilk\";"), "7");
  // Naming the one table also shows the choice at work: the expected output lists Ilk and nothing
  // of Ikinci.
  r = LoadCommand(file, database, "--tables Ilk --replace");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Ilk\t1 kayıt\nTablo\tAccess\tSunucu\tSonuç\nIlk\t1\t1\taynı\n");
  // Column No in place of x: the old table was replaced, not added to.
  EXPECT_EQ(One(database, "SELECT \"No\" FROM \"Ilk\";"), "1");
}

TEST_F(MigratePostgres, DirectLoadLogsInOnlyWithTheRightPassword) {
  const fs::path file = dir_ / "giris.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Bir (No LONG)", "CREATE TABLE Iki (No LONG)"}));
  const std::string database = NewDatabase();
  // tasiyici is an ordinary user; owning the database lets it create tables there. The password
  // has a space and a non-ASCII letter, so it also tests the quoting and the encoding on the way.
  ASSERT_EQ(Sql("postgres", "CREATE USER tasiyici PASSWORD 'gizli şifre'; ALTER DATABASE " + database +
                                " OWNER TO tasiyici;").status, 0);
  const fs::path passwordFile = dir_ / "sifre";
  // The line end belongs to the file, not to the password: the last case below logs in with this
  // file, so it must be dropped on reading.
  std::ofstream(passwordFile) << "gizli şifre\n";
  const fs::path wrongFile = dir_ / "yanlis";
  std::ofstream(wrongFile) << "yanlış\n";
  // Over TCP, unlike LoadCommand. The trailing space matters, because the cases append their
  // options straight to this text.
  const std::string tcp = "--host 127.0.0.1 --port " + std::to_string(server_->Port()) + " --user tasiyici ";
  const std::string load = Tezgah("migrate " + Quote(file.string()) + " --to postgresql --load " + tcp);
  const struct {
    std::string command;
    int status;
    // Looked for in the error output; an empty message is found in any text, so for the successful
    // cases the exit status alone decides.
    std::string message;
  } cases[] = {
      {load + "--database " + database + " --password-file " + Quote(wrongFile.string()), 1,
       "'tasiyici' kullanıcısının girişi kabul edilmedi"},
      {"TEZGAH_DB_PASSWORD='gizli şifre' " + load + "--database yok_boyle", 1, "'yok_boyle' veri tabanı sunucuda yok"},
      {"TEZGAH_DB_PASSWORD=x " + Tezgah("migrate " + Quote(file.string()) +
                                        " --to postgresql --load --host 127.0.0.1 --port " +
                                        std::to_string(FreeLoopbackPort()) + " --user u --database d"),
       1, "PostgreSQL sunucusu ile bağlantı kurulamadı"},
      {"TEZGAH_DB_PASSWORD='gizli şifre' " + load + "--database " + database + " --no-verify --tables Bir", 0, ""},
      {load + "--database " + database + " --password-file " + Quote(passwordFile.string()) + " --tables Iki", 0, ""},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(c.command);
    EXPECT_EQ(r.status, c.status) << c.command << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << ": " << r.err;
  }
  // Bir came with the password from the environment, Iki with the one from the file. Both being
  // there, owned by tasiyici, shows that each way logged in as that user, and the failed cases
  // left nothing.
  EXPECT_EQ(One(database, "SELECT string_agg(tablename || '/' || tableowner, ',' ORDER BY tablename) FROM pg_tables "
                          "WHERE schemaname = 'public';"),
            "Bir/tasiyici,Iki/tasiyici");
}

// The verification reads what the server holds: a changed value, a
// changed float, a lost row are each seen in their own columns.
TEST_F(MigratePostgres, VerificationSeesWhatChangedOnTheServer) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  const std::string database = NewDatabase();
  ASSERT_EQ(LoadCommand(file, database, "--tables Table1").status, 0);
  auto [db, plan, refused] = Plan(file, {"Table1"});
  ASSERT_TRUE(db) << refused.message;
  auto server = migrate::PostgresConnection::Open(Login(database));
  ASSERT_TRUE(server.ok()) << server.status().message;
  const migrate::PostgresTarget target(plan);
  const struct {
    // Empty for the first case, which checks that an unchanged table shows no difference.
    std::string change;
    // The changes pile up on one database, so each list also names the columns changed by the
    // cases before it. After the delete all nine columns differ, since each has lost a value,
    // though the remaining row is unchanged.
    std::vector<std::string> columns;
    std::uint64_t rows;
  } cases[] = {
      {"", {}, 2},
      {"UPDATE \"Table1\" SET \"B\" = \"B\" || ' ' WHERE \"A\" = 'a'", {"B"}, 2},
      {"UPDATE \"Table1\" SET \"F\" = \"F\" + 1e-9 WHERE \"A\" = 'a'", {"B", "F"}, 2},
      {"UPDATE \"Table1\" SET \"H\" = \"H\" + 0.0001 WHERE \"A\" = 'a'", {"B", "F", "H"}, 2},
      {"UPDATE \"Table1\" SET \"I\" = NOT \"I\" WHERE \"A\" = 'a'", {"B", "F", "H", "I"}, 2},
      {"DELETE FROM \"Table1\" WHERE \"A\" = 'a'", {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, 1},
  };
  for (const auto& c : cases) {
    if (!c.change.empty()) ASSERT_TRUE((*server)->Execute(c.change).ok) << c.change;
    // Run anew after each change, so the result comes from what the server holds at that moment.
    auto checks = migrate::VerifyPostgres(*db, plan, target, **server);
    ASSERT_TRUE(checks.ok()) << checks.status().message;
    ASSERT_EQ(checks->size(), 1u);
    EXPECT_EQ(checks->front().targetRows, c.rows) << c.change;
    EXPECT_EQ(checks->front().differingColumns, c.columns) << c.change;
  }
}

// A database psql loaded from the script is verified afterwards, with
// the same table and exit status as after a load; a value changed on the
// server is seen.
TEST_F(MigratePostgres, AScriptLoadedByPsqlIsVerifiedAfterwards) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  const std::string database = MigrateByScript(file);
  // Connects as LoadCommand does, with --verify in place of --load.
  auto verify = [&] {
    return RunCommand("TEZGAH_DB_PASSWORD= " + Tezgah("migrate " + Quote(file.string()) + " --to postgresql --verify --host " +
                                                      Quote(server_->SocketFolder()) + " --port " +
                                                      std::to_string(server_->Port()) + " --user " +
                                                      PostgresServer::kSuperuser + " --database " + database));
  };
  const auto same = verify();
  EXPECT_EQ(same.status, 0) << same.err << same.out;
  // A load prints a line ending in "kayıt" for each table it moves, so the absence of such a line
  // shows that only a comparison ran.
  EXPECT_EQ(same.out.find("kayıt\n"), std::string::npos) << "nothing is moved: " << same.out;
  EXPECT_NE(same.out.find("Tablo\tAccess\tSunucu\tSonuç\n"), std::string::npos) << same.out;
  EXPECT_NE(same.out.find("Table1\t4\t4\taynı\n"), std::string::npos) << same.out;
  ASSERT_EQ(Sql(database, "UPDATE \"Table1\" SET data = 'baz14' WHERE id = 3;").status, 0);
  const auto changed = verify();
  EXPECT_EQ(changed.status, 1) << changed.out;
  // The row counts still agree at 4; only the comparison of values finds the change, and it names
  // the column. The table goes to standard output, the summary to the error output.
  EXPECT_NE(changed.out.find("Table1\t4\t4\tFARKLI (sütunlar: data)\n"), std::string::npos) << changed.out;
  EXPECT_NE(changed.err.find("Doğrulama: 1 tablo sunucuda Access dosyasındaki gibi değil"), std::string::npos)
      << changed.err;
}

// A cancel (the window's button answers the progress call with false)
// drops what the load created.
TEST_F(MigratePostgres, ACancelledLoadDropsWhatItCreated) {
  TEZGAH_NEED_DATA("mdb/access/V2003/overflowTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/overflowTestV2003.mdb";
  auto [db, plan, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  const std::string database = NewDatabase();
  auto server = migrate::PostgresConnection::Open(Login(database));
  ASSERT_TRUE(server.ok()) << server.status().message;
  migrate::ServerLoadOptions options;
  // Answering false from the first call on cancels the load as early as it asks.
  options.statements.progress = [](const std::string&, std::uint64_t) { return false; };
  const Status st = migrate::LoadPostgres(*db, plan, migrate::PostgresTarget(plan), **server, options, nullptr);
  EXPECT_TRUE(st.Is(ErrorKind::Refused)) << st.message;
  EXPECT_EQ(st.message, "Taşıma iptal edildi; oluşturulan tablolar kaldırıldı");
  // The message alone is not enough; the server itself must hold no table.
  EXPECT_EQ(One(database, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public';"), "0");
}

}  // namespace
}  // namespace tezgah::test
