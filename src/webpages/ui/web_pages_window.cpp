/*
 * Runs the window that turns a table of an Access file in the workspace folder into web page texts
 * for either back end. Highlighting a file lists its tables and highlights the first, which
 * generates the field list, so one selection passes through File1_Click, List1_Click and Generate.
 * The other texts start from the same two highlights, ensured by guard, and from the boxes as
 * Inputs reads them. Boxes that only SQL Server needs are not created for Access, so code shared
 * by both must test them for null.
 */
#include "webpages/ui/web_pages_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <system_error>

#include "access/make_mdb.h"
#include "access/table_definition.h"
#include "dialogs/ui/dosyasec.h"
#include "gen/common/name_guard.h"
#include "mysql/converter_lists.h"
#include "mysql/sample_databases.h"
#include "mysql/script_set.h"
#include "access/table_reading.h"
#include "engine/access_engine.h"
#include "desktop/desktop.h"
#include "secrets/ui/user_secrets.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "desktop/list_follower.h"
#include "desktop/message.h"
#include "desktop/status_history.h"
#include "desktop/workspace_folder.h"
#include "webpages/page_save.h"
#include "webpages/read_insert_pages.h"
#include "webpages/settings_file.h"
#include "webpages/sql_name.h"
#include "webpages/table_pages.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

using webpages::Backend;
namespace fs = std::filesystem;

QString U(const char* s) { return UiText(s); }
// Both conversions use UTF-8, the encoding of the strings the rest of the program passes in and
// out, so Turkish letters survive the round trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

class LabelClick : public QObject {
 public:
  // The label is the parent, so it deletes this filter along with itself and the creator need not
  // keep the pointer.
  LabelClick(QLabel* label, std::function<void()> onClick) : QObject(label), onClick_(std::move(onClick)) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onClick_();
      // True stops the press from reaching the label; other events return false and are handled as
      // usual.
      return true;
    }
    return false;
  }

 private:
  std::function<void()> onClick_;
};

// The order fixes the page numbers: index i becomes button id i + 1, which is the n of select and
// Generate.
constexpr const char* kOptionCaptions[] = {QT_TR_NOOP("ALAN LİSTESİ"), QT_TR_NOOP("SQL SERVER TABLO YAPMA SORGUSU"),
                                           "INDEX.HTML", "OKU.ASP", "EKLEFORM.ASP"};
// Fills the output box until a page is generated. TabloEkle takes its columns from that same box.
constexpr const char* kDefaultText =
    "CREATE TABLE ZIYARET (AD_SOYAD varchar(50) NOT NULL PRIMARY KEY,BOLUM varchar(50),SORU1 varchar(50),SORU2 "
    "varchar(50),TALEP varchar(50),MAIL varchar(50),TARIH varchar(50))\r\n";

}  // namespace

WebPagesWindow::WebPagesWindow(Backend backend, Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Close, parent), backend_(backend), settings_(settings) {
  const bool sql = backend == Backend::SqlServer;
  setObjectName(sql ? "SQLSERVER" : "MDB2WEB");
  setWindowTitle(WithCredit(sql ? QT_TR_NOOP("SQL SERVER DESTEK") : QT_TR_NOOP("ACCESS VERİ TABANLI WEB SAYFALARI")));
  const webpages::PageInputs defaults = webpages::DefaultPageInputs(backend, settings);

  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  auto* label2 = new QLabel(U("KAYNAK DOSYALAR(*.MDB)"), surface);
  File1 = new QListWidget(surface);
  File1->setObjectName("File1");
  File1->setContextMenuPolicy(Qt::CustomContextMenu);
  Command1 = new QPushButton(U("Yenile"), surface);
  Command1->setObjectName("Command1");
  auto* label1 = new QLabel(U("TABLOLAR"), surface);
  List1 = new QListWidget(surface);
  List1->setObjectName("List1");
  List1->setContextMenuPolicy(Qt::CustomContextMenu);

  options_ = new QButtonGroup(this);
  // Two rows (two buttons over three), so that the window fits a 1024-pixel
  // screen beside its lists and boxes.
  auto* optionRow = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    Option[i] = new QPushButton(U(kOptionCaptions[i]), surface);
    Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    Option[i]->setCheckable(true);
    options_->addButton(Option[i], i + 1);
    // The grid has six columns: the upper two buttons span three each, from columns 0 and 3, and
    // the lower three span two each, from columns 0, 2 and 4.
    if (i < 2) optionRow->addWidget(Option[i], 0, 3 * i, 1, 3);
    else optionRow->addWidget(Option[i], 1, 2 * (i - 2), 1, 2);
  }
  Text1 = new QPlainTextEdit(surface);
  Text1->setObjectName("Text1");
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetBoxText(Text1, kDefaultText);

  // The object names given to the boxes repeat the names in settings_file.cpp. A saved password is
  // sealed to the name there, so renaming it there would keep existing files from opening.
  auto box = [surface](const char* name, const std::string& text, bool secret = false) {
    auto* b = new QLineEdit(Q(text), surface);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(200);
    if (secret) b->setEchoMode(QLineEdit::Password);
    return b;
  };
  auto check = [surface](const char* name, const char* caption) {
    auto* c = new QCheckBox(U(caption), surface);
    c->setObjectName(QString::fromUtf8(name));
    return c;
  };
  auto* boxes = new QGridLayout;
  int row = 0;
  // The counter `row` moves on with each call, so the order of the calls is the order on the
  // screen. Each caption gets the click filter, so a click on any of them, not just TABLO, runs
  // Label3_Click.
  auto addRow = [&](const char* caption, QWidget* field, QWidget* extra = nullptr) {
    auto* label = new QLabel(U(caption), surface);
    label->setObjectName("Label3");
    label->setCursor(Qt::PointingHandCursor);
    new LabelClick(label, [this] { Label3_Click(); });
    boxes->addWidget(label, row, 0);
    boxes->addWidget(field, row, 1);
    if (extra) boxes->addWidget(extra, row, 2);
    ++row;
  };
  if (sql) {
    B_SERVER = box("B_SERVER", defaults.server);
    addRow(QT_TR_NOOP("SERVER ADI"), B_SERVER);
  }
  B_VERI = box("B_VERI", defaults.database);
  addRow(QT_TR_NOOP("VERİ TABANI"), B_VERI);
  if (sql) {
    B_KULLANICI = box("B_KULLANICI", defaults.user);
    addRow(QT_TR_NOOP("KULLANICI ADI"), B_KULLANICI);
    B_KULLANICI_SIFRE = box("B_KULLANICI_SIFRE", defaults.password, true);
    Check1 = check("Check1", QT_TR_NOOP("GİZLİ"));
    addRow(QT_TR_NOOP("KULLANICI ŞİFRE"), B_KULLANICI_SIFRE, Check1);
  }
  B_OKUMA_SIFRE = box("B_OKUMA_SIFRE", defaults.readPassword, true);
  // Check1 changes its meaning with the back end: it hides the user password for SQL Server but
  // the read password for Access, where Check2 is not created. Inputs must keep the same split.
  if (sql) {
    Check2 = check("Check2", QT_TR_NOOP("GİZLİ"));
    addRow(QT_TR_NOOP("OKUMA ŞİFRESİ"), B_OKUMA_SIFRE, Check2);
  } else {
    Check1 = check("Check1", QT_TR_NOOP("GİZLİ"));
    addRow(QT_TR_NOOP("OKUMA ŞİFRESİ"), B_OKUMA_SIFRE, Check1);
  }
  B_TABLO = box("B_TABLO", defaults.table);
  addRow(QT_TR_NOOP("TABLO"), B_TABLO);
  Check3 = check("Check3", QT_TR_NOOP("Bigileri göndermeden önce göster"));
  boxes->addWidget(Check3, row++, 0, 1, 3);
  // The empty row below the last box takes the spare height, which keeps the boxes together at the
  // top.
  boxes->setRowStretch(row, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(label2);
  left->addWidget(File1, 1);
  left->addWidget(Command1);
  left->addWidget(label1);
  left->addWidget(List1, 1);
  auto* middle = new QVBoxLayout;
  middle->addLayout(optionRow);
  middle->addWidget(Text1, 1);
  auto* grid = new QGridLayout(surface);
  grid->addLayout(left, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addLayout(boxes, 0, 2);
  grid->setColumnStretch(1, 1);
  statusBar()->setObjectName("status");

  auto action = [this](const char* caption, void (WebPagesWindow::*slot)()) {
    QAction* a = menuBar()->addAction(U(caption));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  SIFRE_YUKLE = action(QT_TR_NOOP("ŞİFRE YÜKLE"), &WebPagesWindow::SifreYukle);
  SIFRE_KAYDET = action(QT_TR_NOOP("ŞİFRE KAYDET"), &WebPagesWindow::SifreKaydet);
  KAYDET = action(QT_TR_NOOP("KAYDET"), &WebPagesWindow::Kaydet);
  if (sql) {
    FABRIKA = action("FABRIKA.MDB", &WebPagesWindow::Fabrika);
    TABLO_EKLE = action(QT_TR_NOOP("TABLO EKLE"), &WebPagesWindow::TabloEkle);
  } else {
    TABLO_EKLE = action(QT_TR_NOOP("TABLO EKLE"), &WebPagesWindow::TabloEkle);
    FABRIKA = action("FABRIKA.MDB", &WebPagesWindow::Fabrika);
  }
  // DOS is never shown: its two menus are the lists' pop-ups.
  auto* dos = new QMenu(U("DOS"), this);
  MDB = dos->addMenu(U("MDB"));
  MDB->setObjectName("MDB");
  DOSYA_SIL = MDB->addAction(U("DOSYA SİL"));
  connect(DOSYA_SIL, &QAction::triggered, this, &WebPagesWindow::DosyaSil);
  TABLO = dos->addMenu(U("TABLO"));
  TABLO->setObjectName("TABLO");
  TABLO_SIL = TABLO->addAction(U("TABLO SİL"));
  connect(TABLO_SIL, &QAction::triggered, this, &WebPagesWindow::TabloSil);

  connect(Command1, &QPushButton::clicked, this, &WebPagesWindow::Command1_Click);
  FollowHighlight(File1, [this] { File1_Click(); });
  FollowHighlight(List1, [this] { List1_Click(); });
  // A scroll area reports this position in its viewport's coordinates, so the viewport and not the
  // list must map it, or the menu would open beside the pointer.
  connect(File1, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { MDB->popup(File1->viewport()->mapToGlobal(at)); });
  connect(List1, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { TABLO->popup(List1->viewport()->mapToGlobal(at)); });
  // idClicked comes from a click and not from setChecked, so select can check a button and call
  // Generate itself without running it twice.
  connect(options_, &QButtonGroup::idClicked, this, [this](int n) { Generate(n); });
}

// Empty when no file is highlighted. The current item alone does not tell, since Qt can keep an
// item current after its selection is cleared.
std::string WebPagesWindow::selectedFile() const {
  const QListWidgetItem* item = File1->currentItem();
  return item && item->isSelected() ? S(item->text()) : std::string();
}

std::string WebPagesWindow::selectedTable() const {
  const QListWidgetItem* item = List1->currentItem();
  return item && item->isSelected() ? S(item->text()) : std::string();
}

// Takes a snapshot of the boxes. Fields without a box for this back end keep the defaults of
// PageInputs.
webpages::PageInputs WebPagesWindow::Inputs() const {
  webpages::PageInputs in;
  if (B_SERVER) in.server = S(B_SERVER->text());
  in.database = S(B_VERI->text());
  if (B_KULLANICI) in.user = S(B_KULLANICI->text());
  if (B_KULLANICI_SIFRE) in.password = S(B_KULLANICI_SIFRE->text());
  in.readPassword = S(B_OKUMA_SIFRE->text());
  in.table = S(B_TABLO->text());
  if (backend_ == Backend::SqlServer) {
    in.hidePassword = Check1->isChecked();
    in.hideReadPassword = Check2->isChecked();
  } else {
    in.hideReadPassword = Check1->isChecked();
  }
  in.preview = Check3->isChecked();
  return in;
}

// Writes the text boxes only. The check boxes stay as the user set them, since a settings file
// holds no field for them.
void WebPagesWindow::setInputs(const webpages::PageInputs& in) {
  if (B_SERVER) B_SERVER->setText(Q(in.server));
  B_VERI->setText(Q(in.database));
  if (B_KULLANICI) B_KULLANICI->setText(Q(in.user));
  if (B_KULLANICI_SIFRE) B_KULLANICI_SIFRE->setText(Q(in.password));
  B_OKUMA_SIFRE->setText(Q(in.readPassword));
  B_TABLO->setText(Q(in.table));
}

void WebPagesWindow::Command1_Click() {
  QStringList names;
  for (const std::string& name : mysql::MdbFilesIn(WorkspaceFolder(settings_))) names << Q(name);
  RefillKeepingHighlight(File1, names);
}

// Highlights a file and makes sure its tables are read again. A row out of range is ignored, such
// as -1 when nothing was current, or the last row after its file has gone.
void WebPagesWindow::selectFileRow(int row) {
  if (row < 0 || row >= File1->count()) return;
  // Setting the row that is already current signals no change, so the handler is called directly;
  // otherwise the tables would not be reloaded.
  if (File1->currentRow() == row && File1->currentItem()->isSelected()) {
    File1_Click();
  } else {
    File1->setCurrentRow(row);  // the list's highlight runs File1_Click
  }
}

void WebPagesWindow::File1_Click() {
  // Cleared before anything can fail, so the tables of the previous file never stand under a new
  // one.
  List1->clear();
  const std::string file = selectedFile();
  if (file.empty()) return;
  if (Status named = CheckNameStaysBelow(file, "Dosya adı"); !named) return warn(named.message);
  const fs::path path = WorkspaceFolder(settings_) / PathFromUtf8(file);
  auto names = MYSQL_TABLO_LISTESI(path);
  if (!names) {
    warn(names.status().message);  // a damaged file is no empty one
    // A file gone from the disk leaves the list.
    std::error_code ec;
    // An error while testing also counts as absent here, and the list is then read afresh from the
    // folder.
    if (!fs::exists(path, ec)) Command1_Click();
    return;
  }
  for (const std::string& name : *names) List1->addItem(Q(name));
  // The list's highlight runs List1_Click.
  if (List1->count() > 0 && selectedTable().empty()) List1->setCurrentRow(0);
}

void WebPagesWindow::List1_Click() {
  if (selectedTable().empty()) return;
  // The Access pages work on the highlighted file and table, so the boxes follow the highlight.
  // For SQL Server they name things on the server, and what the user typed is kept.
  if (backend_ == Backend::Access) {
    B_VERI->setText(Q(selectedFile()));
    B_TABLO->setText(Q(selectedTable()));
  }
  // Comes after the boxes are set, because Generate reads them through Inputs.
  select(1);
}

// Takes n from 1 to 5. The group is exclusive, so checking one button releases the one before it.
void WebPagesWindow::select(int n) {
  Option[n - 1]->setChecked(true);
  Generate(n);
}

// Makes sure that a file and a table are highlighted, taking the first of each where none is, and
// returns false when there is none to take. The order matters: highlighting a file refills List1,
// so the tables can be counted only afterwards. The highlights it sets run their handlers, which
// can generate a page and, for Access, change the database and table boxes.
bool WebPagesWindow::guard() {
  if (File1->count() == 0) return false;
  if (selectedFile().empty()) selectFileRow(0);
  if (List1->count() == 0) return false;
  if (selectedTable().empty()) List1->setCurrentRow(0);
  return !selectedTable().empty();
}

bool WebPagesWindow::Generate(int n) {
  if (!guard()) return false;
  // Read only after guard, which may have just changed the boxes.
  const webpages::PageInputs in = Inputs();
  // A name the text cannot write as code is said; the output box keeps
  // what it showed.
  if (n == 4) {
    // The read page needs no field list, so this branch checks the box names alone and does not
    // read the table's definition.
    if (Status named = webpages::CheckPageNames(backend_, in); !named) {
      warn(named.message);
      return false;
    }
    SetBoxText(Text1, webpages::SERVER_OKU(backend_, in));
    return true;
  }
  auto alanlar =
      MSQL03_TABLO_VE_ALANLAR(WorkspaceFolder(settings_) / PathFromUtf8(selectedFile()), selectedTable());
  // One status stands for both steps: the failure to read the table, or else the result of the
  // name check. The fields are dereferenced below only once it is Ok.
  const Status named = alanlar ? webpages::CheckPageNames(backend_, in, &*alanlar) : alanlar.status();
  if (!named) {
    warn(named.message);
    return false;
  }
  switch (n) {
    case 1: SetBoxText(Text1, webpages::SERVER_COL_ALAN_TEXT(*alanlar)); break;
    // The columns come from the highlighted table but the name from the TABLO box, so the new
    // table may be called something else: with ZIYARET in the box the text begins CREATE TABLE
    // ZIYARET(.
    case 2: SetBoxText(Text1, webpages::SERVER_COL_SQL(*alanlar, in.table) + "\r\n"); break;
    case 3: SetBoxText(Text1, webpages::SERVER_COL_HTML(*alanlar, in.preview)); break;
    // Only 5, EKLEFORM.ASP, reaches this case, since 4 has returned above.
    default: SetBoxText(Text1, webpages::SERVER_EKLE_FORM(*alanlar, backend_, in)); break;
  }
  return true;
}

void WebPagesWindow::Label3_Click() {
  if (!selectedTable().empty()) B_TABLO->setText(Q(selectedTable()));
}

void WebPagesWindow::Kaydet() {
  // Nothing to name the folder, the database or the pages' table after:
  // refused before any box is touched.
  if (QString(B_VERI->text()).trimmed().isEmpty()) return warn("VERİ TABANI ADI YAZILMADI!");
  if (QString(B_TABLO->text()).trimmed().isEmpty()) return warn("TABLO ADI YAZILMADI!");
  // The adjusted name goes back into the box, and Inputs is called again for the save below, so
  // the pages are written with what the box then shows.
  B_VERI->setText(Q(webpages::SavedDatabaseName(backend_, S(B_VERI->text()))));
  if (!guard()) return;
  const auto outcome = webpages::SaveAllPages(WorkspaceFolder(settings_), backend_,
                                              WorkspaceFolder(settings_) / PathFromUtf8(selectedFile()),
                                              selectedTable(), Inputs());
  // Shows EKLEFORM.ASP in the output box whether or not the save succeeded; the outcome is
  // reported after it.
  select(5);
  if (!outcome) {
    warn(outcome.status().message);
    // A failure that still names a folder goes on to gozat with the deepest part of that path that
    // exists; without a folder there is nothing to show.
    if (outcome.folder.empty()) return;
  } else {
    ShowNewestStatus(statusBar(), Q(PathToUtf8(outcome.folder) + " klasörüne kaydedildi"));
  }
  (void)gozat(PathToUtf8(mysql::DeepestExistingFolder(outcome.folder)));
}

void WebPagesWindow::TabloEkle() {
  // Uses whatever the output box holds, generated or edited by hand. When no columns can be read
  // from it, the command ends without a message.
  const auto columns = TEXT_SQL_TABLO(BoxText(Text1));
  if (!columns) return;
  const auto answer = AskText(this, U("YENİ TABLO EKLENECEKTİR"), Q(*columns), B_TABLO->text());
  if (!answer || answer->isEmpty()) return;
  // For SQL Server the VERİ TABANI box names a database on the server, so the table goes into the
  // highlighted Access file; for Access the box itself names the file.
  const std::string file = backend_ == Backend::SqlServer ? selectedFile() : S(B_VERI->text());
  if (Status named = CheckNameStaysBelow(file, "Veri tabanı dosyasının adı"); !named) return warn(named.message);
  const int row = File1->currentRow();
  const std::filesystem::path path = WorkspaceFolder(settings_) / PathFromUtf8(file);
  // The name was checked as text above; this checks the resulting path against the workspace
  // folder, and MAKE_MDB runs only if it passes.
  Status made = CheckTargetBelow(WorkspaceFolder(settings_), path);
  if (made) made = MAKE_MDB(path, webpages::SqlName(S(*answer)), *columns);
  if (!made) warn(made.message);
  // The lists are refreshed after a failure too, so they show what is on the disk.
  Command1_Click();
  selectFileRow(row);
}

void WebPagesWindow::Fabrika() {
  // The lookup is dereferenced without a test, so the key here must stay one that
  // FindSampleDatabase knows.
  const Status made = mysql::MakeSampleDatabase(WorkspaceFolder(settings_), *mysql::FindSampleDatabase("fabrika"));
  if (!made) warn(made.message);
  Command1_Click();
}

void WebPagesWindow::DosyaSil() {
  const std::string file = selectedFile();
  if (file.empty()) return;
  // The answer arrives in a callback, so the file name is captured by value: the deletion concerns
  // the file named in the question, whatever is highlighted by then.
  AskYesNoThen(this, QMessageBox::Question, U("UYARI"), Q(file + "\r\nADLI DOSYA SİLİNECEKTİR..."),
               [this, file](bool yes) {
                 if (!yes) return;
                 if (Status named = CheckNameStaysBelow(file, "Dosya adı"); !named) return warn(named.message);
                 std::error_code ec;
                 // Removing a file that is already gone sets no error, so it simply leaves the
                 // list at the refresh.
                 fs::remove(WorkspaceFolder(settings_) / PathFromUtf8(file), ec);
                 if (ec) warn(file + " silinemedi: " + ec.message());
                 Command1_Click();
                 List1->clear();
               });
}

void WebPagesWindow::TabloSil() {
  const std::string file = selectedFile(), table = selectedTable();
  if (file.empty() || table.empty()) return;
  AskYesNoThen(this, QMessageBox::Question, U("UYARI"), Q(table + "\r\nADLI TABLO SİLİNECEKTİR..."),
               [this, file, table](bool yes) {
                 if (!yes) return;
                 // Noted before the refresh, so that the same row can be highlighted again at the
                 // end.
                 const int row = File1->currentRow();
                 AccessEngine engine;
                 auto db = engine.OpenDatabase(WorkspaceFolder(settings_) / PathFromUtf8(file));
                 if (!db) {
                   warn(db.status().message);
                 } else {
                   // The brackets let a name with a blank through: MY TABLE is dropped as [MY
                   // TABLE].
                   const Status dropped = (*db)->Execute("DROP TABLE " + webpages::SqlName(table));
                   // Closed even when the drop failed. Of two failures only the drop's is
                   // reported, as the earlier one.
                   const Status closed = (*db)->Close();
                   if (!dropped) warn(dropped.message);
                   else if (!closed) warn(closed.message);
                 }
                 List1->clear();
                 Command1_Click();
                 // Reads the file's tables again even if its row stayed highlighted, so the list
                 // shows the result of the drop.
                 selectFileRow(row);
               });
}

namespace {

// Prepares the file chooser for one back end and direction without showing it; the caller runs
// exec and reads the result from the same object. The filter for the back end's own kind of file,
// .SF1 or .SF2, comes first and is preselected.
DOSYASEC& SettingsChooser(const fs::path& folder, Backend backend, bool save) {
  DOSYASEC& chooser = DosyaSec(folder);
  if (save) chooser.GOSTER_KAYDET();
  else chooser.GOSTER_AC();
  chooser.Combo4->setEditText(QString::fromUtf8("ŞİFRE"));
  chooser.Combo1->clear();
  const bool sql = backend == Backend::SqlServer;
  chooser.Combo1->addItem(
      QString::fromUtf8(sql ? "*.SF1(ŞİFRE DOSYALARI)" : save ? "*.SF2(METİN DOSYALARI)" : "*.SF2(ŞİFRE DOSYALARI)"));
  chooser.Combo1->addItem(QString::fromUtf8("*.*(TÜM DOSYALAR)"));
  chooser.Combo1->setCurrentIndex(0);
  return chooser;
}

}  // namespace

void WebPagesWindow::SifreKaydet() {
  DOSYASEC& chooser = SettingsChooser(WorkspaceFolder(settings_), backend_, true);
  chooser.exec();
  // A value other than 1 counts as no file chosen, and nothing is written.
  if (chooser.DOSYA_TAMAM != 1) return;
  const std::string path = chooser.DOSYA_DIZIN_AD_TUR;
  const Status saved = webpages::SaveSettingsFile(PathFromUtf8(path), backend_, Inputs(), *UserSecrets());
  if (!saved) return warn(saved.message);
  inform(path + "\r\nBİLGİLER KAYDEDİLDİ");
}

void WebPagesWindow::SifreYukle() {
  DOSYASEC& chooser = SettingsChooser(WorkspaceFolder(settings_), backend_, false);
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const std::string path = chooser.DOSYA_DIZIN_AD_TUR;
  // The present inputs go in as the starting values, so that boxes the file has no field for come
  // back unchanged when setInputs writes them all.
  auto loaded = webpages::LoadSettingsFile(PathFromUtf8(path), backend_, Inputs(), *UserSecrets());
  if (!loaded) {
    // Recognized by its text, so LoadSettingsFile must return this message without adding to it.
    // It gets a critical message with a title of its own, other failures the usual warning.
    if (loaded.status().message == webpages::kNotASettingsFile) {
      ShowMessage(this, QMessageBox::Critical, InProgramLanguage(Q(std::string(webpages::kNotASettingsFileTitle))),
                  Q(std::string(webpages::kNotASettingsFile)))
          ->setObjectName("webpages_message");
      return;
    }
    return warn(loaded.status().message);
  }
  // Comes before the problems are reported: one password that does not open costs only its own
  // box, and the other values are still loaded.
  setInputs(loaded->values);
  if (!loaded->problems.empty()) {
    std::string all;
    for (const std::string& p : loaded->problems) all += p + "\r\n";
    return warn(all + "Bu şifre kutuları boş bırakıldı.");
  }
  inform(path + "\r\nBİLGİLER YÜKLENDİ");
}

// Gives its message the same object name as warn does, so either can be found under one name.
void WebPagesWindow::inform(const std::string& text) {
  ShowMessage(this, QMessageBox::Information, QString(), Q(text))->setObjectName("webpages_message");
}

// Returns nothing, which lets handlers report and leave in one statement with "return warn(...)".
void WebPagesWindow::warn(const std::string& text) {
  ShowWarning(this, U("UYARI"), Q(text))->setObjectName("webpages_message");
}

}  // namespace tezgah
