#pragma once
// A Turkish Yes/No question that does not block the caller: window-modal
// over `parent`, with the buttons "Evet" and "Hayır"; `answered` runs with
// the choice once the user has made it (closing the box counts as No).
#include <QString>
#include <functional>

class QWidget;

namespace tezgah {

void AskYesNo(QWidget* parent, const QString& title, const QString& text, std::function<void(bool yes)> answered);

}  // namespace tezgah
