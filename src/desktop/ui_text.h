#pragma once
// The windows' texts in the program's language. A text is written where it
// is used, in Turkish, and marked so: UiText("...") (or a file's own short
// helper that calls it), or QT_TR_NOOP in a table read through UiText. Qt's
// catalogue (translations/tezgah_en.ts, compiled into the program) gives the
// English; every text has one entry, whichever window shows it, so the
// same words read the same everywhere. scripts/update_translations.sh
// brings the catalogue up to date with the marked texts.
#include <QString>

namespace tezgah {

inline constexpr const char* kUiTextContext = "Tezgah";

QString UiText(const char* turkish);

// A message put together from texts of the layers below the windows, which
// are Turkish: in English each line is said through the program's other
// catalogue (base/english_catalogue.h), in Turkish it stays as it is.
QString InProgramLanguage(const QString& message);

}  // namespace tezgah
