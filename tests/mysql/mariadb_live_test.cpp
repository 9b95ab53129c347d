// The converter's output against the real thing: the script loads into a
// private MariaDB server and gives back what mdb-export reads from the
// Access file; the PHP pages run under PHP 8's own web server against it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "mysql/converter_options.h"
#include "mysql/mariadb_server.h"
#include "mysql/mysql_test_files.h"
#include "mysql/sample_databases.h"
#include "base/cp1254.h"
#include "support/apache_server.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

std::string Tezgah(const std::string& args) { return "'" + TezgahBinary().string() + "' " + args; }

// The text to put between apostrophes on a shell's command line.
std::string ShellQuoted(const std::string& text) { return std::regex_replace(text, std::regex("'"), "'\\''"); }


std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string StripZeros(std::string s) {
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// Windows-1254 bytes of a text, "?" for what the code page cannot hold (as
// the script writes it).
std::string W1254(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    unsigned char c = utf8[i];
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    i += n;
    auto b = cp1254::Encode(utf8.substr(start, n));
    out += b ? *b : "?";
  }
  return out;
}

class MariaDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_ = MariaDbServer::Missing();
    if (RunCommand("php -r 'exit(function_exists(\"mysqli_connect\") ? 0 : 1);'").status != 0)
      missing_ += (missing_.empty() ? "" : "; ") + std::string("php-cli ile php-mysql (mysqli) bulunamadı");
    if (!missing_.empty()) return;
    server_ = new MariaDbServer;
    startError_ = server_->Start();
    if (!startError_.empty()) return;
    const auto made = RunCommand(server_->Client("utf8") +
                                 " -e \"CREATE DATABASE fabrika; CREATE USER 'velun'@'localhost' IDENTIFIED BY "
                                 "'73925'; GRANT ALL ON fabrika.* TO 'velun'@'localhost';\"");
    if (made.status != 0) startError_ = made.out + made.err;
  }
  static void TearDownTestSuite() {
    delete server_;  // stops the server and removes its folder
    server_ = nullptr;
  }
  void SetUp() override {
    TEZGAH_NEED(missing_);
    ASSERT_TRUE(startError_.empty()) << startError_;
    dir_ = FreshTempDir("mariadb-live");
  }

  // Loads a script file in the character set the converter writes it for.
  static CommandResult Load(const fs::path& script, bool turkishFix) {
    return RunCommand(server_->Client(std::string(mysql::ScriptCharset(turkishFix)), "fabrika") + " < '" +
                      ShellQuoted(script.string()) + "'");
  }

  // Every row of a MySQL table, each value as it compares with the
  // canonical text of the Access readers: Null as none, texts as their
  // bytes in the pages' character set (the Windows-1254 bytes).
  static std::vector<MdbRow> Select(const std::string& table, const std::vector<MdbColumn>& columns,
                                    bool turkishFix) {
    std::string list;
    std::string describe = RunCommand(server_->Client("utf8", "fabrika") + " -e 'SHOW COLUMNS FROM `" + table + "`'").out;
    std::vector<std::string> names;
    std::istringstream lines(describe);
    for (std::string line; std::getline(lines, line);) names.push_back(line.substr(0, line.find('\t')));
    for (std::size_t i = 0; i < columns.size() && i < names.size(); ++i) {
      const std::string& t = columns[i].type;
      const std::string n = "`" + names[i] + "`";
      std::string value;
      if (t == "text" || t == "memo" || t == "repid")
        value = "HEX(CONVERT(" + n + " USING " + std::string(mysql::PageCharset(turkishFix)) + "))";
      else if (t == "binary" || t == "ole")
        value = "HEX(" + n + ")";
      else
        value = "HEX(CAST(" + n + " AS CHAR))";
      list += (list.empty() ? "" : ",") + std::string("IF(") + n + " IS NULL,'-',CONCAT('=', " + value + "))";
    }
    const fs::path sql = fs::temp_directory_path() / ("tezgah-select-" + std::to_string(::getpid()) + ".sql");
    std::ofstream(sql) << "SELECT " << list << " FROM `" << table << "`;\n";
    const auto r = RunCommand(server_->Client("utf8", "fabrika") + " < '" + sql.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<MdbRow> rows;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
      MdbRow row;
      std::istringstream cells(line);
      std::size_t i = 0;
      for (std::string cell; std::getline(cells, cell, '\t'); ++i) {
        if (cell == "-") {
          row.push_back(std::nullopt);
          continue;
        }
        std::string v = FromHex(cell.substr(1));
        const std::string& t = columns[i].type;
        if (t == "currency" || t == "numeric") v = StripZeros(v);
        if (t == "binary" || t == "ole") v = cell.substr(1);
        row.push_back(v);
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // The MySQL rows hold what the reader reads from the Access table. The
  // order of rows is the file's business (overflow rows move), so both
  // sides are sorted first, by every value but the floating ones, whose
  // text may differ in the last digit.
  // What mdbtools cannot show of an Access 97 file it shows as a stand-in:
  // '?' for a byte its code page leaves unassigned (the script carries the
  // byte itself), day 0 of 1900 for a date before 1900.
  static bool MdbToolsStandIn(const std::string& shown, const std::string& loaded) {
    if (shown == "1900-01-00 00:00:00") return loaded < "1900";
    if (shown.size() != loaded.size() || shown == loaded) return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(loaded[i]);
      const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E;
      if (shown[i] != loaded[i] && !(shown[i] == '?' && unassigned)) return false;
    }
    return true;
  }

  static void ExpectSameRows(const MdbDump& dump, const MdbTable& access, std::vector<MdbRow> mysql) {
    ASSERT_EQ(mysql.size(), access.rows.size());
    std::vector<MdbRow> accessRows = access.rows;
    auto key = [&](const MdbRow& row) {
      std::string k;
      for (std::size_t c = 0; c < row.size() && c < access.columns.size(); ++c) {
        const std::string& t = access.columns[c].type;
        if (t == "float" || t == "double") continue;
        k += (row[c] && !row[c]->empty() ? *row[c] : std::string()) + '\x01';
      }
      return k;
    };
    auto sortRows = [&](std::vector<MdbRow>& rows, bool fromAccess) {
      std::stable_sort(rows.begin(), rows.end(), [&](const MdbRow& a, const MdbRow& b) {
        if (!fromAccess) return key(a) < key(b);
        MdbRow wa = a, wb = b;
        for (std::size_t c = 0; c < access.columns.size(); ++c) {
          const std::string& t = access.columns[c].type;
          if (t != "text" && t != "memo") continue;
          if (c < wa.size() && wa[c]) wa[c] = W1254(*wa[c]);
          if (c < wb.size() && wb[c]) wb[c] = W1254(*wb[c]);
        }
        return key(wa) < key(wb);
      });
    };
    sortRows(accessRows, true);
    sortRows(mysql, false);
    for (std::size_t r = 0; r < mysql.size(); ++r) {
      for (std::size_t c = 0; c < access.columns.size(); ++c) {
        SCOPED_TRACE("satır " + std::to_string(r + 1) + ", " + access.columns[c].name);
        ASSERT_LT(c, mysql[r].size());
        std::optional<std::string> want = accessRows[r][c];
        const std::optional<std::string>& got = mysql[r][c];
        const std::string& t = access.columns[c].type;
        if (want && (t == "text" || t == "memo")) want = W1254(*want);
        if (want && got && (t == "float" || t == "double")) {
          const double a = std::stod(*want), b = std::stod(*got);
          EXPECT_NEAR(a, b, std::fabs(a) * (t == "float" ? 1e-6 : 1e-14)) << *want << " / " << *got;
          continue;
        }
        // mdbtools shows an empty text as Null; MySQL keeps it empty.
        if (want && got && MdbToolsStandIn(*want, *got)) continue;
        EXPECT_TRUE(dump.SameValue(got, want)) << (want ? *want : "NULL") << " / " << (got ? *got : "NULL");
      }
    }
  }

  static inline MariaDbServer* server_ = nullptr;
  static inline std::string missing_, startError_;
  fs::path dir_;
};

TEST_F(MariaDb, EngineTableLoadsWithEveryTypeAndAwkwardValue) {
  // mdb-reader, since mdb-export stops a binary value at its first zero byte.
  TEZGAH_NEED(MdbReaderMissing());
  const fs::path mdb = dir_ / "turler.mdb";
  ASSERT_EQ(MakeAllTypesFile(mdb), "");
  const MdbDump dump = ReadWithMdbReader(mdb);
  ASSERT_TRUE(dump.ok()) << dump.error;
  const MdbTable* table = dump.Table(kAllTypesTable);
  ASSERT_TRUE(table);
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "Check1 açık" : "Check1 kapalı");
    const fs::path script = dir_ / "script.sql";
    const auto made = RunCommand(Tezgah("mysql script '" + mdb.string() + "' '" + kAllTypesTable + "'" +
                                        (fix ? "" : " --no-turkish-fix")) + " > '" + script.string() + "'");
    ASSERT_EQ(made.status, 0) << made.err;
    const auto loaded = Load(script, fix);
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    ExpectSameRows(dump, *table, Select("TUR_TABLO", table->columns, fix));
  }
}

TEST_F(MariaDb, EveryCorpusTableLoadsAndGivesBackItsRows) {
  TEZGAH_NEED(MdbToolsMissing());
  TEZGAH_NEED_DATA("mdb/access");
  const fs::path corpus = SharedTestData() / "mdb" / "access";
  int tables = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".mdb") continue;
    const fs::path mdb = entry.path();
    const auto listed = RunCommand(Tezgah("mysql tables '" + mdb.string() + "'"));
    ASSERT_EQ(listed.status, 0) << mdb << ": " << listed.err;  // Access 97 files as well
    const MdbDump dump = ReadWithMdbTools(mdb);
    if (!dump.ok()) continue;  // no independent reading to compare with
    for (const MdbTable& access : dump.tables) {
      SCOPED_TRACE(mdb.filename().string() + " / " + access.name);
      const fs::path script = dir_ / "script.sql";
      const auto made = RunCommand(Tezgah("mysql script --no-turkish-fix --mysql-table T '" + mdb.string() + "' '" +
                                          access.name + "'") + " > '" + script.string() + "'");
      ASSERT_EQ(made.status, 0) << made.err;
      const auto loaded = Load(script, false);
      ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
      ExpectSameRows(dump, access, Select("T", access.columns, false));
      ++tables;
    }
  }
  EXPECT_GT(tables, 20);
}

// Every table of every .accdb file of the corpus converts to a script that
// loads, with all its rows; the newer types keep their values: the
// extended date and time to the microsecond, the complex columns as their
// text.
TEST_F(MariaDb, EveryAccdbTableLoadsWithItsRows) {
  TEZGAH_NEED_DATA("mdb/accdb");
  const fs::path corpus = SharedTestData() / "mdb" / "accdb";
  int tables = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".accdb") continue;
    const fs::path file = entry.path();
    const auto listed = RunCommand(Tezgah("mdb tables '" + file.string() + "'"));
    ASSERT_EQ(listed.status, 0) << file << ": " << listed.err;
    std::istringstream names(listed.out);
    for (std::string name; std::getline(names, name);) {
      SCOPED_TRACE(file.filename().string() + " / " + name);
      const fs::path script = dir_ / "script.sql";
      const auto made = RunCommand(Tezgah("mysql script --no-turkish-fix --mysql-table T '" + file.string() + "' '" +
                                          name + "'") + " > '" + script.string() + "'");
      ASSERT_EQ(made.status, 0) << made.err;
      const auto loaded = Load(script, false);
      ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
      const auto rows = RunCommand(Tezgah("mdb rows '" + file.string() + "' '" + name + "'") + " | wc -l");
      const auto count = RunCommand(server_->Client("utf8", "fabrika") + " -N -e 'SELECT COUNT(*) FROM T'");
      EXPECT_EQ(std::stoi(count.out), std::stoi(rows.out) - 1);
      ++tables;
    }
  }
  EXPECT_GT(tables, 40);

  auto column = [&](const fs::path& file, const std::string& table, const std::string& select) {
    const fs::path script = dir_ / "script.sql";
    EXPECT_EQ(RunCommand(Tezgah("mysql script --no-turkish-fix --mysql-table T '" + file.string() + "' " + table) +
                         " > '" + script.string() + "'").status, 0);
    EXPECT_EQ(Load(script, false).status, 0);
    return RunCommand(server_->Client("utf8", "fabrika") + " -N -e '" + select + "'").out;
  };
  EXPECT_EQ(column(corpus / "V2019/extDateTestV2019.accdb", "Table1",
                   "SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_NAME=\"T\" AND COLUMN_NAME=\"DATEEXT\";"
                   "SELECT DATEEXT FROM T WHERE ID IN (5,6,8) ORDER BY ID"),
            "datetime(6)\nNULL\n2021-06-14 22:45:12.345678\n0100-06-14 12:45:00.123456\n");
  EXPECT_EQ(column(corpus / "V2007/complexDataTestV2007.accdb", "Table1",
                   "SELECT ATTACH_DATA, MULTI_VALUE_DATA FROM T WHERE ID=\"row2\""),
            "test_data.txt; test_data2.txt\tvalue1; value4\n");
  // Calculated columns: their results, a decimal one with all its digits.
  EXPECT_EQ(column(corpus / "V2010/calcFieldTestV2010.accdb", "Table1",
                   "SELECT LASTFIRST, MONTHLYSALARY, TRIM(TRAILING \"0\" FROM WEEKLYSALARY), "
                   "TRIM(TRAILING \"0\" FROM BIGNUMTEST) FROM T WHERE ID=1"),
            "Wayne, Bruce\t83333.3333\t19230.7692307692\t56505085819.42479129657228018\n");
}

// Every character of Windows-1254 beyond ASCII, in four runs that fit a
// field of 50: the bytes 0x80..0x9F (where Windows-1252, MariaDB's latin1,
// parts from Latin-1) that the code page assigns, then 0xA0..0xBF, 0xC0..0xDF
// and 0xE0..0xFF.
std::vector<std::string> CodePageRuns() {
  std::vector<std::string> runs(4);
  for (int b = 0x80; b < 0x100; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E) continue;
    runs[(b - 0x80) / 32] += cp1254::Decode(std::string(1, static_cast<char>(b)));
  }
  return runs;
}

// The pages of the sample table under `php -S`, talking to the server
// through its socket as "localhost" means to mysqli.
class MariaDbPages : public MariaDb {
 protected:
  void SetUp() override {
    MariaDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(mysql::MakeSampleDatabase(dir_, *mysql::FindSampleDatabase("fabrika")).ok);
    const std::vector<std::string> runs = CodePageRuns();
    ASSERT_EQ(RunSql(dir_ / "fabrika.mdb",
                     std::vector<std::string>{
                         "INSERT INTO ELEMANLAR VALUES ('ÇAĞLA ŞİŞLİ','MUĞLA','1','2','3','4')",
                         "INSERT INTO ELEMANLAR VALUES ('O''NEIL <B>','x','','','','')",
                         "INSERT INTO ELEMANLAR VALUES ('Émile Noël','" + runs[0] + "','" + runs[1] + "','" + runs[2] +
                             "','" + runs[3] + "','Straße Año €5')",
                         // A Long column, for a text posted where a number belongs.
                         "CREATE TABLE UYELER (ADSOYAD TEXT(40) NOT NULL PRIMARY KEY, YAS LONG, SEHIR TEXT(40))"}),
              "");
  }
  void TearDown() override { StopProcess(php_); }

  // Converts `table` of fabrika.mdb into MySQL table T (the folder's name
  // too), loads the script and serves the pages' folder.
  void Convert(const std::string& options, const std::string& table = "ELEMANLAR", const std::string& T = "") {
    const std::string name = T.empty() ? table : T;
    const auto made = RunCommand(Tezgah("mysql convert '" + (dir_ / "fabrika.mdb").string() + "' " + table +
                                        " --workspace '" + dir_.string() + "' " + options + " --mysql-db fabrika" +
                                        (T.empty() ? "" : " --mysql-table '" + ShellQuoted(T) + "'")));
    ASSERT_EQ(made.status, 0) << made.err;
    folder_ = dir_ / "fabrika" / name;
    script_ = dir_ / "fabrika" / (name + "SQL.TXT");
    const auto loaded = Load(script_, options.find("--no-turkish-fix") == std::string::npos);
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    // PHP's own server labels every static page UTF-8; a web server such as
    // Apache sends .htm without a character set, so that the page's meta tag
    // (windows-1254) holds. The router does what such a server does.
    const fs::path router = dir_ / "router.php";
    std::ofstream(router) << "<?php\n"
                             "$file = $_SERVER['DOCUMENT_ROOT'] . parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);\n"
                             "if (!str_ends_with($file, '.htm')) return false;\n"
                             "ini_set('default_charset', '');\n"
                             "header('Content-Type: text/html');\n"
                             "readfile($file);\n";
    for (int attempt = 0; attempt < 5 && php_ == 0; ++attempt) {
      port_ = FreeLoopbackPort();
      php_ = SpawnLogged({"php", "-d", "mysqli.default_socket=" + server_->Socket(), "-d",
                          "display_errors=1", "-d", "error_reporting=-1", "-S", "127.0.0.1:" + std::to_string(port_),
                          "-t", folder_.string(), router.string()},
                         dir_ / "php.log");
      for (int k = 0; php_ && k < 250 && !AcceptsOnLoopback(port_); ++k) {
        if (::waitpid(php_, nullptr, WNOHANG) == php_) php_ = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    ASSERT_GT(php_, 0) << ReadFileBytes(dir_ / "php.log");
  }

  // Headers and body of a request; `form` (url-encoded) makes it a POST.
  std::string Fetch(const std::string& page, const std::string& form = "") {
    std::string cmd = "curl -sS -i --max-time 10 ";
    if (!form.empty()) cmd += "--data-raw '" + ShellQuoted(form) + "' ";
    const auto r = RunCommand(cmd + "'http://127.0.0.1:" + std::to_string(port_) + "/" + page + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  // The status code of a Fetch answer.
  static int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::atoi(answer.substr(9, 3).c_str()) : 0;
  }

  static void ExpectNoPhpComplaint(const std::string& body) {
    for (const char* word : {"Warning", "Notice", "Deprecated", "Fatal", "Parse error", "<?", "Error:"})
      EXPECT_EQ(body.find(word), std::string::npos) << word << " in:\n" << body;
  }

  // The form of index.htm as a browser posts it: each input's name with a value.
  std::string FormFromEntryPage(const std::vector<std::string>& values) {
    const std::string page = ReadFileBytes(folder_ / "index.htm");
    const std::regex input("<input type=\"text\" name=\"([A-Z0-9_]+)\"");
    std::string form;
    std::size_t k = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), input); it != std::sregex_iterator(); ++it, ++k)
      form += (form.empty() ? "" : "&") + (*it)[1].str() + "=" + (k < values.size() ? values[k] : "x");
    return form;
  }

  static int Rows(const std::string& table) {
    const auto r = RunCommand(server_->Client("utf8", "fabrika") + " -e 'SELECT COUNT(*) FROM `" + ShellQuoted(table) + "`'");
    return r.status == 0 ? std::atoi(r.out.c_str()) : -1;
  }

  fs::path folder_, script_;
  int port_ = 0;
  pid_t php_ = 0;
};

TEST_F(MariaDbPages, InsertedAndLoadedRowsAreListedBehindThePassword) {
  for (const char* options : {"", "--no-turkish-fix --hide --in-table --no-preview"}) {
    SCOPED_TRACE(options);
    const bool fix = std::string(options).empty();
    Convert(options);
    // With the letter option the script is UTF-8 (it loaded as such); without
    // it, Windows-1254 loaded as latin5.
    EXPECT_EQ(RunCommand("iconv -f UTF-8 -t UTF-8 '" + script_.string() + "' > /dev/null").status == 0, fix);
    // O'BRİEN ÖZGÜR, posted in Windows-1254 as the entry page is.
    const std::string inserted = Fetch("ekleform.php", FormFromEntryPage({"O%27BR%DDEN+%D6ZG%DCR", "%DDZM%DDR"}));
    ExpectNoPhpComplaint(inserted);
    EXPECT_NE(inserted.find("Content-Type: text/html; charset=windows-1254"), std::string::npos) << inserted;
    EXPECT_NE(inserted.find(W1254("KAYIT BAŞARI İLE EKLENDİ...")), std::string::npos) << inserted;

    for (const char* wrong : {"T1=59", "T1=58.0", "T1="}) {
      const std::string refused = Fetch("oku.php", wrong);
      ExpectNoPhpComplaint(refused);
      EXPECT_NE(refused.find(W1254("Bilgileri okumak için şifreyi giriniz...")), std::string::npos);
      EXPECT_NE(refused.find(W1254("ŞİFRE YANLIŞ")), std::string::npos) << wrong;
      EXPECT_EQ(refused.find("MUĞLA"), std::string::npos);
    }
    EXPECT_EQ(Fetch("oku.php").find(W1254("ŞİFRE YANLIŞ")), std::string::npos);  // nothing typed yet

    const std::string list = Fetch("oku.php", "T1=" + std::string(mysql::DefaultReadPassword));
    ExpectNoPhpComplaint(list);
    EXPECT_EQ(list.find(W1254("ŞİFRE YANLIŞ")), std::string::npos);
    EXPECT_NE(list.find("<td>ADSOYAD</td><td>SEHIR</td>"), std::string::npos) << list;
    EXPECT_NE(list.find(W1254("<td>ÇAĞLA ŞİŞLİ</td><td>MUĞLA</td><td>1</td>")), std::string::npos) << list;
    EXPECT_NE(list.find("<td>O&#039;NEIL &lt;B&gt;</td>"), std::string::npos) << list;
    EXPECT_NE(list.find(W1254("<td>O&#039;BRİEN ÖZGÜR</td><td>İZMİR</td>")), std::string::npos) << list;
    // Every character of the code page comes back as its byte, in both modes.
    std::string accented = "<td>Émile Noël</td>";
    for (const std::string& run : CodePageRuns()) accented += "<td>" + run + "</td>";
    accented += "<td>Straße Año €5</td>";
    EXPECT_NE(list.find(W1254(accented)), std::string::npos) << list;
    StopProcess(php_);
  }
}

// What an attacker posts gets no markup back and changes nothing but the
// one good row; the server's own messages go to its log.
TEST_F(MariaDbPages, AttacksOnTheInsertAndReadPagesGetNoMarkupBack) {
  Convert("", "UYELER");
  const std::string key = "<script>alert(1)</script>";
  struct Attack { const char* what; std::string page, form; int status; std::string says; };
  const Attack attacks[] = {
      {"script in every field", "ekleform.php", "ADSOYAD=" + key + "&YAS=7&SEHIR=<svg onload=alert(2)>", 303,
       "KAYIT BAŞARI İLE EKLENDİ..."},
      {"the same key again", "ekleform.php", "ADSOYAD=" + key + "&YAS=8&SEHIR=x", 409,
       "&lt;script&gt;alert(1)&lt;/script&gt; BU KAYIT ZATEN VAR"},
      {"text in a Long column", "ekleform.php", "ADSOYAD=<img src=x onerror=alert(3)>&YAS=<b>&SEHIR=x", 500,
       "KAYIT EKLENEMEDİ"},
      {"a field as an array", "ekleform.php", "ADSOYAD[]=<script>alert(4)</script>&YAS=1&SEHIR=x", 400,
       "ADSOYAD ALANINA TEK DEĞER GİRİLMELİ"},
      {"a field as a keyed array", "ekleform.php", "ADSOYAD=y&YAS[a]=1&SEHIR=x", 400, "YAS ALANINA TEK DEĞER GİRİLMELİ"},
      {"a GET with every field", "ekleform.php?ADSOYAD=%3Cscript%3Ealert(5)%3C/script%3E&YAS=1&SEHIR=x", "", 405,
       "KAYIT YALNIZ GİRİŞ FORMUNDAN EKLENEBİLİR..."},
      {"a value past its column", "ekleform.php", "ADSOYAD=<script>alert(6)</script>" + std::string(20, 'x') + "&YAS=1&SEHIR=x",
       400, "ADSOYAD ALANI EN ÇOK 40 KARAKTER OLABİLİR"},
      {"one field alone", "ekleform.php", "ADSOYAD=%DE", 400, "YAS ALANI BOŞ BIRAKILAMAZ"},
      {"a blank key", "ekleform.php", "ADSOYAD=+&YAS=1&SEHIR=x", 400, "ADSOYAD ALANI BOŞ BIRAKILAMAZ"},
      {"a password as an array", "oku.php", "T1[]=<script>alert(7)</script>", 200, "ŞİFRE YANLIŞ"},
      {"script as the password", "oku.php", "T1=<script>alert(8)</script>", 200, "ŞİFRE YANLIŞ"},
  };
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.what);
    const std::string answer = Fetch(a.page, a.form);
    EXPECT_EQ(StatusOf(answer), a.status) << answer;
    EXPECT_NE(answer.find(W1254(a.says)), std::string::npos) << answer;
    ExpectNoPhpComplaint(answer);
    for (const char* markup : {"<script", "<svg", "<img"}) EXPECT_EQ(answer.find(markup), std::string::npos) << answer;
    EXPECT_EQ(Rows("UYELER"), 1);
  }
  const std::string list = Fetch("oku.php", "T1=" + std::string(mysql::DefaultReadPassword));
  EXPECT_NE(list.find("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td><td>7</td><td>&lt;svg onload=alert(2)&gt;</td>"),
            std::string::npos)
      << list;
  const std::string log = ReadFileBytes(dir_ / "php.log");
  EXPECT_NE(log.find("Duplicate entry"), std::string::npos) << log;
  EXPECT_NE(log.find("Incorrect integer value"), std::string::npos) << log;
}

// A table name is a literal wherever it stands: in MySQL, in both PHP pages
// (plain and as chr() codes), in the title and as the folder's name.
TEST_F(MariaDbPages, ATableNameOfQuotesAndMarkupIsMeantAsTyped) {
  const std::string T = "ŞO'Q\"$`<T>";
  for (const char* options : {"", "--no-turkish-fix --hide"}) {
    SCOPED_TRACE(options);
    Convert(options, "ELEMANLAR", T);
    const std::string inserted = Fetch("ekleform.php", FormFromEntryPage({"YEN%DD"}));
    EXPECT_EQ(StatusOf(inserted), 303) << inserted;
    // The page reads the table the script made and the other page filled.
    const std::string list = Fetch("oku.php", "T1=58");
    EXPECT_NE(list.find(W1254("<td>YENİ</td>")), std::string::npos) << list;
    EXPECT_NE(list.find(W1254("<td>ÇAĞLA ŞİŞLİ</td>")), std::string::npos) << list;
    EXPECT_NE(ReadFileBytes(folder_ / "index.htm").find(W1254("<title>ŞO'Q\"$`&lt;T&gt;</title>")), std::string::npos);
    StopProcess(php_);
  }
}

// Why the entry page cannot run in a browser here, or empty.
std::string BrowserMissing() {
  if (RunCommand("command -v node").status != 0) return "node yok";
  if (!fs::exists(SourceDir() / "tests/node/node_modules/playwright-core/package.json"))
    return "playwright-core kurulu değil (tests/node içinde npm ci)";
  if (!fs::exists("/usr/bin/chromium")) return "chromium yok (Debian paketi chromium)";
  return "";
}

// index.htm in Chromium: typed, checked by its own script (and shown again
// for a look first when the preview is on), posted to ekleform.php.
TEST_F(MariaDbPages, EntryPageInABrowserInsertsWhatWasTyped) {
  TEZGAH_NEED(BrowserMissing());
  for (const char* options : {"", "--in-table --no-preview"}) {
    SCOPED_TRACE(options);
    Convert(options);
    const std::string values = R"(["o'brien <b>özgür</b>","izmir","0532"])";
    const auto posted = RunCommand("node '" + (SourceDir() / "tests/node/entry_form.mjs").string() +
                                   "' http://127.0.0.1:" + std::to_string(port_) + "/index.htm '" +
                                   std::regex_replace(values, std::regex("'"), "'\\''") + "'");
    ASSERT_EQ(posted.status, 0) << posted.err;
    EXPECT_NE(posted.out.find("KAYIT BAŞARI İLE EKLENDİ..."), std::string::npos) << posted.out;
    // Each box was upper-cased the Turkish way as it was left.
    const std::string list = Fetch("oku.php", "T1=" + std::string(mysql::DefaultReadPassword));
    EXPECT_NE(list.find(W1254("<td>O&#039;BRİEN &lt;B&gt;ÖZGÜR&lt;/B&gt;</td><td>İZMİR</td><td>0532</td>")),
              std::string::npos)
        << list;
    StopProcess(php_);
  }
}

// Runs entry_form.mjs on the served index.htm; its JSON answer.
std::string FillInBrowser(const std::string& url, const std::string& values, const std::string& options = "{}") {
  const auto r = RunCommand("node '" + (SourceDir() / "tests/node/entry_form.mjs").string() + "' '" + url + "' '" +
                            ShellQuoted(values) + "' '" + ShellQuoted(options) + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The mistakes visitors make, in Chromium, each answered in Turkish with
// nothing saved twice and nothing half saved.
TEST_F(MariaDbPages, VisitorsWhoMakeMistakesInABrowser) {
  TEZGAH_NEED(BrowserMissing());
  Convert("");
  const std::string longCity(60, 'a');
  struct Visit { const char* what; std::string values, options; std::string says; int rows; };
  const Visit visits[] = {
      {"a saved row, its answer reloaded", R"(["ali veli","izmir","1","2","3","4"])", R"({"reload":true})",
       "KAYIT BAŞARI İLE EKLENDİ...", 4},
      {"the same name again", R"(["ali veli","bursa","1","2","3","4"])", "{}", "ALİ VELİ BU KAYIT ZATEN VAR", 4},
      {"back to the form from the preview", R"(["ayşe","bursa","5","6","7","8"])", R"({"back":true})",
       "KAYIT BAŞARI İLE EKLENDİ...", 5},
      {"a box holding only a blank", R"(["can"," ","1","2","3","4"])", "{}", "SEHIR ALANI BOŞ BIRAKILAMAZ", 5},
      {"a value past the form's limit", R"(["deniz",")" + longCity + R"(","1","2","3","4"])", R"({"unlimit":true})",
       "SEHIR ALANI EN ÇOK 50 KARAKTER OLABİLİR", 5},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    const std::string answer =
        FillInBrowser("http://127.0.0.1:" + std::to_string(port_) + "/index.htm", v.values, v.options);
    EXPECT_NE(answer.find("\"text\":\"" + v.says), std::string::npos) << answer;
    EXPECT_NE(answer.find("Ana sayfaya Dön"), std::string::npos) << answer;
    EXPECT_EQ(Rows("ELEMANLAR"), v.rows);
    if (v.options.find("reload") != std::string::npos) {
      EXPECT_NE(answer.find("\"reloaded\":\"" + v.says), std::string::npos) << answer;
    }
    if (v.options.find("back") != std::string::npos) {
      // Still index.htm, the form shown again with what was typed (each box
      // upper-cased as it was left), and the preview gone.
      EXPECT_NE(answer.find(R"("back":{"url":"http://127.0.0.1:)" + std::to_string(port_) + R"(/index.htm",)"
                            R"("formShown":true,"previewGone":true,"values":["AYŞE","BURSA","5","6","7","8"]})"),
                std::string::npos)
          << answer;
    }
  }
  const std::string list = Fetch("oku.php", "T1=58");
  EXPECT_NE(list.find(W1254("<td>ALİ VELİ</td><td>İZMİR</td>")), std::string::npos) << list;
  EXPECT_NE(list.find(W1254("<td>AYŞE</td><td>BURSA</td><td>5</td>")), std::string::npos) << list;
}

// The README's "Converter pages (MySQL)" steps, done as written on Debian's
// Apache with mod_php and the test's MariaDB, in both letter modes.
TEST_F(MariaDb, PagesDeployedOnApacheAsTheReadmeSays) {
  TEZGAH_NEED(ApacheServer::Missing());
  ASSERT_TRUE(mysql::MakeSampleDatabase(dir_, *mysql::FindSampleDatabase("fabrika")).ok);
  ASSERT_EQ(RunSql(dir_ / "fabrika.mdb", "INSERT INTO ELEMANLAR VALUES ('ÇAĞLA ŞİŞLİ','MUĞLA €','1','2','3','4')"), "");
  const std::string root = server_->Client("utf8");
  for (const char* mode : {"", " --no-turkish-fix"}) {
    SCOPED_TRACE(mode);
    const bool fix = std::string(mode).empty();
    const auto converted = RunCommand(Tezgah("mysql convert '" + (dir_ / "fabrika.mdb").string() + "' ELEMANLAR --workspace '" +
                                             dir_.string() + "' --mysql-db yayin --user yayinci --password 'Gizli-42'" + mode));
    ASSERT_EQ(converted.status, 0) << converted.err;
    const fs::path script = dir_ / "fabrika" / "ELEMANLARSQL.TXT", pages = dir_ / "fabrika" / "ELEMANLAR";
    ASSERT_EQ(RunCommand(root + " -e \"DROP DATABASE IF EXISTS yayin; DROP USER IF EXISTS 'yayinci'@'localhost'\"").status, 0);
    // 1. The database first: the script has no CREATE DATABASE or USE.
    EXPECT_NE(RunCommand(root + " yayin < '" + script.string() + "'").status, 0);
    ASSERT_EQ(RunCommand(root + " -e 'CREATE DATABASE yayin'").status, 0);
    // 2. The script into it, in the mode's character set.
    const std::string client = server_->Client(fix ? "utf8" : "latin5");
    const auto loaded = RunCommand(client + " yayin < '" + script.string() + "'");
    ASSERT_EQ(loaded.status, 0) << loaded.err;

    // 5. The pages' folder published as it is; 4. the server's socket for mysqli.
    ApacheServer apache;
    apache.PhpOption("mysqli.default_socket", server_->Socket());
    // The server's user must reach the socket, as it reaches Debian's
    // /run/mysqld: the private server's folder is opened for passing through.
    fs::permissions(server_->Folder(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    apache.Publish("/elemanlar", pages);
    const fs::path docroot = dir_ / "www";
    fs::create_directories(docroot);
    ASSERT_EQ(apache.Start(docroot), "");
    // Before the user exists the pages connect to nothing: a Turkish
    // refusal for the visitor, the reason in PHP's log.
    const std::string form = "ADSOYAD=YEN%DD&SEHIR=%DE&TELEFON=1&YAS=2&MAAS=3&GIRIS=4";
    HttpReply refused = apache.Fetch("elemanlar/ekleform.php", form);
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.body.rfind(W1254("KAYIT EKLENEMEDİ"), 0), 0u) << refused.body;
    EXPECT_NE(apache.PhpErrors().find("Access denied for user 'yayinci'"), std::string::npos) << apache.PhpErrors();
    // 3. The user, with INSERT and SELECT on the table alone.
    const auto granted = RunCommand(root + " -e \"CREATE USER 'yayinci'@'localhost' IDENTIFIED BY 'Gizli-42'; "
                                           "GRANT SELECT, INSERT ON yayin.ELEMANLAR TO 'yayinci'@'localhost'\"");
    ASSERT_EQ(granted.status, 0) << granted.err;

    // What the server hands out: the pages, the form as the folder's index,
    // and not the script, which lies beside the folder.
    const HttpReply index = apache.Fetch("elemanlar/");
    EXPECT_EQ(index.status, 200);
    EXPECT_NE(index.body.find("action=\"ekleform.php\""), std::string::npos);
    for (const char* hidden : {"elemanlar/ELEMANLARSQL.TXT", "ELEMANLARSQL.TXT", "elemanlar/../ELEMANLARSQL.TXT"})
      EXPECT_EQ(apache.Fetch(hidden).status, 404) << hidden;

    const HttpReply saved = apache.Fetch("elemanlar/ekleform.php", form);
    EXPECT_EQ(saved.status, 303) << saved.body << apache.PhpErrors();
    TEZGAH_NEED(BrowserMissing());
    const std::string visit = FillInBrowser(apache.Url("elemanlar/index.htm"), R"(["ayşe","izmir","1","2","3","4"])",
                                            R"({"home":true})");
    EXPECT_NE(visit.find("\"text\":\"KAYIT BAŞARI İLE EKLENDİ..."), std::string::npos) << visit;
    // 6. "Ana sayfaya Dön" (a link to ".") leads to the form again.
    EXPECT_NE(visit.find("\"home\":{\"url\":\"" + apache.Url("elemanlar/") + "\",\"form\":true}"), std::string::npos)
        << visit;
    HttpReply list = apache.Fetch("elemanlar/oku.php", "T1=58");
    EXPECT_EQ(list.status, 200);
    for (const char* row : {"<td>ÇAĞLA ŞİŞLİ</td><td>MUĞLA €</td>", "<td>YENİ</td><td>Ş</td>", "<td>AYŞE</td><td>İZMİR</td>"})
      EXPECT_NE(list.body.find(W1254(row)), std::string::npos) << row << "\n" << list.body;
    // Loaded again, the table is the Access one once more, and the grant holds.
    ASSERT_EQ(RunCommand(client + " yayin < '" + script.string() + "'").status, 0);
    EXPECT_EQ(apache.Fetch("elemanlar/ekleform.php", form).status, 303) << apache.PhpErrors();
    // 7. A refused row's reason goes to PHP's log only.
    const HttpReply twice = apache.Fetch("elemanlar/ekleform.php", form);
    EXPECT_EQ(twice.body.rfind(W1254("YENİ BU KAYIT ZATEN VAR"), 0), 0u) << twice.body;
    EXPECT_NE(apache.PhpErrors().find("Duplicate entry"), std::string::npos);
  }
}

TEST(ConverterPhpLint, BothPagesAreValidPhpWithEveryOption) {
  TEZGAH_NEED(RunCommand("php -v").status == 0 ? "" : "php bulunamadı (php-cli)");
  const fs::path dir = FreshTempDir("mysql-lint");
  ASSERT_TRUE(mysql::MakeSampleDatabase(dir, *mysql::FindSampleDatabase("fabrika")).ok);
  const char* flags[] = {"--no-turkish-fix", "--hide", "--in-table", "--no-preview"};
  for (int mask = 0; mask < 16; ++mask) {
    std::string options;
    for (int b = 0; b < 4; ++b)
      if (mask & (1 << b)) options += std::string(" ") + flags[b];
    for (const char* extra : {"", " --password ''", " --user 'a\"$b\\\\c' --read-password ''"}) {
      const std::string all = options + extra;
      SCOPED_TRACE(all);
      for (const char* page : {"insert", "read"}) {
        const fs::path file = dir / (std::string(page) + ".php");
        const auto made = RunCommand(Tezgah(std::string("mysql ") + page + " '" + (dir / "fabrika.mdb").string() +
                                            "' ELEMANLAR" + all) + " > '" + file.string() + "'");
        ASSERT_EQ(made.status, 0) << made.err;
        const auto lint = RunCommand("php -n -l '" + file.string() + "'");
        EXPECT_EQ(lint.status, 0) << page << ": " << lint.out << lint.err;
      }
    }
  }
}

}  // namespace
}  // namespace tezgah::test
