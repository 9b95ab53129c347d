#include "desktop_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/english_catalogue.h"

namespace tezgah {
namespace {

constexpr const char* kLibraryName = "libtezgah-desktop.so";

// The library beside the program (the build folder), else in the installed
// program's private folder, TEZGAH_DESKTOP_LIBRARY_DIR relative to it.
std::filesystem::path LibraryFile() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = program.parent_path();
  if (std::filesystem::exists(folder / kLibraryName, error)) return folder / kLibraryName;
  return (folder / TEZGAH_DESKTOP_LIBRARY_DIR / kLibraryName).lexically_normal();
}

// The loaded library, or nullptr with the reason; loaded once and never
// unloaded (Qt does not go away cleanly).
void* Library(std::string& why) {
  static std::string failure;
  static void* const handle = [] {
    const std::filesystem::path file = LibraryFile();
    void* loaded = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) failure = dlerror();
    return loaded;
  }();
  why = failure;
  return handle;
}

template <typename Function>
Function* Entry(const char* name, std::string& why) {
  void* library = Library(why);
  if (!library) return nullptr;
  void* entry = dlsym(library, name);
  if (!entry) why = std::string(kLibraryName) + ": " + name + " yok";
  return reinterpret_cast<Function*>(entry);
}

// Asks the library's keyring; until then, and without the library, nothing is loaded.
class LibraryKeyring : public KeyStore {
 public:
  Result<std::optional<std::string>> ReadKey() override {
    if (Status up = Load(); !up) return up;
    return keyring_->ReadKey();
  }
  Status WriteKey(std::string_view key) override {
    if (Status up = Load(); !up) return up;
    return keyring_->WriteKey(key);
  }

 private:
  Status Load() {
    if (!keyring_) {
      std::string why;
      const auto make = Entry<decltype(tezgah_desktop_new_keyring)>("tezgah_desktop_new_keyring", why);
      if (!make) return Status::NotSupported("masaüstü anahtarlığı yüklenemedi: " + why);
      keyring_.reset(make());
    }
    return Status::Ok();
  }
  std::unique_ptr<KeyStore> keyring_;
};

}  // namespace

int RunDesktopFromLibrary(int argc, char** argv) {
  std::string why;
  const auto run = Entry<decltype(tezgah_desktop_run)>("tezgah_desktop_run", why);
  if (!run) {
    std::fputs(LocalizedLines("tezgah: ana menü açılamadı: masaüstü kitaplığı yüklenemedi (" + why +
                              ").\nKomut satırı araçları için: tezgah --help\n")
                   .c_str(),
               stderr);
    return 1;
  }
  return run(argc, argv);
}

std::unique_ptr<KeyStore> DesktopKeyringFromLibrary() { return std::make_unique<LibraryKeyring>(); }

}  // namespace tezgah
