#include "desktop/folder_opener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QUrl>

#include "desktop/status_history.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// The main window the request came from: the modal one on top (tool windows
// are shown modally), else the active one; a dialog reports to its owner.
QMainWindow* RequestingWindow() {
  QWidget* at = QApplication::activeModalWidget();
  if (!at) at = QApplication::activeWindow();
  while (at) {
    at = at->window();
    if (auto* main = qobject_cast<QMainWindow*>(at)) return main;
    at = at->parentWidget();
  }
  return nullptr;
}

void Report(const QPointer<QMainWindow>& window, const QString& path) {
  if (!window) return;
  // What the window said before (a save-all's own note) stays in the tooltip.
  ShowNewestStatus(window->statusBar(), FolderOpener::FailureText(path));
}

}  // namespace

FolderOpener::FolderOpener(QString opener, QObject* parent) : QObject(parent), opener_(std::move(opener)) {}

FolderOpener::~FolderOpener() {
  if (installed_) QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void FolderOpener::install() {
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
  installed_ = true;
}

QString FolderOpener::FailureText(const QString& path) {
  return (QFileInfo(path).isDir() ? UiText("Dosya gezgini açılamadı; klasörü kendiniz açın: ")
                                  : UiText("Dosyayı açacak program bulunamadı; kendiniz açın: ")) +
         path;
}

void FolderOpener::open(const QUrl& url) {
  const QString path = url.toLocalFile();
  const QPointer<QMainWindow> window = RequestingWindow();
  // No parent: a browser still open when the program ends is left running.
  auto* process = new QProcess;
  process->setProgram(opener_);
  process->setArguments({path});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process, &QProcess::finished, process, [process, window, path](int code, QProcess::ExitStatus status) {
    if (code != 0 || status != QProcess::NormalExit) Report(window, path);
    process->deleteLater();
  });
  connect(process, &QProcess::errorOccurred, process, [process, window, path](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    Report(window, path);
    process->deleteLater();
  });
  process->start();
}

}  // namespace tezgah
