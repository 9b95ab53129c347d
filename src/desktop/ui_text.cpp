#include "desktop/ui_text.h"

#include <QCoreApplication>

#include "base/english_catalogue.h"
#include "base/ui_language.h"

namespace tezgah {

QString UiText(const char* turkish) { return QCoreApplication::translate(kUiTextContext, turkish); }

QString InProgramLanguage(const QString& message) {
  if (!SpeaksEnglish()) return message;
  return QString::fromStdString(LocalizedLines(message.toStdString()));
}

}  // namespace tezgah
