// progcopy: option clicks convert at once, a file click converts, the
// pattern lists names in any case, TÜMÜNÜ KOPYALA, UTF8, an unreadable file,
// and Shift+Enter in the converter window opening it over the menu.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>

#include <QComboBox>
#include <QTimer>

#include "dialogs/ui/dosyasec.h"
#include "mysql/ui/mdb2sql_window.h"
#include "desktop/menu_window.h"
#include "desktop/tool_window_registry.h"
#include "support/ui/window_fixture.h"
#include "textcode/ui/progcopy_window.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF of the given bytes as they are on each platform. An existing file of
// the same name is replaced.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// The rectangle of an item is in the coordinates of the viewport, so the click goes there and not
// to the list widget itself.
void Click(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  // A failed QVERIFY marks the test as failed but returns from this helper alone; the calling test
  // goes on.
  QVERIFY(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace

// Qt Test runs the private slots: initTestCase once, init before each test, then the tests. The
// window and the folder come from the fixture, so a test may change both without disturbing the
// next.
class ProgCopyWindowTest : public QObject, public test::WindowFixture<ProgCopyWindow> {
  Q_OBJECT

 private slots:
  void initTestCase() { useOwnSettings("progcopy_window"); }

  // The files must be on disk before the window opens, because the first test expects them listed
  // without a refresh. The leading blanks, the empty line and the quotes in index.htm are there to
  // be trimmed, dropped and doubled by the conversion.
  void init() {
    fs::remove_all(workspace_);
    fs::create_directories(workspace_);
    Write(workspace_ / "index.htm", "  <p class=\"a\">\r\n\r\nson\r\n");
    Write(workspace_ / "index.ASP", "<% x %>\r\n");
    Write(workspace_ / "notlar.doc", "yok\r\n");
    QVERIFY(openWindow());
  }

  // A 50 MB file: the conversion shows its progress and can be cancelled,
  // the window's event loop runs throughout, and the box holds no more than
  // a Visual Basic module can (the whole goes to the clipboard with TÜMÜNÜ
  // KOPYALA). Memory is measured by bench/textcode_bench.
  void aLargeFileConvertsWithProgressAndCancel() {
    // The variable holds for the whole process, so tests that run after this one see it too.
    qputenv("TEZGAH_PROGRESS_AFTER_MS", "0");  // the box at once, whatever the machine's speed
    const fs::path folder = workspace_ / "buyuk";
    fs::create_directories(folder);
    {
      // The inner scope closes the stream, which flushes the file before the window reads it. One
      // line is 14 + 40 + 5 + 2 = 61 bytes, so passing 52,428,800 bytes takes 859,489 lines, far
      // above the 65,534 the box may show.
      std::ofstream out(folder / "BUYUK.TXT", std::ios::binary);
      const std::string line = "<td class=\"h\">" + std::string(40, 'x') + "</td>\r\n";
      for (std::size_t written = 0; written < 50u * 1024 * 1024; written += line.size()) out << line;
    }
    window_->SetFolder(folder);
    QCOMPARE(window_->File1->count(), 1);
    // Known text in the box, so that the first cancelled run can prove it left the box alone.
    window_->Text1->setPlainText("önceki");

    // Watches the work from the event loop: the progress box, its label,
    // and how often the loop ran; cancels when asked to.
    struct Watch {
      int ticks = 0;
      QString label;
      bool cancel = false;
    } watch;
    // The conversion runs inside run.run(), which blocks this function. The timer can fire then
    // only if the work itself lets the event loop run, so the ticks measure how responsive the
    // window stays.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      ++watch.ticks;
      // The box is looked up afresh at each tick, so no pointer to it outlives its run. The label
      // is copied because it is checked after the work has ended.
      for (auto* box : window_->findChildren<QProgressDialog*>("long_work_progress")) {
        if (!box->isVisible()) continue;
        watch.label = box->labelText();
        // Ten ticks at 20 ms let about 200 ms pass before the cancel, so a cancelled run also
        // meets the check for ten ticks below.
        if (watch.cancel && watch.ticks >= 10) box->cancel();  // once the loop has run a while
      }
    });
    ticker.start(20);

    // The order matters: the mode button leaves Option[1] chosen, and the copy runs after it rely
    // on that mode for the expected "sub COL_BUYUK" and "SET LISTE" lines.
    const struct {
      const char* what;
      bool cancel;
      std::function<void()> run;
    } runs[] = {
        {"click, cancelled", true, [&] { Click(window_->File1, 0); }},
        {"mode button", false, [&] { window_->Option[1]->click(); }},
        {"copy all, cancelled", true, [&] { window_->TUMUNUKOPYALA->trigger(); }},
        {"copy all", false, [&] { window_->TUMUNUKOPYALA->trigger(); }},
    };
    for (const auto& run : runs) {
      // Assigns to the same object the timer's lambda refers to, which clears the ticks and label
      // of the previous run.
      watch = Watch{0, QString(), run.cancel};
      // A marker on the clipboard: a cancelled run must leave "pano" there, also when the
      // cancelled action is the copy itself.
      CopyToClipboard(std::string("pano"));
      const QString before = text1();
      run.run();
      QVERIFY2(watch.ticks >= 10, run.what);            // the window was never frozen
      QVERIFY2(watch.label.contains(QString::fromUtf8(" satır")), qPrintable(QString(run.what) + ": " + watch.label));
      const QString status = window_->statusBar()->currentMessage();
      if (run.cancel) {
        QCOMPARE(text1(), before);
        QCOMPARE(Clipboard(), QStringLiteral("pano"));
        QVERIFY2(status.endsWith(QString::fromUtf8("durduruldu")), qPrintable(status));
        continue;
      }
      // The box separates lines with a bare LF, the clipboard with CR LF. The bound leaves room
      // for three pieces beyond the 65,534 lines; the notice is one of them and stands last but
      // one.
      const QStringList shown = text1().split("\n");
      QCOMPARE(shown.first(), QStringLiteral("sub COL_BUYUK(LISTE)"));
      QVERIFY2(shown.size() <= 65534 + 3, qPrintable(QString::number(shown.size())));
      QVERIFY2(shown.at(shown.size() - 2).startsWith(QString::fromUtf8("' KUTUDA 65.534 SATIR GÖSTERİLDİ")),
               qPrintable(shown.at(shown.size() - 2)));
      // Wrapping the name in a QString compares the text; two char pointers would compare
      // addresses.
      if (QString(run.what) == "copy all") {
        const QString copied = Clipboard();
        QVERIFY(copied.size() > 50 * 1024 * 1024);
        QVERIFY(copied.endsWith(QStringLiteral("SET LISTE=P1\r\nend sub\r\n\r\n\r\n")));
      }
    }
  }

  void listsThePatternInAnyCase() {
    QListWidget* files = window_->File1;
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QString("index.ASP"));
    QCOMPARE(files->item(1)->text(), QString("index.htm"));
    QVERIFY2(text1().isEmpty(), qPrintable(text1()));
  }

  void fileClickThenOptionClicksConvertAtOnce() {
    // Row 1 is index.htm, since index.ASP sorts before it.
    Click(window_->File1, 1);
    QVERIFY(text1().startsWith("SUB YAZ_index_htm(OPTIONAL DOSYAADI=\"index.htm\")\n"));
    QVERIFY(text1().contains("PRINT #1,\"<p class=\"\"a\"\">\"\nPRINT #1,\"son\"\nCLOSE #1"));
    // Option 0 comes last because it is the mode in force at the start, so its case proves the way
    // back. Modes 1 and 3 differ in the case of the name, and mode 2 keeps the empty line that
    // mode 0 drops.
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

  // The first file is index.ASP, and its expected name has no extension, like COL_BUYUK for
  // BUYUK.TXT, while index.htm gives COL_INDEX_HTM.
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
    window_->TUMUNUKOPYALA->trigger();
    // The run block comes first and has one call per listed file. The text of DIZIN goes between
    // App.Path and the file name, and the dot of the name becomes an underscore in the procedure
    // name.
    QVERIFY(Clipboard().startsWith("SUB YAZ_RUN\r\nYAZ_index_ASP App.Path & \"\\CIKTI\\index.ASP\"\r\n"
                                   "YAZ_index_htm App.Path & \"\\CIKTI\\index.htm\"\r\nEND SUB\r\n\r\n"));
    QVERIFY(Clipboard().contains("SUB YAZ_index_htm(OPTIONAL"));
    QCOMPARE(window_->File1->currentRow(), 1);
    QVERIFY(text1().startsWith("SUB YAZ_index_htm("));
  }

  void utf8WritesTheFileAndListsIt() {
    window_->UTF8->trigger();
    QVERIFY(fs::exists(workspace_ / "UTF8.TXT"));
    // The new file matches the pattern, so the count goes from 2 to 3 without a click on the
    // refresh button.
    QCOMPARE(window_->File1->count(), 3);
    // The first line has 31 characters, and CR LF makes it 33 bytes.
    QCOMPARE(test::ReadFileBytes(workspace_ / "UTF8.TXT").substr(0, 33),
             std::string("Function utf8_to_turkce2(metin)\r\n"));
  }

  void unreadableFileGivesAMessage() {
    // The file goes after the list was filled, so its row is still there to click and the failure
    // comes at reading.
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
    // The same window object is shown again, so the output has to survive the hiding.
    window_->showModally();
    QCOMPARE(text1(), before);
  }

  void folderChoiceGoesThroughTheChooser() {
    fs::create_directories(workspace_ / "alt");
    Write(workspace_ / "alt" / "a.txt", "bir\r\n");
    // Leaves the default mode first; otherwise the check of Option[0] at the end would hold even
    // if the folder change did not reset the mode.
    QTest::mouseClick(window_->Option[1], Qt::LeftButton);
    bool sawFolderMode = false;
    // Must be queued before the trigger, which blocks in the chooser's modal loop; the lambda runs
    // inside that loop. If no chooser is up, sawFolderMode stays false and the test fails after
    // the trigger.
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
    // The first file of the new folder is converted without a click on it.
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
    // Looks for the window by object name under the menu: after Enter alone it must not even have
    // been created, hidden or not.
    QVERIFY(!menu.findChild<ProgCopyWindow*>("progcopy"));
    QTest::keyClick(converter, Qt::Key_Return, Qt::ShiftModifier);
    auto* progcopy = menu.findChild<ProgCopyWindow*>("progcopy");
    QVERIFY(progcopy);
    QVERIFY(progcopy->isVisible());
    QVERIFY(progcopy->isModal() || progcopy->windowModality() != Qt::NonModal);
    QCOMPARE(progcopy->File1->count(), 2);
    QTest::keyClick(progcopy, Qt::Key_Escape);
    QVERIFY(!progcopy->isVisible());
    // Esc must close the upper window alone and leave the converter open beneath it.
    QVERIFY(converter->isVisible());
  }
};

// Supplies main with a QApplication. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(ProgCopyWindowTest)
#include "progcopy_window_test.moc"
