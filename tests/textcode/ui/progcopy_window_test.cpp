// progcopy: option clicks convert at once, a file click converts, the
// pattern lists names in any case, TÜMÜNÜ KOPYALA, UTF8, an unreadable file,
// and Shift+Enter in the converter window opening it over the menu.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include <QComboBox>
#include <QTimer>

#include "dialogs/ui/dosyasec.h"
#include "mysql/ui/mdb2sql_window.h"
#include "shell/ui/menu_window.h"
#include "shell/ui/tool_window_registry.h"
#include "support/ui/window_fixture.h"
#include "textcode/ui/progcopy_window.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

void Click(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  QVERIFY(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace

class ProgCopyWindowTest : public QObject, public test::WindowFixture<ProgCopyWindow> {
  Q_OBJECT

 private slots:
  void initTestCase() { useOwnSettings("progcopy_window"); }

  void init() {
    fs::remove_all(workspace_);
    fs::create_directories(workspace_);
    Write(workspace_ / "index.htm", "  <p class=\"a\">\r\n\r\nson\r\n");
    Write(workspace_ / "index.ASP", "<% x %>\r\n");
    Write(workspace_ / "notlar.doc", "yok\r\n");
    QVERIFY(openWindow());
  }

  void listsThePatternInAnyCase() {
    QListWidget* files = window_->File1;
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QString("index.ASP"));
    QCOMPARE(files->item(1)->text(), QString("index.htm"));
    QVERIFY2(text1().isEmpty(), qPrintable(text1()));
  }

  void fileClickThenOptionClicksConvertAtOnce() {
    Click(window_->File1, 1);
    QVERIFY(text1().startsWith("SUB YAZ_index_htm(OPTIONAL DOSYAADI=\"index.htm\")\n"));
    QVERIFY(text1().contains("PRINT #1,\"<p class=\"\"a\"\">\"\nPRINT #1,\"son\"\nCLOSE #1"));
    const struct {
      int option;
      const char* first;
    } cases[] = {{1, "sub COL_INDEX_HTM(LISTE)\n"}, {2, "<p class=\"a\">\n\nson\n"},
                 {3, "sub COL_index_htm(LISTE)\n"}, {4, "sub TEXT_index_htm(Text1 as textbox)\n"},
                 {0, "SUB YAZ_index_htm("}};
    for (const auto& c : cases) {
      QTest::mouseClick(window_->Option[c.option], Qt::LeftButton);
      QVERIFY2(text1().startsWith(QString::fromUtf8(c.first)), qPrintable(text1()));
    }
    // For a look: TEZGAH_SCREENSHOT=file.png, under Xvfb.
    if (const QString shot = qEnvironmentVariable("TEZGAH_SCREENSHOT"); !shot.isEmpty()) window_->grab().save(shot);
  }

  void optionClickWithoutSelectionConvertsTheFirstFile() {
    QTest::mouseClick(window_->Option[1], Qt::LeftButton);
    QCOMPARE(window_->File1->currentRow(), 0);
    QVERIFY(text1().startsWith("sub COL_INDEX(LISTE)\n"));
  }

  void patternAppliedByYenile() {
    window_->Text2->setText("*.doc");
    QCOMPARE(window_->File1->count(), 2);  // not before YENİLE
    QTest::mouseClick(window_->Command2, Qt::LeftButton);
    QCOMPARE(window_->File1->count(), 1);
    QCOMPARE(window_->File1->item(0)->text(), QString("notlar.doc"));
  }

  void copyAllPutsTheRunBlockAndLeavesTheLastFileShown() {
    window_->DIZIN->setText("CIKTI");
    window_->TÜMÜNÜKOPYALA->trigger();
    QVERIFY(Clipboard().startsWith("SUB YAZ_RUN\r\nYAZ_index_ASP App.Path & \"\\CIKTI\\index.ASP\"\r\n"
                                   "YAZ_index_htm App.Path & \"\\CIKTI\\index.htm\"\r\nEND SUB\r\n\r\n"));
    QVERIFY(Clipboard().contains("SUB YAZ_index_htm(OPTIONAL"));
    QCOMPARE(window_->File1->currentRow(), 1);
    QVERIFY(text1().startsWith("SUB YAZ_index_htm("));
  }

  void utf8WritesTheFileAndListsIt() {
    window_->UTF8->trigger();
    QVERIFY(fs::exists(workspace_ / "UTF8.TXT"));
    QCOMPARE(window_->File1->count(), 3);
    QCOMPARE(test::ReadFileBytes(workspace_ / "UTF8.TXT").substr(0, 33),
             std::string("Function utf8_to_turkce2(metin)\r\n"));
  }

  void unreadableFileGivesAMessage() {
    fs::remove(workspace_ / "index.htm");
    Click(window_->File1, 1);
    QMessageBox* shown = shownMessage();
    QVERIFY(shown);
    QVERIFY(shown->text().contains("index.htm dosyası okunamadı"));
    shown->close();
  }

  void escHidesAndKeepsTheOutput() {
    Click(window_->File1, 0);
    const QString before = text1();
    QTest::keyClick(window_->File1, Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    window_->showModally();
    QCOMPARE(text1(), before);
  }

  void folderChoiceGoesThroughTheChooser() {
    fs::create_directories(workspace_ / "alt");
    Write(workspace_ / "alt" / "a.txt", "bir\r\n");
    QTest::mouseClick(window_->Option[1], Qt::LeftButton);
    bool sawFolderMode = false;
    QTimer::singleShot(50, qApp, [&] {
      auto* chooser = dynamic_cast<DOSYASEC*>(QApplication::activeModalWidget());
      if (!chooser) return;
      sawFolderMode = chooser->DOSYA_YONTEM == kModeFolder && chooser->Combo1->count() == 1 &&
                      chooser->Combo1->currentText() == QString::fromUtf8("*.*(TÜM DOSYALAR)");
      QVERIFY(chooser->SetFolder((workspace_ / "alt").string()));
      chooser->Confirm();
    });
    window_->DOSYA->trigger();
    QVERIFY(sawFolderMode);
    QCOMPARE(window_->windowTitle(), QString::fromStdString((workspace_ / "alt").string() + "/"));
    QCOMPARE(window_->File1->count(), 1);
    QVERIFY(window_->Option[0]->isChecked());
    QVERIFY2(text1().startsWith("SUB YAZ_a_txt(OPTIONAL DOSYAADI=\"a.txt\")"), qPrintable(text1()));
  }

  void shiftEnterInTheConverterOpensProgcopy() {
    ToolWindowRegistry registry;
    RegisterToolWindows(registry);
    MenuWindow menu(*settings_, registry);
    menu.show();
    ToolWindow* converter = menu.openToolWindow("mdb2sql");
    QVERIFY(converter);
    QVERIFY(QTest::qWaitForWindowExposed(converter));
    QTest::keyClick(converter, Qt::Key_Return);  // Enter alone opens nothing
    QVERIFY(!menu.findChild<ProgCopyWindow*>("progcopy"));
    QTest::keyClick(converter, Qt::Key_Return, Qt::ShiftModifier);
    auto* progcopy = menu.findChild<ProgCopyWindow*>("progcopy");
    QVERIFY(progcopy);
    QVERIFY(progcopy->isVisible());
    QVERIFY(progcopy->isModal() || progcopy->windowModality() != Qt::NonModal);
    QCOMPARE(progcopy->File1->count(), 2);
    QTest::keyClick(progcopy, Qt::Key_Escape);
    QVERIFY(!progcopy->isVisible());
    QVERIFY(converter->isVisible());
  }
};

QTEST_MAIN(ProgCopyWindowTest)
#include "progcopy_window_test.moc"
