// Every window of the program on a 1024×768 screen: the menu and each tool
// window fit the screen (less a panel), and no caption, button or status-line
// text is cut short at that size.
#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "desktop/qt_settings.h"
#include "desktop/menu_window.h"
#include "desktop/qt_translations.h"
#include "desktop/tool_window.h"
#include "desktop/tool_window_registry.h"
#include "support/test_paths.h"

using namespace tezgah;

namespace {

// 1024×768 less a desktop panel and the window's title bar.
const QSize kScreen(1024, 768 - 48 - 30);

const char* const kWindows[] = {"asp",       "php",      "makemdb", "mdb2sql", "SQLSERVER", "MDB2WEB",
                                "HTML",      "java",     "javahesap", "progcopy", "DIZI",   "VBKOD"};

// What the user cannot read at the window's present size: a visible label
// or button narrower than its text needs, or reaching past the window.
QStringList CutShort(QWidget& window) {
  QStringList cut;
  const QRect inside = window.rect();
  auto check = [&](QWidget* w, const QString& text, int needed) {
    if (!w->isVisibleTo(&window) || text.isEmpty()) return;
    const QRect where(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (w->width() < needed || !inside.contains(where))
      cut << QString("%1 \"%2\" (%3 < %4)").arg(w->objectName(), text).arg(w->width()).arg(needed);
  };
  for (auto* label : window.findChildren<QLabel*>()) {
    if (label->wordWrap() || label->text().contains('\n')) continue;
    check(label, label->text(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  for (auto* button : window.findChildren<QAbstractButton*>()) check(button, button->text(), button->minimumSizeHint().width());
  return cut;
}

}  // namespace

class SmallScreenTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<QtSettings> settings_;
  ToolWindowRegistry registry_;

  void expectReadable(QWidget& window, const QString& name) {
    const QSize least = window.minimumSizeHint();
    QVERIFY2(least.width() <= kScreen.width() && least.height() <= kScreen.height(),
             qPrintable(QString("%1 needs %2×%3").arg(name).arg(least.width()).arg(least.height())));
    window.resize(kScreen);
    QCoreApplication::processEvents();
    const QStringList cut = CutShort(window);
    QVERIFY2(cut.isEmpty(), qPrintable(name + ": " + cut.join("; ")));
  }

 private slots:
  void initTestCase() {
    const auto dir = test::FreshTempDir("small_screen");
    qputenv("TEZGAH_SETTINGS_FILE", QByteArray::fromStdString((dir / "settings.ini").string()));
    qputenv("TEZGAH_KEYRING", "0");
    settings_ = std::make_unique<QtSettings>();
    settings_->set("workspaceFolder", (dir / "work").string());
    RegisterToolWindows(registry_);
  }

  void menuFits() {
    MenuWindow menu(*settings_, registry_);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    expectReadable(menu, "menu");
  }

  void everyToolWindowFits_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : kWindows) QTest::newRow(name) << QString(name);
  }
  void everyToolWindowFits() {
    QFETCH(QString, name);
    const ToolWindowFactory* make = registry_.find(name.toStdString());
    QVERIFY(make);
    std::unique_ptr<ToolWindow> window((*make)(*settings_, nullptr));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    expectReadable(*window, name);
    window->hide();
  }

  // The same in English, whose texts are often longer than the Turkish.
  void menuFitsInEnglish() {
    InstallLanguage(*qApp, UiLanguage::English);
    menuFits();
  }
  void everyToolWindowFitsInEnglish_data() { everyToolWindowFits_data(); }
  void everyToolWindowFitsInEnglish() {
    InstallLanguage(*qApp, UiLanguage::English);
    everyToolWindowFits();
  }
  void cleanupTestCase() { InstallLanguage(*qApp, UiLanguage::Turkish); }
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
