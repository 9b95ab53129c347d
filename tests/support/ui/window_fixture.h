#pragma once
// What the tool windows' tests share: a settings file and working folder of
// their own, the window shown as the menu shows it, and looks at its boxes,
// the clipboard and the message on screen. A test class derives from QObject
// and from WindowFixture<TheWindow>.
#include <QByteArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>

#include "base/settings.h"
#include "desktop/desktop.h"
#include "desktop/qt_settings.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"

namespace tezgah::test {

template <typename Window>
class WindowFixture {
 protected:
  // Once per test program: settings in a file of the test's own, the
  // working folder below the same temporary folder, secrets under a key
  // file (never the desktop's keyring).
  void useOwnSettings(const std::string& name) {
    const std::filesystem::path dir = FreshTempDir(name);
    qputenv("TEZGAH_SETTINGS_FILE", QByteArray::fromStdString((dir / "settings.ini").string()));
    qputenv("TEZGAH_KEYRING", "0");
    settings_ = std::make_unique<QtSettings>();
    workspace_ = dir / "work";
    settings_->set(setting::WorkspaceFolder, workspace_.string());
  }
  // A fresh window, shown modally and exposed.
  bool openWindow() {
    window_ = std::make_unique<Window>(*settings_);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    return QTest::qWaitForWindowExposed(window_.get());
  }

  template <typename T = QLineEdit>
  T* box(const char* name) { return window_->template findChild<T*>(name); }
  QString text1() { return box<QPlainTextEdit>("Text1")->toPlainText(); }
  static QString Clipboard() { return QString::fromStdString(ClipboardText()); }
  // The message box on screen; closed ones linger until deleted.
  QMessageBox* shownMessage() {
    for (auto* m : window_->template findChildren<QMessageBox*>()) {
      if (m->isVisible()) return m;
    }
    return nullptr;
  }

  std::unique_ptr<QtSettings> settings_;
  std::filesystem::path workspace_;
  std::unique_ptr<Window> window_;
  BrowserSpy browser_;
};

}  // namespace tezgah::test
