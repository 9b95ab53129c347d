#pragma once
// The desktop's own file dialogs (the working folder, the code library's
// save) in Turkish throughout: Turkish dates in the list, "Klasör" for a
// folder's kind, and columns as wide as their headers and values.
#include <QString>

class QFileDialog;
class QWidget;

namespace tezgah {

// A folder to work in; empty when the user cancels.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);
// A file to save under, with one filter ("*.TXT"); empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& proposed, const QString& filter);

// What both use: Qt's own (not the platform's) dialog, so that the list's
// texts are the program's; exposed for the tests.
void MakeTurkish(QFileDialog& dialog);

}  // namespace tezgah
