/*
 * Shows one of seven example pages at a time and copies or saves it. The constructor fills a
 * hidden box for each page; load then shows the first, and from there a button press leads to
 * ORNEK_GOSTER, which records the page in shown_. KAYDET_Click, reached from the menu or by F12,
 * saves the box that shown_ names. Button, box and page share one index, so their order must stay
 * the same.
 */
#include "snippets/ui/javahesap_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/dosyasec.h"
#include "desktop/desktop.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "desktop/message.h"
#include "desktop/workspace_folder.h"
#include "base/settings.h"
#include "snippets/calc_pages.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// Index of the page written in VBScript. It selects both the longer window title and the button
// with the tooltip, so it must move with the page.
constexpr int kVbScriptPage = 4;

QString Caption(int shown) {
  QString caption = WithCredit(QT_TR_NOOP("JAVA SCRİPT ÖRNEKLERİ"));
  // Today's browsers ignore VBScript: the page shows its form and computes nothing.
  if (shown == kVbScriptPage) caption += UiText(" - BU SAYFA VBSCRIPT: YALNIZ ESKİ INTERNET EXPLORER ÇALIŞTIRIR");
  return caption;
}

}  // namespace

JavaHesapWindow::JavaHesapWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Close, parent), settings_(settings) {
  setObjectName("javahesap");
  setWindowTitle(Caption(0));
  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  auto* column = new QVBoxLayout(surface);

  Picture1 = new QWidget(surface);
  Picture1->setObjectName("Picture1");
  auto* row = new QHBoxLayout(Picture1);
  row->setContentsMargins(0, 0, 0, 0);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (int k = 0; k < snippets::kCalcPageCount; ++k) {
    Option1[k] = new QPushButton(InProgramLanguage(QString::fromStdString(snippets::CalcPageCaption(k))), Picture1);
    Option1[k]->setObjectName(QStringLiteral("Option1_%1").arg(k));
    Option1[k]->setCheckable(true);
    // k becomes the button's id, which idClicked hands to ORNEK_GOSTER as the page number.
    group_->addButton(Option1[k], k);
    row->addWidget(Option1[k]);
  }
  Option1[kVbScriptPage]->setToolTip(UiText("VBScript: yalnız eski Internet Explorer çalıştırır"));
  row->addStretch();
  column->addWidget(Picture1);

  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(13.5);
  for (int k = 0; k < snippets::kCalcPageCount; ++k) {
    Text1[k] = new QPlainTextEdit(surface);
    Text1[k]->setObjectName(QStringLiteral("Text1_%1").arg(k));
    Text1[k]->setFont(font);
    Text1[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1[k]->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The credit address is read from the settings once, here: a later change appears only in a
    // window built anew.
    SetBoxText(Text1[k], snippets::CalcPageText(
                             k, settings_.get(snippets::kCreditAddressSetting, snippets::kDefaultCreditAddress)));
    // Without this all seven boxes would share the column until ORNEK_GOSTER runs. A hidden widget
    // takes no room in the layout.
    Text1[k]->hide();
    column->addWidget(Text1[k], 1);
  }

  // The size of the page boxes where no window manager maximises the window.
  resize(920, 720);

  KAYDET = menuBar()->addAction(UiText("KAYDET(F12)"));
  KAYDET->setObjectName("KAYDET");
  connect(KAYDET, &QAction::triggered, this, &JavaHesapWindow::KAYDET_Click);
  connect(group_, &QButtonGroup::idClicked, this, &JavaHesapWindow::ORNEK_GOSTER);
}

void JavaHesapWindow::load() {
  Option1[0]->setChecked(true);
  ORNEK_GOSTER(0);
}

void JavaHesapWindow::ORNEK_GOSTER(int k) {
  if (k < 0 || k >= snippets::kCalcPageCount) return;
  shown_ = k;
  // setChecked does not emit idClicked, so this does not call the method again. It brings the
  // button along when the call did not come from a click.
  Option1[k]->setChecked(true);
  for (int i = 0; i < snippets::kCalcPageCount; ++i) Text1[i]->setVisible(i == k);
  setWindowTitle(Caption(k));
  CopyToClipboard(BoxText(Text1[k]));
}

// Takes F12 alone and answers true for it; false tells the caller that the key was not used.
bool JavaHesapWindow::handleKey(QKeyEvent& key) {
  if (key.key() != Qt::Key_F12) return false;
  KAYDET_Click();
  return true;
}

void JavaHesapWindow::KAYDET_Click() {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.GOSTER_KAYDET();
  chooser.Combo4->setEditText(QString::fromStdString(snippets::CalcPageCaption(shown_)));
  // Cleared first, so that the two patterns below are the sole entries whatever the list held
  // before.
  chooser.Combo1->clear();
  chooser.Combo1->addItem(QString::fromUtf8("*.HTM(WEB SAYFALARI)"));
  chooser.Combo1->addItem(QString::fromUtf8("*.*(TÜM DOSYALAR)"));
  chooser.Combo1->setCurrentIndex(0);
  chooser.exec();
  // Any answer but 1 leaves without writing a file.
  if (chooser.DOSYA_TAMAM != 1) return;
  // The page on screen, not whatever the clipboard holds by now.
  const std::string path = chooser.DOSYA_DIZIN_AD_TUR;
  // path stays in UTF-8 for the warning below, while the write gets the converted form.
  const std::filesystem::path file = PathFromUtf8(path);
  const Status saved = WriteChosenTextFile(WorkspaceFolder(settings_), file, BoxText(Text1[shown_]));
  if (!saved) {
    ShowWarning(this, UiText("UYARI"), QString::fromStdString(saved.Within(path + " kaydedilemedi").message))
        ->setObjectName("javahesap_message");
  }
}

}  // namespace tezgah
