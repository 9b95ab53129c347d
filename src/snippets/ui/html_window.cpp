/*
 * Lays out a window of ready-made HTML fragments and a builder that turns typed lines into a
 * select element. The boxes handle their own clicks once MakeCopyBox has made them, so the window
 * connects only the two buttons. Both lead to buildSelect, which reads Text2, copies the result
 * and reports it, leaving Text2 as it was.
 */
#include "snippets/ui/html_window.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/desktop.h"
#include "desktop/generator_boxes.h"
#include "desktop/message.h"
#include "snippets/html_board.h"
#include "snippets/ui/copy_boxes.h"
#include "desktop/ui_text.h"

namespace tezgah {

HtmlWindow::HtmlWindow(Settings&, QWidget* parent) : ToolWindow(EscRule::Close, parent) {
  setObjectName("HTML");
  setWindowTitle(UiText("TIKLANAN KOD HAFIZAYA ALINIR..."));
  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  auto* grid = new QGridLayout(surface);

  for (int k = 0; k < snippets::kHtmlBoxCount; ++k) {
    const bool scroll = (k >= 3 && k <= 7) || k >= 10;
    Text1[k] = MakeCopyBox(surface, k, snippets::HtmlBoxText(k), k != 8 && k != 9, scroll, k >= 4 && k <= 6);
  }
  // Five columns of three; the two one-line boxes share a cell.
  const int cells[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2},
                          {-1, -1}, {-1, -1}, {1, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
  // A row of -1 marks a box that the grid does not take directly: 8 and 9 go into a column layout
  // at row 1, column 3. The table is read by box number, so it must keep one entry for each box.
  for (int k = 0; k < snippets::kHtmlBoxCount; ++k)
    if (cells[k][0] >= 0) grid->addWidget(Text1[k], cells[k][0], cells[k][1]);
  auto* inputs = new QVBoxLayout;
  inputs->addWidget(Text1[8]);
  inputs->addWidget(Text1[9]);
  inputs->addStretch();
  grid->addLayout(inputs, 1, 3);

  Text2 = new QPlainTextEdit(surface);
  Text2->setObjectName("Text2");
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetBoxText(Text2, snippets::SelectBuilderStartLines());
  Command1 = new QPushButton(UiText("SEÇME LİSTESİ OLUŞTUR (DEĞERLER SOLDA)"), surface);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(UiText("SEÇME LİSTESİ OLUŞTUR (DEĞERLER SAĞDA)"), surface);
  Command2->setObjectName("Command2");
  auto* builder = new QVBoxLayout;
  builder->addWidget(Text2, 1);
  builder->addWidget(Command1);
  builder->addWidget(Command2);
  // Row 2, column 4 is the one cell that the table and the inputs leave free.
  grid->addLayout(builder, 2, 4);

  connect(Command1, &QPushButton::clicked, this, &HtmlWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &HtmlWindow::Command2_Click);
}

void HtmlWindow::Command1_Click() { buildSelect(true); }
void HtmlWindow::Command2_Click() { buildSelect(false); }

// For the line OCAK;1, true makes OCAK the value and false makes it 1.
void HtmlWindow::buildSelect(bool valuesLeft) {
  CopyToClipboard(snippets::SelectListBuilder(BoxText(Text2), valuesLeft));
  ShowMessage(this, QMessageBox::Information, QString(), UiText("SELECT HAFIZAYA KOPYALANDI"))
      ->setObjectName("html_message");
}

}  // namespace tezgah
