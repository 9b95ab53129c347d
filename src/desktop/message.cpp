/*
 * Makes message, question and input boxes in two styles: open() returns to the caller at once and
 * the box lives on the heap, while exec() waits and the box lives on the stack. Message texts pass
 * through Shown, and each box gets its button texts from the one table in TurkishButtonText.
 */
#include "desktop/message.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QProgressDialog>

#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// Message texts keep CR LF; a label breaks lines at LF alone.
// Messages from below the windows come in Turkish.
QString Shown(QString text) { return InProgramLanguage(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); }

}  // namespace

QString TurkishButtonText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes: return UiText("Evet");
    case QMessageBox::No: return UiText("Hayır");
    case QMessageBox::Ok: return UiText("Tamam");
    case QMessageBox::Cancel: return UiText("İptal");
    default: return {};
  }
}

void UseTurkishButtons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    // A button that is not in the table gives an empty text and keeps the caption it had.
    const QString text = TurkishButtonText(box.standardButton(button));
    if (!text.isEmpty()) button->setText(text);
  }
}

void UseTurkishButtons(QInputDialog& box) {
  box.setOkButtonText(TurkishButtonText(QMessageBox::Ok));
  box.setCancelButtonText(TurkishButtonText(QMessageBox::Cancel));
}

void UseTurkishButtons(QProgressDialog& dialog) { dialog.setCancelButtonText(TurkishButtonText(QMessageBox::Cancel)); }

QMessageBox* ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  auto* box = new QMessageBox(icon, title, Shown(text), QMessageBox::Ok, parent);
  UseTurkishButtons(*box);
  // The returned pointer is therefore good only until the user closes the box.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  return box;
}

void AskYesNoThen(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  std::function<void(bool yes)> answered) {
  auto* box = new QMessageBox(icon, title, Shown(text), QMessageBox::Yes | QMessageBox::No, parent);
  // Enter pressed without thought answers No.
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  UseTurkishButtons(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The box is still alive here, as its deletion waits for the event loop, so its buttons can be
  // compared. Anything but a click on Yes counts as No.
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
    answered(box->clickedButton() == box->button(QMessageBox::Yes));
  });
  box->open();
}

bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, Shown(text), QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  UseTurkishButtons(box);
  return box.exec() == QMessageBox::Yes;
}

void ShowError(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, Shown(text), QMessageBox::Ok, parent);
  UseTurkishButtons(box);
  box.exec();
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& answer) {
  QInputDialog box(parent);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(answer);
  UseTurkishButtons(box);
  // Cancelling gives no value, whereas OK on an emptied field gives an empty string; callers can
  // tell the two apart.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

}  // namespace tezgah
