/*
 * Lists a folder's files that match a pattern and shows the selected one converted to Visual Basic
 * code in the chosen form. SetFolder and refreshFiles fill listed_ and the list box in the same
 * order, so a row number is also the index that the converters need. Selecting a file, clicking
 * one or choosing another form leads to Convert, which streams lines into a size-limited box.
 * TumunuKopyala puts the combined text of the listed files on the clipboard instead. Code that
 * changes the list or its selection blocks the list's signals first, so that it does not set off
 * conversions of its own.
 */
#include "textcode/ui/progcopy_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "dialogs/ui/dosyasec.h"
#include "desktop/desktop.h"
#include "base/text_file.h"
#include "desktop/generator_boxes.h"
#include "desktop/long_work.h"
#include "desktop/message.h"
#include "desktop/status_history.h"
#include "desktop/workspace_folder.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The box shows at most what one Visual Basic 6 module can hold (65,534
// lines) and never more than a few megabytes: a larger conversion would only
// freeze the window and fill the memory. TÜMÜNÜ KOPYALA copies it whole.
constexpr std::size_t kShownLines = 65534;
// Counted in UTF-8 bytes, not characters: a letter such as Ş takes two.
constexpr std::size_t kShownBytes = 8u * 1024 * 1024;

// Groups digits the Turkish way, so 65534 reads 65.534.
QString Count(std::size_t n) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(static_cast<qulonglong>(n)); }

// Same order as the Option buttons: conversion() uses a button's position as the index here.
constexpr textcode::Conversion kOptionConversions[] = {
    textcode::Conversion::Writer, textcode::Conversion::Collection, textcode::Conversion::Content,
    textcode::Conversion::Hooks, textcode::Conversion::TextBox};

}  // namespace

// Builds the controls and leaves the list empty; load() fills it.
ProgCopyWindow::ProgCopyWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings), pattern_(textcode::kDefaultPattern) {
  setObjectName("progcopy");
  setWindowTitle(U("PROGRAM HAZIRLAMA AŞAMASI 1"));

  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  // The object names, captions and kOptionConversions run in parallel with Option, so a form added
  // or moved in one must be added or moved in the others.
  const char* names[] = {"Option1", "Option2", "Option3", "OPTION4", "Option5"};
  const char* captions[] = {QT_TR_NOOP("DOSYAYA YAZMA"), QT_TR_NOOP("DIZI OLUŞTURMA"), QT_TR_NOOP("İÇERİK"),
                            QT_TR_NOOP("TEK EKLEME"), "TEXT1"};
  auto* options = new QButtonGroup(this);
  auto* optionRow = new QHBoxLayout;
  for (std::size_t i = 0; i < Option.size(); ++i) {
    Option[i] = new QPushButton(U(captions[i]), surface);
    Option[i]->setObjectName(QString::fromUtf8(names[i]));
    Option[i]->setCheckable(true);
    options->addButton(Option[i], static_cast<int>(i));
    optionRow->addWidget(Option[i]);
  }
  // Checked before the group's signal is connected; the button group is exclusive, so one form is
  // chosen from the start.
  Option[0]->setChecked(true);
  Text2 = MakeParamBox(surface, "Text2", std::string(textcode::kDefaultPattern).c_str(),
                       QT_TR_NOOP("Listelenecek dosyaların deseni; YENİLE ile uygulanır."));
  Command2 = new QPushButton(U("YENİLE"), surface);
  Command2->setObjectName("Command2");
  DIZIN = MakeParamBox(surface, "DIZIN", "PROG", QT_TR_NOOP("TÜMÜNÜ KOPYALA'nın yazdığı dosyaların program klasöründeki klasörü."));
  File1 = new QListWidget(surface);
  File1->setObjectName("File1");
  File1->setMinimumWidth(260);  // room for the pattern and the file names
  Text1 = MakeOutputBox(surface);
  Text1->clear();  // empty until a file is converted

  auto* grid = new QGridLayout(surface);
  grid->addLayout(optionRow, 0, 0, 1, 2);
  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(Text2, 1);
  patternRow->addWidget(Command2);
  grid->addLayout(patternRow, 1, 0);
  grid->addWidget(DIZIN, 2, 0);
  grid->addWidget(File1, 3, 0);
  grid->addWidget(Text1, 1, 1, 3, 1);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(3, 1);

  auto add = [this](const char* name, const char* caption, void (ProgCopyWindow::*command)()) {
    QAction* action = menuBar()->addAction(U(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, command);
    return action;
  };
  DOSYA = add("DOSYA", QT_TR_NOOP("KLASÖR SEÇİMİ"), &ProgCopyWindow::KlasorSecimi);
  UTF8 = add("UTF8", "UTF8", &ProgCopyWindow::Utf8);
  TUMUNUKOPYALA = add("TÜMÜNÜKOPYALA", QT_TR_NOOP("TÜMÜNÜ KOPYALA"), &ProgCopyWindow::TumunuKopyala);
  GOZAT = add("GÖZAT", QT_TR_NOOP("GÖZAT"), &ProgCopyWindow::Gozat);

  // idClicked comes from a user's click and not from setChecked, which is why selectOption1 calls
  // Convert itself.
  connect(options, &QButtonGroup::idClicked, this, [this] { Convert(); });
  connect(Command2, &QPushButton::clicked, this, &ProgCopyWindow::Command2_Click);
  // A click converts, also on the file already selected; a change of the
  // selection (keys, or the program) converts once.
  connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
    // The focus alone makes a row current without selecting it.
    if (row < 0 || !File1->item(row)->isSelected()) return;
    // Tells the itemClicked handler that this row has just been converted, so that it does not
    // convert it again.
    rowJustChanged_ = true;
    // Drops the mark on a later turn of the event loop. After a change made by keys no itemClicked
    // follows to use it up, and a later click on that row must still convert.
    QTimer::singleShot(0, this, [this] { rowJustChanged_ = false; });
    Convert();
  });
  connect(File1, &QListWidget::itemClicked, this, [this] {
    if (rowJustChanged_) {
      rowJustChanged_ = false;
      return;
    }
    Convert();
  });
}

void ProgCopyWindow::load() { SetFolder(WorkspaceFolder(settings_)); }

textcode::Conversion ProgCopyWindow::conversion() const {
  for (std::size_t i = 0; i < Option.size(); ++i) {
    if (Option[i]->isChecked()) return kOptionConversions[i];
  }
  // A fallback for the case that no button is checked.
  return textcode::Conversion::Writer;
}

void ProgCopyWindow::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  refreshFiles();
}

void ProgCopyWindow::refreshFiles() {
  const QListWidgetItem* current = File1->currentItem();
  // Only a selected row counts as the user's choice; a row that is merely current through focus is
  // not restored.
  const QString kept = current && current->isSelected() ? current->text() : QString();
  listed_ = textcode::ListedFiles(folder_, pattern_);
  // Blocks the list's signals to the end of the method, so neither clearing it nor restoring the
  // selection converts a file. The output box therefore keeps its text across a refresh.
  const QSignalBlocker quiet(File1);
  File1->clear();
  for (const std::string& name : listed_) File1->addItem(Q(name));
  // The file is found again by name, since its row may have moved. If it has gone, nothing is
  // selected.
  const auto found = File1->findItems(kept, Qt::MatchExactly);
  if (!kept.isEmpty() && !found.isEmpty()) File1->setCurrentItem(found.front());
}

void ProgCopyWindow::Convert() {
  QListWidgetItem* item = File1->currentItem();
  // Without a selection the first file is used, and an empty list does nothing. The signals are
  // blocked because setCurrentRow would otherwise call Convert again from inside this call.
  if (!item || !item->isSelected()) {
    if (File1->count() == 0) return;
    const QSignalBlocker quiet(File1);
    File1->setCurrentRow(0);
    item = File1->item(0);
    // Selected explicitly, because the rest of the window treats a current but unselected row as
    // no choice.
    item->setSelected(true);
  }
  const QString name = item->text();
  std::string shown;
  std::size_t lines = 0;
  Status done = Status::Ok();
  {
    // The inner block ends the LongWork before a message is shown or the box is filled.
    LongWork work(this, U("DÖNÜŞTÜRME"), name);
    done = textcode::ConvertListedFileLines(
        conversion(), folder_, listed_, static_cast<std::size_t>(File1->row(item)), [&](std::string_view line) {
          // Lines past the limits are still counted, just not kept, so the note below can give the
          // full total.
          if (++lines <= kShownLines && shown.size() + line.size() <= kShownBytes) {
            shown.append(line);
            shown.append("\r\n");
          }
          // The user's wish is asked for at every 8192nd line only. At other counts the first test
          // is already true, so a conversion of 5,000 lines runs to its end without asking.
          return lines % textcode::kProgressLines != 0 ||
                 work.stillWanted(name + U(" dönüştürülüyor: ") + Count(lines) + U(" satır"));
        });
  }
  if (!done) {
    // A cancel leaves the box as it was; the status line says so.
    if (done.Is(ErrorKind::Refused)) return ShowNewestStatus(statusBar(), Q(done.message));
    warn(done.message);
    return;
  }
  // Each kept line ended with one line feed, so counting those gives the lines shown. A conversion
  // of 70,000 short lines keeps 65,534, and the note names both numbers.
  const std::size_t kept = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n'));
  if (kept < lines) {
    // The leading apostrophe makes the note a Visual Basic comment, harmless if the box's text is
    // pasted into a module. The status line drops it, together with the blank after it.
    const std::string note = "' KUTUDA " + S(Count(kept)) + " SATIR GÖSTERİLDİ, DÖNÜŞÜM " + S(Count(lines)) +
                             " SATIR; TAMAMI İÇİN TÜMÜNÜ KOPYALA";
    shown += note + "\r\n";
    ShowNewestStatus(statusBar(), Q(note.substr(2)));
  }
  SetBoxText(Text1, shown);
}

void ProgCopyWindow::Command2_Click() {
  // The typed pattern takes effect here; until then refreshes go on using the old one.
  pattern_ = S(Text2->text());
  refreshFiles();
}

void ProgCopyWindow::KlasorSecimi() {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.GOSTER_KLASOR_SEC();
  chooser.Combo1->clear();
  chooser.Combo1->addItem(QString::fromUtf8("*.*(TÜM DOSYALAR)"));
  chooser.Combo1->setCurrentIndex(0);
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  // Copied out first, since the chooser is not used again after UnloadDosyaSec.
  const std::string folder = chooser.DOSYA_DIZIN;
  UnloadDosyaSec();
  setWindowTitle(Q(folder));
  {
    // The file list of the new folder starts without a selection.
    const QSignalBlocker quiet(File1);
    // With the list empty, refreshFiles finds no selection to restore, even if the new folder has
    // a file of the same name.
    File1->clear();
  }
  SetFolder(PathFromUtf8(folder));
  selectOption1();
}

void ProgCopyWindow::selectOption1() {
  // If the first form is already chosen nothing is converted, and the box keeps its text.
  // Otherwise Convert runs and, as the new list has no selection, takes its first file.
  if (Option[0]->isChecked()) return;
  Option[0]->setChecked(true);
  Convert();
}

void ProgCopyWindow::Gozat() {
  if (!gozat(PathToUtf8(folder_))) warn("Dosya gezgini açılamadı.");
}

void ProgCopyWindow::Utf8() {
  // The target is the workspace folder from the settings, not folder_. The refresh afterwards
  // lists folder_ again, also when the write has failed.
  const Status written = textcode::WriteUtf8File(WorkspaceFolder(settings_));
  if (!written) warn(written.message);
  refreshFiles();
}

void ProgCopyWindow::TumunuKopyala() {
  Result<std::string> text = Status::Ok();
  {
    const int files = static_cast<int>(listed_.size());
    LongWork work(this, U("TÜMÜNÜ KOPYALA"), U("TÜMÜNÜ KOPYALA"), files);
    // The count shown starts at one while the progress value is the zero-based index, which is the
    // number of files already done: the second of three files shows 2 / 3 with a value of 1.
    text = textcode::CopyAllText(conversion(), folder_, listed_, S(DIZIN->text()),
                                 [&](std::size_t file, std::size_t lines) {
                                   return work.stillWanted(U("TÜMÜNÜ KOPYALA: ") + Count(file + 1) + " / " +
                                                               Count(listed_.size()) + U(" dosya, ") + Count(lines) +
                                                               U(" satır"),
                                                           static_cast<int>(file));
                                 });
  }
  // A stop or a failure returns before the clipboard is touched, so its old content survives.
  if (!text) {
    if (text.status().Is(ErrorKind::Refused)) return ShowNewestStatus(statusBar(), Q(text.status().message));
    warn(text.status().message);
    return;
  }
  CopyToClipboard(*text);
  *text = std::string();  // the clipboard holds it now
  if (File1->count() == 0) return;
  // The last listed file stays selected with its conversion shown.
  {
    // Blocked so that the conversion runs once, through the call below. That call is also needed
    // when the last row was already current, as no change would then be signalled.
    const QSignalBlocker quiet(File1);
    File1->setCurrentRow(File1->count() - 1);
  }
  Convert();
}

void ProgCopyWindow::warn(const std::string& text) {
  ShowWarning(this, U("UYARI"), Q(text))->setObjectName("progcopy_message");
}

}  // namespace tezgah
