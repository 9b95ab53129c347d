#pragma once
// Window captions end with the program's author-and-date credit.
#include <QString>

namespace tezgah {

inline QString WithCredit(const char* caption) {
  return QString::fromUtf8(caption) + QStringLiteral(" (Tezgah geliştiricileri, Aralık 2026)");
}

}  // namespace tezgah
