#pragma once
#include <memory>

#include "base/settings.h"

class QSettings;

namespace tezgah {

// Settings kept in the user's settings file through Qt; the environment
// variable TEZGAH_SETTINGS_FILE names another file (used by the tests).
class QtSettings : public Settings {
 public:
  QtSettings();
  ~QtSettings() override;
  std::string get(std::string_view key, std::string_view fallback) const override;
  void set(std::string_view key, std::string_view value) override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tezgah
