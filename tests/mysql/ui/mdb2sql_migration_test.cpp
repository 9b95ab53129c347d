// The converter window's whole-database command into an SQLite file and
// against private MariaDB and PostgreSQL servers: the target asked for, the
// progress box with its cancel (a cancelled load leaves no table behind, a
// cancelled script or SQLite file no file), the verification table at the
// end of a load.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "mysql/mariadb_server.h"
#include "mysql/mysql_test_files.h"
#include "mysql/ui/mdb2sql_window.h"
#include "mysql/ui/migration_result_dialog.h"
#include "mysql/ui/migration_target_dialog.h"
#include "base/settings.h"
#include "support/postgres_server.h"
#include "support/test_paths.h"
#include "support/ui/ui_steps.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

// Cancels the work's progress box the moment it shows, so the cancel falls
// on the first report the work makes, whatever the machine's speed.
class CancelOnShow : public QObject {
 public:
  // The filter sits on the application for the whole run, so this flag decides which tests get
  // cancelled. While it is false, progress boxes pass untouched and the work runs to its end.
  bool armed = false;
  // The cancelling tests wait for exactly 1, which also proves that a progress box did appear; a
  // move that finished without showing one would fail there.
  int cancelled = 0;
  bool eventFilter(QObject* object, QEvent* event) override {
    if (armed && event->type() == QEvent::Show && object->objectName() == "long_work_progress") {
      if (auto* box = qobject_cast<QProgressDialog*>(object)) {
        box->cancel();
        ++cancelled;
      }
    }
    // False lets the event go on to the box, so it is still shown in the normal way; true would
    // swallow its Show event.
    return false;
  }
};

// Sorted because directory_iterator gives no fixed order, and the callers compare a list taken
// before the work with one taken after it.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The servers live for the whole run, while the folder, the Access file and the window are new for
// each test. Databases therefore outlast the test that made them, and each test that creates one
// uses a name of its own: yuk1, yuk2, bet1, yukpg.
class Mdb2SqlMigrationTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;
  std::unique_ptr<Mdb2SqlWindow> window_;
  // Stays null when MariaDB is missing. init checks missing_ before a test body can reach this
  // pointer.
  test::MariaDbServer* server_ = nullptr;
  std::string missing_, startError_;
  test::PostgresServer* postgres_ = nullptr;
  std::string postgresMissing_, postgresError_;
  CancelOnShow cancel_;

  // Returns the client's output, empty for statements that print nothing. A failure comes back as
  // text starting with "HATA", so a QCOMPARE on the result fails and shows the server's error. The
  // SQL goes through a file rather than the command line, because the shell would act on backticks
  // such as those around `TÜR TABLO`.
  std::string Server(const std::string& sql, const std::string& database = "") {
    // Kept beside the workspace, not in it, so the query file never turns up in the Names lists or
    // among the files the window works with.
    const fs::path file = workspace_.parent_path() / "sorgu.sql";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the client reads it.
    std::ofstream(file, std::ios::binary) << sql;
    const auto r = test::RunCommand(server_->Client("utf8mb4", database) + " < '" + file.string() + "'");
    return r.status == 0 ? r.out : "HATA " + r.err;
  }

  // Picks `file`, answers the target dialog with `fill` and runs the command.
  void Migrate(const QString& file, std::function<void(MigrationTargetDialog&)> fill) {
    test::Click(window_->File1, file);
    // Registered before the command is triggered, so the handler is already waiting when the
    // dialog appears. It holds its own copy of `fill`, but whatever `fill` captured by reference
    // must still live when it runs.
    test::WhenShown<MigrationTargetDialog>([fill](MigrationTargetDialog& d) {
      fill(d);
      d.findChild<QPushButton*>("Move")->click();
    });
    window_->VERITABANI_TASI->trigger();
  }
  static void ToMariaDb(MigrationTargetDialog& d) {
    // findText gives -1 for an unknown text, which would leave the box with no selection; the text
    // must match the dialog's entry exactly.
    d.Target->setCurrentIndex(d.Target->findText(QString::fromUtf8("MARIADB/MYSQL SUNUCUSU")));
  }
  void ToServer(MigrationTargetDialog& d, const std::string& database) {
    ToMariaDb(d);
    // For this target the script choice is the one checked at first, as
    // aCancelledScriptLeavesNoFile asserts, so a direct load has to be chosen.
    d.ToServer->setChecked(true);
    d.Host->setText(QString::fromStdString(server_->Socket()));
    d.User->setText("root");
    d.Password->clear();
    d.Database->setText(QString::fromStdString(database));
  }
  // Null until a result dialog exists. The window is rebuilt for each test, so a dialog found here
  // never comes from an earlier one.
  MigrationResultDialog* Result() {
    const auto found = window_->findChildren<MigrationResultDialog*>("mdb2sql_migration_result");
    return found.isEmpty() ? nullptr : found.last();
  }

 private slots:
  void initTestCase() {
    // Set before the first window is made. The cancelling tests need a progress box even for this
    // small file, which may be done in a moment.
    qputenv("TEZGAH_PROGRESS_AFTER_MS", "0");
    qApp->installEventFilter(&cancel_);
    missing_ = test::MariaDbServer::Missing();
    // init demands MariaDB for every test, so without it there is no point in starting PostgreSQL
    // either.
    if (!missing_.empty()) return;
    server_ = new test::MariaDbServer;
    startError_ = server_->Start();
    postgresMissing_ = test::PostgresServer::Missing();
    // A missing PostgreSQL concerns only its own test, which checks this text itself; the others
    // run on.
    if (!postgresMissing_.empty()) return;
    postgres_ = new test::PostgresServer;
    postgresError_ = postgres_->Start();
  }
  void cleanupTestCase() {
    delete server_;
    server_ = nullptr;
    delete postgres_;
    postgres_ = nullptr;
  }
  void init() {
    // Asked before startError_: when MariaDB is missing, Start never ran, startError_ is empty and
    // that check alone would let a test through with a null server_.
    TEZGAH_QNEED(missing_);
    QVERIFY2(startError_.empty(), startError_.c_str());
    cancel_.armed = false;
    cancel_.cancelled = 0;
    workspace_ = test::FreshTempDir("mdb2sql_migration") / "calisma";
    fs::create_directories(workspace_);
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    // The helper returns the failure's text, so comparing with an empty string prints the engine's
    // message when the file could not be made.
    QCOMPARE(QString::fromStdString(test::MakeAllTypesFile(workspace_ / "turler.mdb")), QString());
    // Adds a second table to the same file. The expected numbers come from here: two tables in
    // each result, 2 rows in BOLUM and 3 in TÜR TABLO.
    QCOMPARE(QString::fromStdString(test::RunSql(workspace_ / "turler.mdb",
                                                 {"CREATE TABLE BOLUM (NO LONG PRIMARY KEY, AD TEXT(30))",
                                                  "INSERT INTO BOLUM VALUES ('1', 'Üretim')",
                                                  "INSERT INTO BOLUM VALUES ('2', 'Satış')"})),
             QString());
    window_ = std::make_unique<Mdb2SqlWindow>(settings_);
    // The unique_ptr owns the window. If closing also deleted it, the reset in cleanup would
    // delete it a second time.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void aLoadEndsWithTheVerificationTable() {
    QCOMPARE(QString::fromStdString(Server("CREATE DATABASE yuk1;")), QString());
    Migrate("turler.mdb", [this](MigrationTargetDialog& d) {
      // A failed check inside such a lambda leaves only the lambda: the test is marked as failed,
      // yet Migrate still presses Move with the boxes as they stand.
      QVERIFY(d.Password->echoMode() == QLineEdit::Password);
      ToServer(d, "yuk1");
    });
    QTRY_VERIFY(Result());
    QTableWidget* table = Result()->Tables;
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("Sunucu"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QString::fromUtf8("Sonuç"));
    QStringList tables;
    for (int r = 0; r < table->rowCount(); ++r) {
      tables << table->item(r, 0)->text();
      // Columns 1 and 2 hold the source's and the target's figures for the table in column 0;
      // column 3 holds the verdict, "aynı" when they agree.
      QCOMPARE(table->item(r, 1)->text(), table->item(r, 2)->text());
      QCOMPARE(table->item(r, 3)->text(), QString::fromUtf8("aynı"));
    }
    // Sorted so that the test does not depend on the order in which the tables were moved.
    tables.sort();
    QCOMPARE(tables, QStringList({"BOLUM", QString::fromUtf8("TÜR TABLO")}));
    QVERIFY(Result()->Heading->text().contains(QString::fromUtf8("DOĞRULANDI")));
    QCOMPARE(QString::fromStdString(Server("SELECT COUNT(*) FROM `TÜR TABLO`;", "yuk1")), QString("3\n"));
  }

  void aCancelledLoadDropsWhatItCreated() {
    // ONCEDEN stands for a table that was in the database before the load, to tell removing the
    // load's own tables from emptying the database.
    QCOMPARE(QString::fromStdString(Server("CREATE DATABASE yuk2; CREATE TABLE yuk2.ONCEDEN (A INT);")), QString());
    cancel_.armed = true;
    Migrate("turler.mdb", [this](MigrationTargetDialog& d) { ToServer(d, "yuk2"); });
    QTRY_COMPARE(cancel_.cancelled, 1);
    QTRY_VERIFY(window_->statusBar()->currentMessage().contains("iptal"));
    QVERIFY(window_->statusBar()->currentMessage().contains(QString::fromUtf8("kaldırıldı")));
    // Checked only after the status bar has reported the cancel; asked earlier, a missing result
    // would merely mean the work was still running.
    QVERIFY(!Result());
    // What was there before stays; nothing of the cancelled load does.
    QCOMPARE(QString::fromStdString(Server("SHOW TABLES;", "yuk2")), QString("ONCEDEN\n"));
  }

  void aCancelledScriptLeavesNoFile() {
    const auto before = Names(workspace_);
    cancel_.armed = true;
    Migrate("turler.mdb", [](MigrationTargetDialog& d) {
      ToMariaDb(d);
      // The suggested name is the picked file's with its ending changed: turler.mdb gives
      // turler.sql.
      QCOMPARE(d.ScriptFile->text(), QString("turler.sql"));
      QVERIFY(d.ToScript->isChecked());
    });
    QTRY_COMPARE(cancel_.cancelled, 1);
    QTRY_VERIFY(window_->statusBar()->currentMessage().contains("iptal"));
    QCOMPARE(Names(workspace_), before);
  }

  void aScriptLoadsIntoTheServer() {
    Migrate("turler.mdb", [](MigrationTargetDialog& d) { ToMariaDb(d); });
    QTRY_VERIFY(Result());
    QVERIFY(Result()->Heading->text().startsWith(QString::fromUtf8("BETİK YAZILDI: ")));
    QCOMPARE(Result()->Tables->rowCount(), 2);
    QVERIFY(fs::exists(workspace_ / "turler.sql"));
    QCOMPARE(QString::fromStdString(Server("CREATE DATABASE bet1;")), QString());
    // The script is loaded by the server's own client, outside the converter, into a database
    // named on the command line.
    const auto loaded = test::RunCommand(server_->Client("utf8mb4", "bet1") + " < '" +
                                         (workspace_ / "turler.sql").string() + "'");
    QVERIFY2(loaded.status == 0, loaded.err.c_str());
    QCOMPARE(QString::fromStdString(Server("SELECT AD FROM BOLUM ORDER BY NO;", "bet1")),
             QString::fromUtf8("Üretim\nSatış\n"));
  }

  // SQLite is offered first and needs no server: its file is written,
  // read back and shown verified.
  void anSqliteMoveEndsWithTheVerificationTable() {
    Migrate("turler.mdb", [](MigrationTargetDialog& d) {
      QCOMPARE(d.Target->currentText(), QString::fromUtf8("SQLITE DOSYASI"));
      QCOMPARE(d.SqliteFile->text(), QString("turler.sqlite"));
      QVERIFY(d.SqliteFile->isVisible());
      QVERIFY(!d.Host->isVisible());
      QVERIFY(!d.ScriptFile->isVisible());
    });
    QTRY_VERIFY(Result());
    QTableWidget* table = Result()->Tables;
    QCOMPARE(table->rowCount(), 2);
    for (int r = 0; r < table->rowCount(); ++r) QCOMPARE(table->item(r, 3)->text(), QString::fromUtf8("aynı"));
    QVERIFY(Result()->Heading->text().contains(QString::fromUtf8("DOĞRULANDI")));
    const fs::path file = workspace_ / "turler.sqlite";
    QVERIFY(fs::exists(file));
    const auto read = test::RunCommand("sqlite3 '" + file.string() + "' 'SELECT AD FROM BOLUM ORDER BY NO'");
    QVERIFY2(read.status == 0, read.err.c_str());
    QCOMPARE(QString::fromStdString(read.out), QString::fromUtf8("Üretim\nSatış\n"));
  }

  // An existing SQLite file: the window asks before it goes on; "No"
  // leaves the file as it was, "Yes" puts the new one in its place. The
  // verification table's column for the file says so.
  void anExistingSqliteFileIsReplacedOnlyWhenConfirmed() {
    const fs::path file = workspace_ / "turler.sqlite";
    // Not an SQLite database, so the two outcomes cannot be confused: after "No" these very bytes
    // must remain, after "Yes" sqlite3 must be able to query the file.
    std::ofstream(file) << "önceki";
    // "No" has to come first, since "Yes" replaces the content that the first round compares. Both
    // rounds use the same window.
    for (const bool yes : {false, true}) {
      QString asked;
      Migrate("turler.mdb", [&asked, yes](MigrationTargetDialog& d) {
        QVERIFY(!d.Replace->isChecked());
        // Set up while the target dialog is being filled, because Move, pressed right afterwards,
        // is what brings up the question.
        test::WhenShown<QMessageBox>([&asked, yes](QMessageBox& box) {
          asked = box.text();
          box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
      });
      // Also keeps `asked` alive until the box's handler, which writes to it by reference, has
      // run.
      QTRY_VERIFY(!asked.isEmpty());
      QVERIFY2(asked.contains(QString::fromUtf8("ADLI DOSYA ZATEN VAR. YENİSİ ONUN YERİNE KONSUN MU?")), qPrintable(asked));
      if (!yes) {
        QVERIFY(!Result());
        QCOMPARE(QString::fromStdString(test::ReadFileBytes(file)), QString::fromUtf8("önceki"));
      }
    }
    QTRY_VERIFY(Result());
    QCOMPARE(Result()->Tables->horizontalHeaderItem(2)->text(), QString("Dosya"));
    QVERIFY(Result()->Heading->text().contains(QString::fromUtf8("DOĞRULANDI")));
    const auto read = test::RunCommand("sqlite3 '" + file.string() + "' 'SELECT COUNT(*) FROM BOLUM'");
    QVERIFY2(read.status == 0, read.err.c_str());
    QCOMPARE(QString::fromStdString(read.out), QString("2\n"));
  }

  void aCancelledSqliteMoveLeavesNoFile() {
    const auto before = Names(workspace_);
    cancel_.armed = true;
    // Nothing is filled in: the dialog's first choices already name an SQLite file.
    Migrate("turler.mdb", [](MigrationTargetDialog&) {});
    QTRY_COMPARE(cancel_.cancelled, 1);
    QTRY_VERIFY(window_->statusBar()->currentMessage().contains("iptal"));
    QVERIFY(!Result());
    QCOMPARE(Names(workspace_), before);
  }

  void aPostgresLoadEndsWithTheVerificationTable() {
    TEZGAH_QNEED(postgresMissing_);
    QVERIFY2(postgresError_.empty(), postgresError_.c_str());
    // CREATE DATABASE needs a connection to a database that exists already, hence the client is
    // opened on "postgres".
    const auto made = test::RunCommand(postgres_->Client("postgres") + " -c 'CREATE DATABASE yukpg'");
    QVERIFY2(made.status == 0, made.err.c_str());
    Migrate("turler.mdb", [this](MigrationTargetDialog& d) {
      d.Target->setCurrentIndex(d.Target->findText(QString::fromUtf8("POSTGRESQL SUNUCUSU")));
      QCOMPARE(d.Port->placeholderText(), QString("5432"));
      QVERIFY(d.Password->echoMode() == QLineEdit::Password);
      d.ToServer->setChecked(true);
      d.Host->setText(QString::fromStdString(postgres_->SocketFolder()));
      // PostgreSQL puts the port into the name of its socket file, so the folder alone would not
      // lead to this private server.
      d.Port->setText(QString::number(postgres_->Port()));
      d.User->setText(test::PostgresServer::kSuperuser);
      d.Password->setText(test::PostgresServer::kPassword);
      d.Database->setText("yukpg");
    });
    QTRY_VERIFY(Result());
    QTableWidget* table = Result()->Tables;
    QCOMPARE(table->rowCount(), 2);
    for (int r = 0; r < table->rowCount(); ++r) QCOMPARE(table->item(r, 3)->text(), QString::fromUtf8("aynı"));
    QVERIFY(Result()->Heading->text().contains(QString::fromUtf8("DOĞRULANDI")));
    // PostgreSQL folds unquoted names to lower case, so BOLUM, AD and NO are found only in double
    // quotes; the single quotes carry them through the shell.
    const auto rows = test::RunCommand(postgres_->Client("yukpg") + " -c 'SELECT \"AD\" FROM \"BOLUM\" ORDER BY \"NO\"'");
    QVERIFY2(rows.status == 0, rows.err.c_str());
    QCOMPARE(QString::fromStdString(rows.out), QString::fromUtf8("Üretim\nSatış\n"));
  }

  // A target the server does not have: a clear message, nothing shown as done.
  void aMissingDatabaseIsSaid() {
    Migrate("turler.mdb", [this](MigrationTargetDialog& d) { ToServer(d, "olmayan"); });
    QTRY_VERIFY(!test::LastMessage(window_.get(), "mdb2sql_message").isEmpty());
    QVERIFY(test::LastMessage(window_.get(), "mdb2sql_message").contains("olmayan"));
    QVERIFY(!Result());
  }

  // Boxes that cannot name a target are refused in the dialog itself.
  void anEmptyDatabaseBoxIsRefused() {
    // Migrate's steps are written out here because the dialog has to be examined after Move is
    // pressed, and Migrate ends with that press.
    test::Click(window_->File1, "turler.mdb");
    test::WhenShown<MigrationTargetDialog>([this](MigrationTargetDialog& d) {
      ToServer(d, "");
      d.findChild<QPushButton*>("Move")->click();
      QVERIFY(d.isVisible());
      const auto boxes = d.findChildren<QMessageBox*>("mdb2sql_migration_target_message");
      QVERIFY(!boxes.isEmpty());
      QCOMPARE(boxes.last()->text(), QString::fromUtf8("VERİ TABANI ADI YAZILMADI!"));
      // The refused Move leaves the dialog open, so the test closes it itself.
      d.reject();
    });
    window_->VERITABANI_TASI->trigger();
    QVERIFY(!Result());
  }
};

QTEST_MAIN(Mdb2SqlMigrationTest)
#include "mdb2sql_migration_test.moc"
