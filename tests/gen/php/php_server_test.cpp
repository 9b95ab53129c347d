// The generated pages under Debian's PHP 8, served by PHP's own web server on
// the loopback interface, with the settings PHP ships (short tags off) and
// every warning shown in the page.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

#include "gen/php/php_test_files.h"
#include "base/cp1254.h"
#include "support/loopback.h"
#include "support/test_paths.h"

extern char** environ;

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

// The day.month.year-hour:minute stamp the pages write, for the given time.
std::string Stamp(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d-%d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min);
  return buf;
}

std::string W1254(const std::string& utf8) { return *cp1254::Encode(utf8); }

class PhpServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    workspace_ = new fs::path(FreshTempDir("php-server"));
    const auto save = RunCommand("'" + TezgahBinary().string() + "' php save --workspace '" +
                                 workspace_->string() + "'");
    ASSERT_EQ(save.status, 0) << save.err;
    // Another test process may take the free port first; then php stops at
    // once and the next port is tried.
    for (int attempt = 0; attempt < 5 && server_ == 0; ++attempt) StartServer();
    ASSERT_GT(server_, 0) << "php -S did not start (is php-cli installed?): "
                          << ReadFileBytes(*workspace_ / "server.log");
  }

  static void StartServer() {
    port_ = FreeLoopbackPort();
    if (port_ == 0) return;
    const std::string address = "127.0.0.1:" + std::to_string(port_);
    const std::string docroot = (*workspace_ / "php").string();
    const std::string log = (*workspace_ / "server.log").string();
    // timeout stops the server by itself should this process die first.
    std::vector<std::string> args = {"timeout", "120", "php", "-d", "short_open_tag=0", "-d",
                                     "display_errors=1", "-d", "error_reporting=-1", "-d",
                                     "date.timezone=UTC", "-S", address, "-t", docroot};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return;
    for (int k = 0; k < 250; ++k) {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) return;  // it could not listen
      if (AcceptsOnLoopback(port_) && ReadFileBytes(log).find("started") != std::string::npos) {
        server_ = pid;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }

  static void TearDownTestSuite() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
      server_ = 0;
    }
    delete workspace_;
    workspace_ = nullptr;
  }

  void SetUp() override {
    ASSERT_GT(server_, 0);
    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << kGuard;
  }

  static constexpr const char* kGuard = "<?php __halt_compiler();\n";
  // The server serves the workspace's php folder: a set is a folder below it.
  static fs::path Folder() { return *workspace_ / "php" / "adres"; }
  static fs::path DataFile() { return Folder() / "adres.txt.php"; }
  // What the data file holds after its guard line.
  static std::string Records(const fs::path& file = DataFile()) {
    const std::string bytes = ReadFileBytes(file);
    return bytes.rfind(kGuard, 0) == 0 ? bytes.substr(std::string(kGuard).size()) : "(no guard) " + bytes;
  }

  struct Reply {
    int status = 0;
    std::string location;  // where a redirect leads
    std::string body;
  };

  // One request for a page of a set (`page` below the php folder, such as
  // "adres/ekle.php"), redirects not followed; `form` (url-encoded) makes
  // it a POST.
  static Reply Request(const std::string& page, const std::string& form = "") {
    const fs::path body = *workspace_ / "body";
    fs::remove(body);
    std::string cmd = "curl -sS --max-time 10 -o '" + body.string() + "' -w '%{http_code} %{redirect_url}' ";
    if (!form.empty()) cmd += "--data-raw '" + form + "' ";
    cmd += "'http://127.0.0.1:" + std::to_string(port_) + "/" + page + "'";
    const auto r = RunCommand(cmd);
    EXPECT_EQ(r.status, 0) << r.err;
    Reply reply;
    const auto space = r.out.find(' ');
    reply.status = std::atoi(r.out.substr(0, space).c_str());
    if (space != std::string::npos) reply.location = r.out.substr(space + 1);
    reply.body = ReadFileBytes(body);
    return reply;
  }

  // The body of a page of the adres set that must answer 200; a POST is
  // followed through the redirect to its answer, as a browser does.
  static std::string Fetch(const std::string& page, const std::string& form = "") {
    Reply r = Request("adres/" + page, form);
    if (!form.empty() && r.status == 303) {
      EXPECT_NE(r.location, "");
      r = Request(r.location.substr(r.location.find('/', std::string("http://").size()) + 1));
    }
    EXPECT_EQ(r.status, 200) << page << "\n" << r.body;
    return r.body;
  }

  // A page's text as served: the header call that starts it sends no text,
  // and PHP drops one line break right after "?>".
  static std::string WithoutHeaderCall(const std::string& page) {
    const std::string call = "<?php header('Content-Type: text/html; charset=windows-1254'); ?>";
    if (page.rfind(call, 0) != 0) return page;
    std::string rest = page.substr(call.size());
    if (rest.rfind("\r\n", 0) == 0) return rest.substr(2);
    if (rest.rfind("\n", 0) == 0) return rest.substr(1);
    return rest;
  }

  // The Content-Type header the server sends with a page.
  static std::string ContentType(const std::string& page) {
    const auto r = RunCommand("curl -sS --max-time 10 -o /dev/null -w '%{content_type}' http://127.0.0.1:" +
                              std::to_string(port_) + "/adres/" + page);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  static void ExpectNoPhpComplaint(const std::string& body) {
    for (const char* word : {"Warning", "Notice", "Deprecated", "Fatal", "Parse error", "<?"}) {
      EXPECT_EQ(body.find(word), std::string::npos) << word << " in:\n" << body;
    }
  }

  static inline fs::path* workspace_ = nullptr;
  static inline int port_ = 0;
  static inline pid_t server_ = 0;
};

TEST_F(PhpServer, EveryPageIsValidPhp) {
  for (const char* page : {"ekle.php", "oku.php", "index.php", "indexanket.php", "ekle_anket.php"}) {
    const auto r = RunCommand("php -n -d short_open_tag=0 -l '" + (Folder() / page).string() + "'");
    EXPECT_EQ(r.status, 0) << page << ": " << r.out << r.err;
  }
}

TEST_F(PhpServer, PostedRecordIsOneTabSeparatedLineAndIsListed) {
  // adres2 holds a tab, adres3 a line break, adres4 a Turkish letter.
  const std::time_t before = std::time(nullptr);
  const std::string body = Fetch("ekle.php", "adres1=Ali&adres2=a%09b&adres3=x%0D%0Ay&adres4=%FEehir&adres5=5");
  const std::time_t after = std::time(nullptr);
  ExpectNoPhpComplaint(body);
  EXPECT_NE(body.find(W1254("BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ")), std::string::npos);
  EXPECT_NE(body.find("<a href=.>"), std::string::npos);

  const std::string data = Records();
  const std::string values = "Ali\ta b\tx  y\t\xFE" "ehir\t5\t";
  EXPECT_TRUE(data == values + Stamp(before) + "\n" || data == values + Stamp(after) + "\n") << data;

  const std::string list = Fetch("oku.php");
  ExpectNoPhpComplaint(list);
  EXPECT_NE(list.find("<td>Ali</td><td>a b</td><td>x  y</td><td>\xFE" "ehir</td><td>5</td><td>"), std::string::npos)
      << list;
}

TEST_F(PhpServer, SurveyStoresTheCommentAsOneValue) {
  const std::time_t before = std::time(nullptr);
  // The comment as a browser sends a text area: two lines joined by CR LF,
  // with a tab inside the second.
  const std::string body =
      Fetch("ekle_anket.php", "adres1=5&adres2=4&adres3=3&adres4=2&adres5=1&yorum=birinci+sat%FDr%0D%0Aikinci%09sat%FDr");
  const std::time_t after = std::time(nullptr);
  ExpectNoPhpComplaint(body);
  const std::string data = Records();
  const std::string values = "5\t4\t3\t2\t1\tbirinci sat\xFDr|ikinci sat\xFDr&nbsp;\t";
  EXPECT_TRUE(data == values + Stamp(before) + "\n" || data == values + Stamp(after) + "\n") << data;

  const std::string list = Fetch("oku.php");
  EXPECT_NE(list.find("<td>birinci sat\xFDr|ikinci sat\xFDr&nbsp;</td>"), std::string::npos) << list;
}

TEST_F(PhpServer, PrefixWithADotAndABlankIsReadUnderThePostedName) {
  // PHP files the posted a.b c1 under a_b_c1; the page must find it there.
  const fs::path page = Folder() / "ekle_nokta.php";
  const auto show = RunCommand("'" + TezgahBinary().string() + "' php show ekle.php --prefix 'a.b c' --last 2 " +
                               "--data adres > '" + page.string() + "'");
  ASSERT_EQ(show.status, 0) << show.err;
  ExpectNoPhpComplaint(Fetch("ekle_nokta.php", "a.b+c1=X&a.b+c2=Y"));
  const std::string data = Records();
  EXPECT_TRUE(std::regex_match(data, std::regex("X\tY\t\\d\\d\\.\\d\\d\\.\\d{4}-\\d{1,2}:\\d\\d\n"))) << data;
}

TEST_F(PhpServer, ListingSkipsLinesWithABlankFirstValueAndShowsValuesAsText) {
  std::ofstream(DataFile(), std::ios::binary) << kGuard << "Ali\t<b>Veli</b>\t01.02.2026-9:05\n"
                                              << " \tgizli\t01.02.2026-9:06\n"
                                              << "\n"
                                              << "\tsakli\t01.02.2026-9:07\n"
                                              << "3\tyorum&nbsp;\t02.02.2026-14:30\n";
  const std::string list = Fetch("oku.php");
  ExpectNoPhpComplaint(list);
  EXPECT_NE(list.find(W1254("<H1>ADRES VERİLERİ</H1><BR>\n")), std::string::npos);
  EXPECT_NE(list.find("<table border='1' width='100%' cellspacing='0'bordercolor='0'>\n"
                      "<tr><td>Ali</td><td>&lt;b&gt;Veli&lt;/b&gt;</td><td>01.02.2026-9:05</td></tr>\n"
                      "<tr><td>3</td><td>yorum&nbsp;</td><td>02.02.2026-14:30</td></tr>\n"
                      "</table>"),
            std::string::npos)
      << list;
  EXPECT_EQ(list.find("gizli"), std::string::npos);
  EXPECT_EQ(list.find("sakli"), std::string::npos);
}

// What a visitor (or a page on another site) may send the insert pages.
// Nothing refused is stored, every refusal says why in Turkish, and no
// answer carries posted mark-up or a PHP complaint.
TEST_F(PhpServer, InsertPagesRefuseWhatTheFormWouldNotSend) {
  const std::string script = "%3Cscript%3Ealert(1)%3C%2Fscript%3E";
  const std::string all = "adres1=a&adres2=b&adres3=c&adres4=d";  // adres5 added per case
  const std::string answers = "adres1=1&adres2=2&adres3=3&adres4=4";
  const std::string x255(255, 'x'), x1001(1001, 'y');
  struct Case {
    const char* name;
    const char* page;
    std::string form;     // empty: a GET
    int status;
    const char* message;  // Turkish, in the answer
  } cases[] = {
      {"GET of the insert page", "ekle.php", "", 405, "BU SAYFA YALNIZ FORMDAN GÖNDERİLEN BİLGİLERİ KAYDEDER"},
      {"GET of the survey insert", "ekle_anket.php", "", 405, "BU SAYFA YALNIZ FORMDAN GÖNDERİLEN BİLGİLERİ KAYDEDER"},
      {"field as an array", "ekle.php", all + "&adres5[]=x", 400, "adres5 ALANI BİRDEN ÇOK DEĞERLE GÖNDERİLDİ"},
      {"field as a keyed array", "ekle.php", "adres1[a]=" + script + "&adres2=b&adres3=c&adres4=d&adres5=e", 400,
       "adres1 ALANI BİRDEN ÇOK DEĞERLE GÖNDERİLDİ"},
      {"field missing", "ekle.php", all, 400, "adres5 ALANI BOŞ BIRAKILAMAZ"},
      {"field of blanks", "ekle.php", all + "&adres5=+%09+", 400, "adres5 ALANI BOŞ BIRAKILAMAZ"},
      {"field over 255", "ekle.php", all + "&adres5=" + x255 + "x", 400, "adres5 ALANI EN ÇOK 255 KARAKTER OLABİLİR"},
      {"20,000 characters", "ekle.php", all + "&adres5=" + std::string(20000, 'z'), 400, "EN ÇOK 255 KARAKTER"},
      {"answer missing", "ekle_anket.php", answers, 400, "adres5 SORUSU İŞARETLENMEDİ"},
      {"answer out of range", "ekle_anket.php", answers + "&adres5=6", 400, "adres5 SORUSU İŞARETLENMEDİ"},
      {"answer as script", "ekle_anket.php", answers + "&adres5=" + script, 400, "adres5 SORUSU İŞARETLENMEDİ"},
      {"comment as an array", "ekle_anket.php", answers + "&adres5=5&yorum[]=x", 400,
       "yorum ALANI BİRDEN ÇOK DEĞERLE GÖNDERİLDİ"},
      {"comment over 1000", "ekle_anket.php", answers + "&adres5=5&yorum=" + x1001, 400,
       "yorum ALANI EN ÇOK 1000 KARAKTER OLABİLİR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = Request(std::string("adres/") + c.page, c.form);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.body.find(W1254(c.message)), std::string::npos) << r.body;
    EXPECT_NE(r.body.find(W1254("KAYDEDİLMEDİ")), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find(W1254("KAYDEDİLDİ...")), std::string::npos) << "reported as saved";
    EXPECT_EQ(r.body.find("<script"), std::string::npos);
    EXPECT_NE(r.body.find("<a href=.>"), std::string::npos) << "the way back home";
    ExpectNoPhpComplaint(r.body);
    EXPECT_EQ(Records(), "") << "stored";
  }
  // What the form allows is stored: 255 characters, a comment of 1000, and
  // script as text, which the listing shows as text.
  Fetch("ekle.php", std::string("adres1=") + script + "&adres2=%22%27%3E%3Cb%3E&adres3=c&adres4=d&adres5=" + x255);
  Fetch("ekle_anket.php", answers + "&adres5=5&yorum=" + std::string(1000, 'y'));
  const std::string data = Records();
  EXPECT_EQ(data.rfind("<script>alert(1)</script>\t\"'><b>\tc\td\t" + x255 + "\t", 0), 0u) << data;
  EXPECT_NE(data.find("\n1\t2\t3\t4\t5\t" + std::string(1000, 'y') + "&nbsp;\t"), std::string::npos);
  const std::string list = Fetch("oku.php");
  EXPECT_EQ(list.find("<script"), std::string::npos);
  EXPECT_EQ(list.find("<b>"), std::string::npos);
  EXPECT_NE(list.find("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td><td>&quot;&#039;&gt;&lt;b&gt;</td>"),
            std::string::npos)
      << list;
}

// A post is answered with a redirect to the thanks (Post/Redirect/Get): a
// reload of the answer asks for the thanks again and stores nothing.
TEST_F(PhpServer, AReloadedAnswerDoesNotStoreAgain) {
  for (const char* page : {"ekle.php", "ekle_anket.php"}) {
    SCOPED_TRACE(page);
    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << kGuard;
    const Reply posted = Request(std::string("adres/") + page, "adres1=1&adres2=2&adres3=3&adres4=4&adres5=5");
    EXPECT_EQ(posted.status, 303);
    EXPECT_EQ(posted.location,
              "http://127.0.0.1:" + std::to_string(port_) + "/adres/" + page + "?kaydedildi");
    const std::string once = Records();
    EXPECT_TRUE(std::regex_match(once, std::regex("1\t2\t3\t4\t5\t.*\n"))) << once;
    for (int reload = 0; reload < 2; ++reload) {
      const Reply thanks = Request(std::string("adres/") + page + "?kaydedildi");
      EXPECT_EQ(thanks.status, 200);
      EXPECT_NE(thanks.body.find(W1254("<H1>BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ</H1><BR>")), std::string::npos);
      EXPECT_NE(thanks.body.find("<a href=.>Ana sayfaya D\xF6n</a>"), std::string::npos) << thanks.body;
    }
    EXPECT_EQ(Records(), once);
  }
}

// A data file the page cannot open or write: the visitor is told so and
// that nothing was saved; the server's own words go to its log.
TEST_F(PhpServer, ADataFileThatCannotBeWrittenIsReportedAndNothingIsSaved) {
  const std::string form = "adres1=1&adres2=2&adres3=3&adres4=4&adres5=5";
  // The server runs as this test's user, which may be root: a folder where
  // the file belongs is what no user can append to.
  fs::remove(DataFile());
  fs::create_directory(DataFile());
  for (const char* page : {"ekle.php", "ekle_anket.php"}) {
    SCOPED_TRACE(page);
    const Reply r = Request(std::string("adres/") + page, form);
    EXPECT_EQ(r.status, 503);
    EXPECT_NE(r.body.find(W1254("VERİ DOSYASI AÇILAMADI; BİLGİLERİNİZ KAYDEDİLMEDİ.")), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find(W1254("KAYDEDİLDİ...")), std::string::npos);
    ExpectNoPhpComplaint(r.body);
    EXPECT_EQ(r.body.find("adres.txt.php"), std::string::npos) << "the path stays in the log";
  }
  // One that opens but takes no bytes (a full disk): the record is not
  // reported as saved.
  fs::remove(DataFile());
  fs::create_symlink("/dev/full", DataFile());
  for (const char* page : {"ekle.php", "ekle_anket.php"}) {
    SCOPED_TRACE(page);
    const Reply r = Request(std::string("adres/") + page, form);
    EXPECT_EQ(r.status, 503);
    EXPECT_NE(r.body.find(W1254("VERİ DOSYASINA YAZILAMADI; BİLGİLERİNİZ KAYDEDİLMEDİ.")), std::string::npos) << r.body;
    ExpectNoPhpComplaint(r.body);
  }
  fs::remove(DataFile());
  // A data file that is not there is made, with its guard line first.
  Fetch("ekle.php", form);
  EXPECT_EQ(ReadFileBytes(DataFile()).rfind(kGuard, 0), 0u);
  EXPECT_TRUE(std::regex_match(Records(), std::regex("1\t2\t3\t4\t5\t.*\n")));
}

// The data file lies among the pages; asked for, it gives away nothing.
TEST_F(PhpServer, TheDataFileIsNotServed) {
  Fetch("ekle.php", "adres1=gizli&adres2=2&adres3=3&adres4=4&adres5=5");
  ASSERT_NE(Records().find("gizli"), std::string::npos);
  const Reply r = Request("adres/adres.txt.php");
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Request("adres/adres.txt").status, 404);
}

// A set named in Turkish letters: the pages open the file save-all made
// (its name is UTF-8 on disk), and no second file appears.
TEST_F(PhpServer, ATurkishDataNameKeepsItsRecordsInTheSavedFile) {
  const auto save = RunCommand("'" + TezgahBinary().string() + "' php save --prefix 'öğrenci' --last 2 --workspace '" +
                               workspace_->string() + "'");
  ASSERT_EQ(save.status, 0) << save.err;
  const fs::path folder = *workspace_ / "php" / "öğrenci";
  const std::string url = "%C3%B6%C4%9Frenci/";
  // The form posts its field names in the page's code page.
  const Reply posted = Request(url + "ekle.php", "%F6%F0renci1=%C7a%F0la&%F6%F0renci2=%DDzmir");
  EXPECT_EQ(posted.status, 303) << posted.body;
  EXPECT_TRUE(std::regex_match(Records(folder / "öğrenci.txt.php"), std::regex("\xC7" "a\xF0la\t\xDDzmir\t.*\n")))
      << Records(folder / "öğrenci.txt.php");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files.size(), 6u);
  const Reply list = Request(url + "oku.php");
  EXPECT_NE(list.body.find(W1254("<H1>ÖĞRENCİ VERİLERİ</H1>")), std::string::npos) << list.body;
  EXPECT_NE(list.body.find("<td>\xC7" "a\xF0la</td><td>\xDDzmir</td>"), std::string::npos) << list.body;
}

// The prefix typed to break out of ekle.php's literal is only a name there.
TEST_F(PhpServer, AHostilePrefixRunsNothing) {
  const std::string prefix = "a\"]??system(\"id\")?:$_POST[\"";
  const fs::path page = Folder() / "ekle_kotu.php";
  const auto show = RunCommand("'" + TezgahBinary().string() + "' php show ekle.php --prefix '" + prefix +
                               "' --first 1 --last 1 --data adres > '" + page.string() + "'");
  ASSERT_EQ(show.status, 0) << show.err;
  const auto run = RunCommand("php -d display_errors=1 '" + page.string() + "'");
  EXPECT_EQ(run.out.find("uid="), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(W1254("BU SAYFA YALNIZ FORMDAN")), std::string::npos) << run.out;
  for (const char* form : {"a%22%5D%3F%3Fsystem(%22id%22)%3F%3A%24_POST%5B%221=x", "B1=KAYDET"}) {
    const Reply r = Request("adres/ekle_kotu.php", form);
    EXPECT_EQ(r.body.find("uid="), std::string::npos) << r.body;
  }
  EXPECT_EQ(Records(), "");
}

// A data file kept from before the guard line (records from its first line
// on) is listed whole.
TEST_F(PhpServer, ListingReadsADataFileWithoutTheGuardLine) {
  std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << "ilk\t01.02.2026-9:05\nikinci\t01.02.2026-9:06\n";
  const std::string list = Fetch("oku.php");
  EXPECT_NE(list.find("<tr><td>ilk</td>"), std::string::npos) << list;
  EXPECT_NE(list.find("<tr><td>ikinci</td>"), std::string::npos) << list;
}

TEST_F(PhpServer, EmptyDataFileGivesAnEmptyTable) {
  const std::string list = Fetch("oku.php");
  ExpectNoPhpComplaint(list);
  EXPECT_NE(list.find("cellspacing='0'bordercolor='0'>\n</table>"), std::string::npos) << list;
}

// PHP 8's default_charset would otherwise send UTF-8 for the pages'
// Windows-1254 text.
TEST_F(PhpServer, EveryPageIsServedAsWindows1254) {
  for (const char* page : {"ekle.php", "oku.php", "index.php", "indexanket.php", "ekle_anket.php"}) {
    EXPECT_EQ(ContentType(page), "text/html; charset=windows-1254") << page;
  }
}

TEST_F(PhpServer, FormsPostTheirFieldsToTheInsertPages) {
  const std::string index = Fetch("index.php");
  EXPECT_EQ(index, WithoutHeaderCall(ReadFileBytes(Folder() / "index.php")));  // mark-up, served as written
  EXPECT_NE(index.find("<form method=\"post\" name=\"adres\" action=\"ekle.php\" onsubmit=\"return kaydet()\">"),
            std::string::npos);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NE(index.find("<input type=\"text\" name=\"adres" + std::to_string(i) + "\" size=\"49\">"),
              std::string::npos);
  }
  EXPECT_EQ(index.find("name=\"adres6\""), std::string::npos);

  const std::string survey = Fetch("indexanket.php");
  EXPECT_EQ(survey, WithoutHeaderCall(ReadFileBytes(Folder() / "indexanket.php")));
  EXPECT_NE(survey.find("<form method=\"post\" name=\"adres\" action=\"ekle_anket.php\" onsubmit=\"return kaydet()\">"),
            std::string::npos);
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "name=\"adres" + std::to_string(i) + "\"";
    EXPECT_NE(survey.find("<INPUT type=\"radio\" value=\"1\"" + name + "><BR></TD>"), std::string::npos);
    for (int v = 2; v <= 5; ++v) {
      EXPECT_NE(survey.find("<INPUT type=\"radio\" value=" + std::to_string(v) + " " + name + "></TD>"),
                std::string::npos);
    }
  }
  EXPECT_NE(survey.find("<textarea rows=\"2\" name=\"yorum\" cols=\"200\"></textarea>"), std::string::npos);
}

}  // namespace
}  // namespace tezgah::test
