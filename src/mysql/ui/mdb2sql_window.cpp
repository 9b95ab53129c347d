/*
 * Drives the Access tools of one window: choosing a file and a table, converting the table to a
 * MySQL script with its pages, creating and deleting tables, and moving a whole database. The
 * highlighted file fills the table list, and the highlighted table fills the definition boxes and
 * the proposed names that the buttons then read. No database stays open between clicks; each
 * action takes the working folder from the settings and the names from the lists again. Actions
 * that create or delete something re-read the folder afterwards. The constructor builds and
 * connects the widgets, and load() fills the file list.
 */
#include "mysql/ui/mdb2sql_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <climits>
#include <system_error>

#include "access/make_mdb.h"
#include "access/table_definition.h"
#include "gen/common/name_guard.h"
#include "mysql/converter_lists.h"
#include "mysql/converter_options.h"
#include "mysql/page_names.h"
#include "mysql/sample_databases.h"
#include "mysql/script_set.h"
#include "access/table_reading.h"
#include "mysql/ui/migration_result_dialog.h"
#include "mysql/ui/migration_target_dialog.h"
#include "engine/access_engine.h"
#include "desktop/desktop.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "desktop/list_follower.h"
#include "desktop/long_work.h"
#include "desktop/status_history.h"
#include "desktop/workspace_folder.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// A message box's text: lines broken at LF alone, in the program's language.
QString Shown(const QString& text) { return InProgramLanguage(QString(text).replace("\r\n", "\n")); }

// Runs `onClick` when the label is pressed with the left button.
class LabelClick : public QObject {
 public:
  // The label is the parent of the filter, so Qt deletes both together and the caller need not
  // keep the pointer that `new` returns.
  LabelClick(QLabel* label, std::function<void()> onClick) : QObject(label), onClick_(std::move(onClick)) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onClick_();
      // True consumes the press. Every other event returns false and reaches the label as usual.
      return true;
    }
    return false;
  }

 private:
  std::function<void()> onClick_;
};

// Qt keeps override cursors on a stack, so each set needs its restore. The destructor gives it on
// every way out of a function, early returns included.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

QLineEdit* Box(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

QPlainTextEdit* TextArea(QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

Mdb2SqlWindow::Mdb2SqlWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings) {
  setObjectName("mdb2sql");
  setWindowTitle(WithCredit(QT_TR_NOOP("ACCESS 2000 TABLOLARINI MYSQL FORMATINA DÖNÜŞTÜRME")));
  // Read once, while the window is built. From then on the boxes hold the values, and Command4
  // takes them from there.
  const mysql::ConverterOptions defaults = mysql::DefaultConverterOptions(settings);

  auto* surface = new QWidget(this);
  setCentralWidget(surface);

  // Left: the files and their tables.
  auto* fileLabel = new QLabel(U("KAYNAK DOSYALAR(*.MDB)"), surface);
  File1 = new QListWidget(surface);
  File1->setObjectName("File1");
  File1->setContextMenuPolicy(Qt::CustomContextMenu);
  Command1 = new QPushButton(U("Yenile"), surface);
  statusBar()->setObjectName("status");
  Command1->setObjectName("Command1");
  Label1 = new QLabel(U("TABLOLAR"), surface);
  Label1->setObjectName("Label1");
  Label1->setCursor(Qt::PointingHandCursor);
  List1 = new QListWidget(surface);
  List1->setObjectName("List1");
  List1->setContextMenuPolicy(Qt::CustomContextMenu);
  Command2 = new QPushButton(U("DİZİNE GÖZAT"), surface);
  Command2->setObjectName("Command2");

  // Middle: the field definition and the structure text.
  Label8 = new QLabel(U("ALANLAR"), surface);
  Label8->setObjectName("Label8");
  Text10 = TextArea(surface, "Text10");
  SetBoxText(Text10, mysql::DefaultFieldBoxText());
  Command5 = new QPushButton(U("ALAN ADLARINI DÜZELT"), surface);
  Command5->setObjectName("Command5");
  auto* options = new QButtonGroup(this);
  auto* optionRow = new QHBoxLayout;
  for (std::size_t i = 0; i < Option1.size(); ++i) {
    Option1[i] = new QPushButton(Q(std::string(mysql::kOptionCaptions[i])), surface);
    Option1[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    Option1[i]->setCheckable(true);
    // The group is exclusive by default, so the checkable buttons behave like radio buttons. The
    // id is the index of the caption, and Option1_Click receives it to fetch the matching
    // definition.
    options->addButton(Option1[i], static_cast<int>(i));
    optionRow->addWidget(Option1[i]);
  }
  Text6 = TextArea(surface, "Text6");
  SetBoxText(Text6, mysql::DefaultStructureText());
  Text8 = Box(surface, "Text8", QStringLiteral("FABRIKA.MDB"));
  Text9 = Box(surface, "Text9", QStringLiteral("ELEMANLAR"));
  Command3 = new QPushButton(U("VERİ TABANI VE TABLOYU OLUŞTUR"), surface);
  Command3->setObjectName("Command3");

  // Right: the script options.
  Frame1 = new QGroupBox(U("SEÇENEKLER"), surface);
  Frame1->setObjectName("Frame1");
  Text2 = Box(Frame1, "Text2", Q(defaults.mysqlDatabase));
  Text7 = Box(Frame1, "Text7", Q(defaults.T));
  Text5 = Box(Frame1, "Text5", Q(defaults.width));
  Text3 = Box(Frame1, "Text3", Q(defaults.user));
  Text4 = Box(Frame1, "Text4", Q(defaults.password));
  Text4->setEchoMode(QLineEdit::Password);
  Text1 = Box(Frame1, "Text1", Q(defaults.readPassword));
  Text1->setEchoMode(QLineEdit::Password);
  auto check = [this](const char* name, const char* caption, bool on) {
    auto* box = new QCheckBox(U(caption), Frame1);
    box->setObjectName(QString::fromUtf8(name));
    box->setChecked(on);
    return box;
  };
  Check1 = check("Check1", QT_TR_NOOP("UTF-8 İçin Türkçe Karakterleri Değiştir"), defaults.turkishFix);
  Check2 = check("Check2", QT_TR_NOOP("ŞİFRELER GİZLİ"), defaults.hidden);
  Check3 = check("Check3", QT_TR_NOOP("Nesneler Tablo İçinde"), defaults.inTable);
  Check4 = check("Check4", QT_TR_NOOP("Bilgileri Göndermeden Önce Göster"), defaults.preview);
  Command4 = new QPushButton(U("SQL BİLGİLERİNİ OLUŞTUR"), Frame1);
  Command4->setObjectName("Command4");
  auto* frame = new QGridLayout(Frame1);
  int row = 0;
  // The order of this list is the order of the rows. `row` runs on through the check boxes and the
  // button, so a new entry moves the later ones down by itself.
  for (auto [caption, box] : {std::pair{QT_TR_NOOP("Veri Tabanı Adı"), Text2}, {QT_TR_NOOP("Tablo Adı"), Text7},
                              {QT_TR_NOOP("Standard Genişlik"), Text5}, {QT_TR_NOOP("Kullanıcı Adı"), Text3},
                              {QT_TR_NOOP("Kullanıcı Şifresi"), Text4}, {QT_TR_NOOP("Veri okuma şifresi"), Text1}}) {
    frame->addWidget(new QLabel(U(caption), Frame1), row, 0);
    frame->addWidget(box, row++, 1);
  }
  for (QCheckBox* box : {Check1, Check2, Check3, Check4}) frame->addWidget(box, row++, 0, 1, 2);
  frame->addWidget(Command4, row++, 0, 1, 2);
  // `row` is now the first empty row. It takes all the spare height, which keeps the options
  // together at the top of the frame.
  frame->setRowStretch(row, 1);

  auto* grid = new QGridLayout(surface);
  auto* left = new QVBoxLayout;
  left->addWidget(fileLabel);
  left->addWidget(File1, 1);
  left->addWidget(Command1);
  left->addWidget(Label1);
  left->addWidget(List1, 1);
  left->addWidget(Command2);
  auto* middle = new QGridLayout;
  middle->addWidget(Label8, 0, 0, 1, 2);
  middle->addWidget(Text10, 1, 0, 1, 2);
  middle->addWidget(Command5, 2, 0, 1, 2);
  middle->addLayout(optionRow, 3, 0, 1, 2);
  middle->addWidget(Text6, 4, 0, 1, 2);
  middle->addWidget(new QLabel(U("Veri Tabanı Adı"), surface), 5, 0);
  middle->addWidget(Text8, 5, 1);
  middle->addWidget(new QLabel(U("Tablo Adı"), surface), 6, 0);
  middle->addWidget(Text9, 6, 1);
  middle->addWidget(Command3, 7, 0, 1, 2);
  middle->setRowStretch(1, 2);
  middle->setRowStretch(4, 1);
  grid->addLayout(left, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addWidget(Frame1, 0, 2);
  grid->setColumnStretch(1, 1);

  // The menu bar: the sample databases, the two structure texts, DOS.
  for (std::size_t i = 0; i < SampleMenu.size(); ++i) {
    SampleMenu[i] = menuBar()->addAction(Q(std::string(mysql::kSampleDatabases[i].menu)));
    // `i` is captured by value because the loop is long over when the menu is used. It indexes
    // kSampleDatabases, so the menu array must not be longer than that table.
    connect(SampleMenu[i], &QAction::triggered, this, [this, i] { Sample(static_cast<int>(i)); });
  }
  TABLO_YAPISI_KOPYALA = menuBar()->addAction(U("TABLO YAPISI KOPYALA"));
  connect(TABLO_YAPISI_KOPYALA, &QAction::triggered, this, &Mdb2SqlWindow::TabloYapisiKopyala);
  TABLO_YAPI_LISTESI = menuBar()->addAction(U("TABLO YAPI LİSTESİ OLUŞTUR"));
  connect(TABLO_YAPI_LISTESI, &QAction::triggered, this, &Mdb2SqlWindow::TabloYapiListesi);
  QMenu* dos = menuBar()->addMenu(U("DOS"));
  MDB = dos->addMenu(U("mdb"));
  MDB->setObjectName("MDB");
  DOSYA_SIL = MDB->addAction(U("DOSYA SİL"));
  connect(DOSYA_SIL, &QAction::triggered, this, &Mdb2SqlWindow::DosyaSil);
  VERITABANI_TASI = MDB->addAction(U("VERİ TABANINI TAŞI"));
  connect(VERITABANI_TASI, &QAction::triggered, this, &Mdb2SqlWindow::VeritabaniTasi);
  TABLO = dos->addMenu(U("TABLO"));
  TABLO->setObjectName("TABLO");
  TABLO_SIL = TABLO->addAction(U("TABLO SİL"));
  connect(TABLO_SIL, &QAction::triggered, this, &Mdb2SqlWindow::TabloSil);

  FollowHighlight(File1, [this] { File1_Click(); });
  // The request comes in viewport coordinates while popup wants screen coordinates, hence the
  // mapping through the viewport and not through the list.
  connect(File1, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { MDB->popup(File1->viewport()->mapToGlobal(at)); });
  FollowHighlight(List1, [this] { List1_Click(); });
  connect(List1, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { TABLO->popup(List1->viewport()->mapToGlobal(at)); });
  connect(Command1, &QPushButton::clicked, this, &Mdb2SqlWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Mdb2SqlWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Mdb2SqlWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Mdb2SqlWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Mdb2SqlWindow::Command5_Click);
  connect(options, &QButtonGroup::idClicked, this, &Mdb2SqlWindow::Option1_Click);
  new LabelClick(Label1, [this] { Label1_Click(); });
}

bool Mdb2SqlWindow::handleKey(QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Shift+Enter, from the main keys or the keypad. Keypad Enter carries KeypadModifier as well, so
  // that bit is masked out before the comparison; Ctrl+Shift+Enter still differs and is refused.
  if (!enter || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
  emit toolWindowRequested(QStringLiteral("progcopy"));
  return true;
}

// Empty when nothing is chosen, which is what the callers test for. A list can have a current item
// that is not selected, so both conditions have to hold.
std::string Mdb2SqlWindow::selectedFile() const {
  const QListWidgetItem* item = File1->currentItem();
  return item && item->isSelected() ? S(item->text()) : std::string();
}

std::string Mdb2SqlWindow::selectedTable() const {
  const QListWidgetItem* item = List1->currentItem();
  return item && item->isSelected() ? S(item->text()) : std::string();
}

void Mdb2SqlWindow::load() { Command1_Click(); }

void Mdb2SqlWindow::Command1_Click() {
  QStringList names;
  for (const std::string& name : mysql::MdbFilesIn(WorkspaceFolder(settings_))) names << Q(name);
  RefillKeepingHighlight(File1, names);
}

void Mdb2SqlWindow::selectFileRow(int row) {
  // Also takes the -1 that currentRow gives for an empty choice, so callers may pass back a
  // remembered row without testing it.
  if (row < 0 || row >= File1->count()) return;
  if (File1->currentRow() == row && File1->currentItem()->isSelected()) {
    // Setting the row that is already current changes nothing, and so no signal would come. The
    // handler is called directly to read the tables again.
    File1_Click();
  } else {
    File1->setCurrentRow(row);  // the list's highlight runs File1_Click
  }
}

void Mdb2SqlWindow::File1_Click() {
  MYSQL_TABLO_LISTESI();
  // Proposes the chosen file as the target of Command3. Without a selection the box keeps its
  // text, so a name typed for a new file survives a refresh.
  if (!selectedFile().empty()) Text8->setText(Q(selectedFile()));
}

void Mdb2SqlWindow::MYSQL_TABLO_LISTESI() {
  // Cleared before anything can fail, so the tables of the previous file never stand under another
  // one.
  List1->clear();
  const std::string file = selectedFile();
  if (file.empty()) return;
  const std::filesystem::path path = WorkspaceFolder(settings_) / PathFromUtf8(file);
  // The qualification is needed: inside the class, the member of the same name hides the free
  // function.
  auto names = tezgah::MYSQL_TABLO_LISTESI(path);
  if (!names) {
    warn(Q(names.status().message));  // a damaged file is no empty one
    // A file gone from the disk leaves the list, and its tables with it.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) Command1_Click();
    return;
  }
  for (const std::string& name : *names) List1->addItem(Q(name));
}

void Mdb2SqlWindow::List1_Click() {
  const std::string file = selectedFile(), table = selectedTable();
  if (file.empty() || table.empty()) return;
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(WorkspaceFolder(settings_) / PathFromUtf8(file), table);
  // Cleared before the result is looked at. After a failed read, Command3 must not find the
  // previous table's definition here.
  Text10->clear();
  if (!alanlar) {
    warn(Q(alanlar.status().message));
    return;
  }
  Label8->setText(Q(alanlar->table));
  // The two boxes differ in their names: Text10 gets the unique MySQL column names, Text6 the
  // names as Access has them.
  SetBoxText(Text10, FieldBoxText(*alanlar));
  SetBoxText(Text6, TableStructureText(table, alanlar->fields));
  std::vector<std::string> listed;
  // The proposed MySQL name is worked out from the whole table list together with the chosen
  // table, so the list has to be complete at this point.
  for (int k = 0; k < List1->count(); ++k) listed.push_back(S(List1->item(k)->text()));
  Text7->setText(Q(mysql::DefaultTableName(listed, table)));
  Text9->setText(Q(table));
}

void Mdb2SqlWindow::Label1_Click() { inform(Q(UCASETABLO("ğüşlöçı/*-?!\""))); }

void Mdb2SqlWindow::Command2_Click() {
  const std::filesystem::path workspace = WorkspaceFolder(settings_);
  std::filesystem::path folder = workspace;
  const std::string file = selectedFile(), table = selectedTable();
  if (!file.empty() && !table.empty()) {
    const std::string base = DatabaseBaseName(file);
    // Both names become folders of the path below, so they are checked before they are joined to
    // the working folder.
    if (Status named = mysql::CheckSetNames(base, table); !named) {
      warn(Q(named.message));
      return;
    }
    folder = workspace / PathFromUtf8(base) / PathFromUtf8(table);
  }
  (void)gozat(PathToUtf8(mysql::DeepestExistingFolder(folder)));
}

void Mdb2SqlWindow::Command3_Click() {
  // Remembered now because the refresh at the end refills the list.
  const int row = File1->currentRow();
  const std::string file = S(Text8->text()), table = S(Text9->text());
  // The name was typed by hand and is about to be joined to the working folder. It is checked
  // before any path is made from it.
  if (Status named = CheckNameStaysBelow(file, "Veri tabanı dosyasının adı"); !named) {
    warn(Q(named.message));
    return;
  }
  const auto columns = TEXT_SQL_TABLO(BoxText(Text10));
  if (!columns) {
    warn(U("ALANLAR kutusunda tablo tanımı yok."));
    return;
  }
  const std::filesystem::path path = WorkspaceFolder(settings_) / PathFromUtf8(file);
  // A table that is there already stays as it is, and that is no failure.
  std::error_code ec;
  bool present = false;
  if (std::filesystem::exists(path, ec)) {
    // A file that exists but cannot be read leaves `present` false. The creation below is then
    // tried, and its own failure is the message the user sees. Names are compared exactly, case
    // included.
    if (auto names = tezgah::MYSQL_TABLO_LISTESI(path))
      for (const std::string& n : *names) present = present || n == table;
  }
  if (!present) {
    Status made = CheckTargetBelow(WorkspaceFolder(settings_), path);
    // Runs only when the target check passed. Both steps share `made`, so the one warning below
    // reports whichever of them failed.
    if (made) made = MAKE_MDB(path, table, *columns);
    if (!made) warn(Q(made.message));
  }
  Command1_Click();
  selectFileRow(row);
}

void Mdb2SqlWindow::Command4_Click() {
  // Without a selection the first file is taken. Selecting it runs File1_Click, which fills List1
  // for the table check that follows.
  if (selectedFile().empty()) selectFileRow(0);
  if (selectedFile().empty()) {
    warn(U("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
    return;
  }
  if (selectedTable().empty() && List1->count() > 0) {
    List1->setCurrentRow(0);
    // Makes sure Text7 holds the name proposed for this table before the options are read from the
    // boxes below.
    List1_Click();
  }
  if (selectedTable().empty()) {
    warn(U("TABLO SEÇİLMEDİ"));
    return;
  }
  // A copy of the boxes as they stand now. Events are processed during the conversion, and an edit
  // made then must not change the options halfway through.
  mysql::ConverterOptions o;
  o.mysqlDatabase = S(Text2->text());
  o.T = S(Text7->text());
  o.width = S(Text5->text());
  o.user = S(Text3->text());
  o.password = S(Text4->text());
  o.readPassword = S(Text1->text());
  o.turkishFix = Check1->isChecked();
  o.hidden = Check2->isChecked();
  o.inTable = Check3->isChecked();
  o.preview = Check4->isChecked();

  const std::filesystem::path workspace = WorkspaceFolder(settings_);
  Hourglass hourglass;
  // Shown only when the conversion takes longer than a second.
  QProgressDialog progress(U("SQL BİLGİLERİ OLUŞTURULUYOR..."), U("İPTAL"), 0, 0, this);
  progress.setObjectName("mdb2sql_progress");
  progress.setWindowTitle(U("SQL BİLGİLERİNİ OLUŞTUR"));
  progress.setWindowModality(Qt::WindowModal);
  // The largest delay keeps the dialog's own timer from showing it. The callback decides instead,
  // by its own clock: at 400 ms it stays hidden, at 1001 ms it appears. The range 0 to 0 given
  // above makes it a busy bar, since the number of lines is not known beforehand.
  progress.setMinimumDuration(INT_MAX);  // shown by the callback below
  QElapsedTimer clock;
  clock.start();
  const auto outcome = mysql::ConvertTable(workspace, workspace / PathFromUtf8(selectedFile()), selectedTable(), o,
                                           [&progress, &clock](std::int64_t lines) {
                                             if (!progress.isVisible() && clock.elapsed() > 1000) progress.show();
                                             progress.setLabelText(U("SQL BİLGİLERİ OLUŞTURULUYOR: ") +
                                                                   QString::number(lines) + U(" satır"));
                                             // Without this the dialog would not repaint and a
                                             // click on its cancel button would not arrive while
                                             // the conversion keeps the window's thread busy.
                                             QApplication::processEvents();
                                             // False asks the conversion to stop, the same meaning
                                             // that LineSink gives it.
                                             return !progress.wasCanceled();
                                           });
  progress.reset();
  // Tested before the failure: a cancel is the user's own wish and goes to the status bar, not
  // into a warning box.
  if (outcome.cancelled()) {
    ShowNewestStatus(statusBar(), Q(outcome.status().message));
    return;
  }
  if (!outcome) {
    warn(Q(outcome.status().message));
    return;
  }
  // The script holds every row: it lies beside the pages' folder, not in
  // it, and the message says where, since the opened folder does not show it.
  const QString where = Q("BETİK: " + PathToUtf8(outcome.written().front()) + "\r\nSAYFALAR: " +
                          PathToUtf8(outcome.folder));
  // The files are written in this case too. The count turns the message into a warning but does
  // not end the method, and the folder is opened either way.
  if (outcome.replaced > 0)
    warn(U("Windows-1254 kod sayfasında karşılığı olmayan ") + QString::number(outcome.replaced) +
         U(" karakter betiğe \"?\" olarak yazıldı.\r\n\r\n") + where);
  else
    inform(where);
  (void)gozat(PathToUtf8(mysql::DeepestExistingFolder(outcome.folder)));
}

void Mdb2SqlWindow::Command5_Click() { SetBoxText(Text10, ALAN_OLUSTUR(BoxText(Text10))); }

void Mdb2SqlWindow::Option1_Click(int index) {
  // Replaces the whole definition, so whatever was typed in Text10 is gone.
  SetBoxText(Text10, mysql::OptionDefinition(static_cast<std::size_t>(index)));
}

void Mdb2SqlWindow::TabloYapisiKopyala() {
  const std::string file = selectedFile(), table = selectedTable();
  if (file.empty()) return warn(U("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
  if (table.empty()) return warn(U("TABLO SEÇİLMEDİ"));
  auto text = MDB_TABLOLAR(WorkspaceFolder(settings_) / PathFromUtf8(file), table);
  if (!text) return warn(Q(text.status().message));
  // The clipboard gets the structure alone; the closing sentence belongs to the message box.
  CopyToClipboard(*text);
  inform(Q(*text + "\r\n\r\nTABLO YAPISI HAFIZAYA KOPYALANDI..."));
}

void Mdb2SqlWindow::TabloYapiListesi() {
  const std::string file = selectedFile(), table = selectedTable();
  if (file.empty()) return warn(U("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
  if (table.empty()) return warn(U("TABLO SEÇİLMEDİ"));
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(WorkspaceFolder(settings_) / PathFromUtf8(file), table);
  if (!alanlar) return warn(Q(alanlar.status().message));
  SetBoxText(Text6, FieldListText(*alanlar));
  // Taken back from the box, so the clipboard and the message hold what Text6 shows. The structure
  // text that stood there returns when a table is highlighted again.
  CopyToClipboard(BoxText(Text6));
  inform(Q(BoxText(Text6) + "\r\n\r\nALAN LİSTESİ HAFIZAYA KOPYALANDI..."));
}

void Mdb2SqlWindow::DosyaSil() {
  const std::string file = selectedFile();
  if (file.empty()) return;
  if (!ask(Q(file + "\r\nADLI DOSYA SİLİNECEKTİR..."))) return;
  std::error_code ec;
  // With an error_code nothing is thrown. A file that is already gone sets no error, so no warning
  // comes and the refresh just drops it from the list.
  std::filesystem::remove(WorkspaceFolder(settings_) / PathFromUtf8(file), ec);
  if (ec) warn(Q(file + " silinemedi: " + ec.message()));
  Command1_Click();
  List1->clear();
}

void Mdb2SqlWindow::TabloSil() {
  const std::string file = selectedFile(), table = selectedTable();
  if (file.empty() || table.empty()) return;
  if (!ask(Q(table + "\r\nADLI TABLO SİLİNECEKTİR..."))) return;
  const int row = File1->currentRow();
  AccessEngine engine;
  auto db = engine.OpenDatabase(WorkspaceFolder(settings_) / PathFromUtf8(file));
  if (!db) {
    warn(Q(db.status().message));
  } else {
    const Status dropped = (*db)->Execute("DROP TABLE [" + table + "]");
    // Closed even when the DROP failed. Closing has a status of its own, and of two failures the
    // first is shown, since it is the one that explains the other.
    const Status closed = (*db)->Close();
    if (!dropped) warn(Q(dropped.message));
    else if (!closed) warn(Q(closed.message));
  }
  List1->clear();
  Command1_Click();
  // List1 was emptied above, and selecting the row reads the tables again, even if the refresh
  // left that row highlighted.
  selectFileRow(row);
}

void Mdb2SqlWindow::Sample(int index) {
  Hourglass hourglass;
  const Status made = mysql::MakeSampleDatabase(WorkspaceFolder(settings_), mysql::kSampleDatabases[index]);
  if (!made) warn(Q(made.message));
  // Runs after a failure as well, so the list shows what is really on the disk.
  Command1_Click();
}

void Mdb2SqlWindow::VeritabaniTasi() {
  const std::string file = selectedFile();
  if (file.empty()) return warn(U("ACCESS(MDB) DOSYASI SEÇİLMEDİ!"));
  const std::filesystem::path workspace = WorkspaceFolder(settings_);
  // Only a proposal for the dialog. What the user leaves there comes back through target.login(),
  // and the boxes of this window stay unchanged.
  migrate::ServerLogin proposed;
  proposed.user = S(Text3->text());
  proposed.password = S(Text4->text());
  proposed.database = S(Text2->text());
  MigrationTargetDialog target(Q(DatabaseBaseName(file)), proposed, this);
  if (target.exec() != QDialog::Accepted) return;

  migrate::MigrationRequest request;
  request.to = target.targetKind();
  request.file = workspace / PathFromUtf8(file);
  QString where;
  migrate::MigrationOutcome outcome;
  if (target.sqliteChosen()) {
    // A name without a folder goes into the working folder, as a script's.
    request.sqliteFile = workspace / PathFromUtf8(S(target.SqliteFile->text().trimmed()));
    // A full path typed by the user replaces the working folder in the join above, so the guarded
    // folder is worked out from the joined path and not assumed.
    request.scriptGuard = GuardedFolderFor(workspace, request.sqliteFile);
    where = Q(PathToUtf8(request.sqliteFile));
    // An existing file is replaced only when the user says so, here or in the box.
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link whose target is missing counts as
    // existing. An entry that cannot be examined is not `not_found` either, and so leads to the
    // question too.
    if (!target.Replace->isChecked() &&
        std::filesystem::symlink_status(request.sqliteFile, ec).type() != std::filesystem::file_type::not_found) {
      if (!ask(Q(PathToUtf8(request.sqliteFile) + "\r\nADLI DOSYA ZATEN VAR. YENİSİ ONUN YERİNE KONSUN MU?"))) return;
      // Carries the answer into request.replace, which is read from this check box further down.
      target.Replace->setChecked(true);
    }
  } else if (target.scriptChosen()) {
    // A name without a folder goes into the working folder.
    request.script = workspace / PathFromUtf8(S(target.ScriptFile->text().trimmed()));
    request.scriptGuard = GuardedFolderFor(workspace, request.script);
    where = Q(PathToUtf8(request.script));
  } else {
    request.login = target.login();
    where = Q(request.login.database);
  }
  request.replace = target.Replace->isChecked();
  request.askedInWindow = true;
  {
    // The inner block ends the progress display before any message or result dialog opens. The
    // callback holds a reference to `work` and `request` outlives it, so it must not be called
    // after the block.
    LongWork work(this, U("VERİ TABANINI TAŞI"), U("VERİ TABANI TAŞINIYOR..."));
    request.progress = [&work](const migrate::MigrationProgress& p) {
      // The number of tables is first known from the reports, so the range is set here, and only
      // when it differs.
      if (work.dialog().maximum() != static_cast<int>(p.tables)) work.dialog().setMaximum(static_cast<int>(p.tables));
      // p.table counts from 0 and the label from 1: the first of five tables shows as "(1/5)"
      // while the bar stands at 0.
      const QString table = Q(p.name) + " (" + QString::number(p.table + 1) + "/" + QString::number(p.tables) + ")";
      const QString label = p.verifying ? U("DOĞRULANIYOR: ") + table
                                        : U("TAŞINIYOR: ") + table + "\n" + QString::number(p.rows) + " / " +
                                              QString::number(p.expectedRows) + U(" kayıt");
      return work.stillWanted(label, static_cast<int>(p.table));
    };
    outcome = migrate::RunMigration(request);
  }
  if (outcome.done.cancelled()) {
    ShowNewestStatus(statusBar(), Q(outcome.done.status().message));
    return;
  }
  // Nothing was moved, so there is no result to show. A failure after the move goes on to the
  // result dialog, with a warning first when the check was not made.
  if (!outcome.moved) return warn(Q(outcome.done.status().message));
  if (!outcome.done && !outcome.checked) warn(Q(outcome.done.status().message));
  auto* result = new MigrationResultDialog(outcome, target.scriptChosen(), where, this);
  result->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the dialog has to live on the heap and delete itself when it is
  // closed.
  result->open();
}

void Mdb2SqlWindow::inform(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Information, QString(), Shown(text),
                              QMessageBox::Ok, this);
  box->setObjectName("mdb2sql_message");
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Does not wait for the user: the caller runs on while the box is open, as Command4 does when it
  // opens the folder right after the message.
  box->open();
}

// Returns at once like inform, so a caller that must stop has to return by itself after the
// warning.
void Mdb2SqlWindow::warn(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, U("UYARI"), Shown(text), QMessageBox::Ok,
                              this);
  box->setObjectName("mdb2sql_message");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// Unlike the two above, this waits for the answer, so the box can live on the stack. No is the
// default button, and closing the box also counts as No: a deletion needs a deliberate Yes.
bool Mdb2SqlWindow::ask(const QString& text) {
  QMessageBox box(QMessageBox::Question, U("UYARI"), Shown(text),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("mdb2sql_question");
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tezgah
