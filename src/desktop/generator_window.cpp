/*
 * Keeps the shown page in step with the page list and the parameter boxes: a change in either
 * leads to dispatch, which gets the page from the derived window's generate and passes the result
 * to ShowGeneratedPage. load must fill the list first, since dispatch does nothing without a
 * current entry. Saving runs from saveAll, through a question where one is needed, to
 * writeAndShow.
 */
#include "desktop/generator_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "desktop/desktop.h"
#include "base/text_file.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "desktop/message.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }

// A page that fills empty boxes runs the dispatch again from inside it; each
// level fills one more box, so a few levels are the most it needs.
constexpr int kMaxDispatchDepth = 8;

}  // namespace

GeneratorWindow::GeneratorWindow(const char* objectName, const char* title, PageSet pages, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), pages_(std::move(pages)) {
  setObjectName(objectName);
  setWindowTitle(WithCredit(title));

  surface_ = new QWidget(this);
  setCentralWidget(surface_);
  Combo1 = new QComboBox(surface_);
  Combo1->setObjectName("Combo1");
  Combo1->setToolTip(U("Oluşturulacak sayfa: seçilen sayfa aşağıda gösterilir ve panoya kopyalanır."));
  Combo1->setMinimumContentsLength(14);
  Text1 = MakeOutputBox(surface_);
  Text1->setToolTip(U("Oluşturulan sayfa; her değişiklikte yeniden oluşturulur ve panoya kopyalanır."));

  row_ = new QHBoxLayout;
  row_->addWidget(Combo1, 2);
  auto* column = new QVBoxLayout(surface_);
  column->addLayout(row_);
  column->addWidget(Text1, 1);

  saveAllAction_ = menuBar()->addAction(U("TÜMÜNÜ KAYDET"));
  saveAllAction_->setObjectName(QString::fromUtf8("TÜMÜNÜ_KAYDET"));
  statusBar();

  OnPageChosen(Combo1, [this] { dispatch(); });
  connect(saveAllAction_, &QAction::triggered, this, &GeneratorWindow::saveAll);
}

QLineEdit* GeneratorWindow::addParamBox(const char* name, const char* text, const char* tip) {
  QLineEdit* box = MakeParamBox(surface_, name, text, tip);
  row_->addWidget(box, 1);
  // Connected after MakeParamBox has set the default text, so adding a box does not dispatch.
  connect(box, &QLineEdit::textChanged, this, [this] { dispatch(); });
  return box;
}

void GeneratorWindow::load() {
  {
    // The first addItem makes entry 0 current, which would dispatch too early. Blocked, the page
    // is built once by selectPage: through rebuild when shownFirst is 0, through the signal when
    // it is, say, 2.
    const QSignalBlocker quiet(Combo1);
    for (const std::string& name : pages_.names) Combo1->addItem(QString::fromStdString(name));
  }
  selectPage(pages_.shownFirst);
}

void GeneratorWindow::activated() { Text1->setFocus(); }

void GeneratorWindow::selectPage(int index) {
  SelectPage(Combo1, index, [this] { dispatch(); });
}

void GeneratorWindow::dispatch() {
  const int page = Combo1->currentIndex();
  // The index is -1 while the list is empty. Depths 0 to 7 build a page; a call nested deeper
  // returns at once, which ends a loop of boxes changing each other.
  if (page < 0 || dispatchDepth_ >= kMaxDispatchDepth) return;
  ++dispatchDepth_;
  // When generate changes a box, textChanged enters dispatch again before this call returns; the
  // inner page is shown first, then the outer one replaces it.
  const Result<LineList> built = generate(page);
  ShowGeneratedPage(Text1, statusBar(), built);
  --dispatchDepth_;
}

void GeneratorWindow::saveAll() {
  const std::string question = replaceQuestion();
  if (question.empty()) return writeAndShow(false);
  // A no still goes on to writeAll, with the same false as when there was nothing to ask.
  AskYesNoThen(this, QMessageBox::Question, U("ÖNEMLİ UYARI!"), QString::fromStdString(question),
               [this](bool yes) { writeAndShow(yes); });
}

void GeneratorWindow::writeAndShow(bool replace) {
  const Result<std::filesystem::path> folder = writeAll(replace);
  if (!folder) {
    ShowWarning(this, U("UYARI"), U("SAYFALAR KAYDEDİLEMEDİ!\n") + QString::fromStdString(folder.status().message));
    return;
  }
  // Selecting the page also builds it and copies it to the clipboard; after a failed write the
  // return above leaves both as they were.
  selectPage(pages_.shownAfterSaveAll);
  savedAll();
  (void)gozat(PathToUtf8(*folder));
}

}  // namespace tezgah
