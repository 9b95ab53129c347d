// The chooser as its callers use it: set the mode, name and types, show it
// modally, read the fields. Every modal step is driven by timers, and a
// watchdog closes whatever is still open so that no test can hang.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dialogs/ui/dosyasec.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

// Runs `step` once the event loop of the next modal show runs.
void Soon(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// Answers the message box that the next step opens; returns its text.
// `then` runs once the box is answered (for a box that the answer opens).
void AnswerBox(QMessageBox::StandardButton answer, QString* text = nullptr, int tries = 50,
               std::function<void()> then = {}) {
  // Polls instead of waiting: each shot looks once and, if there is no fitting box yet, arms the
  // next one 10 ms later. With 50 tries that is 51 shots, about half a second; after that it gives
  // up silently and `text` stays untouched. The lambda copies its arguments because AnswerBox has
  // returned by then, so whatever `text` points to must outlive the polling.
  QTimer::singleShot(10, qApp, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that lacks the wanted button counts as not being there yet, so a wrong box is left
    // open rather than answered.
    if (box && box->button(answer)) {
      if (text) *text = box->text();
      // Runs before the click, so that the timer it arms is already pending when the answer opens
      // the next box.
      if (then) then();
      box->button(answer)->click();
    } else if (tries > 0) {
      AnswerBox(answer, text, tries - 1, then);
    }
  });
}

// Ends every modal show still running after a few seconds.
void Watchdog(DOSYASEC& dialog) {
  // The dialog is the timer's context, so the shot is dropped if the dialog is destroyed first. It
  // fires once: a test that shows the same dialog several times has five seconds for all the
  // showings together.
  QTimer::singleShot(5000, &dialog, [&dialog] {
    while (QWidget* modal = QApplication::activeModalWidget()) {
      // Boxes lying above the dialog are closed first; the dialog itself is left to Cancel, so
      // that it ends the way the user's cancelling does.
      if (modal == &dialog) break;
      modal->close();
    }
    dialog.Cancel();
  });
}

// Looks the action up by its object name, which holds Turkish letters and so must be decoded as
// UTF-8. The result is null when no action has that name.
QAction* Command(DOSYASEC& dialog, const char* name) { return dialog.findChild<QAction*>(QString::fromUtf8(name)); }

// Compares only the end of an entry and ignores case, so an entry may carry something in front of
// the name. A name that is the tail of a longer one matches too, which matters when choosing names
// for new test folders.
bool Lists(QListWidget* list, const QString& text) { return !list->findItems(text, Qt::MatchEndsWith).isEmpty(); }

// Takes the first match in list order and gives null when there is none. Some callers pass the
// result straight on, so the names they use must exist in the list.
QListWidgetItem* ItemNamed(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchEndsWith);
  return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before each one.
// `dir` is the only state they share, and init() replaces it, so no test sees the files of
// another.
class DosyaSecTest : public QObject {
  Q_OBJECT
  std::string dir;

 private slots:
  // The tests count on exactly this content: two files, one of them an .mdb, and one empty folder
  // with a non-ASCII name. A further entry here would break the list counts and the row order they
  // rely on.
  void init() {
    dir = tezgah::test::FreshTempDir("dosyasec").string();
    std::ofstream(dir + "/rapor.txt") << "x";
    std::ofstream(dir + "/FABRIKA.mdb") << "x";
    fs::create_directory(dir + "/boş");
  }

  void loadsInTheProgramFolder() {
    DOSYASEC d(dir);
    // Folder() has no slash at its end, while DOSYA_DIZIN carries one after a confirmation.
    QCOMPARE(d.Folder(), dir);
    QCOMPARE(d.windowTitle(), QStringLiteral("DOSYA SEÇİMİ"));
    QCOMPARE(d.Combo1->count(), 2);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("*.* (Tüm Dosyalar)"));
    QVERIFY(d.Combo2->count() >= 1);
    QVERIFY(d.Combo2->itemText(0).startsWith("/("));
    // Only the two files are counted; the folder from init() belongs to Dir1.
    QCOMPARE(d.File1->count(), 2);
    QVERIFY(ItemNamed(d.Dir1, "boş"));
    // A start folder that does not exist is replaced by the home folder instead of leaving the
    // chooser without one.
    DOSYASEC missing(dir + "/henüz yok");
    QCOMPARE(QString::fromStdString(missing.Folder()), QDir::homePath());
  }

  // The typed keys are added behind the preset name, the characters a file name should not have
  // are dropped, and the chosen type gives the extension: "FABRIKA" plus "yeni ad*?" becomes
  // "FABRIKAyeniad", then "FABRIKAyeniad.mdb". The space goes as well.
  void saveModeReturnsTheFieldsOfATypedName() {
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo4->setEditText("FABRIKA");
    d.Combo1->clear();
    for (const char* entry : {"*.mdb(Access 2003)", "*.mdb(Access 97)", "*.*(TÜM DOSYALAR)"}) d.Combo1->addItem(entry);
    d.Combo1->setCurrentIndex(0);
    Watchdog(d);
    // A check that fails in here returns from the lambda only, so the closing click is skipped and
    // exec() keeps running until the watchdog ends it. The same holds for the steps of the other
    // tests.
    Soon([&] {
      QCOMPARE(d.windowTitle(), QStringLiteral("DOSYA KAYDET"));
      QCOMPARE(d.File1->count(), 1);  // only the .mdb
      QTest::keyClicks(d.Combo4->lineEdit(), "yeni ad*?");
      d.COMMAND1->click();
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_AD_TUR, std::string("FABRIKAyeniad.mdb"));
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/FABRIKAyeniad.mdb");
    QCOMPARE(d.DOSYA_DIZIN, dir + "/");
    QCOMPARE(d.Combo1->currentIndex(), 0);
  }

  // The first answer is No and must leave the dialog running; the second is Yes and must confirm.
  // Both happen within one exec().
  void overwriteIsAskedAndNoKeepsTheDialogOpen() {
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo1->clear();
    d.Combo1->addItem("*.*(TÜM DOSYALAR)");
    Watchdog(d);
    QString asked;
    bool stillOpen = false;
    Soon([&] {
      QListWidgetItem* item = ItemNamed(d.File1, "rapor.txt");
      QVERIFY(item);
      d.File1->setCurrentItem(item);
      // Making an item current in code sends no click signal, so the click that fills the name box
      // is emitted by hand.
      emit d.File1->itemClicked(item);
      QCOMPARE(d.Combo4->currentText(), QStringLiteral("rapor.txt"));
      // Must be armed before the click: COMMAND1 opens the question modally, and the click returns
      // only after the box is answered.
      AnswerBox(QMessageBox::No, &asked);
      d.COMMAND1->click();
      // Only noted here and checked after exec(), because a failing check at this point would skip
      // the second round.
      stillOpen = d.isVisible();
      AnswerBox(QMessageBox::Yes);
      d.COMMAND1->click();
    });
    d.exec();
    QVERIFY(stillOpen);
    // With the *.* type the question names the file without its extension, just as DOSYA_AD_TUR
    // does in the test of the open mode.
    QCOMPARE(asked, QStringLiteral("rapor\nDOSYASI ZATEN VAR!\n\nÜZERİNE YAZILSIN MI?"));
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/rapor.txt");
  }

  // A typed name that is not in the folder brings a message and keeps the dialog open, so it has
  // to be cancelled to leave. The second half shows the same dialog again and expects a
  // confirmation to replace the 0 left by that cancel.
  void openModeRefusesAMissingFile() {
    DOSYASEC d(dir);
    d.GOSTER_AC();
    d.Combo4->setEditText("yok.txt");
    Watchdog(d);
    QString said;
    bool stillOpen = false;
    Soon([&] {
      AnswerBox(QMessageBox::Ok, &said);
      d.COMMAND1->click();
      stillOpen = d.isVisible();
      d.COMMAND2->click();
    });
    d.exec();
    QVERIFY(stillOpen);
    QCOMPARE(said, QStringLiteral("GEÇERLİ BİR DOSYA SEÇİLMEDİ!"));
    QCOMPARE(d.DOSYA_TAMAM, 0);

    // A double click on a listed file takes its name and confirms.
    Soon([&] {
      QListWidgetItem* item = ItemNamed(d.File1, "FABRIKA.mdb");
      QVERIFY(item);
      // A real double click delivers a click first, and it is the click that takes the name; the
      // double click then confirms it.
      emit d.File1->itemClicked(item);
      emit d.File1->itemDoubleClicked(item);
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/FABRIKA.mdb");
    QCOMPARE(d.DOSYA_AD_TUR, std::string("FABRIKA"));  // the list's type is *.*: the fields swap
  }

  // One dialog is shown three times: confirmed, closed by its frame, and left with Escape. Both
  // ways out must set DOSYA_TAMAM back to 0, or a caller would take the earlier choice for a new
  // one.
  void closingByTheFrameCancelsAnEarlierConfirmation() {
    DOSYASEC d(dir);
    d.GOSTER_KLASOR_SEC();
    Watchdog(d);
    Soon([&] {
      QCOMPARE(d.windowTitle(), QStringLiteral("KLASÖR SEÇ"));
      QVERIFY(d.Combo4->isHidden());
      // A single click already enters the folder, which is why the confirmed DOSYA_DIZIN ends in
      // "/boş/".
      emit d.Dir1->itemClicked(ItemNamed(d.Dir1, "boş"));
      d.COMMAND1->click();
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN, dir + "/boş/");
    Soon([&] { d.close(); });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 0);
    d.GOSTER_KAYDET();
    // The folder mode hid the name box; the save mode has to bring it back on the same dialog.
    QVERIFY(!d.Combo4->isHidden());
    Soon([&] { QTest::keyClick(&d, Qt::Key_Escape); });
    // Set to 1 beforehand so that the 0 checked below must have been written during this showing
    // and is not left from the last one.
    d.DOSYA_TAMAM = 1;
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 0);
  }

  // Works on a dialog that is never shown: the methods are called directly, and only their message
  // boxes run an event loop.
  void newFolderDeleteFileAndRemoveEmptyFolder() {
    DOSYASEC d(dir);
    d.NewFolderPanel();
    // The main controls are locked while the new folder panel is open and come back once Command4
    // has made the folder.
    QVERIFY(!d.Frame2->isEnabled());
    d.Combo3->setEditText("yeni klasör");
    d.Command4->click();
    QVERIFY(d.Frame2->isEnabled());
    QVERIFY(fs::is_directory(dir + "/yeni klasör"));
    // The new folder becomes the current one at once, so the test has to go back to `dir` before
    // it can delete a file there.
    QCOMPARE(d.Folder(), dir + "/yeni klasör");

    d.SetFolder(dir);
    d.File1->setCurrentItem(ItemNamed(d.File1, "rapor.txt"));
    QString asked;
    AnswerBox(QMessageBox::Yes, &asked);
    d.DeleteSelectedFile();
    QCOMPARE(asked, QStringLiteral("rapor.txt\nADLI DOSYA SİLİNECEKTİR!"));
    QVERIFY(!fs::exists(dir + "/rapor.txt"));
    QVERIFY(fs::exists(dir + "/FABRIKA.mdb"));

    // Removing a folder with something in it fails and says so; the current
    // folder is the highlighted one after going there.
    d.SetFolder(dir);
    QString refused;
    // Two boxes follow each other: Yes to the deletion, then OK to the refusal. The second answer
    // is armed from inside the first, since its polling should start only when the first box is
    // being answered.
    AnswerBox(QMessageBox::Yes, nullptr, 50, [&] { AnswerBox(QMessageBox::Ok, &refused); });
    d.RemoveHighlightedFolder();
    QCOMPARE(refused, QStringLiteral("BOŞ OLMAYAN DİZİNLER SİLİNEMEZ!"));
    QVERIFY(fs::exists(dir + "/FABRIKA.mdb"));
    QCOMPARE(d.Folder(), dir);

    d.SetFolder(dir + "/boş");
    AnswerBox(QMessageBox::Yes, &asked);
    d.RemoveHighlightedFolder();
    QCOMPARE(asked, QString::fromStdString(dir + "/boş\nADLI DİZİN SİLİNECEKTİR!"));
    QVERIFY(!fs::exists(dir + "/boş"));
    // The folder just removed was also the current one, so the chooser falls back to its parent.
    QCOMPARE(d.Folder(), dir);
  }

  // DİZİN SİL takes the folder the arrow keys moved the highlight to, not
  // the one the chooser shows; the shown folder stays.
  void removeFolderTakesTheFolderHighlightedWithTheArrowKeys() {
    fs::create_directory(dir + "/ikinci");
    DOSYASEC d(dir);
    Watchdog(d);  // a refusal box left open would hang the test
    d.show();
    // Focus and arrow keys need a window that is really on the screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.SetFolder(dir);
    d.Dir1->setFocus();
    // Presses Down until the highlight reaches the wanted folder. The list's length bounds the
    // steps, so a missing folder makes the next check fail instead of looping for ever.
    for (int step = 0; step < d.Dir1->count() && !d.Dir1->currentItem()->text().endsWith("ikinci"); ++step)
      QTest::keyClick(d.Dir1, Qt::Key_Down);
    QVERIFY(d.Dir1->currentItem()->text().endsWith("ikinci"));
    // Moving the highlight does not enter a folder. Without this the test could not tell the
    // highlighted folder from the shown one.
    QCOMPARE(d.Folder(), dir);
    QString asked;
    AnswerBox(QMessageBox::Yes, &asked);
    Command(d, "DİZİNSİL")->trigger();
    QCOMPARE(asked, QString::fromStdString(dir + "/ikinci\nADLI DİZİN SİLİNECEKTİR!"));
    QVERIFY(!fs::exists(dir + "/ikinci"));
    QVERIFY(fs::is_directory(dir + "/boş"));
    QCOMPARE(d.Folder(), dir);
  }

  void withNothingHighlightedOpenAndDeleteDoNothing() {
    DOSYASEC d(dir);
    d.GOSTER_AC();
    Watchdog(d);
    tezgah::test::BrowserSpy browser;
    QString asked;
    QWidget* focused = nullptr;
    Soon([&] {
      focused = d.focusWidget();
      // What a list does when it takes the focus: its first file becomes
      // current, with nothing highlighted.
      d.File1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
      QVERIFY(d.File1->currentItem());
      AnswerBox(QMessageBox::Yes, &asked, 20);  // would say yes to a deletion
      Command(d, "DOSYASİL")->trigger();
      Command(d, "AÇ")->trigger();
      d.DeleteSelectedFile();
      d.OpenSelectedFile();
      QTest::keyClick(d.File1, Qt::Key_Return);  // Enter on no file confirms nothing
      QVERIFY(d.isVisible());
      // Outlasts the polling of AnswerBox: 20 tries make 21 shots of 10 ms, about 210 ms. A
      // deletion question would have been answered and its text kept in `asked` by then.
      QTest::qWait(300);
      d.COMMAND2->click();
    });
    d.exec();
    QCOMPARE(focused, static_cast<QWidget*>(d.Combo4));
    QCOMPARE(asked, QString());
    QVERIFY(fs::exists(dir + "/FABRIKA.mdb") && fs::exists(dir + "/rapor.txt"));
    QVERIFY(browser.opened.isEmpty());
    QCOMPARE(d.DOSYA_TAMAM, 0);

    // Highlighted with the keys, a file is picked: its name is taken, and
    // Enter on it confirms like a double click.
    Soon([&] {
      d.File1->setFocus();
      d.File1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
      // Row 0 is FABRIKA.mdb, so one Down selects rapor.txt. Unlike setCurrentRow with NoUpdate
      // above, the key also moves the selection, and that fills the name box.
      QTest::keyClick(d.File1, Qt::Key_Down);
      QCOMPARE(d.Combo4->currentText(), QStringLiteral("rapor.txt"));
      QTest::keyClick(d.File1, Qt::Key_Return);
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/rapor.txt");
  }

  // Runs the three modes on one dialog, so each showing must set the focus itself and not keep the
  // one from the mode before. The folder mode wants the folder list because its name box is
  // hidden.
  void theFocusGoesWhereTheModeWantsIt() {
    DOSYASEC d(dir);
    Watchdog(d);
    struct Case {
      void (DOSYASEC::*mode)();
      QWidget* expected;
    } cases[] = {{&DOSYASEC::GOSTER_KAYDET, d.Combo4},
                 {&DOSYASEC::GOSTER_AC, d.Combo4},
                 {&DOSYASEC::GOSTER_KLASOR_SEC, d.Dir1}};
    for (const Case& c : cases) {
      (d.*c.mode)();
      QWidget* focused = nullptr;
      Soon([&] {
        focused = d.focusWidget();
        d.COMMAND2->click();
      });
      d.exec();
      QCOMPARE(focused, c.expected);
    }
  }

  // Enter and the keypad's Enter, wherever the focus is, in every mode.
  void enterConfirmsOrPressesTheFocusedButton() {
    fs::create_directory(dir + "/alt");
    struct Case {
      const char* what;
      void (DOSYASEC::*mode)();
      // An empty name means the control that the mode focused by itself.
      const char* focus;  // object name of the focused control
      Qt::Key key;
      int tamam;  // -1: the dialog stays open
      std::string folder;  // DOSYA_DIZIN after a confirmation
    } cases[] = {
        {"folder, first focus", &DOSYASEC::GOSTER_KLASOR_SEC, "", Qt::Key_Return, 1, dir + "/"},
        {"folder, keypad", &DOSYASEC::GOSTER_KLASOR_SEC, "", Qt::Key_Enter, 1, dir + "/"},
        {"folder, on TAMAM", &DOSYASEC::GOSTER_KLASOR_SEC, "COMMAND1", Qt::Key_Return, 1, dir + "/"},
        {"folder, on İPTAL", &DOSYASEC::GOSTER_KLASOR_SEC, "COMMAND2", Qt::Key_Enter, 0, ""},
        {"folder, type list", &DOSYASEC::GOSTER_KLASOR_SEC, "Combo1", Qt::Key_Return, 1, dir + "/"},
        {"open, first focus", &DOSYASEC::GOSTER_AC, "", Qt::Key_Return, 1, dir + "/"},
        {"open, on İPTAL", &DOSYASEC::GOSTER_AC, "COMMAND2", Qt::Key_Return, 0, ""},
        {"open, on TAMAM", &DOSYASEC::GOSTER_AC, "COMMAND1", Qt::Key_Enter, 1, dir + "/"},
        {"save, keypad", &DOSYASEC::GOSTER_KAYDET, "", Qt::Key_Enter, 1, dir + "/"},
        {"save, on TAMAM", &DOSYASEC::GOSTER_KAYDET, "COMMAND1", Qt::Key_Return, 1, dir + "/"},
    };
    for (const Case& c : cases) {
      DOSYASEC d(dir);
      (d.*c.mode)();
      // An existing file, so that the open mode accepts it and the save mode has something to ask
      // about.
      d.Combo4->setEditText("rapor.txt");
      // Neither a confirmation nor a cancel leaves -1, so a 0 or 1 found later was written by this
      // showing.
      d.DOSYA_TAMAM = -1;
      Watchdog(d);
      // Armed before exec(): the question appears while the key press is being handled, deep
      // inside the step below.
      if (c.mode == &DOSYASEC::GOSTER_KAYDET && c.tamam == 1) AnswerBox(QMessageBox::Yes);  // overwrite rapor.txt
      bool stayedOpen = false;
      Soon([&] {
        QWidget* target = *c.focus ? d.findChild<QWidget*>(c.focus) : d.focusWidget();
        target->setFocus();
        QTest::keyClick(target, c.key);
        stayedOpen = d.isVisible();
        // Without this an Enter that did nothing would hold up each case until the watchdog fires.
        if (stayedOpen) d.Cancel();
      });
      d.exec();
      // Every row expects 0 or 1, so a dialog that is still open after the key fails its case.
      QVERIFY2(!stayedOpen || c.tamam == -1, c.what);
      QVERIFY2(d.DOSYA_TAMAM == c.tamam, c.what);
      if (c.tamam == 1) QVERIFY2(d.DOSYA_DIZIN == c.folder, c.what);
    }
  }

  // In the folder list Enter goes into the highlighted folder; on the
  // folder already entered it confirms.
  void enterInTheFolderListEntersThenConfirms() {
    fs::create_directory(dir + "/alt");
    DOSYASEC d(dir);
    d.GOSTER_KLASOR_SEC();
    Watchdog(d);
    Soon([&] {
      QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Dir1));
      // Highlights the folder without entering it; no click signal is sent.
      d.Dir1->setCurrentItem(ItemNamed(d.Dir1, "alt"));
      QTest::keyClick(d.Dir1, Qt::Key_Return);
      QCOMPARE(d.Folder(), dir + "/alt");
      QVERIFY(d.isVisible());
      QTest::keyClick(d.Dir1, Qt::Key_Return);
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN, dir + "/alt/");
  }

  // Open mode: the name box has the focus also on a first showing, so typed
  // letters land in it and do not move the file list.
  void openModeTypesIntoTheNameBox() {
    DOSYASEC d(dir);
    d.GOSTER_AC();
    d.Combo4->setEditText("");
    Watchdog(d);
    Soon([&] {
      // The keys go to whatever has the focus, not to the name box by name. In the file list the
      // letters would search for a file and select it, which the next check would show.
      QTest::keyClicks(d.focusWidget(), "rapor.txt");
      QCOMPARE(d.File1->selectedItems().size(), 0);
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/rapor.txt");
  }

  void enterInTheNameBoxConfirms() {
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo4->setEditText("");
    d.Combo1->clear();
    d.Combo1->addItem("*.mdb(Access 2003)");
    Watchdog(d);
    Soon([&] {
      QTest::keyClicks(d.focusWidget(), "yeni");  // typed without clicking the box first
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    d.exec();
    QCOMPARE(d.DOSYA_TAMAM, 1);
    // The name was typed without an extension, and the only type in the list supplies it: "yeni"
    // becomes "yeni.mdb".
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/yeni.mdb");
  }

  // Goes through the panel three times: with Enter, with the keypad's Enter over the old text, and
  // with a name that cannot be a folder. Each new folder becomes the current one, so the second is
  // made inside the first.
  void theNewFolderBoxTakesEnterAndOffersItsTextForReplacing() {
    DOSYASEC d(dir);
    d.show();
    d.NewFolderPanel();
    QTest::keyClicks(d.Combo3->lineEdit(), "ilk");
    QTest::keyClick(d.Combo3->lineEdit(), Qt::Key_Return);
    QVERIFY(d.Frame1->isHidden());
    QVERIFY(d.Frame2->isEnabled());
    QVERIFY(fs::is_directory(dir + "/ilk"));
    QCOMPARE(d.Folder(), dir + "/ilk");

    d.NewFolderPanel();
    // The last name is still there but selected, so typing replaces it. If it were not selected,
    // the keys would be added and the folder would be called "ilkikinci".
    QCOMPARE(d.Combo3->lineEdit()->selectedText(), QStringLiteral("ilk"));
    QTest::keyClicks(d.Combo3->lineEdit(), "ikinci");
    QTest::keyClick(d.Combo3->lineEdit(), Qt::Key_Enter);
    QVERIFY(fs::is_directory(dir + "/ilk/ikinci"));
    QVERIFY(!fs::exists(dir + "/ilk/ilkikinci"));

    // A name the folder cannot take is said, not swallowed.
    d.NewFolderPanel();
    // The slash separates folders, so this cannot be the name of one folder.
    d.Combo3->setEditText("a/b");
    QString said;
    AnswerBox(QMessageBox::Ok, &said);
    d.Command4->click();
    QVERIFY(said.startsWith("a/b\nADLI KLASÖR OLUŞTURULAMADI!"));
    QCOMPARE(d.Folder(), dir + "/ilk/ikinci");
  }

  // The extension .MDB satisfies the type *.mdb: the file is listed, and no second extension is
  // added on saving. The answer is "b.MDB" as it is on the disk, not "b.MDB.mdb".
  void aNameDifferingOnlyInCaseIsTheSameFile() {
    std::ofstream(dir + "/b.MDB") << "eski";
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo1->clear();
    for (const char* entry : {"*.mdb(Access 2003)", "*.mdb(Access 97)", "*.*(TÜM DOSYALAR)"}) d.Combo1->addItem(entry);
    d.Combo1->setCurrentIndex(0);
    Watchdog(d);
    QString asked;
    Soon([&] {
      QListWidgetItem* item = ItemNamed(d.File1, "b.MDB");
      QVERIFY(item);
      d.File1->setCurrentItem(item);
      emit d.File1->itemClicked(item);
      AnswerBox(QMessageBox::Yes, &asked);
      emit d.File1->itemDoubleClicked(item);
    });
    d.exec();
    QCOMPARE(asked, QStringLiteral("b.MDB\nDOSYASI ZATEN VAR!\n\nÜZERİNE YAZILSIN MI?"));
    QCOMPARE(d.DOSYA_TAMAM, 1);
    QCOMPARE(d.DOSYA_DIZIN_AD_TUR, dir + "/b.MDB");
    QCOMPARE(d.DOSYA_AD_TUR, std::string("b.MDB"));
    // With a type other than *.* the two fields are not swapped: DOSYA_AD is the bare name and
    // DOSYA_AD_TUR has the extension.
    QCOMPARE(d.DOSYA_AD, std::string("b"));
  }

  void anEmptyNameOrAFolderNameIsRefused() {
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo1->clear();
    d.Combo1->addItem("*.mdb(Access 2003)");
    d.Combo1->addItem("*.*(TÜM DOSYALAR)");
    Watchdog(d);
    QStringList said;
    bool stillOpen = true;
    Soon([&] {
      // Both count as no name: the second is nothing but the extension of the chosen type.
      for (const char* name : {"", ".mdb"}) {
        d.Combo4->setEditText(name);
        QString text;
        AnswerBox(QMessageBox::Ok, &text);
        d.COMMAND1->click();
        said << text;
        stillOpen = stillOpen && d.isVisible();
      }
      // The *.* type adds no extension, so "boş" stays the name of the existing folder. With *.mdb
      // it would turn into "boş.mdb", a name that is free.
      d.Combo1->setCurrentIndex(1);
      d.Combo4->setEditText("boş");
      QString text;
      AnswerBox(QMessageBox::Ok, &text);
      d.COMMAND1->click();
      said << text;
      stillOpen = stillOpen && d.isVisible();
      d.COMMAND2->click();
    });
    d.exec();
    QVERIFY(stillOpen);
    const QString noName = QStringLiteral("DOSYA ADI BOŞ OLAMAZ!\nKAYDETMEK İÇİN BİR DOSYA ADI YAZINIZ.");
    QCOMPARE(said, QStringList({noName, noName,
                                QStringLiteral("boş\nBİR KLASÖRÜN ADI; DOSYA OLARAK KAYDEDİLEMEZ!\n"
                                               "BAŞKA BİR DOSYA ADI YAZINIZ.")}));
    QCOMPARE(d.DOSYA_TAMAM, 0);
    QVERIFY(!fs::exists(dir + "/.mdb"));
  }

  // The lists are read at each showing and not only at construction, so entries made between two
  // calls of exec() appear. The current folder is checked again too, and its parent takes over if
  // it is gone.
  void eachShowingReadsTheFoldersAndFilesAfresh() {
    DOSYASEC d(dir);
    d.GOSTER_AC();
    Watchdog(d);
    Soon([&] { d.COMMAND2->click(); });
    d.exec();
    QVERIFY(!Lists(d.Dir1, "sonradan"));
    fs::create_directory(dir + "/sonradan");
    std::ofstream(dir + "/yeni.txt") << "x";
    bool folderShown = false, fileShown = false;
    Soon([&] {
      folderShown = Lists(d.Dir1, "sonradan");
      fileShown = Lists(d.File1, "yeni.txt");
      d.COMMAND2->click();
    });
    d.exec();
    QVERIFY(folderShown);
    QVERIFY(fileShown);

    // A folder that went away while the dialog waited gives way to what is left.
    d.SetFolder(dir + "/sonradan");
    fs::remove(dir + "/sonradan");
    QString where;
    Soon([&] {
      where = QString::fromStdString(d.Folder());
      d.COMMAND2->click();
    });
    d.exec();
    QCOMPARE(where, QString::fromStdString(dir));
  }

  void theFolderModeWarningNamesTheFolder() {
    DOSYASEC d(dir);
    d.GOSTER_KAYDET();
    d.Combo4->setEditText("eski.txt");  // left over from a save
    d.GOSTER_KLASOR_SEC();
    Watchdog(d);
    QString asked;
    Soon([&] {
      // The folder is entered while it exists and removed afterwards, so the chooser shows a path
      // that is no longer valid when COMMAND1 is clicked.
      d.SetFolder(dir + "/boş");
      fs::remove(dir + "/boş");
      AnswerBox(QMessageBox::No, &asked);
      d.COMMAND1->click();
      d.COMMAND2->click();
    });
    d.exec();
    // The warning names the folder with its closing slash and not "eski.txt", although the hidden
    // name box still holds that text.
    QCOMPARE(asked, QString::fromStdString(dir + "/boş/\nGEÇERLİ BİR KLASÖR SEÇİLMEDİ!"));
  }

  void missingSpecialFoldersAreSaid() {
    // A home with neither a desktop nor a documents folder in it.
    const fs::path home = fs::path(dir) / "boş ev";
    fs::create_directories(home);
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    DOSYASEC d(dir);
    QString desktop, documents;
    AnswerBox(QMessageBox::Ok, &desktop);
    d.GoToDesktop();
    AnswerBox(QMessageBox::Ok, &documents);
    d.GoToDocuments();
    // Restored before the checks, since a failing check leaves the function at once and the later
    // tests would run with the wrong home.
    qputenv("HOME", oldHome);
    // A null value means the variable was not set at all; it is then removed again rather than set
    // to an empty text.
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    QVERIFY2(desktop.startsWith(QString::fromStdString(home.string())) &&
                 desktop.endsWith("\nMASAÜSTÜ KLASÖRÜ BULUNAMADI!"),
             qPrintable(desktop));
    QVERIFY2(documents.endsWith("\nBELGELER KLASÖRÜ BULUNAMADI!"), qPrintable(documents));
    QCOMPARE(d.Folder(), dir);
  }

  void specialFoldersPopupAndBrowser() {
    // The desktop and documents folders of the freedesktop user directories.
    const fs::path home = fs::path(dir) / "ev";
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Masaüstü");
    fs::create_directories(home / "Belgelerim");
    // Folder names other than the English defaults show that the entries of this file are followed
    // and that $HOME in them is replaced.
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\nXDG_DOCUMENTS_DIR=\"$HOME/Belgelerim\"\n";
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    DOSYASEC d(dir);
    d.GoToDesktop();
    QCOMPARE(d.Folder(), (home / "Masaüstü").string());
    d.GoToDocuments();
    QCOMPARE(d.Folder(), (home / "Belgelerim").string());
    // The program folder is the one given to the constructor.
    d.GoToProgramFolder();
    QCOMPARE(d.Folder(), dir);
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);

    tezgah::test::BrowserSpy browser;
    d.BrowseFolder();
    d.File1->setCurrentItem(ItemNamed(d.File1, "rapor.txt"));
    d.OpenSelectedFile();
    QCOMPARE(browser.opened, QStringList({QString::fromStdString(dir), QString::fromStdString(dir + "/rapor.txt")}));

    // A right click over either list opens the command menu.
    QStringList commands;
    // Armed before the request below, because the menu blocks while it is open. The timer reads
    // its entries and closes it; if no menu came up, the list stays empty and the comparison
    // fails.
    QTimer::singleShot(50, qApp, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* a : popup->actions()) commands << a->text();
        popup->close();
      }
    });
    d.show();
    emit d.File1->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(commands, QStringList({"AÇ", "YENİLE", "DİZİNE GÖZAT", "DOSYA SİL", "DİZİN SİL"}));
  }
};

QTEST_MAIN(DosyaSecTest)
#include "dosyasec_test.moc"
