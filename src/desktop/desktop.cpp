/*
 * Carries UTF-8 text between the program and Qt's desktop services: the clipboard and the openers
 * for folders and addresses.
 */
#include "desktop/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "base/file_browser.h"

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

// With FolderOpener installed, the file: URL goes to its open(), so Ok then means only that the
// request was handed over; a later failure shows in the window's status line.
Status gozat(std::string_view folder) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)))) return Status::Ok();
  return FileBrowserFailure(folder);
}

Status OpenAddress(std::string_view address) {
  if (QDesktopServices::openUrl(QUrl(Q(address)))) return Status::Ok();
  return Status::IoFailure(std::string(address) + " adresi açılamadı.");
}

}  // namespace tezgah
