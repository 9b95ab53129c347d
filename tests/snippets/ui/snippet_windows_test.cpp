// The HTML and JavaScript boards and the calculation examples window.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "dialogs/ui/dosyasec.h"
#include "base/settings.h"
#include "desktop/desktop.h"
#include "base/cp1254.h"
#include "desktop/tool_window_registry.h"
#include "snippets/calc_pages.h"
#include "snippets/html_board.h"
#include "snippets/js_board.h"
#include "snippets/ui/html_window.h"
#include "snippets/ui/java_window.h"
#include "snippets/ui/javahesap_window.h"
#include "support/test_paths.h"
#include "support/ui/ui_steps.h"

using namespace tezgah;
using test::WhenShown;
namespace fs = std::filesystem;

namespace {

std::string Clipboard() { return ClipboardText(); }

void ClickIn(QPlainTextEdit* box) { QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }

QString VisibleMessage(QWidget* window) {
  for (auto* m : window->findChildren<QMessageBox*>())
    if (m->isVisible()) return m->text();
  return {};
}

template <typename W>
std::unique_ptr<W> Open(Settings& settings) {
  auto window = std::make_unique<W>(settings);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->showModally();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  return window;
}

}  // namespace

class SnippetWindowsTest : public QObject {
  Q_OBJECT
  MemorySettings settings_;
  fs::path workspace_;

 private slots:
  void init() {
    workspace_ = test::FreshTempDir("snippet_windows");
    settings_.set(setting::WorkspaceFolder, workspace_.string());
    CopyToClipboard("");
    QTimer::singleShot(8000, qApp, [] {
      while (QWidget* modal = QApplication::activeModalWidget()) {
        if (dynamic_cast<ToolWindow*>(modal)) break;
        modal->close();
      }
    });
  }
  void cleanup() { UnloadDosyaSec(); }

  void theMenuOpensAllThree() {
    ToolWindowRegistry registry;
    RegisterToolWindows(registry);
    for (const char* name : {"HTML", "java", "javahesap"}) QVERIFY2(registry.find(name), name);
  }

  void htmlBoxCopiesItsCurrentText() {
    auto w = Open<HtmlWindow>(settings_);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("TIKLANAN KOD HAFIZAYA ALINIR..."));
    ClickIn(w->Text1[9]);
    QCOMPARE(Clipboard(), std::string("<input name=\"Text1\" type=\"text\" />"));
    ClickIn(w->Text1[8]);
    QCOMPARE(Clipboard(), std::string("<input name=\"Button1\" type=\"button\" value=\"button\" />\r\n"));
    ClickIn(w->Text1[6]);
    QCOMPARE(Clipboard(), snippets::HtmlBoxText(6));
    w->Text1[3]->setPlainText("kendi\nsatırım");
    ClickIn(w->Text1[3]);
    QCOMPARE(Clipboard(), std::string("kendi\r\nsatırım"));
  }

  void htmlBuilderCopiesTheListAndSaysSo() {
    auto w = Open<HtmlWindow>(settings_);
    QVERIFY(w);
    w->Command2->click();
    const std::string right = Clipboard();
    QVERIFY(right.starts_with("<select name=\"Select1\"style=\"width: 400px\">\r\n<option value=\"SEÇİNİZ\">SEÇİNİZ</option>\r\n"
                              "<option value=\"1\">OCAK</option>\r\n"));
    QVERIFY(right.ends_with("<option value=\"12\">ARALIK</option>\r\n</select>"));
    QCOMPARE(VisibleMessage(w.get()), QStringLiteral("SELECT HAFIZAYA KOPYALANDI"));
    w->Text2->setPlainText("a\"<b>;x\n  \nbir;iki;üç");
    w->Command1->click();
    QCOMPARE(Clipboard(), std::string("<select name=\"Select1\"style=\"width: 400px\">\r\n"
                                      "<option value=\"a&quot;&lt;b&gt;\">x</option>\r\n</select>"));
  }

  void htmlEscClosesSoTheNextStartsAgain() {
    auto w = Open<HtmlWindow>(settings_);
    QVERIFY(w);
    w->Text1[0]->setPlainText("değişti");
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isHidden());
    auto again = Open<HtmlWindow>(settings_);
    QVERIFY(again);
    QCOMPARE(again->Text1[0]->toPlainText(), QString::fromStdString(snippets::HtmlBoxText(0)).replace("\r\n", "\n"));
  }

  void javaBoxesCopyAndTheEncoderFollowsTheTyping() {
    auto w = Open<JavaWindow>(settings_);
    QVERIFY(w);
    ClickIn(w->Text1[20]);
    QCOMPARE(Clipboard(), std::string("<script>\r\n\r\n</script>\r\n"));
    ClickIn(w->Text1[7]);
    QCOMPARE(Clipboard(), snippets::JsBoxText(7));
    w->Text1[0]->setPlainText("function kendi(){}\n");
    ClickIn(w->Text1[0]);
    QCOMPARE(Clipboard(), std::string("function kendi(){}\r\n"));
    QCOMPARE(w->Label1->text(), QStringLiteral("ŞİFRE OLUŞTUR"));
    w->Text2->setFocus();
    QTest::keyClicks(w->Text2, "abc");
    QCOMPARE(w->Text3->text(), QStringLiteral("chr(97).chr(98).chr(99)"));
    w->Text2->clear();
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    QCOMPARE(w->Text3->text(), QStringLiteral("chr(97).chr(98).chr(99)"));
    w->Text2->setText(QStringLiteral("ş"));
    QTest::keyRelease(w->Text2, Qt::Key_S);
    QCOMPARE(w->Text3->text(), QStringLiteral("chr(254)"));
    // A character with no Windows-1254 byte gets a message, not a wrong code.
    w->Text2->setText(QStringLiteral("a中"));
    QTest::keyRelease(w->Text2, Qt::Key_A);
    QCOMPARE(w->Text3->text(), QStringLiteral("chr(254)"));
    QVERIFY(VisibleMessage(w.get()).contains(QStringLiteral("中")));
  }

  void javahesapShowsAndCopiesTheChosenPage() {
    auto w = Open<JavaHesapWindow>(settings_);
    QVERIFY(w);
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("JAVA SCRİPT ÖRNEKLERİ")));
    QCOMPARE(Clipboard(), snippets::CalcPageText(0));
    QVERIFY(w->Option1[0]->isChecked());
    QVERIFY(w->Text1[0]->isVisible());
    w->Option1[6]->click();
    QVERIFY(w->Option1[6]->isChecked() && !w->Option1[0]->isChecked());
    QVERIFY(w->Text1[6]->isVisible() && !w->Text1[0]->isVisible());
    QCOMPARE(Clipboard(), snippets::CalcPageText(6));
    w->Option1[4]->click();
    QVERIFY(w->windowTitle().contains(QStringLiteral("VBSCRIPT")));
  }

  void javahesapEscStartsAgainWithPageZero() {
    auto w = Open<JavaHesapWindow>(settings_);
    QVERIFY(w);
    w->Option1[3]->click();
    QCOMPARE(Clipboard(), snippets::CalcPageText(3));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isHidden());
    auto again = Open<JavaHesapWindow>(settings_);
    QVERIFY(again);
    QCOMPARE(again->shownPage(), 0);
    QVERIFY(again->Option1[0]->isChecked());
    QCOMPARE(Clipboard(), snippets::CalcPageText(0));
  }

  void f12WithACancelWritesNothing() {
    auto w = Open<JavaHesapWindow>(settings_);
    QVERIFY(w);
    bool asked = false;
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      asked = chooser.windowTitle() == QStringLiteral("DOSYA KAYDET") && chooser.DOSYA_YONTEM == 1 &&
              chooser.Combo4->currentText() == QStringLiteral("DİK ÜÇGEN HESAPLAMA") && chooser.Combo1->count() == 2 &&
              chooser.Combo1->itemText(0) == QStringLiteral("*.HTM(WEB SAYFALARI)") &&
              chooser.Combo1->itemText(1) == QStringLiteral("*.*(TÜM DOSYALAR)");
      chooser.SetFolder(workspace_.string());
      chooser.COMMAND2->click();
    });
    QTest::keyClick(w.get(), Qt::Key_F12);
    QVERIFY(asked);
    QVERIFY(fs::is_empty(workspace_) || !fs::exists(workspace_));
  }

  void kaydetWritesTheShownPageNotTheClipboard() {
    auto w = Open<JavaHesapWindow>(settings_);
    QVERIFY(w);
    w->Option1[1]->click();
    CopyToClipboard("başka bir şey");
    fs::create_directories(workspace_);
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      chooser.Combo4->setEditText("denklem");
      chooser.COMMAND1->click();
    });
    w->KAYDET->trigger();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(workspace_)) files.push_back(e.path());
    QCOMPARE(files.size(), std::size_t(1));
    QCOMPARE(files[0].filename().string(), std::string("denklem.HTM"));
    QCOMPARE(test::ReadFileBytes(files[0]), *cp1254::Encode(snippets::CalcPageText(1)) + "\r\n");
  }

  void aPageTheCodePageCannotHoldIsRefusedWithAMessage() {
    auto w = Open<JavaHesapWindow>(settings_);
    QVERIFY(w);
    w->Text1[0]->setPlainText(QStringLiteral("<html>中</html>"));
    WhenShown<DOSYASEC>([&](DOSYASEC& chooser) {
      chooser.SetFolder(workspace_.string());
      chooser.COMMAND1->click();
    });
    w->KAYDET->trigger();
    QTRY_VERIFY(VisibleMessage(w.get()).contains(QStringLiteral("kaydedilemedi")));
    QVERIFY(fs::is_empty(workspace_));
  }
};

QTEST_MAIN(SnippetWindowsTest)
#include "snippet_windows_test.moc"
