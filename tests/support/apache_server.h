#pragma once
// A private Apache 2.4 with mod_php for one test process, set up like a
// public server of the generated pages: its own configuration and logs in a
// fresh folder in /tmp, listening on 127.0.0.1 at a free port, never the
// system's service. Only the modules the pages need are loaded; .htaccess
// files are honoured (AllowOverride All); PHP shows no errors in the page
// but writes every one of them to a log the test can read.
//
// It runs as one foreground process (apache2 -X, no keep-alive, so a browser
// holding a connection open does not stall it), stopped and its folder
// removed when the object goes, and killed with the test process should that
// die first. Under root the whole server runs as www-data instead (Apache
// serves nothing as root): the pages and folders it serves must then be
// readable by that user, and a file a page writes must be writable by it
// (GiveToServer).
//
//   ApacheServer apache;
//   apache.PhpOption("mysqli.default_socket", db.Socket());
//   apache.Publish("/adres", workspace / "php" / "adres");
//   ASSERT_EQ(apache.Start(docroot), "");
//   const HttpReply r = apache.Fetch("adres/index.php");
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mysql/mariadb_server.h"
#include "support/loopback.h"
#include "support/test_paths.h"

namespace tezgah::test {

struct HttpReply {
  int status = 0;            // the HTTP status; 0 when no answer came
  std::string contentType;   // as the server sent it
  std::string body;
  std::string error;         // curl's complaint when no answer came
};

class ApacheServer {
 public:
  static constexpr const char* kModules = "/usr/lib/apache2/modules";
  static constexpr const char* kUserUnderRoot = "www-data";

  // Why no server runs here (not installed), or empty.
  static std::string Missing() {
    if (::access("/usr/sbin/apache2", X_OK) != 0) return "apache2 bulunamadı (Debian paketi apache2)";
    if (PhpModule().empty()) return "Apache'nin PHP modülü bulunamadı (Debian paketi libapache2-mod-php)";
    if (ProgramMissing("curl") != "") return "curl bulunamadı (Debian paketi curl)";
    return "";
  }

  // A PHP setting for every page, fixed for them (php_admin_value, or
  // php_admin_flag for On/Off); set before Start. It replaces the defaults:
  // display_errors Off, log_errors On, error_reporting E_ALL, error_log to
  // PhpErrorLog().
  void PhpOption(const std::string& name, const std::string& value) { php_[name] = value; }

  // Serves `folder` under the URL path `urlPath` (such as "/adres") as it
  // serves the document root; set before Start.
  void Publish(const std::string& urlPath, const std::filesystem::path& folder) {
    published_.emplace_back(urlPath, std::filesystem::absolute(folder));
  }

  // Further lines for the server's configuration; set before Start.
  void AddConfig(const std::string& lines) { extra_ += lines + "\n"; }

  // Empty text when the server answers on its port; what went wrong otherwise.
  std::string Start(const std::filesystem::path& documentRoot) {
    namespace fs = std::filesystem;
    if (std::string missing = Missing(); !missing.empty()) return missing;
    char pattern[] = "/tmp/tezgah-apache-XXXXXX";
    if (!::mkdtemp(pattern)) return "geçici klasör yapılamadı";
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam(kUserUnderRoot);
      if (!user) return std::string("kullanıcı yok: ") + kUserUnderRoot;
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    } else {
      uid_ = ::geteuid();
      gid_ = ::getegid();
    }
    docroot_ = fs::absolute(documentRoot);
    std::ofstream{PhpErrorLog()};
    for (int attempt = 0; attempt < 5 && pid_ == 0; ++attempt) {
      port_ = FreeLoopbackPort();
      if (port_ == 0) continue;
      std::ofstream(ConfigFile(), std::ios::trunc) << Config();
      if (!GiveToServer(dir_)) return "klasör " + User() + " kullanıcısına verilemedi: " + dir_.string();
      std::vector<std::string> args;
      if (RunsAsOtherUser())
        // Keep the death signal across the change of user, which clears it.
        args = {"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                "--clear-groups", "--pdeathsig", "keep"};
      for (const char* a : {"/usr/sbin/apache2", "-X", "-f"}) args.emplace_back(a);
      args.push_back(ConfigFile().string());
      pid_t pid = SpawnLogged(args, dir_ / "console.log");
      for (int k = 0; pid && k < 500; ++k) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
          pid = 0;  // the port was taken meanwhile, or the configuration is wrong
          break;
        }
        // Its own pid in its pid file: the one answering is this server.
        if (std::atoi(ReadFileBytes(dir_ / "httpd.pid").c_str()) == pid && AcceptsOnLoopback(port_)) {
          pid_ = pid;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!pid_ && pid) StopProcess(pid);
    }
    if (!pid_) return "apache2 başlamadı: " + ReadFileBytes(dir_ / "console.log") + ErrorLog();
    return "";
  }

  ~ApacheServer() {
    StopProcess(pid_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  int Port() const { return port_; }
  // The address of a page below the document root, such as "adres/index.php".
  std::string Url(const std::string& page) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + page;
  }
  const std::filesystem::path& Folder() const { return dir_; }
  // The user the pages run as (www-data under root, else the test's user).
  std::string User() const {
    const passwd* user = ::getpwuid(uid_);
    return user ? user->pw_name : std::to_string(uid_);
  }
  bool RunsAsOtherUser() const { return uid_ != ::geteuid(); }

  // Lets the server write `path` (a file, or a folder and all below it): it
  // becomes the server user's when that is not the test's. False when that
  // failed for any of them.
  bool GiveToServer(const std::filesystem::path& path) const {
    if (!RunsAsOtherUser()) return true;
    std::error_code ec;
    bool given = ::chown(path.c_str(), uid_, gid_) == 0;
    if (std::filesystem::is_directory(path, ec))
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
        given = ::chown(entry.path().c_str(), uid_, gid_) == 0 && given;
    return given && !ec;
  }

  std::filesystem::path PhpErrorLog() const { return dir_ / "php_errors.log"; }
  std::string PhpErrors() const { return ReadFileBytes(PhpErrorLog()); }
  std::string ErrorLog() const { return ReadFileBytes(dir_ / "error.log"); }

  // Requests a page below the document root; `form` (url-encoded) makes it
  // a POST. Bounded by curl's own time limit.
  HttpReply Fetch(const std::string& page, const std::string& form = "") const {
    const std::filesystem::path body = dir_ / "reply.body";
    const std::filesystem::path err = dir_ / "reply.err";
    std::filesystem::remove(body);
    std::vector<std::string> args = {"curl", "-sS", "--max-time", "10", "-o", body.string(), "--stderr",
                                     err.string(), "-w", "%{http_code} %{content_type}"};
    if (!form.empty()) {
      args.emplace_back("--data-raw");
      args.push_back(form);
    }
    args.push_back(Url(page));
    HttpReply reply;
    pid_t pid = SpawnLogged(args, dir_ / "reply.out");
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      reply.error = "curl: " + ReadFileBytes(err);
      return reply;
    }
    const std::string written = ReadFileBytes(dir_ / "reply.out");
    const auto space = written.find(' ');
    reply.status = std::atoi(written.substr(0, space).c_str());
    if (space != std::string::npos) reply.contentType = written.substr(space + 1);
    reply.body = ReadFileBytes(body);
    return reply;
  }

 private:
  // Debian's PHP module for Apache (libphp8.2.so and the like), or empty.
  static std::filesystem::path PhpModule() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kModules, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("libphp", 0) == 0 && entry.path().extension() == ".so") return entry.path();
    }
    return {};
  }

  std::filesystem::path ConfigFile() const { return dir_ / "httpd.conf"; }

  static std::string DirectoryBlock(const std::filesystem::path& folder) {
    return "<Directory \"" + folder.string() +
           "\">\n  Options FollowSymLinks\n  AllowOverride All\n  Require all granted\n</Directory>\n";
  }

  std::string Config() const {
    const std::string m = std::string(kModules) + "/";
    std::string c = "ServerRoot \"" + dir_.string() + "\"\n" +
                    "ServerName 127.0.0.1\n"
                    "Listen 127.0.0.1:" + std::to_string(port_) + "\n" +
                    "PidFile \"" + (dir_ / "httpd.pid").string() + "\"\n" +
                    "DefaultRuntimeDir \"" + dir_.string() + "\"\n" +
                    "ErrorLog \"" + (dir_ / "error.log").string() + "\"\n" +
                    "LogLevel warn\n"
                    "KeepAlive Off\n";
    for (const char* module : {"mpm_prefork", "authz_core", "authz_host", "dir", "mime", "alias"})
      c += std::string("LoadModule ") + module + "_module " + m + "mod_" + module + ".so\n";
    c += "LoadModule php_module " + PhpModule().string() + "\n";
    c += "TypesConfig /etc/mime.types\n"
         "DocumentRoot \"" + docroot_.string() + "\"\n" +
         "DirectoryIndex index.php index.html index.htm\n"
         "AccessFileName .htaccess\n"
         "<Directory />\n  AllowOverride None\n  Require all denied\n</Directory>\n" +
         DirectoryBlock(docroot_);
    for (const auto& [url, folder] : published_)
      c += "Alias \"" + url + "\" \"" + folder.string() + "\"\n" + DirectoryBlock(folder);
    // As Debian's php8.2.conf does it.
    c += "<FilesMatch \".+\\.ph(?:ar|p|tml)$\">\n  SetHandler application/x-httpd-php\n</FilesMatch>\n"
         "<FilesMatch \"^\\.ht\">\n  Require all denied\n</FilesMatch>\n";
    std::map<std::string, std::string> php = {{"display_errors", "Off"},
                                              {"log_errors", "On"},
                                              {"error_reporting", "32767"},
                                              {"error_log", PhpErrorLog().string()}};
    for (const auto& [name, value] : php_) php[name] = value;
    for (const auto& [name, value] : php) {
      const bool flag = value == "On" || value == "Off";
      c += std::string(flag ? "php_admin_flag " : "php_admin_value ") + name + " \"" + value + "\"\n";
    }
    return c + extra_;
  }

  std::map<std::string, std::string> php_;
  std::vector<std::pair<std::string, std::filesystem::path>> published_;
  std::string extra_;
  std::filesystem::path dir_;
  std::filesystem::path docroot_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace tezgah::test
