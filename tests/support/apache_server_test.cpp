// The private Apache the page tests use: PHP runs, files are served as they
// are, .htaccess files are honoured, folders answer with their index page,
// a published folder is served too, and a page can write a file given to
// the server's user.
#include "support/apache_server.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ApacheServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    absent_ = ApacheServer::Missing();
    if (!absent_.empty()) return;
    const fs::path root = FreshTempDir("apache-server");
    www_ = root / "www";
    const fs::path& www = www_;
    Write(www / "hesap.php", "<?php echo 'toplam=', 6 * 7; trigger_error('uyari-izi', E_USER_WARNING);");
    Write(www / "duz.txt", "düz metin\n");
    Write(www / "gizli/acik.txt", "açık\n");
    Write(www / "gizli/kapali.txt", "kapalı\n");
    Write(www / "gizli/.htaccess", "<Files \"kapali.txt\">\n  Require all denied\n</Files>\n");
    Write(www / "iki/index.php", "<?php echo 'php dizini';");
    Write(www / "iki/index.html", "html dizini");
    Write(www / "tek/index.htm", "htm dizini");
    Write(root / "yayin/sayfa.php", "<?php echo 'yayında ', basename(__DIR__);");
    Write(www / "yaz/yaz.php",
          "<?php file_put_contents(__DIR__ . '/veri.txt', 'yazıldı');"
          " echo posix_getpwuid(posix_geteuid())['name'];");
    Write(www / "yaz/veri.txt", "");
    server_ = new ApacheServer;
    server_->Publish("/yayin", root / "yayin");
    start_ = server_->Start(www);
    given_ = server_->GiveToServer(www / "yaz" / "veri.txt");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    TEZGAH_NEED(absent_);
    ASSERT_EQ(start_, "");
  }

  static inline fs::path www_;
  static inline std::string absent_;
  static inline std::string start_;
  static inline bool given_ = false;
  static inline ApacheServer* server_ = nullptr;
};

TEST_F(ApacheServerTest, ServesEachRequestAsAPublicServerWould) {
  struct Case {
    std::string page;
    int status;
    std::string body;  // the whole body; "" when only the status matters
  };
  const Case cases[] = {
      {"hesap.php", 200, "toplam=42"},  // PHP's output, not its source, and no warning in the page
      {"duz.txt", 200, "düz metin\n"},
      {"gizli/acik.txt", 200, "açık\n"},
      {"gizli/kapali.txt", 403, ""},
      {"gizli/.htaccess", 403, ""},
      {"iki/", 200, "php dizini"},  // index.php comes before index.html
      {"tek/", 200, "htm dizini"},
      {"yayin/sayfa.php", 200, "yayında yayin"},
      {"yok.php", 404, ""},
  };
  for (const Case& c : cases) {
    const HttpReply reply = server_->Fetch(c.page);
    EXPECT_EQ(reply.error, "") << c.page;
    EXPECT_EQ(reply.status, c.status) << c.page;
    if (!c.body.empty()) {
      EXPECT_EQ(reply.body, c.body) << c.page;
    }
  }
  EXPECT_EQ(server_->Fetch("duz.txt").contentType.rfind("text/plain", 0), 0u);
  EXPECT_NE(server_->PhpErrors().find("uyari-izi"), std::string::npos) << server_->PhpErrors();
}

TEST_F(ApacheServerTest, APageWritesAFileGivenToTheServersUser) {
  ASSERT_TRUE(given_);
  const HttpReply reply = server_->Fetch("yaz/yaz.php");
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.body, server_->User());
  EXPECT_EQ(server_->RunsAsOtherUser(), ::geteuid() == 0);
  EXPECT_EQ(ReadFileBytes(www_ / "yaz" / "veri.txt"), "yazıldı")
      << server_->PhpErrors();
}

}  // namespace
}  // namespace tezgah::test
