/*
 * Adapts the string-based settings interface to an INI file held by QSettings, converting to and
 * from UTF-8.
 */
#include "desktop/qt_settings.h"

#include <QSettings>
#include <QString>

namespace tezgah {
namespace {
// The length is passed because a string_view need not end in a null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QtSettings::QtSettings() {
  const QByteArray file = qgetenv("TEZGAH_SETTINGS_FILE");
  // Unset and empty are treated alike.
  if (!file.isEmpty()) {
    settings_ = std::make_unique<QSettings>(QString::fromLocal8Bit(file), QSettings::IniFormat);
  } else {
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tezgah", "Tezgah");
  }
}

QtSettings::~QtSettings() = default;

std::string QtSettings::get(std::string_view key, std::string_view fallback) const {
  return settings_->value(Q(key), Q(fallback)).toString().toStdString();
}

void QtSettings::set(std::string_view key, std::string_view value) {
  settings_->setValue(Q(key), Q(value));
  // Written at once, so a later crash does not lose the change.
  settings_->sync();
}

}  // namespace tezgah
