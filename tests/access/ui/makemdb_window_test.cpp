// The makemdb window: loading with BASVURU shown, the catalogue clicks, the
// field-name fix, and KAYDET and FABRIKA.MDB through the shared chooser and
// the input boxes, each modal step driven by timers with a watchdog.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "access/ui/makemdb_window.h"
#include "dialogs/ui/dosyasec.h"
#include "engine/access_engine.h"
#include "engine/jet/file_store.h"
#include "base/settings.h"
#include "desktop/tool_window_registry.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"
#include "support/ui/ui_steps.h"
#include "support/engine_results.h"

using namespace tezgah;
using test::WhenShown;
namespace fs = std::filesystem;

namespace {

QString LastMessage(QWidget* window) { return test::LastMessage(window, "makemdb_message"); }

}  // namespace

class MakeMdbWindowTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;
  std::unique_ptr<MakeMdbWindow> window_;
  test::BrowserSpy browser_;

  QString text1() { return window_->Text1->toPlainText(); }

 private slots:
  void init() {
    workspace_ = test::FreshTempDir("makemdb_window");
    browser_.opened.clear();
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    window_ = std::make_unique<MakeMdbWindow>(settings_);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Ends any modal step still open after a few seconds, so nothing hangs.
    QTimer::singleShot(8000, window_.get(), [] {
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  void cleanup() {
    window_.reset();
    UnloadDosyaSec();
  }

  void loadsWithBasvuruSelectedAndShown() {
    QCOMPARE(window_->windowTitle().left(35), QStringLiteral("ACCESS DOSYALARI OLUŞTURMA PROGRAMI"));
    QStringList entries;
    for (int i = 0; i < window_->List1->count(); ++i) entries << window_->List1->item(i)->text();
    QCOMPARE(entries, QStringList({"BASVURU", "ELEMANLAR1", "ELEMANLAR2", "SBEBASVURU", "STAJ", "ZIYARET"}));
    QCOMPARE(window_->List1->currentRow(), 0);
    QCOMPARE(window_->Text2->text(), QStringLiteral("BASVURU"));
    QCOMPARE(text1().split('\n').size(), 25);  // 24 lines and the empty piece after the last
    QVERIFY(text1().startsWith("TCKIMLIK_NO TEXT(11) NOT NULL PRIMARY KEY\nAD_SOYAD TEXT(50)\n"));
    QStringList menu;
    for (QAction* a : window_->menuBar()->actions()) menu << a->text();
    QCOMPARE(menu, QStringList({"KAYDET", "FABRIKA.MDB(1000 KAYITLI)", "GÖZAT", "TABLO ALAN ADLARINI DÜZELT"}));
  }

  void clickingElemanlarTwoAndFixingItsNames() {
    QListWidgetItem* item = window_->List1->findItems("ELEMANLAR2", Qt::MatchExactly).first();
    const QRect at = window_->List1->visualItemRect(item);
    QTest::mouseClick(window_->List1->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(text1(), QStringLiteral("ADSOYAD TEXT(50) NOT NULL PRIMARY KEY\nSEHIR TEXT(50)\nTELEFON TEXT(9)\n"
                                     "YAS SHORT\nMAAS CURRENCY\nGIRIS DATE\n"));
    QCOMPARE(window_->Text2->text(), QStringLiteral("ELEMANLAR2"));
    window_->TABLO_HAZIRLA->trigger();
    QCOMPARE(text1(), QStringLiteral("ADSOYAD TEXT(50)\nSEHIR TEXT(50)\nTELEFON_TEXT_9_ TEXT(50)\n"
                                     "YAS_SHORT TEXT(50)\nMAAS_CURRENCY TEXT(50)\nGIRIS_DATE TEXT(50)\n"));
  }

  void escHidesAndKeepsTheBoxes() {
    window_->Text2->setText("KENDI");
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(window_->isHidden());
    window_->showModally();
    QCOMPARE(window_->Text2->text(), QStringLiteral("KENDI"));
  }

  void kaydetAsksChooserThenTableNameAndReports() {
    bool chooserAsExpected = false;
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooserAsExpected = chooser.DOSYA_YONTEM == 1 && chooser.Combo4->currentText() == "BASVURU" &&
                          chooser.Combo1->count() == 4 && chooser.Combo1->currentIndex() == 0 &&
                          chooser.Combo1->itemText(1) == "*.mdb(Access 97)" &&
                          chooser.Combo1->itemText(3) == "*.accdb(Access 2007)";
      chooser.SetFolder(workspace_.string());
      chooser.Combo4->setEditText("OKUL");
      WhenShown<QInputDialog>([](QInputDialog& box) {
        QCOMPARE(box.labelText(), QStringLiteral("TABLO ADINI YAZINIZ"));
        QCOMPARE(box.windowTitle(), QStringLiteral("UYARI"));
        QCOMPARE(box.textValue(), QStringLiteral("BASVURU"));
        box.setTextValue("OGRENCILER");
        box.accept();
      });
      chooser.COMMAND1->click();
    });
    window_->KAYDET->trigger();
    QVERIFY(chooserAsExpected);
    const QString path = QString::fromStdString((workspace_ / "OKUL.mdb").string());
    QTRY_VERIFY(!LastMessage(window_.get()).isEmpty());
    QCOMPARE(LastMessage(window_.get()), path + "\nOLARAK KAYDEDİLDİ");
    QVERIFY(fs::exists(workspace_ / "OKUL.mdb"));
  }

  void aTableNameWithABlankIsNamedWithTheReason() {
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      chooser.Combo4->setEditText("OKUL");
      WhenShown<QInputDialog>([](QInputDialog& box) {
        box.setTextValue("iki kelime");
        box.accept();
      });
      chooser.COMMAND1->click();
    });
    window_->KAYDET->trigger();
    QTRY_VERIFY(!LastMessage(window_.get()).isEmpty());
    const QString said = LastMessage(window_.get());
    QVERIFY2(said.startsWith(QStringLiteral("\"iki kelime\" TABLO ADINDA BOŞLUK OLAMAZ")), qPrintable(said));
    QVERIFY2(!said.contains("OLARAK KAYDEDİLDİ"), qPrintable(said));
  }

  // A table the engine refuses is refused before the file is made: no
  // empty database is left behind, and an existing one stays as it was.
  void aRefusedTableLeavesNoNewFile() {
    QString wide;
    for (int i = 0; i < 300; ++i) wide += QStringLiteral("ALAN%1 TEXT(5)\n").arg(i);
    AccessEngine engine;
    QVERIFY(engine.CreateDatabase(workspace_ / "VAR.mdb", GeneralLocale, dbopt::Version40).ok);
    const std::string before = test::ReadFileBytes(workspace_ / "VAR.mdb");
    const struct {
      const char* file;
      QString fields;
      const char* table;
      const char* said;
    } cases[] = {
        {"GENIS300", wide, "GENIS", "en çok 255 sütun"},
        {"VAR", wide, "GENIS", "en çok 255 sütun"},
        {"NOKTALI", "A TEXT(5)\n", "a.b", "SQL deyiminde hata"},
        {"BOSLUKLU", "A TEXT(5)\n", "iki kelime", "BOŞLUK OLAMAZ"},
    };
    for (const auto& c : cases) {
      window_->Text1->setPlainText(c.fields);
      WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
        chooser.SetFolder(workspace_.string());
        chooser.Combo1->setCurrentIndex(0);
        chooser.Combo4->setEditText(c.file);
        WhenShown<QInputDialog>([&](QInputDialog& box) {
          box.setTextValue(QString::fromUtf8(c.table));
          box.accept();
        });
        if (std::string(c.file) == "VAR")  // the overwrite question
          WhenShown<QMessageBox>([](QMessageBox& box) {
            if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->click();
          });
        chooser.COMMAND1->click();
      });
      const int shown = window_->findChildren<QMessageBox*>("makemdb_message").size();
      window_->KAYDET->trigger();
      QTRY_VERIFY(window_->findChildren<QMessageBox*>("makemdb_message").size() > shown);
      QVERIFY2(LastMessage(window_.get()).contains(QString::fromUtf8(c.said)), qPrintable(LastMessage(window_.get())));
      QCOMPARE(test::ReadFileBytes(workspace_ / "VAR.mdb"), before);
    }
    for (const char* never : {"GENIS300.mdb", "NOKTALI.mdb", "BOSLUKLU.mdb"}) QVERIFY2(!fs::exists(workspace_ / never), never);
  }

  // "*.mdb(Access 97)" saves an Access 97 file whose table has no key.
  void access97KindSavesAnAccess97File() {
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      chooser.Combo4->setEditText("ESKI");
      chooser.Combo1->setCurrentIndex(1);
      WhenShown<QInputDialog>([](QInputDialog& box) { box.accept(); });
      chooser.COMMAND1->click();
    });
    window_->KAYDET->trigger();
    const fs::path file = workspace_ / "ESKI.mdb";
    QTRY_VERIFY(!LastMessage(window_.get()).isEmpty());
    QCOMPARE(LastMessage(window_.get()), QString::fromStdString(file.string()) + "\nOLARAK KAYDEDİLDİ");
    QVERIFY(fs::exists(file));
    QCOMPARE(int(jet::FileStore::Open(file, false)->format().version), int(jet::kJet3.version));
    AccessEngine engine;
    auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
    QVERIFY(db);
    auto tables = db->TableDefs();
    QVERIFY(tables.ok());
    bool found = false;
    for (const auto& t : *tables)
      if (t.Name == "BASVURU") {
        found = true;
        QVERIFY(t.Indexes.empty());
      }
    QVERIFY(found);
  }

  // "*.accdb(Access 2007)" saves an Access 2007 file with the table and its key.
  void access2007KindSavesAnAccdbFile() {
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      chooser.Combo4->setEditText("YENI");
      chooser.Combo1->setCurrentIndex(3);
      WhenShown<QInputDialog>([](QInputDialog& box) { box.accept(); });
      chooser.COMMAND1->click();
    });
    window_->KAYDET->trigger();
    const fs::path file = workspace_ / "YENI.accdb";
    QTRY_VERIFY(!LastMessage(window_.get()).isEmpty());
    QCOMPARE(LastMessage(window_.get()), QString::fromStdString(file.string()) + "\nOLARAK KAYDEDİLDİ");
    QVERIFY(fs::exists(file));
    QCOMPARE(int(jet::FileStore::Open(file, false)->format().version), int(jet::kAce12.version));
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    QVERIFY(db);
    auto tables = db->TableDefs();
    QVERIFY(tables.ok());
    bool found = false;
    for (const auto& t : *tables)
      if (t.Name == "BASVURU") found = !t.Indexes.empty() && t.Indexes.front().Primary;
    QVERIFY(found);
  }

  void cancellingTheChooserDoesNothing() {
    WhenShown<DOSYASEC>([](DOSYASEC& chooser) { chooser.close(); });
    window_->FABRIKA_MDB->trigger();
    WhenShown<DOSYASEC>([](DOSYASEC& chooser) { chooser.COMMAND2->click(); });
    window_->KAYDET->trigger();
    QVERIFY(LastMessage(window_.get()).isEmpty());
    QVERIFY(fs::is_empty(workspace_));
  }

  void fabrikaMakesTheSampleAndOpensItsFolder() {
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      QCOMPARE(chooser.Combo4->currentText(), QStringLiteral("FABRIKA"));
      chooser.SetFolder(workspace_.string());
      WhenShown<QInputDialog>([](QInputDialog& count) {
        QCOMPARE(count.labelText(), QStringLiteral("KAYIT SAYISINI YAZINIZ"));
        QCOMPARE(count.textValue(), QStringLiteral("1000"));
        count.setTextValue("300");
        WhenShown<QInputDialog>([](QInputDialog& table) {
          QCOMPARE(table.textValue(), QStringLiteral("ELEMANLAR"));
          table.accept();
        });
        count.accept();
      });
      chooser.COMMAND1->click();
    });
    window_->FABRIKA_MDB->trigger();
    QTRY_VERIFY(!LastMessage(window_.get()).isEmpty());
    const QString path = QString::fromStdString((workspace_ / "FABRIKA.mdb").string());
    QCOMPARE(LastMessage(window_.get()), "300 KAYITLI " + path + " OLUŞTURULDU");
    QVERIFY(fs::exists(workspace_ / "FABRIKA.mdb"));
    QCOMPARE(browser_.opened, QStringList{QString::fromStdString(workspace_.string() + "/")});
    QVERIFY(!QApplication::overrideCursor());
  }

  void gozatOpensTheChosenFolderAndTheMenuOpensTheWindow() {
    fs::create_directory(workspace_ / "veriler");
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      QVERIFY(chooser.Combo4->isHidden());
      QCOMPARE(chooser.DOSYA_YONTEM, 2);
      chooser.SetFolder((workspace_ / "veriler").string());
      chooser.COMMAND1->click();
    });
    window_->GOZAT->trigger();
    QCOMPARE(browser_.opened, QStringList{QString::fromStdString((workspace_ / "veriler").string() + "/")});
    // The next save shows the name box again.
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      QVERIFY(!chooser.Combo4->isHidden());
      chooser.COMMAND2->click();
    });
    window_->KAYDET->trigger();

    ToolWindowRegistry registry;
    RegisterToolWindows(registry);
    QVERIFY(registry.find("makemdb"));
  }

  void cancellingTheProgressLeavesNoFile() {
    bool progressShown = false;
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      WhenShown<QInputDialog>([&](QInputDialog& count) {
        count.setTextValue("111520");
        WhenShown<QInputDialog>([&](QInputDialog& table) {
          WhenShown<QProgressDialog>([&](QProgressDialog& progress) {
            progressShown = QApplication::overrideCursor() && progress.maximum() == 111520;
            progress.cancel();
          });
          table.accept();
        });
        count.accept();
      });
      chooser.COMMAND1->click();
    });
    window_->FABRIKA_MDB->trigger();
    QVERIFY(progressShown);
    QVERIFY(LastMessage(window_.get()).isEmpty());
    QVERIFY(fs::is_empty(workspace_));
    QVERIFY(browser_.opened.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
  }
};

QTEST_MAIN(MakeMdbWindowTest)
#include "makemdb_window_test.moc"
