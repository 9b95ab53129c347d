/*
 * Builds and wires the controls of the generator windows and carries a finished page to the output
 * box and the clipboard. SelectPage relies on OnPageChosen being connected to the same list: a new
 * index runs the handler through the signal, while an unchanged one calls rebuild directly.
 */
#include "desktop/generator_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/event_hook.h"
#include "desktop/ui_text.h"

namespace tezgah {

void SelectOnClickAndFocus(QLineEdit* box) {
  // Posted, so that the mouse press that gave the focus does not move the
  // cursor over the selection afterwards.
  auto select = [box] {
    // With the box as context, Qt drops the posted call if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->setSelection(0, 100); });
  };
  OnEvent(box, QEvent::FocusIn, select);
  OnEvent(box, QEvent::MouseButtonRelease, select);
}

QLineEdit* MakeParamBox(QWidget* parent, const char* name, const char* text, const char* tip) {
  auto* box = new QLineEdit(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  box->setToolTip(UiText(tip));
  box->setAlignment(Qt::AlignCenter);
  SelectOnClickAndFocus(box);
  return box;
}

void OnPageChosen(QComboBox* list, std::function<void()> handler) {
  // A user's choice of another entry emits both signals, one right after the
  // other; the second must not run the handler again.
  auto changedJustNow = std::make_shared<bool>(false);
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, handler, changedJustNow] {
    *changedJustNow = true;
    // A change made by the program has no activated signal after it to clear the flag; without
    // this reset the user's next choice of the same entry would be swallowed.
    QTimer::singleShot(0, list, [changedJustNow] { *changedJustNow = false; });
    handler();
  });
  QObject::connect(list, &QComboBox::activated, list, [handler, changedJustNow] {
    // Going from entry 0 to 2, the first signal has already run the handler, so this one only
    // clears the flag. Choosing 2 again sends activated alone, finds the flag false and runs the
    // handler.
    if (*changedJustNow) {
      *changedJustNow = false;
      return;
    }
    handler();
  });
}

QPlainTextEdit* MakeOutputBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName("Text1");
  QFont font(QStringLiteral("Arial"), 11);
  font.setBold(true);
  box->setFont(font);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setPlainText(QStringLiteral("Text1"));
  return box;
}

std::string BoxText(const QPlainTextEdit* box) {
  QString text = box->toPlainText();
  // toPlainText separates lines with a bare LF, so "a\nb" leaves here as "a\r\nb".
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

void SetBoxText(QPlainTextEdit* box, const std::string& utf8) {
  box->setPlainText(QString::fromStdString(utf8));
}

void SelectPage(QComboBox* list, int index, const std::function<void()>& rebuild) {
  if (list->currentIndex() == index) {
    rebuild();
  } else {
    list->setCurrentIndex(index);
  }
}

void ShowGeneratedPage(QPlainTextEdit* output, QStatusBar* status, const Result<LineList>& page) {
  if (page) {
    SetBoxText(output, COL_TEXTBOX(*page));
    status->clearMessage();
  } else {
    status->showMessage(InProgramLanguage(QString::fromStdString(page.status().message)));
  }
  CopyToClipboard(BoxText(output));
}

}  // namespace tezgah
