#pragma once
// A keyring of the test's own: a private D-Bus session bus that starts
// nothing on demand and a gnome-keyring-daemon on it with an unlocked login
// keyring, under a folder of the test's. Never the keyring of the desktop
// the tests run on; both are stopped when the object goes (and killed with
// the test process should that die first).
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "mysql/mariadb_server.h"
#include "support/test_paths.h"

namespace tezgah::test {

class PrivateKeyring {
 public:
  // What is not installed for it, or "".
  static std::string Missing() {
    for (const char* tool : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon", "secret-tool"})
      if (std::string missing = ProgramMissing(tool); !missing.empty()) return missing;
    return "";
  }

  // Starts both below `dir`; "" when they run, else what went wrong.
  std::string Start(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    dir_ = dir;
    fs::create_directories(dir_ / "home");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    bus_ = "unix:path=" + (dir_ / "bus").string();
    std::ofstream(dir_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>"
        << bus_
        << "</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    busPid_ = SpawnLogged({"dbus-daemon", "--nofork", "--config-file=" + (dir_ / "bus.conf").string()}, dir_ / "bus.log");
    if (busPid_ <= 0 || !WaitFor([&] { return fs::exists(dir_ / "bus"); }))
      return "dbus-daemon did not start: " + ReadFileBytes(dir_ / "bus.log");
    std::ofstream(dir_ / "login") << "parola";
    keyringPid_ = SpawnLogged({"sh", "-c",
                               "exec env " + SessionEnv() +
                                   " gnome-keyring-daemon --foreground --unlock --components=secrets <'" +
                                   (dir_ / "login").string() + "'"},
                              dir_ / "keyring.log");
    if (keyringPid_ <= 0 || !WaitFor([&] {
          return RunCommand("dbus-send --bus='" + bus_ +
                            "' --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                            "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets")
                     .out.find("boolean true") != std::string::npos;
        }))
      return "gnome-keyring-daemon did not start: " + ReadFileBytes(dir_ / "keyring.log");
    return "";
  }
  ~PrivateKeyring() {
    if (keyringPid_ > 0) ::kill(keyringPid_, SIGCONT);
    StopProcess(keyringPid_);
    StopProcess(busPid_);
  }

  // Arguments of env(1) for a program in this session: its bus, home, data
  // and runtime folders, nothing of the desktop's (a keyring switched off
  // by TEZGAH_KEYRING=0 included).
  std::string SessionEnv() const {
    return "-u TEZGAH_KEYRING -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_SESSION_VERSION"
           " DBUS_SESSION_BUS_ADDRESS='" + bus_ + "' HOME='" + (dir_ / "home").string() + "' XDG_DATA_HOME='" +
           (dir_ / "home/data").string() + "' XDG_RUNTIME_DIR='" + (dir_ / "run").string() + "'";
  }
  // What the keyring keeps for tezgah, as secret-tool shows it (base64), or "".
  std::string TezgahEntry() const {
    return RunCommand("env " + SessionEnv() + " secret-tool lookup server tezgah user secret-key").out;
  }
  const std::string& Bus() const { return bus_; }
  pid_t KeyringPid() const { return keyringPid_; }

 private:
  static bool WaitFor(const std::function<bool()>& ready) {
    for (int k = 0; k < 200; ++k) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::filesystem::path dir_;
  std::string bus_;
  pid_t busPid_ = 0;
  pid_t keyringPid_ = 0;
};

}  // namespace tezgah::test
