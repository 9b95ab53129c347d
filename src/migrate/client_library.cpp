#include "migrate/client_library.h"

#include <dlfcn.h>

namespace tezgah::migrate {

Result<ClientLibrary> ClientLibrary::Open(std::string product, std::string file) {
  // RTLD_LOCAL: the library's names stay its own, so another copy of the
  // same functions elsewhere in the process cannot take their place.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Status::IoFailure(product + " istemci kitaplığı (" + file + ") yüklenemedi: " +
                             std::string(why ? why : ""));
  }
  return ClientLibrary(handle, std::move(product), std::move(file));
}

void* ClientLibrary::Symbol(const char* name) {
  void* found = dlsym(handle_, name);
  if (!found && missing_) {
    missing_ = Status::IoFailure(product_ + " istemci kitaplığında (" + file_ + ") " + name + " işlevi yok");
  }
  return found;
}

}  // namespace tezgah::migrate
