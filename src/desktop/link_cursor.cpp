/*
 * Builds the hand as a path of rounded rectangles, paints it on a transparent pixmap and makes a
 * cursor from any such picture.
 */
#include "desktop/link_cursor.h"

#include <QPainter>
#include <QPainterPath>

namespace tezgah {

QPixmap LinkCursorPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(10, 1, 5, 17), 2.5, 2.5);   // raised index finger
  hand.addRoundedRect(QRectF(14, 10, 5, 10), 2.5, 2.5);  // folded fingers
  hand.addRoundedRect(QRectF(18, 11, 5, 10), 2.5, 2.5);
  hand.addRoundedRect(QRectF(22, 12, 5, 10), 2.5, 2.5);
  hand.addRoundedRect(QRectF(4, 14, 8, 5), 2.5, 2.5);    // thumb
  hand.addRoundedRect(QRectF(8, 15, 19, 14), 4, 4);      // palm
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPath(hand.simplified());
  return picture;
}

QCursor LinkCursor(const QPixmap& picture) {
  // The hot spot depends on the finger's rectangle, columns 10 to 15 from row 1; if the hand
  // moves, both constants must move too.
  return QCursor(picture, kLinkCursorHotX, kLinkCursorHotY);
}

}  // namespace tezgah
