// The converter window: the file list of the working folder, a file click
// listing its tables, a table click filling the boxes, the delete questions,
// the conversion and the sample databases.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "mysql/mysql_test_files.h"
#include "mysql/sample_databases.h"
#include "access/table_reading.h"
#include "mysql/ui/mdb2sql_window.h"
#include "base/settings.h"
#include "desktop/tool_window_registry.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"
#include "support/ui/ui_steps.h"
#include "support/engine_results.h"

using namespace tezgah;
using test::Items;
using test::Click;
namespace fs = std::filesystem;

namespace {

// Drives a live converter window with clicks, keys and menu actions, then checks what its widgets
// show and what lies on the disk. Each test begins with a fresh working folder holding three
// databases, which is filled before the window is built. Most tests follow the window's own chain:
// a click on a file loads its tables, a click on a table fills the boxes, and a command works from
// those. Results are read back from the lists, the text boxes, the message line, the folder itself
// and a spy that records what would have been opened in the browser.
QString LastMessage(QWidget* window) { return test::LastMessage(window, "mdb2sql_message"); }

// Answers the next modal question box with `button` once it shows.
void Answer(QMessageBox::StandardButton button, int tries = 200) {
  // Must be called before the action that opens the box, because that action blocks in the box's
  // own event loop and the timer fires inside it. With the default of 200 tries at 10 ms apart it
  // gives up after about two seconds.
  QTimer::singleShot(10, qApp, [=] {
    // With no modal widget, or one that is not a message box, the cast gives null and the try
    // counts as too early.
    if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->button(button)->click();
    } else if (tries > 0) {
      Answer(button, tries - 1);
    }
  });
}

}  // namespace

// Qt Test runs init before and cleanup after each test slot, so the tests share no window and no
// files. The window is built on settings_ and is declared after it, so it is also destroyed before
// it.
class Mdb2SqlWindowTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;
  std::unique_ptr<Mdb2SqlWindow> window_;
  test::BrowserSpy browser_;

 private slots:
  void init() {
    workspace_ = test::FreshTempDir("mdb2sql_window");
    // The spy lives as long as the test object, so what an earlier test opened has to be cleared
    // here.
    browser_.opened.clear();
    // The folder goes into the settings before the window is built from them; a window built
    // earlier would not start on this test's files.
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    QVERIFY(mysql::MakeSampleDatabase(workspace_, *mysql::FindSampleDatabase("fabrika")).ok);
    QCOMPARE(QString::fromStdString(test::MakeAllTypesFile(workspace_ / "turler.mdb")), QString());
    AccessEngine engine;
    // An empty database with its extension in capitals: it serves both the check on letter case
    // and the tests that need a file without tables.
    QVERIFY(engine.CreateDatabase(workspace_ / "BOS.MDB", GeneralLocale, dbopt::Version40).ok);
    window_ = std::make_unique<Mdb2SqlWindow>(settings_);
    // The unique_ptr owns the window. If closing deleted it as well, the pointer would be left
    // dangling and the window destroyed twice.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // A watchdog: a question box nobody answers would block the test for good, so after eight
    // seconds every modal widget is closed, one beneath another. The window is the timer's
    // context, so the timer dies with it.
    QTimer::singleShot(8000, window_.get(), [] {
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  // Destroying the window here also cancels its watchdog, which could otherwise close the window
  // of a later test.
  void cleanup() { window_.reset(); }

  void registeredForTheMenuButton() {
    ToolWindowRegistry registry;
    RegisterToolWindows(registry);
    QVERIFY(registry.find("mdb2sql"));
  }

  void startsWithTheDefaults() {
    // The boxes are filled before any click, and this name is the built-in default in capitals,
    // not the fabrika.mdb found in the folder.
    QCOMPARE(window_->Text8->text(), QString("FABRIKA.MDB"));
    QCOMPARE(window_->Text7->text(), QString("ELEMANLAR"));
    QCOMPARE(window_->Text3->text(), QString("velun"));
    QCOMPARE(window_->Text4->text(), QString("73925"));
    QCOMPARE(window_->Text4->echoMode(), QLineEdit::Password);
    QVERIFY(window_->Check1->isChecked() && window_->Check4->isChecked());
    QVERIFY(!window_->Check2->isChecked() && !window_->Check3->isChecked());
    QVERIFY(window_->Text10->toPlainText().startsWith("ADSOYAD TEXT(50) NOT NULL PRIMARY KEY\nSEHIR"));
  }

  void listsMdbFilesOfEitherCase() {
    QCOMPARE(Items(window_->File1), (QStringList{"BOS.MDB", "fabrika.mdb", "turler.mdb"}));
  }

  void listsAndReadsAccdbFiles() {
    TEZGAH_QNEED_DATA("mdb/accdb/V2010/testV2010.accdb");
    const fs::path root = test::SharedTestData();
    fs::copy_file(root / "mdb/accdb/V2010/testV2010.accdb", workspace_ / "yeni.accdb");
    // The first window listed the folder before the copy was there, so a second one is built. The
    // assignment destroys the first, and the delete-on-close attribute has to be switched off
    // again for the new one.
    window_ = std::make_unique<Mdb2SqlWindow>(settings_);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(Items(window_->File1), (QStringList{"BOS.MDB", "fabrika.mdb", "turler.mdb", "yeni.accdb"}));
    Click(window_->File1, "yeni.accdb");
    QCOMPARE(Items(window_->List1), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    // For a look: TEZGAH_SCREENSHOT=file.png, under Xvfb.
    if (const QString shot = qEnvironmentVariable("TEZGAH_SCREENSHOT"); !shot.isEmpty()) window_->grab().save(shot);
    Click(window_->List1, "Table1");
    QVERIFY2(window_->Text10->toPlainText().startsWith("A TEXT(50) NOT NULL PRIMARY KEY\nB TEXT(100)\n"), qPrintable(window_->Text10->toPlainText()));
  }

  void fileClickListsItsTablesWithoutSystemTables() {
    Click(window_->File1, "fabrika.mdb");
    QCOMPARE(Items(window_->List1), QStringList{"ELEMANLAR"});
    // The click replaces the default FABRIKA.MDB with the name as it is spelled on the disk.
    QCOMPARE(window_->Text8->text(), QString("fabrika.mdb"));
    Click(window_->File1, "BOS.MDB");
    // A file without tables must empty the list, not leave the previous file's tables standing.
    QCOMPARE(Items(window_->List1), QStringList{});
  }

  void tableClickFillsTheBoxes() {
    Click(window_->File1, "turler.mdb");
    Click(window_->List1, QString::fromUtf8("TÜR TABLO"));
    QVERIFY2(window_->Text10->toPlainText().startsWith("KOD TEXT(4) NOT NULL PRIMARY KEY\nAD_SOYAD TEXT(60)\n"),
             qPrintable(window_->Text10->toPlainText()));
    QCOMPARE(window_->Label8->text(), QString::fromUtf8("TÜR TABLO"));
    // This box keeps the Access spelling, "ad soyad", while the field box above shows the folded
    // AD_SOYAD.
    QVERIFY(window_->Text6->toPlainText().startsWith(QString::fromUtf8("dbs.Execute \"CREATE TABLE TÜR TABLO\" & _\n(KOD TEXT(4)NOT NULL PRIMARY KEY,ad soyad TEXT(60),")));
    // The MySQL name is folded: Ü becomes U and the space an underscore, so "TÜR TABLO" gives
    // TUR_TABLO. Text9 keeps the Access name unchanged.
    QCOMPARE(window_->Text7->text(), QString("TUR_TABLO"));
    QCOMPARE(window_->Text9->text(), QString::fromUtf8("TÜR TABLO"));
  }

  // Tables that fold to one name get distinct MySQL names (and folders);
  // a field name that cannot be the entry page's code stops the command.
  void namesThatFoldAlikeAndNamesThatCannotBeCode() {
    // The slash and the backslash both fold to an underscore, so these two tables compete for the
    // name A_B. The third has a field whose name is all digits.
    QCOMPARE(QString::fromStdString(test::RunSql(workspace_ / "BOS.MDB",
                                                 std::vector<std::string>{"CREATE TABLE [a/b] (AD TEXT(5))",
                                                                          "CREATE TABLE [a\\b] (AD TEXT(5))",
                                                                          "CREATE TABLE SAYILAR ([2024] TEXT(5))"})),
             QString());
    Click(window_->File1, "BOS.MDB");
    Click(window_->List1, "a\\b");
    // The second table is clicked first and still gets the suffix, so the number does not depend
    // on the order of the clicks.
    QCOMPARE(window_->Text7->text(), QString("A_B_2"));
    Click(window_->List1, "a/b");
    QCOMPARE(window_->Text7->text(), QString("A_B"));
    Click(window_->List1, "SAYILAR");
    QTest::mouseClick(window_->Command4, Qt::LeftButton);
    QVERIFY2(LastMessage(window_.get()).contains("\"2024\" olamaz"), qPrintable(LastMessage(window_.get())));
    // The output folder is named after the file without its extension. Its absence shows that the
    // field name was refused before anything was written.
    QVERIFY(!fs::exists(workspace_ / "BOS"));
    QVERIFY(browser_.opened.isEmpty());
  }

  void deleteQuestionsAnsweredNoChangeNothing() {
    Click(window_->File1, "turler.mdb");
    Click(window_->List1, QString::fromUtf8("TÜR TABLO"));
    Answer(QMessageBox::No);
    window_->TABLO_SIL->trigger();
    Answer(QMessageBox::No);
    window_->DOSYA_SIL->trigger();
    QVERIFY(fs::exists(workspace_ / "turler.mdb"));
    // The file is read again directly, so the check does not rest on what the window's list
    // happens to show.
    auto tables = MYSQL_TABLO_LISTESI(workspace_ / "turler.mdb");
    QVERIFY(tables.ok());
    QCOMPARE(tables->size(), std::size_t{1});
    QCOMPARE(Items(window_->List1), QStringList{QString::fromUtf8("TÜR TABLO")});

    Answer(QMessageBox::Yes);
    window_->TABLO_SIL->trigger();
    // Deleting the last table leaves the database file in place with no tables; removing the file
    // is the separate command below.
    QCOMPARE(MYSQL_TABLO_LISTESI(workspace_ / "turler.mdb")->size(), std::size_t{0});
    Answer(QMessageBox::Yes);
    window_->DOSYA_SIL->trigger();
    QVERIFY(!fs::exists(workspace_ / "turler.mdb"));
    // No refresh is asked for here: the delete command itself has to update the list.
    QCOMPARE(Items(window_->File1), (QStringList{"BOS.MDB", "fabrika.mdb"}));
  }

  void convertWritesTheSetAndOpensItsFolder() {
    Click(window_->File1, "fabrika.mdb");
    QTest::mouseClick(window_->Command4, Qt::LeftButton);
    // The output path is the working folder, then the file's name without extension, then the
    // table.
    const fs::path folder = workspace_ / "fabrika" / "ELEMANLAR";
    // The script lies one level above the table's folder, next to it, and the pages lie inside it.
    for (const char* name : {"../ELEMANLARSQL.TXT", "index.htm", "ekleform.php", "oku.php"})
      QVERIFY2(fs::exists(folder / name), name);
    QVERIFY(!fs::exists(folder / "ELEMANLARSQL.TXT"));
    QVERIFY2(LastMessage(window_.get()).startsWith(QString::fromStdString("BETİK: " + (folder.parent_path() / "ELEMANLARSQL.TXT").string())),
             qPrintable(LastMessage(window_.get())));
    // Comparing the whole list also proves that the folder was opened exactly once.
    QCOMPARE(browser_.opened, QStringList{QString::fromStdString(folder.string())});
    // A table name that would leave the folder is refused, and nothing is written.
    window_->Text7->setText("../DISARI");
    QTest::mouseClick(window_->Command4, Qt::LeftButton);
    QVERIFY(LastMessage(window_.get()).contains("..")) ;
    // Taken from the fabrika folder, "../DISARI" would land here, beside the databases.
    QVERIFY(!fs::exists(workspace_ / "DISARI"));
  }

  void withoutAnyFileNothingIsWritten() {
    // The files go before the refresh, so the list is rebuilt from an empty folder and no file
    // remains to be chosen.
    for (const char* f : {"fabrika.mdb", "turler.mdb", "BOS.MDB"}) fs::remove(workspace_ / f);
    QTest::mouseClick(window_->Command1, Qt::LeftButton);
    QCOMPARE(window_->File1->count(), 0);
    QTest::mouseClick(window_->Command4, Qt::LeftButton);
    QCOMPARE(LastMessage(window_.get()), QString::fromUtf8("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
    QVERIFY(fs::is_empty(workspace_));
    QVERIFY(browser_.opened.isEmpty());
  }

  void damagedFileIsReportedNotShownEmpty() {
    // The temporary stream is closed at the end of this statement, so the text is on the disk
    // before the refresh and the click.
    std::ofstream(workspace_ / "BOZUK.mdb") << "bu bir Access dosyası değil";
    QTest::mouseClick(window_->Command1, Qt::LeftButton);
    Click(window_->File1, "BOZUK.mdb");
    QCOMPARE(window_->List1->count(), 0);
    QVERIFY2(LastMessage(window_.get()).contains("BOZUK.mdb"), qPrintable(LastMessage(window_.get())));
  }

  void structureCommandsNeedAFileAndATable() {
    window_->TABLO_YAPISI_KOPYALA->trigger();
    // The default name standing in Text8 does not count as a chosen file; one must be picked in
    // the list.
    QCOMPARE(LastMessage(window_.get()), QString::fromUtf8("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
    Click(window_->File1, "fabrika.mdb");
    window_->TABLO_YAPI_LISTESI->trigger();
    // Clicking a file lists its tables but chooses none of them.
    QCOMPARE(LastMessage(window_.get()), QString::fromUtf8("TABLO SEÇİLMEDİ"));
    Click(window_->List1, "ELEMANLAR");
    window_->TABLO_YAPI_LISTESI->trigger();
    QVERIFY(window_->Text6->toPlainText().startsWith("Dim ALAN As New Collection\nALAN.ADD Array(\"ADSOYAD\""));
    QVERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("ALAN LİSTESİ HAFIZAYA KOPYALANDI...")));
    window_->TABLO_YAPISI_KOPYALA->trigger();
    QVERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("TABLO YAPISI HAFIZAYA KOPYALANDI...")));
  }

  // The highlighted file and table drive the lists beside them, whether the
  // highlight moved by mouse or by keyboard.
  void keyboardMovesReloadWhatTheListsShow() {
    Click(window_->File1, "BOS.MDB");
    QCOMPARE(Items(window_->List1), QStringList{});
    // The list holds BOS.MDB, fabrika.mdb, turler.mdb in that order. From BOS.MDB, Down reaches
    // fabrika, End turler, Home BOS again, and the last Down ends on fabrika, which the table part
    // below relies on.
    const struct {
      Qt::Key key;
      const char* file;
      QStringList tables;
    } moves[] = {{Qt::Key_Down, "fabrika.mdb", {"ELEMANLAR"}},
                 {Qt::Key_End, "turler.mdb", {QString::fromUtf8("TÜR TABLO")}},
                 {Qt::Key_Home, "BOS.MDB", {}},
                 {Qt::Key_Down, "fabrika.mdb", {"ELEMANLAR"}}};
    for (const auto& move : moves) {
      QTest::keyClick(window_->File1, move.key);
      QCOMPARE(window_->File1->currentItem()->text(), QString(move.file));
      QCOMPARE(Items(window_->List1), move.tables);
      QCOMPARE(window_->Text8->text(), QString(move.file));
    }
    // In the table list alike: the arrow key loads the next table.
    {
      AccessEngine engine;
      Status opened = Status::Ok();
      auto db = tezgah::test::OrNull(engine.OpenDatabase(workspace_ / "fabrika.mdb"), &opened);
      // The table is added behind the window's back, and the database is closed before the refresh
      // reads the file.
      QVERIFY(db && db->Execute("CREATE TABLE IKINCI (NO TEXT(7) NOT NULL PRIMARY KEY)").ok && db->Close().ok);
    }
    window_->Command1_Click();
    // The refresh keeps fabrika.mdb highlighted, so the new table appears without another click on
    // the file.
    QCOMPARE(Items(window_->List1), (QStringList{"ELEMANLAR", "IKINCI"}));
    Click(window_->List1, "ELEMANLAR");
    QTest::keyClick(window_->List1, Qt::Key_Down);
    QCOMPARE(window_->Text10->toPlainText(), QString("NO TEXT(7) NOT NULL PRIMARY KEY\n"));
    QCOMPARE(window_->Text9->text(), QString("IKINCI"));
    // A click on the table highlighted already loads it again.
    window_->Text10->clear();
    Click(window_->List1, "IKINCI");
    QCOMPARE(window_->Text10->toPlainText(), QString("NO TEXT(7) NOT NULL PRIMARY KEY\n"));
  }

  // A refresh keeps the highlighted file and shows its tables; a file gone
  // from the disk leaves the list with its tables.
  void listsFollowTheFileAfterARefreshAndDropAMissingOne() {
    Click(window_->File1, "turler.mdb");
    window_->SampleMenu[3]->trigger();  // MESAJ.mdb, and a refresh
    QCOMPARE(window_->File1->currentItem()->text(), QString("turler.mdb"));
    QCOMPARE(Items(window_->List1), QStringList{QString::fromUtf8("TÜR TABLO")});
    fs::remove(workspace_ / "turler.mdb");
    window_->Command1_Click();
    // Either outcome will do: no current item at all, or a current one that is not selected.
    QVERIFY(!window_->File1->currentItem() || !window_->File1->currentItem()->isSelected());
    QCOMPARE(Items(window_->List1), QStringList{});
    // Gone between the listing and the click: said, then dropped.
    Click(window_->File1, "fabrika.mdb");
    fs::remove(workspace_ / "fabrika.mdb");
    Click(window_->File1, "MESAJ.mdb");
    fs::remove(workspace_ / "MESAJ.mdb");
    // Moving to another file first makes the next click on MESAJ.mdb a real change. No refresh has
    // run since its deletion, so the list still offers it.
    Click(window_->File1, "BOS.MDB");
    Click(window_->File1, "MESAJ.mdb");
    QVERIFY(!LastMessage(window_.get()).isEmpty());
    QVERIFY(!Items(window_->File1).contains("MESAJ.mdb"));
    QCOMPARE(Items(window_->List1), QStringList{});
  }

  // One order for every file list: Turkish alphabetical, case aside.
  void filesInTurkishOrderWithoutRegardToCase() {
    for (const char* name : {"VT5000.mdb", "cols255.mdb", "çizelge.mdb", "ılık.mdb", "İL.mdb", "Ödev.MDB", "zeta.mdb"})
      fs::copy_file(workspace_ / "BOS.MDB", workspace_ / fs::u8path(name));
    window_->Command1_Click();
    // Turkish order puts ç after c, dotless ı before İ and Ö before t. A plain byte order would
    // put the capitals first and the Turkish letters after z.
    QCOMPARE(Items(window_->File1),
             (QStringList{"BOS.MDB", "cols255.mdb", QString::fromUtf8("çizelge.mdb"), "fabrika.mdb",
                          QString::fromUtf8("ılık.mdb"), QString::fromUtf8("İL.mdb"), QString::fromUtf8("Ödev.MDB"),
                          "turler.mdb", "VT5000.mdb", "zeta.mdb"}));
  }

  void sampleMenuMakesTheFileAndListsIt() {
    fs::remove(workspace_ / "fabrika.mdb");
    window_->Command1_Click();
    window_->SampleMenu[3]->trigger();
    QVERIFY(Items(window_->File1).contains("MESAJ.mdb"));
    Click(window_->File1, "MESAJ.mdb");
    QCOMPARE(Items(window_->List1), QStringList{"ZIYARET"});
  }

  void optionButtonsAndFieldFix() {
    QTest::mouseClick(window_->Option1[3], Qt::LeftButton);
    QVERIFY(window_->Text10->toPlainText().startsWith("TC_KIMLIK_NO"));
    QTest::mouseClick(window_->Option1[0], Qt::LeftButton);
    // Each field stands on a line that ends in a newline, the last one too, so the newlines count
    // the fields.
    QCOMPARE(window_->Text10->toPlainText().count('\n'), 43);
    window_->Text10->setPlainText(QString::fromUtf8("ad soyad\nşehir TEXT(20)"));
    QTest::mouseClick(window_->Command5, Qt::LeftButton);
    // Each line is taken whole as a field name. The type in the second is not read: its space and
    // both brackets become underscores, and TEXT(50) is added as for the first.
    QCOMPARE(window_->Text10->toPlainText(), QString("AD_SOYAD TEXT(50)\nSEHIR_TEXT_20_ TEXT(50)\n"));
  }

  void createDatabaseAndTableFromTheBox() {
    window_->Text8->setText("YENI.mdb");
    window_->Text9->setText("KISI");
    QTest::mouseClick(window_->Command3, Qt::LeftButton);
    QVERIFY(Items(window_->File1).contains("YENI.mdb"));
    QCOMPARE(*MYSQL_TABLO_LISTESI(workspace_ / "YENI.mdb"), std::vector<std::string>{"KISI"});
    window_->Text8->setText("../YENI.mdb");
    QTest::mouseClick(window_->Command3, Qt::LeftButton);
    // The name points one level above the working folder, and no file may appear there.
    QVERIFY(!fs::exists(workspace_.parent_path() / "YENI.mdb"));
  }

  void escHides() {
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    // Escape hides the window without destroying it, so it can still be asked here.
    QVERIFY(!window_->isVisible());
  }
};

QTEST_MAIN(Mdb2SqlWindowTest)
#include "mdb2sql_window_test.moc"
