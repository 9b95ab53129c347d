// The Visual Basic code library window: opening on ARRAY_EKLE, a click
// showing and copying, KARAKTERLER's input boxes, the font keys and list,
// F12's save (and its cancel), Esc and the project command.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dialogs/ui/dosyasec.h"
#include "base/settings.h"
#include "desktop/desktop.h"
#include "support/test_paths.h"
#include "support/ui/browser_spy.h"
#include "support/ui/ui_steps.h"
#include "vblib/snippets.h"
#include "vblib/ui/vbkod_window.h"

using namespace tezgah;
using test::WhenShown;
namespace fs = std::filesystem;

namespace {

// join puts line ends between entries only, so the last one is added by hand: a and b become
// "a\r\nb\r\n", the form the window copies.
QString Crlf(const QStringList& lines) { return lines.join("\r\n") + "\r\n"; }

}  // namespace

// Qt Test calls init before and cleanup after each test slot, so each one gets a new window and
// working folder. settings_ and browser_ live through the whole run, which is why init sets or
// clears them again.
class VbKodWindowTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;
  // Declared after settings_, which the window is built on, so the window is also destroyed before
  // it.
  std::unique_ptr<VbKodWindow> window_;
  test::BrowserSpy browser_;

  // The box separates lines with "\n" while the clipboard holds "\r\n", so the two are compared
  // with different expectations.
  QString text1() { return window_->Text1->toPlainText(); }
  QString clipboard() { return QString::fromStdString(ClipboardText()); }
  // Looks for a visible box among the window's children, because a closed one may still be a child
  // for a while. Null means none is showing, which the tests poll for with QTRY_VERIFY.
  QMessageBox* shownMessage() {
    for (auto* m : window_->findChildren<QMessageBox*>()) {
      if (m->isVisible()) return m;
    }
    return nullptr;
  }
  void click(const QString& name) {
    // first() needs a match, so the name must be one that is in the list.
    QListWidgetItem* item = window_->List1->findItems(name, Qt::MatchExactly).first();
    // Scrolling comes first: the item's rectangle is in viewport coordinates, and for an item out
    // of sight the click would land outside the viewport.
    window_->List1->scrollToItem(item);
    QTest::mouseClick(window_->List1->viewport(), Qt::LeftButton, {}, window_->List1->visualItemRect(item).center());
  }

 private slots:
  void init() {
    workspace_ = test::FreshTempDir("vbkod_window");
    browser_.opened.clear();
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    window_ = std::make_unique<VbKodWindow>(settings_);
    // window_ owns the object, so Qt must not delete it on close as well, or it would be destroyed
    // twice.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->showModally();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Keeps a failed dialog step from hanging the run: after eight seconds the modal windows still
    // open are closed, topmost first. The window is the timer's context, so destroying it in
    // cleanup cancels the timer.
    QTimer::singleShot(8000, window_.get(), [] {
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  void cleanup() {
    window_.reset();
    UnloadDosyaSec();
  }

  void opensOnArrayEkleWithItOnTheClipboard() {
    QCOMPARE(window_->List1->count(), 33);
    QCOMPARE(window_->List1->currentItem()->text(), QStringLiteral("ARRAY_EKLE"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("ARRAY_EKLE"));
    const QStringList lines = {"Sub ARRAY_EKLE(LISTE, EKLENECEK_LISTE)",
                               "If TypeName(LISTE) = \"Empty\" Then ReDim LISTE(0)",
                               "ReDim Preserve LISTE(UBound(LISTE) + 1)", "LISTE(UBound(LISTE)) = EKLENECEK_LISTE",
                               "End Sub"};
    QCOMPARE(clipboard(), Crlf(lines));
    // Same lines as on the clipboard and likewise ended after the last one, but with "\n".
    QCOMPARE(text1(), lines.join("\n") + "\n");
    QVERIFY(window_->fontlar->count() > 0);
    QStringList menu;
    for (QAction* a : {window_->DOSYASECFRM, window_->YAZDIRKAYDET, window_->VERIFRM, window_->KARAKTERKUCULT,
                       window_->KARAKTERBUYUT}) {
      menu << a->text();
    }
    QCOMPARE(menu, QStringList({"DOSYASEC.FRM", "YAZDIR.FRM", "ADO20-VERİ TABANI PROJESİ", "KARAKTER KÜÇÜLT(F8)",
                                "KARAKTER BÜYÜT(F9)"}));
  }

  void aClickShowsAndCopiesAndTheTwoNormalisersDiffer() {
    click("ucasetablo");
    QCOMPARE(window_->windowTitle(), QStringLiteral("ucasetablo"));
    QVERIFY(text1().startsWith("Public Function UCASETABLO(TABLOADI)\n"));
    QCOMPARE(clipboard().split("\r\n").size(), 15);  // 14 lines and the piece after the last
    // Saved before the second click replaces the box, since both snippets declare a function of
    // the same name and only the full text tells them apart.
    const QString first = text1();
    click("UCASE_TABLO");
    QVERIFY(text1() != first);
    QVERIFY(clipboard().startsWith("Public Function UCASETABLO(tabloadi)\r\n"));
  }

  // The list in Turkish order, case aside; a click on the chosen name shows
  // its code again (after an edit of the box, say).
  void sortedInTurkishOrderAndAClickOnTheChosenNameShowsItAgain() {
    // Taken from the library function itself, so this checks that the window shows its order;
    // whether the order is right is tested with the snippets.
    QStringList expected;
    for (const std::string& name : vblib::SortedSnippetNames()) expected << QString::fromStdString(name);
    QStringList shown;
    for (int i = 0; i < window_->List1->count(); ++i) shown << window_->List1->item(i)->text();
    QCOMPARE(shown, expected);
    QVERIFY(shown.indexOf(QString::fromUtf8("DİZİNSEÇ")) < shown.indexOf("DOSYA_KAYDET2"));
    QCOMPARE(shown.indexOf("ucasetablo") + 1, shown.indexOf("UCASE_TABLO"));
    click("YTLOKU");
    const QString code = text1();
    window_->Text1->setPlainText("başka bir şey");
    // Overwrites the clipboard so that a leftover copy from the first click cannot satisfy the
    // check below.
    CopyToClipboard(std::string("x"));
    // YTLOKU is already the current item, so the selection does not change here; the click alone
    // has to bring the code back.
    click("YTLOKU");
    QCOMPARE(text1(), code);
    QCOMPARE(clipboard(), QString(code).replace("\n", "\r\n"));
    // And the keys move the choice as the mouse does.
    QTest::keyClick(window_->List1, Qt::Key_Home);
    QCOMPARE(window_->windowTitle(), QStringLiteral("ARRAY_EKLE"));
  }

  void karakterlerAsksTwoCodesAndACancelLeavesNothing() {
    // The handlers are set up before ChooseSnippet because that call does not return until the
    // boxes are answered. The second handler is likewise registered before the first box is
    // accepted, as accepting leads to the next box.
    WhenShown<QInputDialog>([](QInputDialog& first) {
      QCOMPARE(first.windowTitle(), QStringLiteral("KARAKTER BAŞLANGIÇ"));
      QCOMPARE(first.labelText(), QStringLiteral("İLK KARAKTER"));
      QCOMPARE(first.textValue(), QStringLiteral("32"));
      first.setTextValue("65");
      WhenShown<QInputDialog>([](QInputDialog& last) {
        QCOMPARE(last.windowTitle(), QStringLiteral("KARAKTER BİTİŞ"));
        QCOMPARE(last.textValue(), QStringLiteral("255"));
        last.setTextValue("70");
        last.accept();
      });
      first.accept();
    });
    QVERIFY(window_->ChooseSnippet("KARAKTERLER"));
    QCOMPARE(text1(), QStringLiteral("ABCDEF\n"));
    QCOMPARE(clipboard(), QStringLiteral("ABCDEF\r\n"));

    WhenShown<QInputDialog>([](QInputDialog& first) { first.reject(); });
    // A cancel returns false and empties both the box and the clipboard, so the ABCDEF of the run
    // before must not survive in either.
    QVERIFY(!window_->ChooseSnippet("KARAKTERLER"));
    QCOMPARE(text1(), QString());
    QCOMPARE(clipboard(), QString());
  }

  void fontKeysAndTheFontList() {
    QCOMPARE(window_->Text1->font().pointSizeF(), 12.0);
    QTest::keyClick(window_->Text1, Qt::Key_F9);
    QCOMPARE(window_->Text1->font().pointSizeF(), 14.0);
    QList<double> sizes;
    for (int i = 0; i < 7; ++i) {
      // F8 goes to the list and F9 above to the text box, so the keys have to work whichever of
      // them has the focus. Seven presses from 14 in steps of 2 reach 2 at the sixth.
      QTest::keyClick(window_->List1, Qt::Key_F8);
      sizes << window_->Text1->font().pointSizeF();
    }
    // 0 is refused: the size stays at 2.
    QCOMPARE(sizes, (QList<double>{12, 10, 8, 6, 4, 2, 2}));
    window_->KARAKTERBUYUT->trigger();
    QCOMPARE(window_->Text1->font().pointSizeF(), 4.0);
    const QString family = window_->fontlar->itemText(window_->fontlar->count() - 1);
    window_->fontlar->setCurrentIndex(window_->fontlar->count() - 1);
    // setCurrentIndex does not send textActivated, which is for choices by the user, so the signal
    // is sent by hand.
    emit window_->fontlar->textActivated(family);
    QCOMPARE(window_->Text1->font().family(), family);
  }

  void f12SavesTheTextAndACancelWritesNothing() {
    std::string proposedSeen, filterSeen;
    // Replaces the file dialog; an empty optional stands for a cancel. The filter and the proposed
    // path are kept for the checks after the key press.
    window_->saveDialog = [&](const std::string& filter, const std::string& proposed) -> std::optional<std::string> {
      filterSeen = filter;
      proposedSeen = proposed;
      return std::nullopt;
    };
    QTest::keyClick(window_->Text1, Qt::Key_F12);
    QCOMPARE(QString::fromStdString(filterSeen), QStringLiteral("*.TXT"));
    QCOMPARE(QString::fromStdString(proposedSeen), QString::fromStdString((workspace_ / "ADSIZ").string()));
    QVERIFY(fs::is_empty(workspace_) || !fs::exists(workspace_ / "ADSIZ"));
    QVERIFY(!shownMessage());

    const fs::path target = workspace_ / "kod.txt";
    window_->saveDialog = [&](const std::string&, const std::string&) -> std::optional<std::string> {
      return target.string();
    };
    QTest::keyClick(window_->Text1, Qt::Key_F12);
    const std::string bytes = test::ReadFileBytes(target);
    // substr below counts back four bytes from the end and would throw on anything shorter.
    QVERIFY(bytes.size() > 4);
    // The text already ends with a line end and saving adds one more, hence two CR LF pairs at the
    // end.
    QCOMPARE(QString::fromStdString(bytes.substr(bytes.size() - 4)), QStringLiteral("\r\n\r\n"));
    QVERIFY(bytes.rfind("Sub ARRAY_EKLE(LISTE, EKLENECEK_LISTE)\r\n", 0) == 0);
    QTRY_VERIFY(shownMessage());
    QCOMPARE(shownMessage()->text(), QString::fromStdString(target.string()) + "\nOLARAK KAYDEDİLDİ");
    // Closed at once so that the next search for a visible box cannot find this one.
    shownMessage()->close();

    // A file that cannot be written: a warning, no success message.
    window_->saveDialog = [&](const std::string&, const std::string&) -> std::optional<std::string> {
      // The folder "yok" is never made, so the file cannot be opened for writing.
      return (workspace_ / "yok" / "kod.txt").string();
    };
    QTest::keyClick(window_->Text1, Qt::Key_F12);
    QTRY_VERIFY(shownMessage());
    QVERIFY(!shownMessage()->text().contains("OLARAK KAYDEDİLDİ"));
    shownMessage()->close();

    // A link below the working folder, as the file or as its folder: refused,
    // what it points at untouched.
    const fs::path outside = test::FreshTempDir("vbkod_window_outside");
    std::ofstream(outside / "hedef.txt") << "eski";
    fs::create_symlink(outside / "hedef.txt", workspace_ / "bag.txt");
    fs::create_directory_symlink(outside, workspace_ / "bagli");
    // Written through, the first path would overwrite hedef.txt and the second would create
    // kod.txt in the outside folder; both effects are checked after each attempt.
    for (const fs::path& through : {workspace_ / "bag.txt", workspace_ / "bagli" / "kod.txt"}) {
      window_->saveDialog = [&](const std::string&, const std::string&) -> std::optional<std::string> {
        return through.string();
      };
      QTest::keyClick(window_->Text1, Qt::Key_F12);
      QTRY_VERIFY(shownMessage());
      QVERIFY2(shownMessage()->text().contains("sembolik bir bağlantı"), qPrintable(shownMessage()->text()));
      shownMessage()->close();
      QCOMPARE(QString::fromStdString(test::ReadFileBytes(outside / "hedef.txt")), QStringLiteral("eski"));
      QVERIFY(!fs::exists(outside / "kod.txt"));
    }
  }

  void escHidesAndTheNextShowingRefillsFontsOnly() {
    // A snippet other than the opening one, so that a return to ARRAY_EKLE on the next showing
    // would be noticed.
    click("SQL2005");
    const QString shown = text1();
    // Emptied so that the refill shows; the snippet list is left full and must still have 33
    // entries, not twice as many.
    window_->fontlar->clear();
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(window_->isHidden());
    window_->showModally();
    QVERIFY(window_->fontlar->count() > 0);
    QCOMPARE(window_->List1->count(), 33);
    QCOMPARE(text1(), shown);
  }

  void projectThroughTheChooserAndTheTableBox() {
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      QCOMPARE(chooser.Combo4->currentText(), QStringLiteral("VERILER"));
      QCOMPARE(chooser.Combo1->count(), 1);
      QCOMPARE(chooser.Combo1->itemText(0), QStringLiteral("*.MDB(METİN DOSYALARI)"));
      chooser.SetFolder(workspace_.string());
      // Registered before COMMAND1 is clicked, because that click leads on to the table box.
      WhenShown<QInputDialog>([](QInputDialog& box) {
        QCOMPARE(box.labelText(), QStringLiteral("TABLO ADI"));
        QCOMPARE(box.textValue(), QStringLiteral("ELEMANLAR"));
        box.accept();
      });
      chooser.COMMAND1->click();
    });
    window_->VERIFRM->trigger();
    QTRY_VERIFY(shownMessage());
    QCOMPARE(shownMessage()->text(), QStringLiteral("ADO20-VERİ VERİ SİSTEMİ OLUŞTURULDU..."));
    for (const char* f : {"VERILER.FRM", "VERILER.VBP", "VERILER.MDB", "YAZDIR.FRM", "MDBSEC.FRM",
                          "WINDOWS/SYSTEM32/REGYUKLE.BAT"}) {
      QVERIFY2(fs::exists(workspace_ / f), f);
    }
    // init emptied the record, so this counts the pages opened by this one project.
    QCOMPARE(browser_.opened.size(), 1);
    shownMessage()->close();

    // A cancelled table box writes nothing.
    const fs::path other = workspace_ / "iki";
    // The folder has to exist beforehand, because is_empty throws on a missing path.
    fs::create_directories(other);
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(other.string());
      WhenShown<QInputDialog>([](QInputDialog& box) { box.reject(); });
      chooser.COMMAND1->click();
    });
    window_->VERIFRM->trigger();
    QVERIFY(fs::is_empty(other));
  }
};

QTEST_MAIN(VbKodWindowTest)
#include "vbkod_window_test.moc"
