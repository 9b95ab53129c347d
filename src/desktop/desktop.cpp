#include "desktop/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace tezgah {
namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void CopyToClipboard(std::string_view text) {
  if (auto* clipboard = QGuiApplication::clipboard()) {
    clipboard->clear();
    clipboard->setText(Q(text));
  }
}

std::string ClipboardText() {
  auto* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text().toStdString() : std::string();
}

bool gozat(std::string_view folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

bool OpenAddress(std::string_view address) {
  return QDesktopServices::openUrl(QUrl(Q(address)));
}

}  // namespace tezgah
