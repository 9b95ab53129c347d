#pragma once
// The pointer shown over the update link: a 32 x 32 pointing hand whose
// finger tip, at column 12 and row 1, is the hot spot.
#include <QCursor>
#include <QPixmap>

namespace tezgah {

inline constexpr int kLinkCursorHotX = 12;
inline constexpr int kLinkCursorHotY = 1;

QPixmap LinkCursorPicture();
QCursor LinkCursor(const QPixmap& picture);

}  // namespace tezgah
