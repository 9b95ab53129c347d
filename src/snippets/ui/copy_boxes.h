#pragma once
// The snippet boards' boxes: each copies its current text (lines ended by
// CR LF) to the clipboard on every click, also one that only moves the caret.
#include <QFont>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace tezgah {

// "MS Sans Serif" 9.75 with Turkish letters (character set 162).
QFont BoardFont();

// A box holding `utf8`, named "Text1_<index>"; single-line ones are one line
// high and do not wrap.
QPlainTextEdit* MakeCopyBox(QWidget* parent, int index, const std::string& utf8, bool multiLine, bool scrollBar,
                            bool systemFont);

}  // namespace tezgah
