/*
 * Keeps the recent messages in a dynamic property of the status bar itself, so each bar carries
 * its own history.
 */
#include "desktop/status_history.h"

#include <QStatusBar>
#include <QStringList>
#include <QVariant>

#include "desktop/ui_text.h"

namespace tezgah {

void ShowNewestStatus(QStatusBar* status, const QString& said) {
  // Messages from below the windows come in Turkish.
  const QString message = InProgramLanguage(said);
  static const char* const kHistory = "tezgahStatusHistory";
  QStringList history = status->property(kHistory).toStringList();
  // Only a repeat of the newest is skipped: A, A, B gives B, A, but A, B, A keeps all three.
  if (history.isEmpty() || history.first() != message) history.prepend(message);
  while (history.size() > kStatusHistoryLength) history.removeLast();
  status->setProperty(kHistory, history);
  status->showMessage(message);
  status->setToolTip(history.join(QStringLiteral("\n")));
}

}  // namespace tezgah
