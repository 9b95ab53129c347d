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

#include "gen/php/php_test_files.h"
#include "shell/cp1254.h"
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
    const std::string docroot = Folder().string();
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
    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc);
  }

  static fs::path Folder() { return *workspace_ / "php" / "adres"; }
  static fs::path DataFile() { return Folder() / "adres.txt"; }

  // The body of a request; `form` is url-encoded and makes it a POST.
  static std::string Fetch(const std::string& page, const std::string& form = "") {
    const fs::path body = *workspace_ / "body";
    fs::remove(body);
    std::string cmd = "curl -sS --max-time 10 -o '" + body.string() + "' -w '%{http_code}' ";
    if (!form.empty()) cmd += "--data-raw '" + form + "' ";
    cmd += "http://127.0.0.1:" + std::to_string(port_) + "/" + page;
    const auto r = RunCommand(cmd);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "200") << page;
    return ReadFileBytes(body);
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
                              std::to_string(port_) + "/" + page);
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
  // adres2 holds a tab, adres3 a line break, adres4 a Turkish letter, adres5
  // is not sent at all.
  const std::time_t before = std::time(nullptr);
  const std::string body = Fetch("ekle.php", "adres1=Ali&adres2=a%09b&adres3=x%0D%0Ay&adres4=%FEehir");
  const std::time_t after = std::time(nullptr);
  ExpectNoPhpComplaint(body);
  EXPECT_NE(body.find(W1254("BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ")), std::string::npos);
  EXPECT_NE(body.find("<a href=.>"), std::string::npos);

  const std::string data = ReadFileBytes(DataFile());
  const std::string values = "Ali\ta b\tx  y\t\xFE" "ehir\t\t";
  EXPECT_TRUE(data == values + Stamp(before) + "\n" || data == values + Stamp(after) + "\n") << data;

  const std::string list = Fetch("oku.php");
  ExpectNoPhpComplaint(list);
  EXPECT_NE(list.find("<td>Ali</td><td>a b</td><td>x  y</td><td>\xFE" "ehir</td><td></td><td>"), std::string::npos)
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
  const std::string data = ReadFileBytes(DataFile());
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
  const std::string data = ReadFileBytes(DataFile());
  EXPECT_TRUE(std::regex_match(data, std::regex("X\tY\t\\d\\d\\.\\d\\d\\.\\d{4}-\\d{1,2}:\\d\\d\n"))) << data;
}

TEST_F(PhpServer, SurveyWithoutAnswersStillWritesAWholeRecord) {
  ExpectNoPhpComplaint(Fetch("ekle_anket.php", "B1=KAYDET"));
  EXPECT_TRUE(std::regex_match(ReadFileBytes(DataFile()),
                               std::regex("\t\t\t\t\t&nbsp;\t\\d\\d\\.\\d\\d\\.\\d{4}-\\d{1,2}:\\d\\d\n")));
}

TEST_F(PhpServer, ListingSkipsLinesWithABlankFirstValueAndShowsValuesAsText) {
  std::ofstream(DataFile(), std::ios::binary) << "Ali\t<b>Veli</b>\t01.02.2026-9:05\n"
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
