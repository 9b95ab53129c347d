#pragma once
// A library opened when it is first needed instead of being linked into the
// program: libsodium, the server clients (libmariadb, libpq) and SQLite. A
// command that needs none of them starts without loading and relocating
// them and the libraries they bring (TLS, Kerberos, LDAP). A library once
// opened stays open.
#include <mutex>
#include <optional>
#include <string>

#include "base/status.h"

namespace tezgah {

class SharedLibrary {
 public:
  // `what` names the library for the user ("MariaDB istemci kitaplığı");
  // `file` is its file name as the dynamic loader looks it up.
  static Result<SharedLibrary> Open(std::string what, std::string file);

  // Points `function` at the library's function of that name. A missing one
  // leaves it null and is remembered for Checked().
  template <typename Function>
  void Find(const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(Symbol(name));
  }
  // Ok once every function asked for was found; else names the first missing.
  Status Checked() const { return missing_; }

 private:
  SharedLibrary(void* handle, std::string what, std::string file)
      : handle_(handle), what_(std::move(what)), file_(std::move(file)) {}
  void* Symbol(const char* name);

  void* handle_;
  std::string what_, file_;
  Status missing_;
};

// The table of functions `load` finds in `file`, loaded at the first call
// and kept for the program's life. A failure is not kept: the library may
// be installed before the next try.
template <typename Functions>
Result<const Functions*> LoadedOnce(Result<Functions> (*load)(const char*), const char* file) {
  static std::mutex guard;
  static std::optional<Functions> kept;
  std::lock_guard lock(guard);
  if (!kept) {
    auto functions = load(file);
    if (!functions) return functions.status();
    kept = *functions;
  }
  return &*kept;
}

}  // namespace tezgah
