/*
 * Lays out the JavaScript fragments in five columns, with the chr() encoder in a sixth. Copying is
 * left to the boxes; the window itself hooks key releases in Text2, runs ChrCodeText on the text
 * and puts the chain in Text3 or warns. refused_ links one release to the next.
 */
#include "snippets/ui/java_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "desktop/event_hook.h"
#include "desktop/message.h"
#include "snippets/js_board.h"
#include "snippets/ui/copy_boxes.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// Besides the shape this decides the scroll bar and the stretch: a one-line box gets neither.
bool MultiLine(int k) { return k != 1 && k != 6 && k != 8 && k != 9 && k != 11 && k != 12 && k != 19; }
bool SystemFont(int k) { return k == 4 || k == 5 || k == 6 || k >= 14; }

}  // namespace

JavaWindow::JavaWindow(Settings&, QWidget* parent) : ToolWindow(EscRule::Close, parent) {
  setObjectName("java");
  setWindowTitle(UiText("TIKLANAN KOD HAFIZAYA ALINIR..."));
  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  auto* grid = new QGridLayout(surface);

  // Each function beside the element that calls it, in columns of boxes.
  constexpr int kColumns = 5;
  std::array<QVBoxLayout*, kColumns> columns{};
  for (int c = 0; c < kColumns; ++c) {
    columns[c] = new QVBoxLayout;
    grid->addLayout(columns[c], 0, c);
  }
  for (int k = 0; k < snippets::kJsBoxCount; ++k) {
    Text1[k] = MakeCopyBox(surface, k, snippets::JsBoxText(k), MultiLine(k), MultiLine(k), SystemFont(k));
    // Integer division deals the boxes out in order: 4 * 5 / 22 is 0 and 5 * 5 / 22 is 1, so box 5
    // starts the second column. The last, 21 * 5 / 22, is 4, which keeps the index within columns.
    columns[k * kColumns / snippets::kJsBoxCount]->addWidget(Text1[k], MultiLine(k) ? 1 : 0);
  }

  auto* encoder = new QVBoxLayout;
  Label1 = new QLabel(UiText("ŞİFRE OLUŞTUR"), surface);
  Label1->setObjectName("Label1");
  Label1->setFont(BoardFont());
  Text2 = new QLineEdit(surface);
  Text2->setObjectName("Text2");
  Text3 = new QLineEdit(surface);
  Text3->setObjectName("Text3");
  Text2->setMinimumWidth(260);
  Text3->setMinimumWidth(260);
  encoder->addWidget(Label1);
  encoder->addWidget(Text2);
  encoder->addWidget(Text3);
  encoder->addStretch();
  grid->addLayout(encoder, 0, kColumns);
  grid->setColumnStretch(kColumns, 1);
  for (int c = 0; c < kColumns; ++c) grid->setColumnStretch(c, 2);

  OnEvent(Text2, QEvent::KeyRelease, [this] { Text2_KeyUp(); });
}

void JavaWindow::activated() { Text2->setFocus(); }

void JavaWindow::Text2_KeyUp() {
  if (Text2->text().isEmpty()) return;  // the last chain stays
  const Result<std::string> chain = snippets::ChrCodeText(Text2->text().toStdString());
  if (!chain) {
    // A key release can leave the text unchanged, as an arrow key does, and would otherwise raise
    // the same warning again. Text3 keeps the chain of the last accepted text.
    if (refused_ == Text2->text()) return;
    refused_ = Text2->text();
    ShowWarning(this, UiText("UYARI"), QString::fromStdString(chain.status().message))
        ->setObjectName("java_message");
    return;
  }
  // Forgotten after a success, so going back to the refused text warns anew.
  refused_.clear();
  Text3->setText(QString::fromStdString(*chain));
}

}  // namespace tezgah
