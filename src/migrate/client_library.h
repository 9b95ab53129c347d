#pragma once
// A server's client library (libmariadb, libpq), opened when the first
// connection is made instead of being linked into the program: a command
// that connects to no server starts without it and the libraries it brings
// (TLS, Kerberos, LDAP, SASL). A library once opened stays open.
#include <mutex>
#include <optional>
#include <string>

#include "base/status.h"

namespace tezgah::migrate {

class ClientLibrary {
 public:
  // `product` names the server for the user ("MariaDB"); `file` is the
  // library's file name as the dynamic loader looks it up.
  static Result<ClientLibrary> Open(std::string product, std::string file);

  // Points `function` at the library's function of that name. A missing one
  // leaves it null and is remembered for Checked().
  template <typename Function>
  void Find(const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(Symbol(name));
  }
  // Ok once every function asked for was found; else names the first missing.
  Status Checked() const { return missing_; }

 private:
  ClientLibrary(void* handle, std::string product, std::string file)
      : handle_(handle), product_(std::move(product)), file_(std::move(file)) {}
  void* Symbol(const char* name);

  void* handle_;
  std::string product_, file_;
  Status missing_;
};

// The functions `load` finds in `file`, loaded at the first call and kept
// for the program's life. A failure is not kept: the library may be
// installed before the next try.
template <typename Client>
Result<const Client*> KeptClient(Result<Client> (*load)(const char*), const char* file) {
  static std::mutex guard;
  static std::optional<Client> kept;
  std::lock_guard lock(guard);
  if (!kept) {
    auto client = load(file);
    if (!client) return client.status();
    kept = *client;
  }
  return &*kept;
}

}  // namespace tezgah::migrate
