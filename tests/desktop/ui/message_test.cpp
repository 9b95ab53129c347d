// The program's message, input and progress boxes speak Turkish on their
// own, without Qt's translations; and Qt's translations load where they are
// installed, so that Qt's own dialogs follow.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "desktop/message.h"
#include "support/test_paths.h"
#include "desktop/qt_translations.h"

using namespace tezgah;

namespace {

// Runs `look` on the modal box the next step opens, then closes it.
template <typename T>
void WhenShown(std::function<void(T&)> look, int tries = 200) {
  QTimer::singleShot(10, qApp, [=] {
    if (auto* box = qobject_cast<T*>(QApplication::activeModalWidget())) {
      look(*box);
      box->reject();
    } else if (tries > 0) {
      WhenShown<T>(look, tries - 1);
    }
  });
}

QStringList ButtonTexts(QWidget& box) {
  QStringList texts;
  for (QAbstractButton* b : box.findChildren<QAbstractButton*>()) {
    if (b->isVisible()) texts << b->text();
  }
  texts.sort();
  return texts;
}

}  // namespace

class MessageTest : public QObject {
  Q_OBJECT

 private slots:
  void programBoxesHaveTurkishButtonsWithoutTranslations() {
    QWidget window;
    window.show();
    QStringList question, error, input;
    QString defaultButton, shownText;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      question = ButtonTexts(box);
      defaultButton = box.defaultButton()->text();
      shownText = box.text();
    });
    QVERIFY(!AskYesNo(&window, QMessageBox::Critical, "UYARI", QString::fromUtf8("a.mdb\r\nADLI DOSYA SİLİNECEKTİR!")));
    QCOMPARE(question, QStringList({"Evet", QString::fromUtf8("Hayır")}));
    QCOMPARE(defaultButton, QString::fromUtf8("Hayır"));
    QCOMPARE(shownText, QString::fromUtf8("a.mdb\nADLI DOSYA SİLİNECEKTİR!"));

    WhenShown<QMessageBox>([&](QMessageBox& box) { error = ButtonTexts(box); });
    ShowError(&window, QMessageBox::Critical, QString::fromUtf8("BEKLENMEYEN HATA!"), "x");
    QCOMPARE(error, QStringList({"Tamam"}));

    QMessageBox* shown = ShowWarning(&window, "UYARI", "x");
    QCOMPARE(ButtonTexts(*shown), QStringList({"Tamam"}));
    shown->close();

    WhenShown<QInputDialog>([&](QInputDialog& box) { input = ButtonTexts(box); });
    QVERIFY(!AskText(&window, "UYARI", "TABLO ADINI YAZINIZ", "ELEMANLAR"));
    QCOMPARE(input, QStringList({"Tamam", QString::fromUtf8("İptal")}));  // sorted by code point

    QProgressDialog progress(&window);
    UseTurkishButtons(progress);
    progress.show();
    QCOMPARE(ButtonTexts(progress), QStringList({QString::fromUtf8("İptal")}));
  }

  // The question that does not block: the answer arrives once, when given;
  // Evet is yes, Hayır and a box closed otherwise are no.
  void aQuestionThatDoesNotBlockTellsTheAnswerWhenGiven() {
    QWidget window;
    window.show();
    struct Case {
      const char* how;
      std::function<void(QMessageBox&)> answer;
      bool yes;
    } cases[] = {
        {"Evet", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, true},
        {"Hayır", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, false},
        {"Esc", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, false},
    };
    for (const auto& c : cases) {
      int answers = 0;
      bool yes = !c.yes;
      AskYesNoThen(&window, QMessageBox::Question, QString::fromUtf8("ÖNEMLİ UYARI!"), "soru", [&](bool y) {
        ++answers;
        yes = y;
      });
      QCOMPARE(answers, 0);
      auto* box = window.findChild<QMessageBox*>();
      QVERIFY(box);
      QCOMPARE(ButtonTexts(*box), QStringList({"Evet", QString::fromUtf8("Hayır")}));
      QCOMPARE(box->defaultButton()->text(), QString::fromUtf8("Hayır"));
      c.answer(*box);
      QTRY_COMPARE(answers, 1);
      QCOMPARE(yes, c.yes);
      QTRY_VERIFY(!window.findChild<QMessageBox*>());  // it deletes itself
    }
  }

  void qtsOwnDialogsTurnTurkishWhereTheTranslationsAreInstalled() {
    TEZGAH_QNEED(InstallQtTurkish(*qApp) ? "" : "Qt's Turkish translations are not installed (Debian package qt6-translations-l10n)");
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Evet"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove('&'), QString::fromUtf8("Hayır"));
  }
};

QTEST_MAIN(MessageTest)
#include "message_test.moc"
