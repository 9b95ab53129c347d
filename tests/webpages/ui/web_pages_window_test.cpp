// The SQL Server and Access page windows: the table list, the five options,
// KAYDET's files, the delete questions, a table the engine cannot read.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "dialogs/ui/dosyasec.h"
#include "mysql/mysql_test_files.h"
#include "mysql/sample_databases.h"
#include "access/table_reading.h"
#include "base/settings.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "desktop/tool_window_registry.h"
#include "support/private_keyring.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"
#include "support/ui/ui_steps.h"
#include "webpages/read_insert_pages.h"
#include "webpages/table_pages.h"
#include "webpages/ui/web_pages_window.h"

using namespace tezgah;
using test::WhenShown;
using test::Items;
using test::Click;
namespace fs = std::filesystem;

namespace {

QString LastMessage(QWidget* window) { return test::LastMessage(window, "webpages_message"); }

// Call this before the step that asks, so that it works even if the question blocks its caller. It
// looks every 10 ms, about 200 times or two seconds in all, and then gives up without a failure;
// the checks after it have to notice.
void Answer(QMessageBox::StandardButton button, int tries = 200) {
  QTimer::singleShot(10, qApp, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      for (auto* box : w->findChildren<QMessageBox*>()) {
        // button() gives null for a box without that button, so a plain message box with no Yes or
        // No is passed over and the search goes on.
        if (box->isVisible() && box->button(button)) {
          box->button(button)->click();
          return;
        }
      }
    }
    if (tries > 0) Answer(button, tries - 1);
  });
}

// Chooses `name` in the working folder with the chooser's TAMAM.
void ChooseFile(const fs::path& folder, const QString& name, QStringList* types = nullptr, int type = 0) {
  // The step runs later, when the chooser appears, so it holds copies of the arguments. The list
  // behind types is reached through a pointer and has to live until then.
  WhenShown<DOSYASEC>([=](DOSYASEC& chooser) {
    if (types)
      for (int i = 0; i < chooser.Combo1->count(); ++i) *types << chooser.Combo1->itemText(i);
    // The index picks the file type: 0 is the .SF1 filter, 1 is all files.
    chooser.Combo1->setCurrentIndex(type);
    chooser.SetFolder(folder.string());
    chooser.Combo4->setEditText(name);
    chooser.COMMAND1->click();
  });
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
// What a QPlainTextEdit shows for a generated text (CR LF as line breaks).
QString Shown(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

}  // namespace

// Each test works on a fresh folder with fabrika.mdb and turler.mdb, and opens the window it needs
// itself. The settings are declared before the window that is given them, so they are destroyed
// after it.
class WebPagesWindowTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;
  std::unique_ptr<WebPagesWindow> window_;
  // Records what would be opened in the browser, so KAYDET can be checked without starting one.
  test::BrowserSpy browser_;

  // Shows the window for one backend, replacing an earlier one. A failed QVERIFY in here leaves
  // only this helper. The closing timer belongs to the window and lapses when the window is
  // destroyed, so it cannot close the dialogs of a later one.
  void open(webpages::Backend backend) {
    if (backend == webpages::Backend::SqlServer) window_ = std::make_unique<SqlServerWindow>(settings_);
    else window_ = std::make_unique<Mdb2WebWindow>(settings_);
    // window_ owns the object. If closing deleted it as well, it would be deleted twice.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Ends any modal step still open after a few seconds, so nothing hangs.
    QTimer::singleShot(8000, window_.get(), [] {
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  // Reads the definition from the file at each call, so fabrika.mdb and its table must exist at
  // that moment. Expected texts are made from it with the program's own generators: the tests
  // check which generator and inputs the window uses, not the wording of the pages.
  TabloAlanlari Fabrika() { return *MSQL03_TABLO_VE_ALANLAR(workspace_ / "fabrika.mdb", "ELEMANLAR"); }

 private slots:
  // Qt Test calls this before each test slot. The test object is shared by all of them, so
  // whatever an earlier test left in the members or the environment is set again here.
  void init() {
    workspace_ = test::FreshTempDir("webpages_window");
    browser_.opened.clear();
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    // Sends the key file to ayar/tezgah/secret.key in the test's folder, away from the key of the
    // user running the tests.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((workspace_ / "ayar").string()));
    qputenv("TEZGAH_KEYRING", "0");  // the key file unless a test says otherwise
    QVERIFY(mysql::MakeSampleDatabase(workspace_, *mysql::FindSampleDatabase("fabrika")).ok);
    // The helper returns an error text, and an empty one means success. Comparing it with an empty
    // string prints the reason on failure.
    QCOMPARE(QString::fromStdString(test::MakeAllTypesFile(workspace_ / "turler.mdb")), QString());
  }
  // Runs after a failed test too, so a window left open by an early return does not reach the next
  // test.
  void cleanup() {
    window_.reset();
    UnloadDosyaSec();
  }

  void registeredForTheMenuButtons() {
    ToolWindowRegistry registry;
    RegisterToolWindows(registry);
    QVERIFY(registry.find("SQLSERVER"));
    QVERIFY(registry.find("MDB2WEB"));
  }

  void sqlServerStartsWithTheDefaultsAndSwitchesOptions() {
    open(webpages::Backend::SqlServer);
    QCOMPARE(window_->B_SERVER->text(), QString("SQLEXPRESS"));
    QCOMPARE(window_->B_VERI->text(), QString("master"));
    QCOMPARE(window_->B_KULLANICI->text(), QString("velun"));
    QCOMPARE(window_->B_KULLANICI_SIFRE->text(), QString("73925"));
    QCOMPARE(window_->B_KULLANICI_SIFRE->echoMode(), QLineEdit::Password);
    QCOMPARE(window_->B_TABLO->text(), QString("ELEMANLAR"));
    // The list shows the database files of the working folder by name. Later tests rely on this
    // order when they move by keyboard.
    QCOMPARE(Items(window_->File1), (QStringList{"fabrika.mdb", "turler.mdb"}));
    Click(window_->File1, "fabrika.mdb");
    QCOMPARE(Items(window_->List1), QStringList{"ELEMANLAR"});
    QVERIFY(window_->Option[0]->isChecked());
    // Clicking the file is enough: its first table is loaded and the first option, the field list,
    // is already on.
    QCOMPARE(window_->Text1->toPlainText(), Shown(webpages::SERVER_COL_ALAN_TEXT(Fabrika())));
    window_->B_TABLO->setText("YENI");
    window_->Check1->setChecked(true);
    // The expected texts are computed when this array is built, so the table name and the check
    // box have to be set before it. Inputs() then gives the same boxes the window will read.
    const struct {
      int option;
      std::string text;
    } cases[] = {
        {2, webpages::SERVER_COL_SQL(Fabrika(), "YENI") + "\r\n"},
        {3, webpages::SERVER_COL_HTML(Fabrika(), false)},
        {4, webpages::SERVER_OKU(webpages::Backend::SqlServer, window_->Inputs())},
        {5, webpages::SERVER_EKLE_FORM(Fabrika(), webpages::Backend::SqlServer, window_->Inputs())},
    };
    for (const auto& c : cases) {
      // The cases count the options from 1 as the window does, the array from 0: case 2 clicks
      // Option[1].
      QTest::mouseClick(window_->Option[c.option - 1], Qt::LeftButton);
      QCOMPARE(window_->Text1->toPlainText(), Shown(c.text));
    }
    // The text is still that of the last case. 55 is the character code of 7, the first digit of
    // the default password, so the page spells the password out by codes.
    QVERIFY(window_->Text1->toPlainText().contains("\"Password = \" & chr(55)"));
  }

  void accessTableClickSetsDatabaseAndTable() {
    open(webpages::Backend::Access);
    // Here the database box starts with the first file of the list, while the SQL Server window
    // starts with a database name on the server.
    QCOMPARE(window_->B_VERI->text(), QString("fabrika.mdb"));
    Click(window_->File1, "turler.mdb");
    QCOMPARE(window_->B_VERI->text(), QString("turler.mdb"));
    QCOMPARE(window_->B_TABLO->text(), QString::fromUtf8("TÜR TABLO"));
    QVERIFY2(window_->Text1->toPlainText().startsWith("KOD varchar(11) NOT NULL PRIMARY KEY\nAD_SOYAD varchar(60)\n"),
             qPrintable(window_->Text1->toPlainText()));
  }

  void kaydetWritesThePagesAndTheDatabase() {
    open(webpages::Backend::Access);
    Click(window_->File1, "fabrika.mdb");
    window_->B_VERI->setText("veri");
    window_->KAYDET->trigger();
    // The missing extension is added and shown in the box. The folder takes its name from the
    // completed form, so veri gives veri.mdb and veri_MDB, with a folder for the table inside it.
    QCOMPARE(window_->B_VERI->text(), QString("veri.mdb"));
    const fs::path folder = workspace_ / "veri_MDB" / "ELEMANLAR";
    for (const char* f : {"SQLTABLO.TXT", "index.html", "oku.asp", "ekleform.asp", "veri.mdb"})
      QVERIFY2(fs::exists(folder / f), f);
    // Saving leaves the fifth option on, the one whose page is compared below.
    QVERIFY(window_->Option[4]->isChecked());
    // The file is the generated page with one more CR LF, in cp1254. Inputs() is read after
    // KAYDET, so the expected page carries the completed name veri.mdb.
    QCOMPARE(Q(test::ReadFileBytes(folder / "ekleform.asp")),
             Q(*cp1254::Encode(webpages::SERVER_EKLE_FORM(Fabrika(), webpages::Backend::Access, window_->Inputs()) +
                               "\r\n")));
    QCOMPARE(browser_.opened, QStringList{Q(folder.string())});
    // A name that would leave the folder: said in a message box, nothing written.
    window_->B_TABLO->setText("../disari");
    window_->KAYDET->trigger();
    QVERIFY(LastMessage(window_.get()).contains(QString::fromUtf8("TABLO")));
    QVERIFY(!fs::exists(workspace_ / "veri_MDB" / "disari"));
  }

  // KAYDET without a database or table name: refused in a message box,
  // before any box or page changes and before anything is written.
  void kaydetWithAnEmptyNameLeavesTheBoxesAndSaysWhy() {
    // With both names empty the database is the one reported. Names made only of blanks count as
    // empty.
    const struct {
      webpages::Backend backend;
      const char* database;
      const char* table;
      const char* said;
    } cases[] = {
        {webpages::Backend::Access, "", "", "VERİ TABANI ADI YAZILMADI!"},
        {webpages::Backend::Access, "  ", "ELEMANLAR", "VERİ TABANI ADI YAZILMADI!"},
        {webpages::Backend::Access, "fabrika", "", "TABLO ADI YAZILMADI!"},
        {webpages::Backend::SqlServer, "master", " ", "TABLO ADI YAZILMADI!"},
        {webpages::Backend::SqlServer, "", "ELEMANLAR", "VERİ TABANI ADI YAZILMADI!"},
    };
    for (const auto& c : cases) {
      open(c.backend);
      // The click comes before the texts are set, because in the Access window it fills both boxes
      // itself.
      Click(window_->File1, "fabrika.mdb");
      window_->B_VERI->setText(QString::fromUtf8(c.database));
      window_->B_TABLO->setText(QString::fromUtf8(c.table));
      const QString shown = window_->Text1->toPlainText();
      // Counts the entries directly in the working folder. An equal count after KAYDET means that
      // no page folder or database was added.
      const std::size_t before = std::distance(fs::directory_iterator(workspace_), fs::directory_iterator());
      window_->KAYDET->trigger();
      QCOMPARE(LastMessage(window_.get()), QString::fromUtf8(c.said));
      QCOMPARE(window_->B_VERI->text(), QString::fromUtf8(c.database));
      QCOMPARE(window_->B_TABLO->text(), QString::fromUtf8(c.table));
      QCOMPARE(window_->Text1->toPlainText(), shown);
      // A completed KAYDET moves to the fifth option, so the first one still being on shows that
      // it stopped before that.
      QVERIFY(window_->Option[0]->isChecked());
      QCOMPARE(std::distance(fs::directory_iterator(workspace_), fs::directory_iterator()),
               static_cast<std::ptrdiff_t>(before));
      QVERIFY(browser_.opened.isEmpty());
      // Destroys the window before the next row opens one, so its messages cannot be taken for the
      // next row's.
      window_.reset();
    }
  }

  // Both page windows follow the highlighted file and table, by keyboard too.
  void keyboardMovesReloadWhatTheListsShow() {
    for (webpages::Backend backend : {webpages::Backend::SqlServer, webpages::Backend::Access}) {
      open(backend);
      Click(window_->File1, "fabrika.mdb");
      // One step down from fabrika.mdb is turler.mdb, and no mouse click follows, so the lists
      // must react to the current row itself.
      QTest::keyClick(window_->File1, Qt::Key_Down);
      QCOMPARE(window_->File1->currentItem()->text(), QString("turler.mdb"));
      QCOMPARE(Items(window_->List1), QStringList{QString::fromUtf8("TÜR TABLO")});
      QVERIFY2(window_->Text1->toPlainText().startsWith("KOD varchar(11) NOT NULL PRIMARY KEY"),
               qPrintable(window_->Text1->toPlainText()));
      QTest::keyClick(window_->File1, Qt::Key_Home);
      QCOMPARE(Items(window_->List1), QStringList{"ELEMANLAR"});
      QCOMPARE(window_->Text1->toPlainText(), Shown(webpages::SERVER_COL_ALAN_TEXT(Fabrika())));
      // Only the Access window ties the database box to the chosen file; for SQL Server the box
      // names a database on the server.
      if (backend == webpages::Backend::Access) QCOMPARE(window_->B_VERI->text(), QString("fabrika.mdb"));
      window_.reset();
    }
  }

  void deleteQuestionsAnsweredNoChangeNothing() {
    open(webpages::Backend::SqlServer);
    Click(window_->File1, "turler.mdb");
    Answer(QMessageBox::No);
    window_->TABLO_SIL->trigger();
    // Lets the first question be answered before the second answer is set up, so the two cannot be
    // taken for each other.
    QTest::qWait(100);
    Answer(QMessageBox::No);
    window_->DOSYA_SIL->trigger();
    QTest::qWait(100);
    QVERIFY(fs::exists(workspace_ / "turler.mdb"));
    // The tables are read from the file again and not from the window's list, which could look
    // right after an unwanted drop.
    auto tables = MYSQL_TABLO_LISTESI(workspace_ / "turler.mdb");
    QVERIFY(tables.ok());
    QCOMPARE(tables->size(), std::size_t{1});
  }

  void dropTableAnsweredYesDropsATableWithBlanks() {
    open(webpages::Backend::SqlServer);
    Click(window_->File1, "turler.mdb");
    Answer(QMessageBox::Yes);
    window_->TABLO_SIL->trigger();
    // The drop follows the answer, which comes from a timer, so the list is polled until it is
    // empty.
    QTRY_COMPARE(Items(window_->List1), QStringList{});
    auto tables = MYSQL_TABLO_LISTESI(workspace_ / "turler.mdb");
    QVERIFY(tables.ok());
    // The file still opens and lists nothing: the table was dropped, not the database file. The
    // name TÜR TABLO has a blank and must reach the engine quoted.
    QCOMPARE(tables->size(), std::size_t{0});
  }

  void aTableThatCannotBeReadLeavesTheOutputBox() {
    open(webpages::Backend::SqlServer);
    Click(window_->File1, "fabrika.mdb");
    const QString before = window_->Text1->toPlainText();
    // The table goes away behind the window's back.
    QCOMPARE(Q(test::RunSql(workspace_ / "fabrika.mdb", "DROP TABLE ELEMANLAR")), QString());
    // Another option makes the window build its text again, which now needs a table that is no
    // longer there.
    QTest::mouseClick(window_->Option[2], Qt::LeftButton);
    QCOMPARE(window_->Text1->toPlainText(), before);
    QVERIFY(!LastMessage(window_.get()).isEmpty());
  }

  void namesThePagesCannotWriteAreSaidAndLeaveTheOutputBox() {
    open(webpages::Backend::SqlServer);
    Click(window_->File1, "fabrika.mdb");
    const QString before = window_->Text1->toPlainText();
    struct Case {
      QLineEdit* box;
      const char* text;
      const char* said;
    };
    // A ] would end a bracketed name, and a ; would start another setting in the connection
    // string. The rows point at the window's boxes, so the window has to be open before they are
    // made.
    for (const Case& c : {Case{window_->B_TABLO, "a]b", "Tablo adı (TABLO)"},
                          Case{window_->B_VERI, "master;Integrated Security=SSPI", "Veri tabanı (VERİ TABANI)"}}) {
      // The good text is put back after each row, so that the next row has one bad name only and
      // the message can be tied to it.
      const QString kept = c.box->text();
      c.box->setText(QString::fromUtf8(c.text));
      for (int option : {3, 4}) {  // OKU.ASP without the catalogue, EKLEFORM.ASP with it
        QTest::mouseClick(window_->Option[option], Qt::LeftButton);
        QCOMPARE(window_->Text1->toPlainText(), before);
        QTRY_VERIFY2(LastMessage(window_.get()).contains(QString::fromUtf8(c.said)),
                     qPrintable(LastMessage(window_.get())));
        // Clears away the messages, so the next LastMessage can only find one raised by the next
        // click.
        for (auto* box : window_->findChildren<QMessageBox*>("webpages_message")) box->close();
      }
      c.box->setText(kept);
    }
    // A field of the table that begins with a digit.
    QCOMPARE(Q(test::RunSql(workspace_ / "fabrika.mdb", "CREATE TABLE RAKAM ([1AD] TEXT(5))")), QString());
    // The table was made outside the window. Clicking the file again reads its tables anew, so
    // that RAKAM can be clicked.
    Click(window_->File1, "fabrika.mdb");
    Click(window_->List1, "RAKAM");
    QTRY_VERIFY2(LastMessage(window_.get()).contains(QString::fromUtf8("Alan adı \"1AD\"")),
                 qPrintable(LastMessage(window_.get())));
  }

  void bothWindowsListAndReadAccdbFiles() {
    TEZGAH_QNEED_DATA("mdb/accdb/V2007/complexDataTestV2007.accdb");
    const fs::path root = test::SharedTestData();
    // The window works on a copy, which keeps the shared test data as it is. The copy is made
    // before open, so the file is in the list from the start.
    fs::copy_file(root / "mdb/accdb/V2007/complexDataTestV2007.accdb", workspace_ / "ekler.accdb");
    for (const auto backend : {webpages::Backend::SqlServer, webpages::Backend::Access}) {
      open(backend);
      QCOMPARE(Items(window_->File1), (QStringList{"ekler.accdb", "fabrika.mdb", "turler.mdb"}));
      Click(window_->File1, "ekler.accdb");
      QCOMPARE(Items(window_->List1), QStringList{"Table1"});
      window_.reset();
    }
  }

  void fabrikaAndAddTable() {
    // init made this file already. It is removed so that its return to the list shows that FABRIKA
    // built it.
    fs::remove(workspace_ / "fabrika.mdb");
    open(webpages::Backend::SqlServer);
    QCOMPARE(Items(window_->File1), QStringList{"turler.mdb"});
    window_->FABRIKA->trigger();
    QCOMPARE(Items(window_->File1), (QStringList{"fabrika.mdb", "turler.mdb"}));
    Click(window_->File1, "fabrika.mdb");
    // The field list of text 1 is a definition: TABLO EKLE copies the table.
    QTimer::singleShot(50, qApp, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* input = qobject_cast<QDialog*>(w); input && input->isVisible()) {
          if (auto* edit = input->findChild<QLineEdit*>()) edit->setText(QString::fromUtf8("YENİ TABLO"));
          input->accept();
        }
    });
    // The timer that types the name is set before this call, because the call may not return until
    // the name dialog has closed.
    window_->TABLO_EKLE->trigger();
    QCOMPARE(Items(window_->List1), (QStringList{"ELEMANLAR", QString::fromUtf8("YENİ TABLO")}));
  }
  void settingsSaveThenLoadRestoreEveryBox() {
    open(webpages::Backend::SqlServer);
    // None of these three is the default text, so finding them later cannot be due to a window
    // that merely reset itself.
    window_->B_SERVER->setText("SUNUCU");
    window_->B_KULLANICI_SIFRE->setText(QString::fromUtf8("çok gizli"));
    window_->B_OKUMA_SIFRE->setText("91");
    QStringList types;
    // Set up before the action, which opens the chooser. The types it offers are collected on the
    // way and compared after it has closed.
    ChooseFile(workspace_, QString::fromUtf8("ŞİFRE.SF1"), &types);
    window_->SIFRE_KAYDET->trigger();
    QCOMPARE(types, (QStringList{QString::fromUtf8("*.SF1(ŞİFRE DOSYALARI)"), QString::fromUtf8("*.*(TÜM DOSYALAR)")}));
    const fs::path file = workspace_ / "ŞİFRE.SF1";
    QTRY_VERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("BİLGİLER KAYDEDİLDİ")));
    const std::string bytes = test::ReadFileBytes(file);
    // As the file is in cp1254, the password is looked for in that encoding too. The read password
    // is searched with its TABs, since 91 could turn up by chance in a sealed text.
    QVERIFY(bytes.find(*cp1254::Encode("çok gizli")) == std::string::npos);
    QVERIFY(bytes.find("\t91\t") == std::string::npos);

    // Emptied so that only the file can bring the values back.
    window_->B_SERVER->clear();
    window_->B_KULLANICI_SIFRE->clear();
    window_->B_OKUMA_SIFRE->clear();
    ChooseFile(workspace_, QString::fromUtf8("ŞİFRE.SF1"));
    window_->SIFRE_YUKLE->trigger();
    QTRY_VERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("BİLGİLER YÜKLENDİ")));
    QCOMPARE(window_->B_SERVER->text(), QString("SUNUCU"));
    QCOMPARE(window_->B_KULLANICI_SIFRE->text(), QString::fromUtf8("çok gizli"));
    QCOMPARE(window_->B_OKUMA_SIFRE->text(), QString("91"));
    window_.reset();

    // An SF2 file in the SQL Server window fails the count test and changes nothing.
    QVERIFY(WriteBytesFile(workspace_ / "A.SF2", "D\tR\tT\r\n").ok);
    open(webpages::Backend::SqlServer);
    // An .SF1 needs six values and this file has three. The second type is chosen because the name
    // does not fit the first filter.
    ChooseFile(workspace_, "A.SF2", nullptr, 1);  // through *.*(TÜM DOSYALAR)
    window_->SIFRE_YUKLE->trigger();
    QTRY_COMPARE(LastMessage(window_.get()), QString::fromUtf8("GEÇERLİ BİR DOSYA SEÇİLMEDİ!"));
    // The new window began with this default. The file has T as its table, so the box would show T
    // had any of it been loaded.
    QCOMPARE(window_->B_TABLO->text(), QString("ELEMANLAR"));
  }
  // ŞİFRE KAYDET and YÜKLE with a keyring running: the key is kept there,
  // not in a key file (a keyring of the test's own on a private bus).
  void settingsUnderTheDesktopKeyring() {
    TEZGAH_QNEED(test::PrivateKeyring::Missing());
    test::PrivateKeyring keyring;
    QCOMPARE(QString::fromStdString(keyring.Start(test::FreshTempDir("webpages_keyring"))), QString());
    // The bus address and the switch are changed before the window exists, so nothing can pick the
    // key file first. The next init turns the keyring off again.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(keyring.Bus()));
    qunsetenv("TEZGAH_KEYRING");
    open(webpages::Backend::SqlServer);
    window_->B_KULLANICI_SIFRE->setText(QString::fromUtf8("çok gizli"));
    ChooseFile(workspace_, QString::fromUtf8("ŞİFRE.SF1"));
    window_->SIFRE_KAYDET->trigger();
    QTRY_VERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("BİLGİLER KAYDEDİLDİ")));
    // A key of 32 bytes takes 44 characters in padded base64: 11 groups of 4.
    QCOMPARE(keyring.TezgahEntry().size(), size_t{44});
    // This is where the key file would be under the configuration folder set in init.
    QVERIFY(!fs::exists(workspace_ / "ayar/tezgah/secret.key"));
    window_->B_KULLANICI_SIFRE->clear();
    ChooseFile(workspace_, QString::fromUtf8("ŞİFRE.SF1"));
    window_->SIFRE_YUKLE->trigger();
    QTRY_VERIFY(LastMessage(window_.get()).endsWith(QString::fromUtf8("BİLGİLER YÜKLENDİ")));
    QCOMPARE(window_->B_KULLANICI_SIFRE->text(), QString::fromUtf8("çok gizli"));
    // The window goes while the private bus is still named in the environment; only then is the
    // address removed, so that later tests do not look for a keyring that has ended.
    window_.reset();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
};

// Makes the QApplication and runs each private slot with init and cleanup around it. The .moc file
// is included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WebPagesWindowTest)
#include "web_pages_window_test.moc"
