/*
 * Shows VB6 snippets by name and writes ready-made forms and a database project. A choice in List1
 * reaches ChooseSnippet, which looks up the row, runs its producer and sends the lines to both
 * Text1 and the clipboard. Saving starts from Text1 instead, so edits made in the box reach the
 * file. The form and project commands take their target from the DOSYASEC dialog and leave the
 * writing to vblib. load fills the list, while activated redoes the layout and the font box.
 */
#include "vblib/ui/vbkod_window.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "dialogs/ui/dosyasec.h"
#include "desktop/desktop.h"
#include "base/line_list.h"
#include "base/text_file.h"
#include "desktop/file_dialogs.h"
#include "desktop/list_follower.h"
#include "base/workspace_writer.h"
#include "desktop/message.h"
#include "desktop/workspace_folder.h"
#include "vblib/form_writers.h"
#include "vblib/frm_format.h"
#include "vblib/project.h"
#include "vblib/snippets.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// U sends the window's own wording through UiText; Q and S merely convert between UTF-8
// std::string and QString, so snippet code and chosen paths go through those two.
QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Places in twips as the form gives them; the screen has 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }

QFont ArialFont(double points, bool bold) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

VbKodWindow::VbKodWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings) {
  setObjectName("VBKOD");
  setWindowTitle(U("VISUAL BASIC (VB 600)"));
  auto* surface = new QWidget(this);
  setCentralWidget(surface);

  List1 = new QListWidget(surface);
  List1->setObjectName("List1");
  List1->setFont(ArialFont(12, true));
  List1->setStyleSheet("color: #FF0000;");
  fontlar = new QComboBox(surface);
  fontlar->setObjectName("fontlar");
  fontlar->setEditable(false);
  fontlar->setFont(ArialFont(14.25, true));
  Text1 = new QPlainTextEdit(surface);
  Text1->setObjectName("Text1");
  Text1->setFont(ArialFont(12, false));
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

  const auto action = [this](const char* name, const char* caption, void (VbKodWindow::*run)()) {
    QAction* a = menuBar()->addAction(U(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, run);
    return a;
  };
  DOSYASECFRM = action("DOSYASECFRM", "DOSYASEC.FRM", &VbKodWindow::WriteDosyasecForm);
  YAZDIRKAYDET = action("YAZDIRKAYDET", "YAZDIR.FRM", &VbKodWindow::WriteYazdirForm);
  VERIFRM = action("VERIFRM", QT_TR_NOOP("ADO20-VERİ TABANI PROJESİ"), &VbKodWindow::WriteProject);
  KARAKTERKUCULT = action("KARAKTERKÜÇÜLT", QT_TR_NOOP("KARAKTER KÜÇÜLT(F8)"), &VbKodWindow::YAZI_KUCULT);
  KARAKTERBUYUT = action("KARAKTERBÜYÜT", QT_TR_NOOP("KARAKTER BÜYÜT(F9)"), &VbKodWindow::YAZI_BUYUT);

  // The list's Click: raised when the choice changes, by mouse or keys, and
  // by a click on the name chosen already (its code may have been edited).
  FollowHighlight(List1, [this] {
    if (QListWidgetItem* item = List1->currentItem()) ChooseSnippet(S(item->text()));
  });
  // textActivated is sent for a user's pick and not for changes made by code, so refilling the box
  // in fillFonts leaves Text1 alone. Copying the present font first keeps the size set with F8 and
  // F9.
  connect(fontlar, &QComboBox::textActivated, this, [this](const QString& family) {
    QFont f = Text1->font();
    f.setFamily(family);
    Text1->setFont(f);
  });

  // Where no window manager maximises the window, it still opens at a
  // size that shows the list and the code side by side.
  resize(1100, 720);

  saveDialog = [this](const std::string& filter, const std::string& proposed) -> std::optional<std::string> {
    const QString chosen = ChooseSaveFile(this, Q(proposed), Q(filter));
    if (chosen.isEmpty()) return std::nullopt;
    return S(chosen);
  };
}

void VbKodWindow::load() {
  // A sorted list in the reader's order: Turkish alphabet, case aside.
  for (const std::string& name : vblib::SortedSnippetNames()) List1->addItem(Q(name));
  // This choice runs the list's handler too, so the first snippet is shown and replaces the
  // clipboard's contents as soon as the list is filled.
  List1->setCurrentRow(0);
}

void VbKodWindow::activated() {
  layoutControls();
  fillFonts();
}

// clear comes first because a repeated call would otherwise list the families twice. Refilling
// puts the box back on its first family, whatever font Text1 is using.
void VbKodWindow::fillFonts() {
  fontlar->clear();
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  fontlar->addItems(families);
}

void VbKodWindow::resizeEvent(QResizeEvent* event) {
  ToolWindow::resizeEvent(event);
  layoutControls();
}

// Px drops fractions: 2655 twips give 177 pixels and 1000 give 66. With a surface of 1100 by 700
// and a combo 30 high, the list is 177 by 604, and the text box starts at x 190 with width 1100 -
// 177 - 26 = 897. The max calls keep a very small window from giving negative sizes.
void VbKodWindow::layoutControls() {
  const QWidget* surface = centralWidget();
  const int listWidth = Px(2655);
  const int comboHeight = fontlar->sizeHint().height();
  fontlar->setGeometry(Px(2640), 0, Px(10095), comboHeight);
  const int height = std::max(0, surface->height() - Px(1000) - comboHeight);
  List1->setGeometry(0, 0, listWidth, height);
  Text1->setGeometry(listWidth + Px(200), comboHeight, std::max(0, surface->width() - listWidth - Px(400)), height);
}

bool VbKodWindow::ChooseSnippet(const std::string& name) {
  setWindowTitle(Q(name));
  const vblib::SnippetRow* row = vblib::FindSnippet(name);
  vblib::SnippetInputs inputs;
  inputs.httpAddress = settings_.get(vblib::setting::HttpAddress, inputs.httpAddress);
  // Runs only if the producer asks, during produce below, so Text1 is emptied before the boxes
  // appear. Cancelling the first box skips the second and leaves both answers unset.
  inputs.askCharacterRange = [this] {
    Text1->clear();
    vblib::CharacterRangeAnswers answers;
    const auto first = AskText(this, U("KARAKTER BAŞLANGIÇ"), U("İLK KARAKTER"), QStringLiteral("32"));
    if (first) answers.first = S(*first);
    if (!first) return answers;
    const auto last = AskText(this, U("KARAKTER BİTİŞ"), U("SON KARAKTER"), QStringLiteral("255"));
    if (last) answers.last = S(*last);
    return answers;
  };
  // An unknown name becomes a failed Result, so it takes the same exit as a producer's refusal.
  Result<LineList> lines = row ? row->produce(inputs) : Result<LineList>(Status::NotFound(name + " adında kod yok"));
  if (!lines) {
    Text1->clear();
    // Without this a paste would still give the previous snippet, under the new title.
    CopyToClipboard("");
    return false;
  }
  // The box gets LF line ends; the clipboard text is built by COL_TEXTBOX from the same lines and
  // does not pass through the box.
  std::string shown;
  for (const std::string& line : *lines) shown += line + "\n";
  Text1->setPlainText(Q(shown));
  CopyToClipboard(COL_TEXTBOX(*lines));
  return true;
}

// Adds points to the current size. From 12, five steps of -2 reach 2; the sixth would give 0 and
// is ignored.
void VbKodWindow::changeFontSize(int by) {
  QFont f = Text1->font();
  const double size = f.pointSizeF() + by;
  if (size <= 0) return;  // the box takes no such size; it stays as it was
  f.setPointSizeF(size);
  Text1->setFont(f);
}

void VbKodWindow::YAZI_KUCULT() { changeFontSize(-2); }
void VbKodWindow::YAZI_BUYUT() { changeFontSize(2); }

bool VbKodWindow::handleKey(QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_F12: METIN_KAYDET(); return true;
    case Qt::Key_F8: YAZI_KUCULT(); return true;
    case Qt::Key_F9: YAZI_BUYUT(); return true;
    default: return false;
  }
}

// The last argument goes between the path and the words of the success message; the file gets CR
// LF whatever is passed here.
void VbKodWindow::METIN_KAYDET() { DOSYA_KAYDET2("TXT", "ADSIZ", "\r\n"); }

void VbKodWindow::DOSYA_KAYDET2(const std::string& type, const std::string& proposedName,
                                const std::string& lineBreak) {
  const std::string filter = "*." + type;
  const auto chosen = saveDialog(filter, PathToUtf8(WorkspaceFolder(settings_) / PathFromUtf8(proposedName)));
  if (!chosen) return;
  std::string text = S(Text1->toPlainText());
  std::string crlf;
  // toPlainText separates lines with LF alone, so A, LF, B turns into four bytes here. Going byte
  // by byte splits no Turkish letter, because in UTF-8 the value of LF occurs in no multi-byte
  // character.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::filesystem::path path = PathFromUtf8(*chosen);
  if (Status saved = WriteChosenTextFile(WorkspaceFolder(settings_), path, crlf); !saved) {
    warn(saved.message);
    return;
  }
  ShowMessage(this, QMessageBox::Information, U("VISUAL BASIC"), Q(*chosen + lineBreak + "OLARAK KAYDEDİLDİ"));
}

// Prepares the dialog without showing it; callers run exec and then read the result fields. Combo1
// is cleared so that it offers just these two filters.
DOSYASEC& VbKodWindow::chooserForForm(const char* proposedName) {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.GOSTER_KAYDET();
  chooser.Combo4->setEditText(U(proposedName));
  chooser.Combo1->clear();
  chooser.Combo1->addItem(QString::fromUtf8("*.frm(METİN DOSYALARI)"));
  chooser.Combo1->addItem(QString::fromUtf8("*.*(TÜM DOSYALAR)"));
  chooser.Combo1->setCurrentIndex(0);
  return chooser;
}

void VbKodWindow::WriteDosyasecForm() {
  DOSYASEC& chooser = chooserForForm("DOSYASEC");
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const Status s = vblib::WriteFrmFile(PathFromUtf8(chooser.DOSYA_DIZIN_AD_TUR), vblib::DosyasecFrmLines(),
                                       WorkspaceFolder(settings_));
  if (!s) warn(s.message);
}

void VbKodWindow::WriteYazdirForm() {
  DOSYASEC& chooser = chooserForForm("YAZDIR");
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const Status s = vblib::WriteFrmFile(PathFromUtf8(chooser.DOSYA_DIZIN_AD_TUR), vblib::YazdirFrmLines(),
                                       WorkspaceFolder(settings_));
  if (!s) warn(s.message);
}

// Asks for the target in the dialog and then for the table name, and fills the request only after
// both. Folder and name are read as separate fields, unlike the form commands, which use the full
// path.
void VbKodWindow::WriteProject() {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.Combo1->clear();
  chooser.Combo1->addItem(QString::fromUtf8("*.MDB(METİN DOSYALARI)"));
  chooser.Combo1->setCurrentIndex(0);
  chooser.Combo4->setEditText(QStringLiteral("VERILER"));
  chooser.GOSTER_KAYDET();
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const auto table = AskText(this, U("UYARI"), U("TABLO ADI"), QStringLiteral("ELEMANLAR"));
  if (!table || table->isEmpty()) return;  // nothing is written without a table
  vblib::ProjectRequest request;
  request.folder = PathFromUtf8(chooser.DOSYA_DIZIN);
  request.name = chooser.DOSYA_AD;
  request.table = S(*table);
  request.controlsFrom = PathFromUtf8(settings_.get(vblib::setting::SystemControlsFolder, ""));
  request.workingFolder = WorkspaceFolder(settings_);
  const Result<vblib::ProjectWritten> written = vblib::WriteDatabaseProject(request);
  if (!written) {
    warn(written.status().message);
    return;
  }
  ShowMessage(this, QMessageBox::Information, U("VISUAL BASIC"), U("ADO20-VERİ VERİ SİSTEMİ OLUŞTURULDU..."));
  (void)gozat(chooser.DOSYA_DIZIN);
}

void VbKodWindow::warn(const std::string& text) { ShowWarning(this, U("UYARI"), Q(text)); }

}  // namespace tezgah
