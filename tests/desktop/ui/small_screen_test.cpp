// Every window of the program on a 1024×768 screen: the menu and each tool
// window fit the screen (less a panel), and no caption, button or status-line
// text is cut short at that size; the converter's whole-database dialogs fit
// it too, with nothing cut short at their own size.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "desktop/qt_settings.h"
#include "desktop/menu_window.h"
#include "desktop/qt_translations.h"
#include "desktop/tool_window.h"
#include "desktop/tool_window_registry.h"
#include "mysql/ui/migration_result_dialog.h"
#include "mysql/ui/migration_target_dialog.h"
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

  void expectReadableAsItIs(QWidget& dialog, const QString& name) {
    QCoreApplication::processEvents();
    const QSize least = dialog.minimumSizeHint();
    QVERIFY2(least.width() <= kScreen.width() && least.height() <= kScreen.height(),
             qPrintable(QString("%1 needs %2×%3").arg(name).arg(least.width()).arg(least.height())));
    QVERIFY2(dialog.width() <= kScreen.width() && dialog.height() <= kScreen.height(), qPrintable(name));
    const QStringList cut = CutShort(dialog);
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

  // A dialog keeps the size it opens at: it fits the screen and shows its
  // texts whole there, for each target the move can take.
  void migrationDialogsFit() {
    MigrationTargetDialog target("fabrika", {});
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    for (int i = 0; i < target.Target->count(); ++i) {
      target.Target->setCurrentIndex(i);
      for (QRadioButton* route : {target.ToServer, target.ToScript}) {
        route->setChecked(true);
        expectReadableAsItIs(target, "target " + target.Target->currentText() + " " + route->objectName());
      }
    }
    migrate::MigrationOutcome outcome;
    outcome.checked = true;
    outcome.checks = {{"BOLUM", 2, 2, {}}, {"PERSONEL", 10, 9, {"AD", "SOYAD"}}};
    MigrationResultDialog result(outcome, false, "fabrika");
    result.show();
    QVERIFY(QTest::qWaitForWindowExposed(&result));
    expectReadableAsItIs(result, "result");
  }
  void migrationDialogsFitInEnglish() {
    InstallLanguage(*qApp, UiLanguage::English);
    migrationDialogsFit();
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
