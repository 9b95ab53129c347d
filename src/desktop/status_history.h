#pragma once
// A window's status line shows the newest message alone, so that it is
// never pushed past the right edge by older ones; the last few stand in
// its tooltip, newest first.
#include <QString>

class QStatusBar;

namespace tezgah {

inline constexpr int kStatusHistoryLength = 5;

void ShowNewestStatus(QStatusBar* status, const QString& message);

}  // namespace tezgah
