// The asp window: the page dispatch and its fallbacks, the clipboard copy,
// the boxes' events, hiding, and save-all into the working folder.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <fstream>

#include "gen/asp/asp_pages.h"
#include "gen/asp/ui/asp_window.h"
#include "engine/access_engine.h"
#include "desktop/desktop.h"
#include "desktop/qt_settings.h"
#include "support/ui/window_fixture.h"
#include "support/engine_results.h"

using namespace tezgah;
namespace fs = std::filesystem;

// Each slot has a window of its own: init() opens it and cleanup() destroys it. The settings
// chosen in initTestCase() stay for the whole run, so a slot that changes one has to put it back.
// The page checks compare Text1, and often the clipboard, with a page built directly from the
// parameters the boxes stand for.
class AspWindowTest : public QObject, public test::WindowFixture<AspWindow> {
  Q_OBJECT
 private:
  // Expected text comes straight from the generator, so the slots test the window and not the page
  // contents. Line ends become \n because that is how Text1 gives its text back. The result is
  // dereferenced unchecked, so pass only parameters the generator accepts.
  static QString Page(int index, const asp::AspParams& params) {
    return QString::fromStdString(COL_TEXTBOX(*asp::GenerateAspPage(index, params)))
        .replace("\r\n", "\n");
  }
  // The parameters of an untouched window: the struct's own defaults plus the read password, which
  // comes from the settings.
  asp::AspParams defaults() {
    asp::AspParams p;
    p.readPassword = settings_->get(setting::ReadPassword, DefaultReadPassword);
    return p;
  }

 private slots:
  void initTestCase() {
    useOwnSettings("asp_window");
    settings_->set(setting::ReadPassword, "42");
  }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { window_.reset(); }

  void openingShowsEklePageAndCopiesIt() {
    QCOMPARE(window_->windowTitle().left(27), QString::fromUtf8("ASP PROGRAMLARI OLUŞTURMA ("));
    auto* combo = box<QComboBox>("Combo1");
    QCOMPARE(combo->count(), 9);
    QCOMPARE(combo->currentText(), QString("ekle.asp"));
    QCOMPARE(combo->itemText(8), QString("ekle_anket.asp"));
    QVERIFY(text1().contains("sql=\"INSERT INTO adres(adres1,adres2,"));
    QCOMPARE(text1(), Page(asp::kEkle, defaults()));
    // The box holds \n line ends and the clipboard \r\n, so the text is converted before
    // comparing.
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(box<QPlainTextEdit>("Text1")->hasFocus(), 2000);
    for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text6"}) {
      QVERIFY2(!box(name)->toolTip().isEmpty(), name);
    }
    QVERIFY(box("Text5")->isReadOnly());
    QVERIFY(!window_->findChild<QWidget*>("Command1")->isVisible());
    QVERIFY(window_->findChild<QAction*>(QString::fromUtf8("TÜMÜNÜ_KAYDET")));
  }

  void readPageUsesThePasswordSetting() {
    box<QComboBox>("Combo1")->setCurrentIndex(asp::kOku);
    QVERIFY(text1().contains("\"42\""));
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
  }

  void emptyingThePrefixWritesTBackAndTheDatabaseFollows() {
    QLineEdit* prefix = box("Text2");
    prefix->setFocus();
    prefix->selectAll();
    // One key empties the selected box. The window then puts T in it, and Text5 and the page
    // follow from that T, not from the empty text.
    QTest::keyClick(prefix, Qt::Key_Backspace);
    QCOMPARE(prefix->text(), QString("T"));
    QCOMPARE(box("Text5")->text(), QString("T.mdb"));
    QVERIFY(text1().contains("INSERT INTO T(T1,T2,"));
    // Typing follows into Text5 on each key release.
    prefix->clear();  // writes T back at once
    QTest::keyClicks(prefix, "ab");
    QCOMPARE(prefix->text(), QString("Tab"));
    QCOMPARE(box("Text5")->text(), QString("Tab.mdb"));
    QVERIFY(text1().contains("INSERT INTO Tab(Tab1,"));
  }

  void prefixThatIsNoNameIsRefusedInTheStatusLineAndBySaveAll() {
    QLineEdit* prefix = box("Text2");
    prefix->setFocus();
    prefix->selectAll();
    // The first key replaces the selection, so the box is never empty and no T is written. The
    // name is valid after "a" and refused from the quote on, so the page stops changing there
    // while Text5 keeps following the raw text.
    QTest::keyClicks(prefix, "a\"):x=1:y=(\"");
    QCOMPARE(box("Text5")->text(), QString("a\"):x=1:y=(\".mdb"));
    // Text1 keeps the page of the last name that was one: "a".
    asp::AspParams a = defaults();
    // Setting the prefix does not change the database name in the struct, so both are set.
    a.prefix = "a";
    a.dbFile = "a.mdb";
    QCOMPARE(text1(), Page(asp::kEkle, a));
    QVERIFY2(window_->statusBar()->currentMessage().contains(QString::fromUtf8("Alan adı öneki")),
             qPrintable(window_->statusBar()->currentMessage()));
    browser_.opened.clear();
    window_->saveAll();
    // saveAll() returns with its message still open, so the box can be read and closed here.
    auto* message = shownMessage();
    QVERIFY(message);
    QVERIFY2(message->text().contains(QString::fromUtf8("olamaz")), qPrintable(message->text()));
    message->close();
    QVERIFY(!fs::exists(workspace_ / "asp" / "a\"):x=1:y=(\""));
    QVERIFY(browser_.opened.isEmpty());
  }

  void allBoxesEmptyFillInOrderAndTheNestedDispatchEnds() {
    for (const char* name : {"Text2", "Text3", "Text4"}) {
      // Without the blocker each clear() would bring its fallback back at once, and the three
      // boxes would never be empty together. It lasts for one loop pass, so signals work again
      // before dispatch().
      const QSignalBlocker quiet(box(name));
      box(name)->clear();
    }
    // A marker: if dispatch() copied nothing, the clipboard check at the end would find x.
    CopyToClipboard("x");
    // A fallback written into a box can start another dispatch() inside this one; reaching the
    // next line shows that this ends.
    window_->dispatch();
    QCOMPARE(box("Text2")->text(), QString("T"));
    QCOMPARE(box("Text3")->text(), QString("1"));
    QCOMPARE(box("Text4")->text(), QString("15"));
    asp::AspParams expected = defaults();
    // Only the prefix differs from the defaults. No key was released in Text2, so Text5 has not
    // followed and the database name stays as it was.
    expected.prefix = "T";
    QCOMPARE(text1(), Page(asp::kEkle, expected));
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
  }

  void failingPageKeepsTheLastTextAndStillCopiesIt() {
    box<QComboBox>("Combo1")->setCurrentIndex(asp::kDefault);
    const QString before = text1();
    QCOMPARE(before, Page(asp::kDefault, defaults()));
    CopyToClipboard("x");
    box("Text3")->clear();  // default.asp reads its numbers strictly
    // For this page the empty box stays empty, whereas ekle.asp gets 1 filled in.
    QCOMPARE(box("Text3")->text(), QString());
    QCOMPARE(text1(), before);
    // The x is gone although no page was built: the failed dispatch copied the old text again.
    QCOMPARE(Clipboard(), QString(before).replace("\n", "\r\n"));
    QVERIFY(!window_->statusBar()->currentMessage().isEmpty());
    // A hand edit is not copied until the next change replaces it.
    box<QPlainTextEdit>("Text1")->setPlainText("el ile");
    box("Text3")->setText("2");
    QVERIFY(text1().startsWith("<"));
    QVERIFY(window_->statusBar()->currentMessage().isEmpty());
  }

  void choosingAPageBuildsItOnceAndRepickingCopiesAgain() {
    auto* combo = box<QComboBox>("Combo1");
    int copies = 0;
    // The lambda counts into a local variable but is tied to the test object, which outlives this
    // slot, hence the disconnect at the end.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [&] { ++copies; });
    // A user's pick of another entry: one build, one copy (clear + set).
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), int(asp::kOku));
    QCOMPARE(text1(), Page(asp::kOku, defaults()));
    // One copy may raise dataChanged more than once, so the first pick sets the measure and the
    // second must add exactly as much.
    const int perDispatch = copies;
    QVERIFY(perDispatch > 0);
    // Picking it again after a hand edit rebuilds and copies it once more.
    box<QPlainTextEdit>("Text1")->setPlainText("el ile");
    QTest::qWait(1);
    // Choosing the current entry again changes no index, so activated is the signal that reports
    // it; it is emitted by hand here.
    emit combo->activated(asp::kOku);
    QCOMPARE(text1(), Page(asp::kOku, defaults()));
    QCOMPARE(copies, 2 * perDispatch);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
  }

  void fieldRangeEdgeCases_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("columns");
    // 3 to 3 gives one column; 5 to 2 gives none and leaves only zaman; x counts as 0, so x to 1
    // gives adres0 and adres1.
    QTest::newRow("one field") << "3" << "3" << "(adres3,zaman)";
    QTest::newRow("reversed") << "5" << "2" << "(zaman)";
    QTest::newRow("not a number") << "x" << "1" << "(adres0,adres1,zaman)";
  }
  void fieldRangeEdgeCases() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, columns);
    box("Text3")->setText(first);
    box("Text4")->setText(last);
    QVERIFY2(text1().contains("INSERT INTO adres" + columns), qPrintable(text1()));
  }

  void clickAndFocusSelectTheText() {
    QLineEdit* last = box("Text4");
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(4, last->height() / 2));
    QTRY_COMPARE(last->selectedText(), QString("15"));
    QLineEdit* width = box("Text6");
    width->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(width->selectedText(), QString("50"));
  }

  void escHidesAndKeepsEverything() {
    box("Text2")->clear();
    QTest::keyClicks(box("Text2"), "musteri");  // clearing wrote T back
    box<QComboBox>("Combo1")->setCurrentIndex(asp::kOku);
    const QString page = text1();
    QVERIFY(page.contains("Select * from Tmusteri"));
    QTest::keyClick(box<QComboBox>("Combo1"), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    CopyToClipboard("x");
    window_->showModally();
    QCOMPARE(box("Text2")->text(), QString("Tmusteri"));
    QCOMPARE(box("Text5")->text(), QString("Tmusteri.mdb"));
    QCOMPARE(box<QComboBox>("Combo1")->currentIndex(), int(asp::kOku));
    QCOMPARE(box<QComboBox>("Combo1")->count(), 9);
    QCOMPARE(text1(), page);
    QCOMPARE(Clipboard(), QString("x"));  // the load step did not run again
  }

  void saveAllWritesTheSetIntoTheWorkingFolder() {
    browser_.opened.clear();
    box("Text4")->setText("3");
    window_->findChild<QAction*>(QString::fromUtf8("TÜMÜNÜ_KAYDET"))->trigger();
    const fs::path folder = workspace_ / "asp" / "adres";
    for (const std::string& name : asp::AspPageNames()) {
      QVERIFY2(fs::is_regular_file(folder / name), name.c_str());
    }
    QCOMPARE(box<QComboBox>("Combo1")->currentText(), QString("ekle_anket.asp"));
    asp::AspParams p = defaults();
    p.last = "3";
    QCOMPARE(text1(), Page(asp::kEkleAnket, p));
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
    std::ifstream in(folder / "ekle.asp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    QVERIFY(bytes.ends_with("</html>\r\n\r\n"));
    QCOMPARE(browser_.opened.size(), 1);
    QVERIFY(browser_.opened.front().contains("asp/adres"));
    const QString status = window_->statusBar()->currentMessage();
    // Either outcome passes: the database is there, or the status line says it could not be made.
    // The pages must be written in both cases.
    QVERIFY2(fs::exists(folder / "adres.mdb") || status.startsWith(QString::fromUtf8("VERİ TABANI OLUŞTURULAMADI: ")),
             qPrintable(status));

    // The hidden button makes the database alone, for the current boxes.
    box("Text2")->clear();
    QTest::keyClicks(box("Text2"), "uye");
    window_->findChild<QPushButton*>("Command1")->click();
    const QString again = window_->statusBar()->currentMessage();
    QVERIFY2(fs::exists(workspace_ / "asp" / "Tuye" / "Tuye.mdb") ||
                 again.startsWith(QString::fromUtf8("VERİ TABANI OLUŞTURULAMADI: ")),
             qPrintable(again));
  }

  // The set's database holds records: the window asks before replacing it.
  void saveAllAsksBeforeReplacingADatabaseWithRecords() {
    browser_.opened.clear();
    const fs::path folder = workspace_ / "asp" / "adres";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path db = folder / "adres.mdb";
    {
      // The inner block destroys the engine before the write time is read and the window looks at
      // the file.
      AccessEngine engine;
      QVERIFY(engine.CreateDatabase(db, GeneralLocale, dbopt::Version40).ok);
      auto open = tezgah::test::OrNull(engine.OpenDatabase(db));
      QVERIFY(open);
      QVERIFY(open->Execute("CREATE TABLE adres (adres1 TEXT(50))").ok);
      QVERIFY(open->Execute("INSERT INTO adres (adres1) VALUES ('ziyaretçi')").ok);
      QVERIFY(open->Close().ok);
    }
    const auto before = fs::last_write_time(db);
    window_->saveAll();
    QMessageBox* asked = nullptr;
    // The question may appear only after saveAll() has returned, so it is waited for; the
    // assignment runs again on each try.
    QTRY_VERIFY_WITH_TIMEOUT((asked = shownMessage()) != nullptr, 2000);
    QCOMPARE(asked->windowTitle(), QString::fromUtf8("ÖNEMLİ UYARI!"));
    QVERIFY2(asked->text().endsWith(QString::fromUtf8("adres.mdb 1 kayıt içeriyor; boş olanıyla değiştirilsin mi?")),
             qPrintable(asked->text()));
    QCOMPARE(asked->button(QMessageBox::No)->text(), QString::fromUtf8("Hayır"));
    QCOMPARE(asked->button(QMessageBox::Yes)->text(), QString::fromUtf8("Evet"));
    // No spares the database only: the pages are still written, and the unchanged write time shows
    // that the file was left alone.
    asked->button(QMessageBox::No)->click();
    QTRY_VERIFY(fs::is_regular_file(folder / "ekle.asp"));
    QCOMPARE(fs::last_write_time(db), before);
    QVERIFY(window_->statusBar()->currentMessage().contains(QString::fromUtf8("korundu")));

    window_->saveAll();
    asked = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((asked = shownMessage()) != nullptr, 2000);
    asked->button(QMessageBox::Yes)->click();
    QTRY_VERIFY(!asp::AspHeldRecords(defaults(), workspace_));
    QCOMPARE(browser_.opened.size(), 2);
  }

  void saveAllIntoAnUnusableFolderWarnsAndStops() {
    // A regular file stands where a folder is needed, so nothing can be created below it.
    const fs::path blocker = test::FreshTempDir("asp_blocked") / "file";
    std::ofstream(blocker) << "x";
    settings_->set(setting::WorkspaceFolder, (blocker / "below").string());
    browser_.opened.clear();
    window_->saveAll();
    // Put back before the checks, because a failing QVERIFY leaves the slot at once and later
    // slots need the real folder.
    settings_->set(setting::WorkspaceFolder, workspace_.string());
    auto* message = shownMessage();
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), QString("UYARI"));
    QVERIFY2(message->text().contains("below"), qPrintable(message->text()));
    message->close();
    QVERIFY(browser_.opened.isEmpty());

    // A prefix that would lead the set's folder out of asp/ is refused.
    box("Text2")->setText("..");
    // setText() releases no key, and Text5 follows on key release; End sends one without changing
    // the text. ".." plus ".mdb" gives "...mdb".
    QTest::keyClick(box("Text2"), Qt::Key_End);
    QCOMPARE(box("Text5")->text(), QString("...mdb"));
    window_->saveAll();
    message = shownMessage();
    QVERIFY(message);
    message->close();
    QVERIFY(!fs::exists(workspace_ / "asp" / "..." ));
    QVERIFY(browser_.opened.isEmpty());
  }
};

// Creates the application and runs the private slots; the .moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(AspWindowTest)
#include "asp_window_test.moc"
