// DIZI: each button fills Text2 from KAYNAK, a click on Text1(0) copies the
// snippet, Esc closes the window.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/ui/window_fixture.h"
#include "textcode/ui/dizi_window.h"

using namespace tezgah;

class DiziWindowTest : public QObject, public test::WindowFixture<DiziWindow> {
  Q_OBJECT

  QString text2() { return window_->Text2->toPlainText(); }

 private slots:
  void initTestCase() { useOwnSettings("dizi_window"); }
  void init() { QVERIFY(openWindow()); }

  void defaults() {
    QCOMPARE(window_->KAYNAK->toPlainText(), QString::fromUtf8("A=\"ANKARA\"\nB=\"ESKİŞEHİR\"\n"));
    QCOMPARE(window_->Text3->text(), QString("PROG01.TXT"));
    QVERIFY(text2().isEmpty());
  }

  void eachButtonGenerates() {
    const struct {
      QPushButton* DiziWindow::*button;
      const char* text;
    } cases[] = {
        {&DiziWindow::Command1,
         "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"PROG01.TXT\")\nOPEN DOSYAADI FOR OUTPUT AS #1\n"
         "PRINT #1, \"A=\"\"ANKARA\"\"\"\nPRINT #1, \"B=\"\"ESKİŞEHİR\"\"\"\nCLOSE #1\nEND SUB\n"},
        {&DiziWindow::Command2,
         "SUB DIZI_OLUSTUR(LISTE)\nDIM P1 AS NEW COLLECTION\nP1.Add \"A=\"\"ANKARA\"\"\"\n"
         "P1.Add \"B=\"\"ESKİŞEHİR\"\"\"\nSET LISTE=P1\nEND SUB\n"},
        {&DiziWindow::Command3, "SUB DIZIYE_EKLE(P1)\nP1.Add \"A=\"\"ANKARA\"\"\"\nP1.Add \"B=\"\"ESKİŞEHİR\"\"\"\nEND SUB\n"},
        {&DiziWindow::Command5,
         "SUB DIZIYE_EKLE(P1)\nP1.Add ARRAY(\"A=\"\"ANKARA\"\"\")\nP1.Add ARRAY(\"B=\"\"ESKİŞEHİR\"\"\")\nEND SUB\n"},
        {&DiziWindow::Command4,
         "SUB TEXT(TEXT1 as textbox)\nTEXT1=\"\"\nTEXT1=TEXT1 & \"A=\"\"ANKARA\"\"\"& VBA.vbCrLf\n"
         "TEXT1=TEXT1 & \"B=\"\"ESKİŞEHİR\"\"\"& VBA.vbCrLf\nEND SUB"},
    };
    for (const auto& c : cases) {
      QTest::mouseClick(window_.get()->*c.button, Qt::LeftButton);
      QCOMPARE(text2(), QString::fromUtf8(c.text));
    }
    // For a look: TEZGAH_SCREENSHOT=file.png, under Xvfb.
    if (const QString shot = qEnvironmentVariable("TEZGAH_SCREENSHOT"); !shot.isEmpty()) window_->grab().save(shot);
  }

  void targetNameFromText3() {
    window_->Text3->setText("");
    QTest::mouseClick(window_->Command1, Qt::LeftButton);
    QVERIFY(text2().startsWith("SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"\")\n"));
  }

  void snippetClickCopies() {
    CopyToClipboard("eski");
    QTest::mouseClick(window_->Text1[0]->viewport(), Qt::LeftButton);
    QVERIFY(Clipboard().startsWith("Sub DOSYAYA_COL_YAZ(LISTE, DOSYAADI)\r\nOn Error Resume Next\r\n"));
    QCOMPARE(Clipboard().count("\r\n"), 17);
  }

  void escCloses() {
    QTest::keyClick(window_->KAYNAK, Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
  }
};

QTEST_MAIN(DiziWindowTest)
#include "dizi_window_test.moc"
