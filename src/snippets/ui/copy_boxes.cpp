/*
 * Builds the snippet boards' text boxes, which put their text on the clipboard when pressed; a
 * scroll area gets its mouse presses on the viewport, so the hook sits there and reads the text
 * anew each time.
 */
#include "snippets/ui/copy_boxes.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

#include "desktop/desktop.h"
#include "desktop/event_hook.h"
#include "desktop/generator_boxes.h"

namespace tezgah {

QFont BoardFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  return font;
}

QPlainTextEdit* MakeCopyBox(QWidget* parent, int index, const std::string& utf8, bool multiLine, bool scrollBar,
                            bool systemFont) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QStringLiteral("Text1_%1").arg(index));
  if (!systemFont) box->setFont(BoardFont());
  SetBoxText(box, utf8);
  box->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (!multiLine) {
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after setFont, since the height follows the font in use. A line spacing of 16 and a
    // frame of 1 give 16 + 2 + 8 = 26 pixels.
    const int line = QFontMetrics(box->font()).lineSpacing();
    box->setFixedHeight(line + 2 * box->frameWidth() + 8);
  }
  // The press comes before the caret moves; the text is the same either way.
  OnEvent(box->viewport(), QEvent::MouseButtonPress, [box] { CopyToClipboard(BoxText(box)); });
  return box;
}

}  // namespace tezgah
