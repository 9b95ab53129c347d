#include "base/shared_library.h"

#include <dlfcn.h>

namespace tezgah {

Result<SharedLibrary> SharedLibrary::Open(std::string what, std::string file) {
  // RTLD_LOCAL: the library's names stay its own, so another copy of the
  // same functions elsewhere in the process cannot take their place.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return Status::IoFailure(what + " (" + file + ") yüklenemedi: " + std::string(why ? why : ""));
  }
  return SharedLibrary(handle, std::move(what), std::move(file));
}

void* SharedLibrary::Symbol(const char* name) {
  void* found = dlsym(handle_, name);
  if (!found && missing_) {
    missing_ = Status::IoFailure(what_ + " (" + file_ + ") içinde " + name + " işlevi yok");
  }
  return found;
}

}  // namespace tezgah
