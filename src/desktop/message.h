#pragma once
// The program's own message boxes, input boxes and progress dialogs, in one
// place so that every window shows the same Turkish buttons (Evet, Hayır,
// Tamam, İptal) whether or not Qt's own Turkish translations are installed.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QInputDialog;
class QProgressDialog;
class QWidget;

namespace tezgah {

// The Turkish text of a standard button ("Evet" for Yes); empty for a
// button the program does not use.
QString TurkishButtonText(QMessageBox::StandardButton button);
// Gives every standard button of `box` its Turkish text.
void UseTurkishButtons(QMessageBox& box);
void UseTurkishButtons(QInputDialog& box);
void UseTurkishButtons(QProgressDialog& dialog);

// A window-modal box over `parent` with one Tamam button that does not
// block the caller (a modal exec() would stop the window's own event
// handling, and the tests). The box deletes itself when closed.
QMessageBox* ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
inline QMessageBox* ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  return ShowMessage(parent, QMessageBox::Warning, title, text);
}

// A window-modal Yes/No question over `parent` that does not block the
// caller: `answered` runs with the choice once it is made (Hayır, the
// default, also when the box is closed otherwise).
void AskYesNoThen(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  std::function<void(bool yes)> answered);

// Modal boxes for a dialog that must wait for the answer before it goes on.
// Texts may break lines with CR LF. Hayır is the default of a question.
bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
void ShowError(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// A modal input box; nothing when the user cancels it.
std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& answer);

}  // namespace tezgah
