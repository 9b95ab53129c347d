#include "desktop/desktop_app.h"

#include <QApplication>
#include <cstdio>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include "base/english_catalogue.h"
#include "base/ui_language.h"
#include "desktop/folder_opener.h"
#include "desktop/qt_settings.h"
#include "desktop/menu_window.h"
#include "desktop/qt_translations.h"
#include "desktop/tool_window_registry.h"

namespace tezgah {
namespace {

// TEZGAH_EXIT_WHEN_SHOWN=1 ends the program as soon as the menu has been
// painted once, so that start-up time can be measured.
class ExitWhenPainted : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  bool done_ = false;
};

// Qt aborts the process when it finds no display; say so plainly instead.
bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int RunDesktop(int argc, char** argv, const ToolWindowRegistry& windows) {
  if (!DisplayAvailable()) {
    SetProgramLanguage(LanguageFromEnvironment());
    std::fputs(LocalizedLines("tezgah: ana menü açılamadı: ekran bulunamadı (DISPLAY ya da WAYLAND_DISPLAY tanımlı "
                              "değil).\nKomut satırı araçları için: tezgah --help\n")
                   .c_str(),
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tezgah");
  // The installed menu entry and icon name the windows in the desktop's task list.
  QGuiApplication::setDesktopFileName(QStringLiteral("tezgah"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tezgah")));
  QtSettings settings;
  // Turkish, or English by the setting or the system: the program's texts and Qt's own.
  InstallLanguage(app, WindowsLanguage(settings));
  // Folders open through the opener that tells the window when no file browser starts.
  FolderOpener folders;
  folders.install();
  MenuWindow menu(settings, windows);
  ExitWhenPainted exitWhenPainted;
  if (qEnvironmentVariableIntValue("TEZGAH_EXIT_WHEN_SHOWN") == 1) menu.installEventFilter(&exitWhenPainted);
  menu.showMaximized();
  return app.exec();
}

}  // namespace tezgah
