// The main menu: its buttons, the hidden entry, the key rule and the
// lifecycle of the tool windows it opens.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "desktop/qt_settings.h"
#include "desktop/menu_window.h"
#include "desktop/tool_window.h"
#include "desktop/tool_window_registry.h"
#include "desktop/workspace_folder.h"
#include "base/version.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"

using namespace tezgah;

namespace {

// A tool window with one box, to watch what survives hiding and closing.
class FakeWindow : public ToolWindow {
 public:
  // The rule goes to ToolWindow, so one class serves as both the hiding and the closing window.
  // The counter is borrowed and must outlive the window.
  FakeWindow(EscRule rule, QWidget* parent, int* loads) : ToolWindow(rule, parent), loads_(loads) {
    box = new QLineEdit("default", this);
    box->setObjectName("box");
    setCentralWidget(box);
  }
  QLineEdit* box;

 protected:
  // Counts loads instead of filling anything: a window that was hidden and shown again must not
  // add to the count, while one built anew must.
  void load() override { ++*loads_; }

 private:
  int* loads_;
};

}  // namespace

// Two fake windows stand in for the real tools in most tests, one per Esc rule;
// programRegistryOpensTheAspAndPhpWindows uses the real registry instead. Settings and registry
// are shared by the tests, while menus are built afresh in each, so a test that depends on a
// setting or a count sets it first.
class MenuWindowTest : public QObject {
  Q_OBJECT
 private:
  // A pointer because the settings can be built only after initTestCase has named their file in
  // the environment.
  std::unique_ptr<QtSettings> settings_;
  ToolWindowRegistry registry_;
  // Despite its name it counts the loads of both fake windows, asp and HTML.
  int aspLoads_ = 0;
  test::BrowserSpy browser_;

  // Gives a new menu owned by the caller. A menu that isn't exposed in time only warns, and the
  // test goes on to its own checks.
  std::unique_ptr<MenuWindow> shownMenu() {
    auto menu = std::make_unique<MenuWindow>(*settings_, registry_);
    menu->show();
    if (!QTest::qWaitForWindowExposed(menu.get())) qWarning("menu not exposed");
    return menu;
  }
  // Looks the entry up by its object name, which has an underscore where the visible text has a
  // space.
  QAction* hiddenEntry(MenuWindow& menu) {
    return menu.findChild<QAction*>(QString::fromUtf8("PROGRAM_METİNLERİ"));
  }

 private slots:
  void initTestCase() {
    const auto dir = test::FreshTempDir("menu_window");
    // Must come before QtSettings is built, so that the test works on a file in its own temporary
    // folder.
    qputenv("TEZGAH_SETTINGS_FILE", QByteArray::fromStdString((dir / "settings.ini").string()));
    settings_ = std::make_unique<QtSettings>();
    settings_->set("workspaceFolder", (dir / "work").string());
    // Only asp and HTML are registered, the first hiding on Esc and the second closing. The other
    // buttons therefore have no window to open, which the availability test relies on.
    registry_.add("asp", [this](Settings&, QWidget* parent) {
      return new FakeWindow(ToolWindow::EscRule::Hide, parent, &aspLoads_);
    });
    registry_.add("HTML", [this](Settings&, QWidget* parent) {
      return new FakeWindow(ToolWindow::EscRule::Close, parent, &aspLoads_);
    });
  }

  void buttonsCaptionsAndAvailability() {
    auto menu = shownMenu();
    QVERIFY(menu->windowTitle().startsWith(QString::fromUtf8("ASP-PHP PROGRAMLARI OLUŞTURMA (")));
    const QList<QPair<QString, QString>> expected = {
        {"command1", "ASP"}, {"Command2", "PHP"}, {"Command3", "VISUAL BASIC"},
        {"Command4", "HTML"}, {"Command5", "JAVA SCRIPT"},
        {"Command6", QString::fromUtf8("JAVASCRIPT İLE HESAPLAMA")}, {"Command7", "MDB2MYSQL"},
        {"Command8", QString::fromUtf8("DIZI OLUŞTURUCU")},
        {"Command9", QString::fromUtf8("PROGRAM OLUŞTURUCU")}, {"Command10", "SQL SERVER"},
        {"Command11", "MDB2WEB"}, {"Command12", QString::fromUtf8("ACCESS DOSYALARI OLUŞTURMA")}};
    // -1 means no button measured yet: the first one sets the width and the rest must equal it.
    int width = -1;
    for (const auto& [name, caption] : expected) {
      auto* button = menu->findChild<QPushButton*>(name);
      QVERIFY2(button, qPrintable(name));
      QCOMPARE(button->text(), caption);
      if (width < 0) width = button->width();
      QCOMPARE(button->width(), width);
      // command1 opens asp and Command4 opens HTML, the two names registered in initTestCase. A
      // button without a window must be disabled and have a tooltip.
      const bool registered = name == "command1" || name == "Command4";
      QCOMPARE(button->isEnabled(), registered);
      if (!registered) QVERIFY(!button->toolTip().isEmpty());
    }
    auto* link = menu->findChild<QLabel*>("Label1");
    QVERIFY(link->text().startsWith(QString::fromUtf8("GÜNCELLEME -----> ")));
    QVERIFY(link->font().bold());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(link->alignment() & Qt::AlignHCenter);
    QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(link->cursor().hotSpot(), QPoint(12, 1));
    QCOMPARE(link->cursor().pixmap().size(), QSize(32, 32));
    QVERIFY(menu->statusBar()->findChild<QLabel*>("workspaceFolder")->text().contains("work"));
    // The status line names the running version, the build's project version.
    auto* version = menu->statusBar()->findChild<QLabel*>("programVersion");
    QVERIFY(version);
    QCOMPARE(version->text(), QString::fromUtf8("Tezgah ") + QString::fromStdString(std::string(ProgramVersion())));
    QVERIFY(version->toolTip().contains(QString::fromUtf8("kod üretme tezgahı")));
  }

  void ctrlLeftClickOnSurfaceTogglesHiddenEntry() {
    auto menu = shownMenu();
    QWidget* surface = menu->centralWidget();
    QAction* entry = hiddenEntry(*menu);
    QVERIFY(entry);
    QVERIFY(!entry->isVisible());
    const QPoint corner(3, 3);
    // Presses that must change nothing.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, corner);
    // Ctrl has to be the only modifier: with Shift or Alt added the click doesn't count.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, corner);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, corner);
    QTest::mouseClick(surface, Qt::RightButton, Qt::ControlModifier, corner);
    // command1 is enabled and Command3 disabled, so a Ctrl click is tried on both kinds of button.
    // Neither may reach the surface's toggle.
    QTest::mouseClick(menu->findChild<QPushButton*>("command1"), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(menu->findChild<QPushButton*>("Command3"), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(menu->findChild<QLabel*>("Label1"), Qt::RightButton, Qt::ControlModifier);
    QVERIFY(!entry->isVisible());
    // Each Ctrl + left click toggles it.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, corner);
    QVERIFY(entry->isVisible());
    QVERIFY(menu->menuBar()->isVisible());
    QCOMPARE(entry->text(), QString::fromUtf8("PROGRAM METİNLERİ"));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, corner);
    QVERIFY(!entry->isVisible());
    // A new program start begins hidden again.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, corner);
    // The first menu still shows its entry while the second is built from the same settings, so
    // the state must belong to the window and not be stored.
    auto again = shownMenu();
    QVERIFY(!hiddenEntry(*again)->isVisible());
  }

  void escInMenuEndsTheProgram() {
    auto menu = shownMenu();
    QSignalSpy ending(menu.get(), &MenuWindow::programEnding);
    // The key goes to a button, not to the menu itself, so Esc must work from a child widget too.
    QTest::keyClick(menu->findChild<QPushButton*>("command1"), Qt::Key_Escape);
    QCOMPARE(ending.count(), 1);
    QVERIFY(!menu->isVisible());
  }

  void closingTheFrameEndsTheProgramWithHiddenWindowsLoaded() {
    auto menu = shownMenu();
    ToolWindow* asp = menu->openToolWindow("asp");
    // Esc only hides asp, so it still exists when the frame is closed. It must not keep the
    // program from ending, and the signal must come exactly once.
    QTest::keyClick(asp, Qt::Key_Escape);
    QVERIFY(!asp->isVisible());
    QSignalSpy ending(menu.get(), &MenuWindow::programEnding);
    menu->close();
    QCOMPARE(ending.count(), 1);
  }

  void hiddenWindowKeepsStateClosedOneStartsAfresh() {
    auto menu = shownMenu();
    // Other tests open asp through the same counter, so it starts again from zero here.
    aspLoads_ = 0;
    QTest::mouseClick(menu->findChild<QPushButton*>("command1"), Qt::LeftButton);
    auto* asp = menu->findChild<FakeWindow*>();
    QVERIFY(asp && asp->isVisible());
    QVERIFY(asp->isModal());
    QVERIFY(asp->isMaximized() || asp->windowState() & Qt::WindowMaximized);
    asp->box->setText("typed");
    QTest::keyClick(asp->box, Qt::Key_Escape);
    QVERIFY(!asp->isVisible());
    // The same pointer must come back, not merely an equal window: the typed text and the load
    // count of 1 depend on it.
    QCOMPARE(menu->openToolWindow("asp"), asp);
    QCOMPARE(asp->box->text(), QString("typed"));
    QCOMPARE(aspLoads_, 1);
    QTest::keyClick(asp->box, Qt::Key_Escape);

    // QPointer turns null when the window is destroyed, which tells closing from hiding. Deletion
    // may wait for the event loop, hence the retrying check below.
    QPointer<ToolWindow> html = menu->openToolWindow("HTML");
    // The cast holds because this registry's factories build nothing but FakeWindow.
    static_cast<FakeWindow*>(html.data())->box->setText("typed");
    QTest::keyClick(html, Qt::Key_Escape);
    QTRY_VERIFY(html.isNull());
    auto* fresh = static_cast<FakeWindow*>(menu->openToolWindow("HTML"));
    QCOMPARE(fresh->box->text(), QString("default"));
    QCOMPARE(aspLoads_, 3);  // asp once, HTML twice
    // VBKOD isn't registered here, so the menu gives back null instead of a window.
    QVERIFY(!menu->openToolWindow("VBKOD"));
    QTest::keyClick(fresh, Qt::Key_Escape);

    // A tool window may have the menu open a second one over itself.
    ToolWindow* first = menu->openToolWindow("asp");
    emit first->toolWindowRequested("HTML");
    const auto windows = menu->findChildren<FakeWindow*>();
    // Hidden windows stay children of the menu, so finding a second FakeWindow proves nothing
    // unless it is also visible.
    QVERIFY(std::any_of(windows.begin(), windows.end(),
                        [&](FakeWindow* w) { return w != first && w->isVisible(); }));
    QVERIFY(first->isVisible());
  }

  void programRegistryOpensTheAspAndPhpWindows() {
    // Declared before the menu that is given it, so it is destroyed after the menu.
    ToolWindowRegistry real;
    RegisterToolWindows(real);
    MenuWindow menu(*settings_, real);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    for (const char* name : {"command1", "Command2"}) {
      auto* button = menu.findChild<QPushButton*>(name);
      QVERIFY(button->isEnabled());
    }
    QTest::mouseClick(menu.findChild<QPushButton*>("command1"), Qt::LeftButton);
    auto* asp = menu.findChild<ToolWindow*>("asp");
    QVERIFY(asp && asp->isVisible());
    QTest::keyClick(asp, Qt::Key_Escape);
    QVERIFY(!asp->isVisible());
    QCOMPARE(menu.openToolWindow("asp"), asp);
    QTest::keyClick(asp, Qt::Key_Escape);
    QTest::mouseClick(menu.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    auto* php = menu.findChild<ToolWindow*>("php");
    QVERIFY(php && php->isVisible());
    QTest::keyClick(php, Qt::Key_Escape);
  }

  void linkOpensTheUpdatePageSetting() {
    // No address set (the default): no link to a page that is not there.
    settings_->set("updatePageAddress", "");
    {
      auto menu = shownMenu();
      // isHidden is true only for a widget hidden itself, so an unshown parent couldn't make this
      // pass.
      QVERIFY(menu->findChild<QLabel*>("Label1")->isHidden());
    }
    // The address is set before the next menu is built, and the first menu is already gone by the
    // end of its block.
    settings_->set("updatePageAddress", "https://example.org/yeni");
    auto menu = shownMenu();
    auto* link = menu->findChild<QLabel*>("Label1");
    QVERIFY(link->isVisible());
    QCOMPARE(link->text(), QString::fromUtf8("GÜNCELLEME -----> https://example.org/yeni"));
    // The spy lives as long as the test class, so addresses from earlier tests are dropped before
    // the list is compared.
    browser_.opened.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(browser_.opened, QStringList{"https://example.org/yeni"});
  }

  void programStartsToTheShownMenu() {
    // The start-up benchmark's hook: the program ends after the first paint.
    const auto dir = test::FreshTempDir("menu_start");
    // Runs the real binary as its own process, with its own settings file and no display needed.
    // If it never ends, timeout stops it after 30 seconds with status 124, so the test fails
    // instead of hanging.
    const auto r = test::RunCommand("TEZGAH_EXIT_WHEN_SHOWN=1 QT_QPA_PLATFORM=offscreen TEZGAH_SETTINGS_FILE='" +
                                    (dir / "s.ini").string() + "' timeout 30 '" +
                                    test::TezgahBinary().string() + "'");
    QCOMPARE(r.status, 0);
  }

  void workspaceDefaultsToTheProgramFolderWhenWritable() {
    // Settings held in memory with no workspace folder set, so the default is what gets tested.
    MemorySettings empty;
    QCOMPARE(QString::fromStdString(WorkspaceFolder(empty).string()),
             QCoreApplication::applicationDirPath());
  }

  void workspaceFolderSettingIsShownAndStored() {
    auto menu = shownMenu();
    const auto dir = test::FreshTempDir("menu_workspace");
    // This changes the shared settings_, and nothing sets the folder back: a test added after this
    // one would start with this folder, not the one from initTestCase.
    menu->changeWorkspaceFolder(QString::fromStdString(dir.string()));
    QCOMPARE(QString::fromStdString(settings_->get("workspaceFolder", "")),
             QString::fromStdString(dir.string()));
    QVERIFY(menu->findChild<QLabel*>("workspaceFolder")->text().endsWith(
        QString::fromStdString(dir.string())));
  }
};

QTEST_MAIN(MenuWindowTest)
#include "menu_window_test.moc"
