#pragma once
// Window captions end with the program's author-and-date credit.
#include <QString>

#include "desktop/ui_text.h"

namespace tezgah {

inline QString WithCredit(const char* caption) {
  return UiText(caption) + UiText(" (Tezgah geliştiricileri, Aralık 2026)");
}

}  // namespace tezgah
