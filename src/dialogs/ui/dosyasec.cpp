#include "dialogs/ui/dosyasec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <initializer_list>
#include <system_error>

#include "desktop/desktop.h"
#include "base/text_file.h"
#include "desktop/message.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace fs = std::filesystem;
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string Normalised(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "/" : folder;
}

constexpr int kPathRole = Qt::UserRole;

}  // namespace

DOSYASEC::DOSYASEC(const fs::path& programFolder, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder) {
  setObjectName(QStringLiteral("DOSYASEC"));
  setWindowTitle(UiText("DOSYA SEÇİMİ"));
  setModal(true);
  buildControls();
  load();
}

void DOSYASEC::buildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  outer->setMenuBar(bar);
  buildMenus(bar);

  Frame2 = new QWidget(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QVBoxLayout(Frame2);
  grid->setContentsMargins(0, 0, 0, 0);

  Combo2 = new QComboBox(Frame2);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  grid->addWidget(Combo2);

  auto* lists = new QHBoxLayout();
  Dir1 = new QListWidget(Frame2);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  File1 = new QListWidget(Frame2);
  File1->setObjectName(QStringLiteral("File1"));
  for (QListWidget* list : {Dir1, File1}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { FARE->exec(list->viewport()->mapToGlobal(at)); });
  }
  lists->addWidget(Dir1);
  lists->addWidget(File1);
  grid->addLayout(lists, 1);

  Text1 = new QPlainTextEdit(Frame2);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMaximumHeight(fontMetrics().height() * 3);
  grid->addWidget(Text1);

  Combo4 = new QComboBox(Frame2);
  Combo4->setObjectName(QStringLiteral("Combo4"));
  Combo4->setEditable(true);
  Combo4->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(Combo4);

  Combo1 = new QComboBox(Frame2);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  grid->addWidget(Combo1);

  auto* buttons = new QHBoxLayout();
  COMMAND1 = new QPushButton(UiText("TAMAM"), Frame2);
  COMMAND1->setObjectName(QStringLiteral("COMMAND1"));
  COMMAND1->setAutoDefault(false);
  COMMAND2 = new QPushButton(UiText("İPTAL"), Frame2);
  COMMAND2->setObjectName(QStringLiteral("COMMAND2"));
  COMMAND2->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(COMMAND1);
  buttons->addWidget(COMMAND2);
  grid->addLayout(buttons);
  outer->addWidget(Frame2, 1);

  Frame1 = new QGroupBox(UiText("YENİ KLASÖR ADI"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* panel = new QHBoxLayout(Frame1);
  Combo3 = new QComboBox(Frame1);
  Combo3->setObjectName(QStringLiteral("Combo3"));
  Combo3->setEditable(true);
  Combo3->setInsertPolicy(QComboBox::NoInsert);
  Command4 = new QPushButton(UiText("TAMAM"), Frame1);
  Command4->setObjectName(QStringLiteral("Command4"));
  Command4->setAutoDefault(false);
  Command3 = new QPushButton(UiText("İPTAL"), Frame1);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setAutoDefault(false);
  panel->addWidget(Combo3, 1);
  panel->addWidget(Command4);
  panel->addWidget(Command3);
  Frame1->hide();
  outer->addWidget(Frame1);

  connect(Combo2, qOverload<int>(&QComboBox::activated), this, &DOSYASEC::driveChosen);
  connect(Dir1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SetFolder(S(item->data(kPathRole).toString())); });
  connect(Dir1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetFolder(S(item->data(kPathRole).toString())); });
  connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { takeFileName(item); });
  // Picking a file with the arrow keys is a click, Enter on it a double click.
  connect(File1, &QListWidget::itemSelectionChanged, this, [this] { takeFileName(highlightedFile()); });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { Confirm(); });
  connect(Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, &DOSYASEC::typeChosen);
  connect(Combo4->lineEdit(), &QLineEdit::textEdited, this, [this] { filterNameBox(); });
  connect(Combo4->lineEdit(), &QLineEdit::editingFinished, this, [this] { filterNameBox(); });
  connect(COMMAND1, &QPushButton::clicked, this, &DOSYASEC::Confirm);
  connect(COMMAND2, &QPushButton::clicked, this, &DOSYASEC::Cancel);
  connect(Command4, &QPushButton::clicked, this, &DOSYASEC::CreateNewFolder);
  connect(Command3, &QPushButton::clicked, this, &DOSYASEC::CloseNewFolderPanel);
  // Enter is seen before the widgets that would swallow it or do nothing
  // with it (the lists, the name boxes, the buttons).
  for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Dir1, File1, Text1, Combo4, Combo4->lineEdit(), Combo1,
                                                    COMMAND1, COMMAND2, Combo3, Combo3->lineEdit(), Command4,
                                                    Command3}) {
    w->installEventFilter(this);
  }
  resize(640, 480);
}

void DOSYASEC::buildMenus(QMenuBar* bar) {
  FARE = bar->addMenu(UiText("KOMUTLAR"));
  FARE->setObjectName(QStringLiteral("FARE"));
  auto add = [this](QWidget* where, const char* name, const char* caption, void (DOSYASEC::*command)()) {
    auto* action = new QAction(UiText(caption), this);
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, command);
    where->addAction(action);
  };
  add(FARE, "AÇ", QT_TR_NOOP("AÇ"), &DOSYASEC::OpenSelectedFile);
  add(FARE, "YENİLE", QT_TR_NOOP("YENİLE"), &DOSYASEC::RefreshFiles);
  add(FARE, "DİZİNEGÖZAT", QT_TR_NOOP("DİZİNE GÖZAT"), &DOSYASEC::BrowseFolder);
  add(FARE, "DOSYASİL", QT_TR_NOOP("DOSYA SİL"), &DOSYASEC::DeleteSelectedFile);
  add(FARE, "DİZİNSİL", QT_TR_NOOP("DİZİN SİL"), &DOSYASEC::RemoveHighlightedFolder);
  add(bar, "MASAÜSTÜ", QT_TR_NOOP("MASAÜSTÜ"), &DOSYASEC::GoToDesktop);
  add(bar, "BELGELER", QT_TR_NOOP("BELGELER"), &DOSYASEC::GoToDocuments);
  add(bar, "PROGRAMDIZINI", QT_TR_NOOP("PROGRAM DIZINI"), &DOSYASEC::GoToProgramFolder);
  add(bar, "YENİKLASÖR", QT_TR_NOOP("YENİ DİZİN"), &DOSYASEC::NewFolderPanel);
}

void DOSYASEC::load() {
  Text1->setPlainText(Q(folder_));
  drives_ = FS_suruculer();
  Combo2->clear();
  for (const Drive& drive : drives_) Combo2->addItem(Q(drive.Entry()));
  if (!drives_.empty()) driveChosen(0);
  Combo1->clear();
  Combo1->addItem(QStringLiteral("*.TXT (Metin Dosyaları)"));
  Combo1->addItem(QStringLiteral("*.* (Tüm Dosyalar)"));
  Combo1->setCurrentIndex(1);
  // A working folder not made yet gives way to the user's home folder.
  if (!SetFolder(PathToUtf8(programFolder_))) SetFolder(S(QDir::homePath()));
}

// The name box comes back with the file modes: a save after a folder choice
// in the same life of the dialog must still let the user type the name.
void DOSYASEC::GOSTER_AC() {
  DOSYA_YONTEM = kModeOpen;
  Combo4->show();
}
void DOSYASEC::GOSTER_KAYDET() {
  DOSYA_YONTEM = kModeSave;
  Combo4->show();
}
void DOSYASEC::GOSTER_KLASOR_SEC() {
  DOSYA_YONTEM = kModeFolder;
  Combo4->hide();
}

void DOSYASEC::SetProgramFolder(const fs::path& folder) { programFolder_ = folder; }

bool DOSYASEC::SetFolder(const std::string& wanted) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(PathFromUtf8(wanted), ec);
  if (ec || !fs::is_directory(absolute, ec)) return false;
  // Entering needs the right to list it.
  fs::directory_iterator probe(absolute, ec);
  if (ec) return false;
  folder_ = Normalised(PathToUtf8(absolute.lexically_normal()));
  Text1->setPlainText(Q(folder_));
  fillFolderList();
  RefreshFiles();
  selectDriveOfFolder();
  return true;
}

void DOSYASEC::fillFolderList() {
  Dir1->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The way down from the root, then the folders inside the current one.
  std::vector<std::string> chain{folder_};
  while (chain.back() != "/") chain.push_back(ParentFolder(chain.back()));
  int depth = 0;
  QListWidgetItem* current = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it, ++depth) {
    const std::string name = *it == "/" ? "/" : it->substr(it->find_last_of('/') + 1);
    auto* item = new QListWidgetItem(open, QString(depth * 2, QChar(' ')) + Q(name), Dir1);
    item->setData(kPathRole, Q(*it));
    current = item;
  }
  for (const std::string& name : ListFolder(folder_, "").folders) {
    auto* item = new QListWidgetItem(closed, QString(depth * 2, QChar(' ')) + Q(name), Dir1);
    item->setData(kPathRole, Q(JoinFolder(folder_, name)));
  }
  Dir1->setCurrentItem(current);
}

void DOSYASEC::RefreshFiles() {
  File1->clear();
  for (const std::string& name : ListFolder(folder_, pattern_).files) File1->addItem(Q(name));
}

void DOSYASEC::driveChosen(int index) {
  if (index >= 0 && index < static_cast<int>(drives_.size())) SetFolder(drives_[index].root);
  // A drive that could not be entered gives way to the one really current.
  selectDriveOfFolder();
}

void DOSYASEC::selectDriveOfFolder() {
  const int index = DriveIndexForFolder(drives_, folder_);
  if (index >= 0) Combo2->setCurrentIndex(index);
}

void DOSYASEC::typeChosen(int index) {
  if (index < 0) return;
  pattern_ = PatternOfTypeEntry(S(Combo1->itemText(index)));
  RefreshFiles();
}

void DOSYASEC::filterNameBox() {
  QLineEdit* box = Combo4->lineEdit();
  const QString filtered = Q(KARAKTER_GECERLI(S(box->text())));
  if (filtered != box->text()) {
    box->setText(filtered);
    box->setCursorPosition(static_cast<int>(filtered.size()));
  }
}

void DOSYASEC::showEvent(QShowEvent* event) {
  static const char* const captions[] = {QT_TR_NOOP("DOSYA AÇ"), QT_TR_NOOP("DOSYA KAYDET"), QT_TR_NOOP("KLASÖR SEÇ")};
  if (DOSYA_YONTEM >= 0 && DOSYA_YONTEM <= 2) setWindowTitle(UiText(captions[DOSYA_YONTEM]));
  rereadLists();
  QDialog::showEvent(event);
}

void DOSYASEC::setVisible(bool visible) {
  QDialog::setVisible(visible);
  if (!visible) return;
  // Where the hand goes first: the name to type, the file or the folder to
  // pick. After the dialog's own showing, which would select the whole name:
  // the caret goes after the proposed name instead, so typing adds to it.
  QWidget* first = DOSYA_YONTEM == kModeFolder ? static_cast<QWidget*>(Dir1) : static_cast<QWidget*>(Combo4);
  first->setFocus(Qt::OtherFocusReason);
  if (first == Combo4) {
    Combo4->lineEdit()->deselect();
    Combo4->lineEdit()->end(false);
  }
}

void DOSYASEC::rereadLists() {
  // Drives come and go, and folders change while the dialog waits hidden.
  drives_ = FS_suruculer();
  Combo2->clear();
  for (const Drive& drive : drives_) Combo2->addItem(Q(drive.Entry()));
  if (!SetFolder(folder_)) SetFolder(ExistingPartOf(folder_));
  selectDriveOfFolder();
}

bool DOSYASEC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      enterPressedIn(watched);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Enter does what the focused control stands for: a button is pressed, a
// folder highlighted in the folder list is entered, and anywhere else the
// choice is confirmed (on the file list only when a file is picked there).
void DOSYASEC::enterPressedIn(QObject* watched) {
  if (Frame1->isVisible()) {
    if (watched == Command3) {
      CloseNewFolderPanel();
    } else {
      CreateNewFolder();
    }
    return;
  }
  if (watched == COMMAND2) {
    Cancel();
    return;
  }
  if (watched == Dir1) {
    const QListWidgetItem* item = Dir1->currentItem();
    const std::string target = item ? S(item->data(kPathRole).toString()) : folder_;
    if (target != folder_) {
      SetFolder(target);
      return;
    }
  }
  if (watched == File1 && DOSYA_YONTEM != kModeFolder && !highlightedFile()) return;
  Confirm();
}

int DOSYASEC::exec() {
  if (!parentWidget()) {
    QWidget* caller = QApplication::activeWindow();
    if (caller && caller != this && caller->windowHandle()) {
      winId();  // makes the native window the transient parent is set on
      windowHandle()->setTransientParent(caller->windowHandle());
    }
  }
  return QDialog::exec();
}

void DOSYASEC::Confirm() {
  filterNameBox();  // a proposed name set by the caller is filtered too
  const ConfirmStep step = ChooserFields::Confirm(folder_, S(Combo4->currentText()), S(Combo1->currentText()));
  switch (step) {
    case ConfirmStep::Accept:
      break;
    case ConfirmStep::NoValidFile:
      error(std::string(chooser_text::kUnexpectedError), std::string(chooser_text::kNoValidFile));
      return;
    case ConfirmStep::NoName:
      warn(std::string(chooser_text::kNoName));
      Combo4->setFocus();
      return;
    case ConfirmStep::IsAFolder:
      warn(chooser_text::IsAFolder(DOSYA_AD_TUR));
      Combo4->setFocus();
      Combo4->lineEdit()->selectAll();
      return;
    case ConfirmStep::AskOverwrite:
      if (!ask(std::string(chooser_text::kImportantWarning), chooser_text::Overwrite(DOSYA_AD_TUR))) return;
      break;
    case ConfirmStep::AskNotAFolder:
      // The name box is hidden in this mode: what is not there is the folder.
      if (!ask(std::string(chooser_text::kImportantWarning), chooser_text::NotAFolder(DOSYA_DIZIN))) return;
      break;
  }
  Accept();
  QDialog::accept();
}

void DOSYASEC::Cancel() {
  ChooserFields::Cancel();
  QDialog::reject();
}

void DOSYASEC::reject() {
  // Esc while the new-folder panel shows closes the panel only.
  if (Frame1->isVisible()) {
    CloseNewFolderPanel();
    return;
  }
  Cancel();
}

void DOSYASEC::NewFolderPanel() {
  Frame2->setEnabled(false);
  Frame1->show();
  Combo3->setFocus();
  // The last name stays as a proposal; typing replaces it.
  Combo3->lineEdit()->selectAll();
}

void DOSYASEC::CreateNewFolder() {
  if (Frame1->isHidden()) return;  // Enter after the panel closed
  CloseNewFolderPanel();
  const std::string name = S(Combo3->currentText());
  std::string created;
  const Status made = CreateFolderIn(highlightedFolder(), name, &created);
  if (!made) {
    warn(chooser_text::CannotCreateFolder(name, made.message));
    return;
  }
  SetFolder(created);
}

void DOSYASEC::CloseNewFolderPanel() {
  Frame2->setEnabled(true);
  Frame1->hide();
}

void DOSYASEC::OpenSelectedFile() {
  if (QListWidgetItem* item = highlightedFile()) (void)gozat(JoinFolder(folder_, S(item->text())));
}

void DOSYASEC::BrowseFolder() { (void)gozat(folder_); }

void DOSYASEC::DeleteSelectedFile() {
  QListWidgetItem* item = highlightedFile();
  if (!item) return;
  const std::string name = S(item->text());
  if (!ask(std::string(chooser_text::kWarning), chooser_text::DeleteFile(name))) return;
  const Status deleted = DeleteOneFile(JoinFolder(folder_, name));
  if (!deleted) error(std::string(chooser_text::kWarning), chooser_text::CannotDeleteFile(name, deleted.message));
  RefreshFiles();
}

void DOSYASEC::RemoveHighlightedFolder() {
  const std::string target = highlightedFolder();
  if (!ask(std::string(chooser_text::kWarning), chooser_text::DeleteFolder(target))) return;
  const bool removed = RemoveEmptyFolder(target).ok;
  const bool moved = SetFolder(ExistingPartOf(folder_));
  if (!removed || !moved) error(std::string(chooser_text::kWarning), std::string(chooser_text::kFolderNotEmpty));
}

void DOSYASEC::GoToDesktop() {
  goToSpecialFolder("MASAÜSTÜ", S(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
}

void DOSYASEC::GoToDocuments() {
  goToSpecialFolder("BELGELER", S(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

void DOSYASEC::GoToProgramFolder() { goToSpecialFolder("PROGRAM", PathToUtf8(programFolder_)); }

void DOSYASEC::goToSpecialFolder(const std::string& which, const std::string& path) {
  if (!SetFolder(path)) warn(chooser_text::SpecialFolderMissing(which, path));
}

QListWidgetItem* DOSYASEC::highlightedFile() const {
  // The current item alone is no choice: the list makes its first file
  // current when it takes the focus, without highlighting it.
  const QList<QListWidgetItem*> picked = File1->selectedItems();
  return picked.isEmpty() ? nullptr : picked.first();
}

void DOSYASEC::takeFileName(QListWidgetItem* item) {
  if (!item) return;
  Combo4->setEditText(item->text());
  Text1->setPlainText(Q(folder_));
}

std::string DOSYASEC::highlightedFolder() const {
  const QListWidgetItem* item = Dir1->currentItem();
  return item ? S(item->data(kPathRole).toString()) : folder_;
}

// The titles, like the texts, are the chooser core's Turkish.
bool DOSYASEC::ask(const std::string& title, const std::string& text) {
  return AskYesNo(this, QMessageBox::Critical, InProgramLanguage(Q(title)), Q(text));
}

void DOSYASEC::error(const std::string& title, const std::string& text) {
  ShowError(this, QMessageBox::Critical, InProgramLanguage(Q(title)), Q(text));
}

void DOSYASEC::warn(const std::string& text) {
  ShowError(this, QMessageBox::Warning, InProgramLanguage(Q(std::string(chooser_text::kWarning))), Q(text));
}

namespace {
QPointer<DOSYASEC>& Shared() {
  static QPointer<DOSYASEC> dialog;
  return dialog;
}
}  // namespace

DOSYASEC& DosyaSec(const fs::path& programFolder) {
  QPointer<DOSYASEC>& dialog = Shared();
  if (!dialog) {
    dialog = new DOSYASEC(programFolder);
    // Gone before the application object, whose end it must not outlive.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog.data(), [] { UnloadDosyaSec(); });
  } else {
    dialog->SetProgramFolder(programFolder);
  }
  return *dialog;
}

void UnloadDosyaSec() {
  QPointer<DOSYASEC>& dialog = Shared();
  delete dialog.data();
  dialog = nullptr;
}

}  // namespace tezgah
