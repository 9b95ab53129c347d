#pragma once
// A private MariaDB server for one test process: a fresh data folder in the
// temporary area, listening on 127.0.0.1 at a free port and on its own
// socket, never the system's service. It is stopped and its folder removed
// when the object goes, and killed with the test process should that die
// first.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"
#include "support/test_paths.h"

namespace tezgah::test {

// Starts `args` in the background with output to `log`; 0 when it did not
// start. The child is killed when this process ends, however it ends, so no
// server outlives its test.
inline pid_t SpawnLogged(std::vector<std::string> args, const std::filesystem::path& log) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);  // the parent is already gone
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

inline void StopProcess(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int k = 0; k < 500 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (::kill(pid, 0) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  pid = 0;
}

class MariaDbServer {
 public:
  // Why no server runs here (not installed), or empty.
  static std::string Missing() {
    for (const char* tool : {"mariadbd", "mariadb-install-db", "mariadb"}) {
      const std::string path = std::string("/usr/sbin/") + tool;
      if (::access(path.c_str(), X_OK) != 0 && RunCommand(std::string("command -v ") + tool).status != 0)
        return std::string(tool) + " bulunamadı (Debian paketi mariadb-server)";
    }
    return "";
  }

  // Empty text when the server accepts connections; what went wrong otherwise.
  std::string Start() {
    // The socket path must stay short (about 100 bytes), so the folder is
    // made directly in /tmp.
    char pattern[] = "/tmp/tezgah-mariadb-XXXXXX";
    if (!::mkdtemp(pattern)) return "geçici klasör yapılamadı";
    dir_ = pattern;
    const std::string data = (dir_ / "data").string();
    // Its own temporary folder too: servers of parallel tests share none.
    const std::string tmp = (dir_ / "tmp").string();
    std::filesystem::create_directories(tmp);
    const bool root = ::geteuid() == 0;
    const auto installed = RunCommand("PATH=\"$PATH:/usr/sbin\" mariadb-install-db --no-defaults --datadir='" + data +
                                      "' --tmpdir='" + tmp + "' --auth-root-authentication-method=normal --skip-test-db" +
                                      (root ? " --user=root" : ""));
    if (installed.status != 0) return "mariadb-install-db: " + installed.out + installed.err;
    for (int attempt = 0; attempt < 5 && pid_ == 0; ++attempt) {
      port_ = FreeLoopbackPort();
      std::vector<std::string> args = {"/usr/sbin/mariadbd", "--no-defaults",
                                       "--datadir=" + data, "--tmpdir=" + tmp, "--socket=" + Socket(),
                                       "--port=" + std::to_string(port_), "--bind-address=127.0.0.1",
                                       "--pid-file=" + (dir_ / "pid").string(), "--skip-log-bin",
                                       "--innodb-buffer-pool-size=16M"};
      if (root) args.push_back("--user=root");
      pid_t pid = SpawnLogged(args, dir_ / "server.log");
      for (int k = 0; pid && k < 500; ++k) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
          pid = 0;  // the port was taken meanwhile: try another
          break;
        }
        if (AcceptsOnLoopback(port_) && std::filesystem::exists(Socket())) {
          pid_ = pid;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!pid_ && pid) StopProcess(pid);
    }
    if (!pid_) return "mariadbd başlamadı: " + ReadLog();
    return "";
  }

  ~MariaDbServer() {
    StopProcess(pid_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  std::string Socket() const { return (dir_ / "s").string(); }
  int Port() const { return port_; }
  const std::filesystem::path& Folder() const { return dir_; }

  // The client as root over TCP on loopback, in the given character set.
  std::string Client(const std::string& charset, const std::string& database = "") const {
    return "mariadb --no-defaults -uroot -h127.0.0.1 -P" + std::to_string(port_) +
           " --default-character-set=" + charset + " --batch --skip-column-names " + database;
  }

 private:
  std::string ReadLog() const {
    const auto r = RunCommand("tail -20 '" + (dir_ / "server.log").string() + "'");
    return r.out;
  }

  std::filesystem::path dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace tezgah::test
