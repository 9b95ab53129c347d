// The php window: the page dispatch without fallbacks, Text5 following
// Text2, the font labels, hiding, and save-all with its refusals.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <fstream>

#include "gen/php/php_pages.h"
#include "gen/php/ui/php_window.h"
#include "desktop/desktop.h"
#include "desktop/qt_settings.h"
#include "support/ui/window_fixture.h"

using namespace tezgah;
namespace fs = std::filesystem;

// Drives a php window the way a user would, through its boxes, keys, label clicks and the save-all
// action, then reads back Text1, the clipboard, the status bar and the files below workspace_.
// Where a whole page is expected, the text comes from the page generator itself, so those checks
// cover the window's wiring and not the page's wording. QtTest calls init before and cleanup after
// each test function and each data row. The save-all tests put the set's folder and
// browser_.opened into the state they rely on.
class PhpWindowTest : public QObject, public test::WindowFixture<PhpWindow> {
  Q_OBJECT
 private:
  // PHP stops compiling at this call, so records below it are neither run nor printed. An emptied
  // data file is exactly this line, which is why the tests compare whole contents with it.
  static constexpr const char* kGuard = "<?php __halt_compiler();\n";
  static QString Page(int index, const php::PhpParams& params) {
    // The result is dereferenced unchecked, so pass only an index and parameters that generate. CR
    // LF becomes LF because the text box holds bare line feeds.
    return QString::fromStdString(COL_TEXTBOX(*php::GeneratePhpPage(index, params)))
        .replace("\r\n", "\n");
  }
  // Looked up by object name: renaming the action makes this null, and the tests trigger it
  // without a check.
  QAction* saveAll() { return window_->findChild<QAction*>(QString::fromUtf8("TÜMÜNÜ_KAYDET")); }

 private slots:
  void initTestCase() { useOwnSettings("php_window"); }
  void init() { QVERIFY(openWindow()); }
  // Runs after a failed test function too, so a failure does not leave its window to the next one.
  void cleanup() { window_.reset(); }

  void openingShowsEklePageAndCopiesIt() {
    // The 27 characters end with the opening bracket; what follows it is not checked.
    QCOMPARE(window_->windowTitle().left(27), QString::fromUtf8("PHP PROGRAMLARI OLUŞTURMA ("));
    auto* combo = box<QComboBox>("Combo1");
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->currentText(), QString("ekle.php"));
    QCOMPARE(text1(), Page(php::kEkle, php::PhpParams{}));
    // The defaults number the fields up to 5, so the pair catches one field too few as well as one
    // too many.
    QVERIFY(text1().contains("adres5"));
    QVERIFY(!text1().contains("adres6"));
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
    QCOMPARE(box("Text6")->text(), QString(".txt.php"));
    QVERIFY(box("Text5")->isReadOnly());
  }

  void emptiedPrefixStaysEmptyAndTypingFollowsIntoText5() {
    QLineEdit* prefix = box("Text2");
    prefix->setFocus();
    prefix->selectAll();
    QTest::keyClick(prefix, Qt::Key_Backspace);
    QCOMPARE(prefix->text(), QString());
    // Text5 must become empty as well; no default prefix is put back in either box.
    QCOMPARE(box("Text5")->text(), QString());
    QTest::keyClicks(prefix, "k");
    QCOMPARE(box("Text5")->text(), QString("k"));
    // The data file's name is the prefix followed by Text6: "k" and ".txt.php".
    QVERIFY(text1().contains("k.txt.php"));
  }

  void failingPageKeepsTheLastTextAndStillCopiesIt() {
    const QString before = text1();
    // Overwrites what opening the window copied, so the page found on the clipboard below must
    // come from a new copy.
    CopyToClipboard("x");
    box("Text4")->setText("beş");
    QCOMPARE(text1(), before);
    QCOMPARE(Clipboard(), QString(before).replace("\n", "\r\n"));
    // Text4 still holds "beş" here, so the page can be generated again only after the next line. 4
    // to 2 is then an empty range, not a failure.
    box("Text3")->setText("4");
    box("Text4")->setText("2");
    QVERIFY(!text1().contains("adres2") && !text1().contains("adres4"));  // only the date and the line feed
  }

  // A prefix that cannot be a name in the form's checks: the page stays
  // as it was and the window says why.
  void aNameThatCannotBeCodeIsRefusedInTheWindow() {
    // Valid numbers first, so that the prefix is the only thing left to refuse.
    box("Text3")->setText("1");
    box("Text4")->setText("5");
    box<QComboBox>("Combo1")->setCurrentIndex(php::kIndex);
    const QString before = text1();
    // The quote and bracket would end a quoted name inside the page and leave the rest standing as
    // PHP code.
    box("Text2")->setText(QString::fromUtf8("a\"]??system(\"id\")?:$_POST[\""));
    QCOMPARE(text1(), before);
    QVERIFY2(window_->statusBar()->currentMessage().contains(QString::fromUtf8("Alan adı öneki")),
             qPrintable(window_->statusBar()->currentMessage()));
    box("Text2")->setText("adres");
    box<QComboBox>("Combo1")->setCurrentIndex(php::kEkle);
  }

  void fontLabelsChangeText1ByOnePoint() {
    auto* output = box<QPlainTextEdit>("Text1");
    const QString page = text1();
    const int size = output->font().pointSize();
    QTest::mouseClick(box<QLabel>("Label1"), Qt::LeftButton);
    QCOMPARE(output->font().pointSize(), size + 1);
    // Two clicks lead from size + 1 to size - 1, past the starting size, so Label2 is seen to do
    // more than undo Label1.
    QTest::mouseClick(box<QLabel>("Label2"), Qt::LeftButton);
    QTest::mouseClick(box<QLabel>("Label2"), Qt::LeftButton);
    QCOMPARE(output->font().pointSize(), size - 1);
    QCOMPARE(text1(), page);
    // More steps than a usual font size has points: the size must stop at 1, since Qt takes only
    // point sizes above zero.
    for (int i = 0; i < 40; ++i) window_->changeFontSize(-1);
    QCOMPARE(output->font().pointSize(), 1);
  }

  void escHidesAndKeepsEverything() {
    box("Text2")->setText("kayit");
    box<QComboBox>("Combo1")->setCurrentIndex(php::kOku);
    // The key goes to the combo box and not to the window, so Esc has to work while a box has the
    // focus.
    QTest::keyClick(box<QComboBox>("Combo1"), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    window_->showModally();
    QCOMPARE(box("Text2")->text(), QString("kayit"));
    QCOMPARE(box<QComboBox>("Combo1")->currentIndex(), int(php::kOku));
  }

  // The data file holds a record: the window asks before emptying it.
  QMessageBox* question() {
    QMessageBox* m = nullptr;
    // The QTRY macro leaves its function with a bare return, which a function returning a pointer
    // cannot contain; the lambda takes that return. After 2 seconds without a message the test is
    // marked failed and null comes back, so callers still check the pointer.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((m = shownMessage()) != nullptr, 2000); }();
    return m;
  }

  void saveAllAsksBeforeEmptyingADataFileWithRecords() {
    browser_.opened.clear();
    const fs::path folder = workspace_ / "php" / "adres";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Two lines but one record: the guard line is not counted, and the question below says 1.
    std::ofstream(folder / "adres.txt.php", std::ios::binary) << kGuard << "eski kayit\t\n";
    saveAll()->trigger();
    QMessageBox* asked = question();
    QVERIFY(asked);
    QCOMPARE(asked->windowTitle(), QString::fromUtf8("ÖNEMLİ UYARI!"));
    QVERIFY2(asked->text().endsWith(QString::fromUtf8("adres.txt.php 1 kayıt içeriyor; boş olanıyla değiştirilsin mi?")),
             qPrintable(asked->text()));
    QCOMPARE(asked->button(QMessageBox::Yes)->text(), QString::fromUtf8("Evet"));
    QCOMPARE(asked->button(QMessageBox::No)->text(), QString::fromUtf8("Hayır"));
    QVERIFY2(!fs::exists(folder / "ekle.php"), "nothing is written before the answer");
    // For a look at the question: TEZGAH_SCREENSHOT=file.png, under Xvfb.
    if (const QString shot = qEnvironmentVariable("TEZGAH_SCREENSHOT"); !shot.isEmpty()) {
      window_->grab().save(shot);
      asked->grab().save(QString(shot).replace(".png", "-soru.png"));
    }
    // "No" refuses only the emptying. The pages are still written and the browser still opens,
    // while the data file keeps its bytes.
    asked->button(QMessageBox::No)->click();
    QTRY_VERIFY(fs::is_regular_file(folder / "ekle.php"));
    QCOMPARE(test::ReadFileBytes(folder / "adres.txt.php"), std::string(kGuard) + "eski kayit\t\n");
    QVERIFY(window_->statusBar()->currentMessage().contains(QString::fromUtf8("korundu")));
    QCOMPARE(browser_.opened.size(), 1);

    // The record survived the first round, so the same question must come again.
    saveAll()->trigger();
    asked = question();
    QVERIFY(asked);
    asked->button(QMessageBox::Yes)->click();
    QTRY_COMPARE(test::ReadFileBytes(folder / "adres.txt.php"), std::string(kGuard));
    QCOMPARE(browser_.opened.size(), 2);
  }

  // A set saved before kept its records in adres.txt, which a server hands
  // out: kept, they move into adres.txt.php, and the window says so.
  void saveAllMovesTheRecordsOfAPublicDataFile() {
    const fs::path folder = workspace_ / "php" / "adres";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "adres.txt", std::ios::binary) << "eski kayit\t\n";
    saveAll()->trigger();
    QMessageBox* asked = question();
    QVERIFY(asked);
    QVERIFY2(asked->text().endsWith(QString::fromUtf8("adres.txt 1 kayıt içeriyor; boş olanıyla değiştirilsin mi?")),
             qPrintable(asked->text()));
    asked->button(QMessageBox::No)->click();
    // The new file is read straight after this wait, so it has to be complete by the time the old
    // name is gone.
    QTRY_VERIFY(!fs::exists(folder / "adres.txt"));
    QCOMPARE(test::ReadFileBytes(folder / "adres.txt.php"), std::string(kGuard) + "eski kayit\t\n");
    QVERIFY2(window_->statusBar()->currentMessage().contains(QString::fromUtf8("taşındı")),
             qPrintable(window_->statusBar()->currentMessage()));
  }

  void saveAllWritesTheSetAndAnEmptyDataFile() {
    browser_.opened.clear();
    const fs::path folder = workspace_ / "php" / "adres";
    fs::create_directories(folder);
    // A file holding just the guard has no records, so no question comes up and the checks below
    // need no waiting.
    std::ofstream(folder / "adres.txt.php") << kGuard;
    saveAll()->trigger();
    for (std::string_view name : php::kPhpPageNames) {
      QVERIFY2(fs::is_regular_file(folder / name), std::string(name).c_str());
    }
    QCOMPARE(test::ReadFileBytes(folder / "adres.txt.php"), std::string(kGuard));
    QCOMPARE(box<QComboBox>("Combo1")->currentText(), QString("ekle_anket.php"));
    QCOMPARE(text1(), Page(php::kEkleAnket, php::PhpParams{}));
    QCOMPARE(Clipboard(), QString(text1()).replace("\n", "\r\n"));
    QCOMPARE(browser_.opened.size(), 1);
  }

  void saveAllRefusesANameLeadingOutOfItsFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "..";
    QTest::newRow("parent path") << "../disari";
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("a blank") << "a b";
    QTest::newRow("code") << "a\"]??system(\"id\")?:$_POST[\"";
  }
  void saveAllRefusesANameLeadingOutOfItsFolder() {
    QFETCH(QString, name);
    browser_.opened.clear();
    box("Text2")->setText(name);
    // setText sends no key event; End gives one without changing the text.
    QTest::keyClick(box("Text2"), Qt::Key_End);  // the key release copies it into Text5
    QCOMPARE(box("Text5")->text(), name);
    saveAll()->trigger();
    auto* message = shownMessage();
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), QString("UYARI"));
    message->close();
    QVERIFY(browser_.opened.isEmpty());
    // Where two of the rows would have landed: "../disari" seen from php is workspace_ / "disari",
    // and "a/b" would have made php/a.
    QVERIFY(!fs::exists(workspace_ / "disari"));
    QVERIFY(!fs::exists(workspace_ / "php" / "a"));
  }
};

QTEST_MAIN(PhpWindowTest)
#include "php_window_test.moc"
