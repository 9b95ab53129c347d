/*
 * Lays out a source box, a column of generator buttons and an output box, with a ready-made
 * snippet below them. A button's handler reads the source afresh, runs one generator from
 * typed_to_code.h and replaces the output, so nothing carries over from one click to the next. The
 * snippet is filled once, and clicking it puts it on the clipboard.
 */
#include "textcode/ui/dizi_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/desktop.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "textcode/typed_to_code.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }

// Runs `onClick` when the box is pressed with the left button.
class BoxClick : public QObject {
 public:
  // The filter goes on the viewport because a QPlainTextEdit is a scroll area and its mouse events
  // arrive there, not at the box itself. The box is the parent and deletes this object with
  // itself.
  BoxClick(QPlainTextEdit* box, std::function<void()> onClick) : QObject(box), onClick_(std::move(onClick)) {
    box->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // It acts on the release, so letting go after dragging over the text counts as a click too.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onClick_();
    }
    // Returning false passes the event on, so the box still handles its own mouse work such as
    // selecting text.
    return false;
  }

 private:
  std::function<void()> onClick_;
};

QPlainTextEdit* TextArea(QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromUtf8(name));
  // Without wrapping, one line on screen is one line of source or of generated code.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

DiziWindow::DiziWindow(Settings&, QWidget* parent) : ToolWindow(EscRule::Close, parent) {
  setObjectName("DIZI");
  setWindowTitle(WithCredit(QT_TR_NOOP("DIZI OLUŞTURMA")));
  auto* surface = new QWidget(this);
  setCentralWidget(surface);

  KAYNAK = TextArea(surface, "KAYNAK");
  KAYNAK->setToolTip(U("Kaynak satırlar: her satır bir öğe olur."));
  // The starting text makes the buttons usable at once. Its final CR LF leaves an empty last piece
  // that the generators skip, so Command2 gives six lines from it: two P1.Add lines and four
  // around them.
  SetBoxText(KAYNAK, std::string(textcode::kDefaultSource));
  Text3 = MakeParamBox(surface, "Text3", "PROG01.TXT", QT_TR_NOOP("DOSYA OLUŞTURMA PROGRAMI'nın yazacağı dosyanın adı."));
  auto button = [surface](const char* name, const char* caption) {
    auto* b = new QPushButton(U(caption), surface);
    b->setObjectName(QString::fromUtf8(name));
    return b;
  };
  Command1 = button("Command1", QT_TR_NOOP("DOSYA OLUŞTURMA PROGRAMI"));
  Command2 = button("Command2", QT_TR_NOOP("YENİ DİZİ OLUŞTURMA PROGRAMI"));
  Command3 = button("Command3", QT_TR_NOOP("EKLEMELİ DİZİ OLUŞTURMA PROGRAMI"));
  Command5 = button("Command5", QT_TR_NOOP("EKLEMELİ ARRAY DİZİ OLUŞTURMA PROGRAMI"));
  Command4 = button("Command4", "TEXT1");
  Text2 = TextArea(surface, "Text2");
  Text2->setToolTip(U("Üretilen yordam."));
  Text1[0] = TextArea(surface, "Text1_0");
  // Read-only, so a click copies the snippet exactly as generated.
  Text1[0]->setReadOnly(true);
  Text1[0]->setToolTip(U("Tıklayınca panoya kopyalanır."));
  SetBoxText(Text1[0], textcode::CollectionWriterSnippet());

  auto* buttons = new QVBoxLayout;
  // The column follows this list, which puts Command5 above Command4.
  for (QPushButton* b : {Command1, Command2, Command3, Command5, Command4}) buttons->addWidget(b);
  buttons->addWidget(Text3);
  buttons->addStretch(1);
  auto* grid = new QGridLayout(surface);
  grid->addWidget(KAYNAK, 0, 0);
  grid->addLayout(buttons, 0, 1);
  grid->addWidget(Text2, 0, 2);
  grid->addWidget(Text1[0], 1, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(0, 2);
  grid->setRowStretch(1, 1);

  connect(Command1, &QPushButton::clicked, this, &DiziWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &DiziWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &DiziWindow::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &DiziWindow::Command5_Click);
  connect(Command4, &QPushButton::clicked, this, &DiziWindow::Command4_Click);
  new BoxClick(Text1[0], [this] { Text1_Click(0); });
}

void DiziWindow::Command1_Click() {
  // Text3 becomes the default value of the procedure's DOSYAADI argument; no file is opened here.
  SetBoxText(Text2, COL_TEXTBOX(textcode::DosyayaYaz(BoxText(KAYNAK), Text3->text().toStdString())));
}
void DiziWindow::Command2_Click() { SetBoxText(Text2, COL_TEXTBOX(textcode::YeniDizi(BoxText(KAYNAK)))); }
void DiziWindow::Command3_Click() { SetBoxText(Text2, COL_TEXTBOX(textcode::EklemeliDizi(BoxText(KAYNAK)))); }
void DiziWindow::Command5_Click() { SetBoxText(Text2, COL_TEXTBOX(textcode::EklemeliArrayDizi(BoxText(KAYNAK)))); }
// TextBoxFiller returns finished text, not a list of lines, so it is shown without COL_TEXTBOX.
void DiziWindow::Command4_Click() { SetBoxText(Text2, textcode::TextBoxFiller(BoxText(KAYNAK))); }

// The index must be 0: Text1 has one element and operator[] does not check the range.
void DiziWindow::Text1_Click(int index) { CopyToClipboard(BoxText(Text1[static_cast<std::size_t>(index)])); }

}  // namespace tezgah
