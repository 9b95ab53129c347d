// The PHP page set deployed on Debian's Apache with mod_php as the README's
// "PHP page set" steps say (copied into the site, the data file given to
// the server's user), and used in headless Chromium by visitors: a post, a
// reload of its answer, a blank field, a data file left to root, a set
// named in Turkish letters. The data file is asked for too.
#include <gtest/gtest.h>

#include <regex>

#include "base/cp1254.h"
#include "support/apache_server.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

constexpr const char* kGuard = "<?php __halt_compiler();\n";

std::string W1254(const std::string& utf8) { return *cp1254::Encode(utf8); }

// The records of a data file (after its guard line).
std::string Records(const fs::path& file) {
  const std::string bytes = ReadFileBytes(file);
  return bytes.rfind(kGuard, 0) == 0 ? bytes.substr(std::string(kGuard).size()) : "(no guard) " + bytes;
}

std::string BrowserMissing() {
  if (RunCommand("command -v node").status != 0) return "node yok";
  if (!fs::exists(SourceDir() / "tests/node/node_modules/playwright-core/package.json"))
    return "playwright-core kurulu değil (tests/node içinde npm ci)";
  if (!fs::exists("/usr/bin/chromium")) return "chromium yok (Debian paketi chromium)";
  return "";
}

std::string Quoted(const std::string& text) { return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'"; }

class PhpOnApache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    absent_ = ApacheServer::Missing();
    if (!absent_.empty()) return;
    const fs::path ws = FreshTempDir("php-apache");
    www_ = ws / "www";
    fs::create_directories(www_);
    for (const char* prefix : {"adres", "öğrenci"}) {
      const auto save = RunCommand("'" + TezgahBinary().string() + "' php save --prefix '" + prefix +
                                   "' --last 3 --workspace '" + ws.string() + "'");
      if (save.status != 0) {
        start_ = "php save: " + save.err;
        return;
      }
    }
    // Step 2: the set's folder copied into the site; "kapali" is a copy
    // whose step 3 was left out.
    for (const auto& [set, folder] : {std::pair{"adres", "adres"}, {"adres", "kapali"}, {"öğrenci", "öğrenci"}}) {
      RunCommand("cp -r '" + (ws / "php" / set).string() + "' '" + (www_ / folder).string() + "'");
    }
    server_ = new ApacheServer;
    if (start_ = server_->Start(www_); !start_.empty()) return;
    // Step 3: the data file is the server user's, mode 640.
    for (const fs::path file : {www_ / "adres" / "adres.txt.php", www_ / "öğrenci" / "öğrenci.txt.php"}) {
      if (!server_->GiveToServer(file)) start_ = "verilemedi: " + file.string();
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    // Left to root, 0644; where the server is this user, the file is made
    // read-only instead.
    if (!server_->RunsAsOtherUser())
      fs::permissions(www_ / "kapali" / "adres.txt.php", fs::perms::owner_read | fs::perms::group_read);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    TEZGAH_NEED(absent_);
    ASSERT_EQ(start_, "");
  }

  // The visitor's way through the form at `folder` (a URL path), as JSON.
  static std::string Visit(const std::string& folder, const std::string& valuesJson) {
    const auto r = RunCommand("node '" + (SourceDir() / "tests/node/php_form.mjs").string() + "' " +
                              Quoted(server_->Url(folder)) + " " + Quoted(valuesJson));
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  static inline fs::path www_;
  static inline std::string absent_;
  static inline std::string start_;
  static inline ApacheServer* server_ = nullptr;
};

// The data file lies in the published folder; asked for, it gives away
// neither a record nor the PHP around them.
TEST_F(PhpOnApache, TheDataFileIsNotServed) {
  const HttpReply posted = server_->Fetch("adres/ekle.php", "adres1=gizli&adres2=2&adres3=3");
  EXPECT_EQ(posted.status, 303) << posted.body << server_->PhpErrors();
  ASSERT_NE(Records(www_ / "adres" / "adres.txt.php").find("gizli\t2\t3\t"), std::string::npos);
  for (const char* address : {"adres/adres.txt.php", "adres/adres.txt.php?a=1", "adres//adres.txt.php"}) {
    SCOPED_TRACE(address);
    const HttpReply reply = server_->Fetch(address);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "");
  }
  EXPECT_EQ(server_->Fetch("adres/adres.txt").status, 404);
  EXPECT_EQ(server_->PhpErrors(), "");
}

// Visitors in Chromium: each answer's message, and what the data file then
// holds.
TEST_F(PhpOnApache, VisitorsInABrowser) {
  TEZGAH_NEED(BrowserMissing());
  struct Case {
    const char* name;
    std::string folder;   // the set's address, as the browser asks for it
    fs::path dataFile;
    const char* values;   // typed into the boxes
    int status;
    const char* message;  // in the answer, and again after a reload
    std::string stored;   // the records added, as a pattern ("" for none)
  } cases[] = {
      {"a post", "adres/", www_ / "adres" / "adres.txt.php", R"(["Ali <b>Veli</b>","a\"b","c"])", 200,
       "BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ", "Ali <b>Veli</b>\ta\"b\tc\t[^\n]*\n"},
      {"a blank field", "adres/", www_ / "adres" / "adres.txt.php", R"(["x","   ","z"])", 400,
       "adres2 ALANI BOŞ BIRAKILAMAZ; BİLGİLERİNİZ KAYDEDİLMEDİ.", ""},
      {"a data file left to root", "kapali/", www_ / "kapali" / "adres.txt.php", R"(["x","y","z"])", 503,
       "VERİ DOSYASI AÇILAMADI; BİLGİLERİNİZ KAYDEDİLMEDİ.", ""},
      {"a Turkish data name", "%C3%B6%C4%9Frenci/", www_ / "öğrenci" / "öğrenci.txt.php",
       R"(["Çağla Işık","İğdır","Şile"])", 200, "BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ",
       W1254("Çağla Işık\tİğdır\tŞile\t") + "[^\n]*\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Records(c.dataFile);
    const std::string visit = Visit(c.folder, c.values);
    const std::string status = "\"status\":" + std::to_string(c.status) + ",";
    // The answer, then the same after the reload.
    const auto reloaded = visit.find("\"reloaded\"");
    ASSERT_NE(reloaded, std::string::npos) << visit;
    EXPECT_NE(visit.substr(0, reloaded).find(status), std::string::npos) << visit;
    EXPECT_NE(visit.substr(0, reloaded).find(c.message), std::string::npos) << visit;
    EXPECT_NE(visit.find(c.message, reloaded), std::string::npos) << visit;
    EXPECT_EQ(visit.find("<b>"), std::string::npos) << "markup shown as such";
    // "Ana sayfaya Dön" leads to the folder, which answers with the form.
    EXPECT_NE(visit.find("\"home\":{\"url\":\"" + server_->Url(c.folder) + "\",\"status\":200,\"form\":1}"),
              std::string::npos)
        << visit;
    const std::string after = Records(c.dataFile);
    ASSERT_EQ(after.rfind(before, 0), 0u) << "records before stay";
    EXPECT_TRUE(std::regex_match(after.substr(before.size()), std::regex(c.stored))) << after;
  }
  const HttpReply list = server_->Fetch("%C3%B6%C4%9Frenci/oku.php");
  EXPECT_NE(list.body.find(W1254("<td>Çağla Işık</td><td>İğdır</td><td>Şile</td>")), std::string::npos) << list.body;
  EXPECT_NE(server_->PhpErrors().find("Permission denied"), std::string::npos) << "the reason is logged";
}

}  // namespace
}  // namespace tezgah::test
