#pragma once
// A private PostgreSQL server for one test process: a cluster made by
// initdb in a fresh folder in /tmp, listening on 127.0.0.1 at a free port
// and on a Unix socket in that folder, never the system's service. The
// server runs in the foreground as a child of the test (so it is killed
// with the test process should that die first) and is stopped, its folder
// removed, when the object goes. PostgreSQL refuses to run as root: under
// root the cluster belongs to the user `postgres` (or www-data where there
// is none), as the Apache helper runs its server as www-data.
//
// The superuser is `tezgah`: trusted over the socket, by password
// (kPassword) over TCP.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "mysql/mariadb_server.h"
#include "support/loopback.h"
#include "support/test_paths.h"

namespace tezgah::test {

class PostgresServer {
 public:
  static constexpr const char* kSuperuser = "tezgah";
  static constexpr const char* kPassword = "kok-sifresi";

  // The folder of Debian's server programs (initdb, postgres), or empty.
  static std::filesystem::path ServerPrograms() {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      if (::access((e.path() / "bin/initdb").c_str(), X_OK) == 0 && ::access((e.path() / "bin/postgres").c_str(), X_OK) == 0)
        found.push_back(e.path() / "bin");
    std::sort(found.begin(), found.end());
    return found.empty() ? std::filesystem::path() : found.back();
  }

  // Why no server runs here (not installed), or empty.
  static std::string Missing() {
    if (ServerPrograms().empty()) return "initdb ve postgres bulunamadı (Debian paketi postgresql)";
    if (!ProgramMissing("psql").empty()) return "psql bulunamadı (Debian paketi postgresql-client)";
    if (::geteuid() == 0 && !ProgramMissing("setpriv").empty()) return "setpriv bulunamadı (Debian paketi util-linux)";
    return "";
  }

  // Empty text when the server accepts connections; what went wrong otherwise.
  std::string Start() {
    namespace fs = std::filesystem;
    if (std::string missing = Missing(); !missing.empty()) return missing;
    // The socket's path must stay short (about 100 bytes): the folder is made directly in /tmp.
    char pattern[] = "/tmp/tezgah-postgres-XXXXXX";
    if (!::mkdtemp(pattern)) return "geçici klasör yapılamadı";
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    std::vector<std::string> as;  // the command prefix that runs as the server's user
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam("postgres");
      if (!user) user = ::getpwnam("www-data");
      if (!user) return "PostgreSQL için root olmayan bir kullanıcı yok (postgres ya da www-data)";
      if (::chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) return "klasör sunucunun kullanıcısına verilemedi";
      // Keep the death signal across the change of user, which clears it.
      as = {"setpriv", "--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid),
            "--clear-groups", "--pdeathsig", "keep"};
    }
    const fs::path passwordFile = dir_ / "kok";
    std::ofstream(passwordFile) << kPassword << "\n";
    if (::geteuid() == 0) {
      struct stat st {};
      ::stat(dir_.c_str(), &st);
      if (::chown(passwordFile.c_str(), st.st_uid, st.st_gid) != 0) return "şifre dosyası verilemedi";
    }
    std::string prefix;
    for (const auto& word : as) prefix += word + " ";
    const fs::path bin = ServerPrograms();
    const auto made = RunCommand(prefix + "'" + (bin / "initdb").string() + "' --no-sync -D '" + (dir_ / "data").string() +
                                 "' -U " + kSuperuser + " -E UTF8 --locale=C --auth-local=trust" +
                                 " --auth-host=scram-sha-256 --pwfile='" + passwordFile.string() + "'");
    if (made.status != 0) return "initdb: " + made.out + made.err;
    for (int attempt = 0; attempt < 5 && pid_ == 0; ++attempt) {
      port_ = FreeLoopbackPort();
      std::vector<std::string> args = as;
      for (std::string a : {(bin / "postgres").string(), std::string("-D"), (dir_ / "data").string(), std::string("-p"),
                            std::to_string(port_), std::string("-c"), std::string("listen_addresses=127.0.0.1"),
                            std::string("-c"), "unix_socket_directories=" + dir_.string(), std::string("-c"),
                            std::string("fsync=off"), std::string("-c"), std::string("full_page_writes=off"),
                            std::string("-c"), std::string("shared_buffers=32MB")})
        args.push_back(a);
      pid_t pid = SpawnLogged(args, dir_ / "server.log");
      for (int k = 0; pid && k < 500; ++k) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
          pid = 0;  // the port was taken meanwhile: try another
          break;
        }
        if (AcceptsOnLoopback(port_) && RunCommand(Client("postgres") + " -c 'SELECT 1'").status == 0) {
          pid_ = pid;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!pid_ && pid) StopProcess(pid);
    }
    if (!pid_) return "postgres başlamadı: " + ReadFileBytes(dir_ / "server.log");
    return "";
  }

  ~PostgresServer() {
    StopProcess(pid_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // The folder that holds the server's Unix socket (libpq's host for it).
  std::string SocketFolder() const { return dir_.string(); }
  int Port() const { return port_; }

  // psql as the superuser over the socket: unaligned rows, fields split by
  // tabs, Null shown as NULL, stopping at the first error.
  std::string Client(const std::string& database) const {
    return "psql -X -q -v ON_ERROR_STOP=1 -P null=NULL -At -F \"$(printf '\\t')\" -h '" + dir_.string() + "' -p " +
           std::to_string(port_) + " -U " + kSuperuser + " -d '" + database + "'";
  }

 private:
  std::filesystem::path dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace tezgah::test
