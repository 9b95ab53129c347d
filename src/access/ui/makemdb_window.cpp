#include "access/ui/makemdb_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <climits>
#include <optional>

#include "access/catalogue_save.h"
#include "access/sample_catalogue.h"
#include "access/sample_rows.h"
#include "access/table_definition.h"
#include "dialogs/ui/dosyasec.h"
#include "desktop/desktop.h"
#include "base/line_list.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "desktop/caption.h"
#include "desktop/generator_boxes.h"
#include "desktop/message.h"
#include "desktop/workspace_folder.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A modal input box; none when the user cancels it.
std::optional<std::string> Ask(QWidget* parent, const char* prompt, const QString& answer) {
  const std::optional<QString> typed = AskText(parent, U("UYARI"), U(prompt), answer);
  if (!typed) return std::nullopt;
  return S(*typed);
}

// The pointer stays an hourglass for as long as one of these lives.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

MakeMdbWindow::MakeMdbWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings) {
  setObjectName("makemdb");
  setWindowTitle(WithCredit(QT_TR_NOOP("ACCESS DOSYALARI OLUŞTURMA PROGRAMI")));

  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  Label1 = new QLabel(U("TABLO ADI"), surface);
  Label1->setObjectName("Label1");
  Text2 = new QLineEdit(QStringLiteral("ELEMANLAR"), surface);
  Text2->setObjectName("Text2");
  Text2->setToolTip(U("Kaydederken önerilen tablo adı."));
  List1 = new QListWidget(surface);
  List1->setObjectName("List1");
  List1->setSortingEnabled(true);
  List1->setStyleSheet(QStringLiteral("color: red;"));
  List1->setToolTip(U("Örnek tablolar: tıklanan tablonun alanları yandaki kutuya gelir."));
  Label2 = new QLabel(U("ALANLAR"), surface);
  Label2->setObjectName("Label2");
  Text1 = new QPlainTextEdit(surface);
  Text1->setObjectName("Text1");
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setToolTip(U("Tablo tanımı: her satırda bir alan adı, bir boşluk ve türü."));

  auto* grid = new QGridLayout(surface);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text2, 1, 0);
  grid->addWidget(List1, 2, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(Text1, 1, 1, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);

  auto add = [this](const char* name, const char* caption, void (MakeMdbWindow::*command)()) {
    QAction* action = menuBar()->addAction(U(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, command);
    return action;
  };
  KAYDET = add("KAYDET", QT_TR_NOOP("KAYDET"), &MakeMdbWindow::Kaydet);
  FABRIKA_MDB = add("FABRIKA_MDB", QT_TR_NOOP("FABRIKA.MDB(1000 KAYITLI)"), &MakeMdbWindow::FabrikaMdb);
  GOZAT = add("GÖZAT", QT_TR_NOOP("GÖZAT"), &MakeMdbWindow::Gozat);
  TABLO_HAZIRLA = add("TABLO_HAZIRLA", QT_TR_NOOP("TABLO ALAN ADLARINI DÜZELT"), &MakeMdbWindow::TabloHazirla);

  connect(List1, &QListWidget::currentRowChanged, this, [this] { LIST1_CLICK(); });
  connect(List1, &QListWidget::itemClicked, this, [this] { LIST1_CLICK(); });
}

void MakeMdbWindow::load() {
  for (std::string_view entry : kCatalogueEntries) List1->addItem(Q(std::string(entry)));
  List1->setCurrentRow(0);
}

void MakeMdbWindow::LIST1_CLICK() {
  const QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  const auto definition = CatalogueDefinition(S(item->text()));
  if (!definition) return;
  SetBoxText(Text1, COL_TEXTBOX(*definition));
  Text2->setText(item->text());
}

DOSYASEC& MakeMdbWindow::chooserForDatabases(const std::string& proposedName) {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.GOSTER_KAYDET();
  chooser.Combo4->setEditText(Q(proposedName));
  chooser.Combo1->clear();
  for (const char* entry : {"*.mdb(Access 2003)", "*.mdb(Access 97)", "*.*(TÜM DOSYALAR)", "*.accdb(Access 2007)"}) {
    chooser.Combo1->addItem(QString::fromUtf8(entry));
  }
  chooser.Combo1->setCurrentIndex(0);
  return chooser;
}

void MakeMdbWindow::Kaydet() {
  const QListWidgetItem* item = List1->currentItem();
  DOSYASEC& chooser = chooserForDatabases(item ? S(item->text()) : std::string());
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const auto table = Ask(this, QT_TR_NOOP("TABLO ADINI YAZINIZ"), Text2->text());
  if (!table) return;
  const int kind = chooser.Combo1->currentIndex();
  const std::string path = chooser.DOSYA_DIZIN_AD_TUR;
  const Status saved = SaveTableDefinition(PathFromUtf8(path), *table, kind, BoxText(Text1), WorkspaceFolder(settings_));
  if (saved) {
    inform(SavedMessage(path));
  } else {
    warn(saved.message);
  }
}

void MakeMdbWindow::FabrikaMdb() {
  DOSYASEC& chooser = chooserForDatabases("FABRIKA");
  chooser.exec();
  if (chooser.DOSYA_TAMAM != 1) return;
  const auto count = Ask(this, QT_TR_NOOP("KAYIT SAYISINI YAZINIZ"), QStringLiteral("1000"));
  if (!count) return;
  const auto table = Ask(this, QT_TR_NOOP("TABLO ADINI YAZINIZ"), QStringLiteral("ELEMANLAR"));
  if (!table || count->empty()) return;
  const int kind = chooser.Combo1->currentIndex();
  const std::string path = chooser.DOSYA_DIZIN_AD_TUR;
  const std::string folder = chooser.DOSYA_DIZIN;
  if (Status placed = CheckTargetBelow(GuardedFolderFor(WorkspaceFolder(settings_), PathFromUtf8(path)), PathFromUtf8(path));
      !placed)
    return warn(placed.message);

  Hourglass hourglass;
  QProgressDialog progress(U("KAYITLAR OLUŞTURULUYOR..."), QString(), 0, 0, this);
  UseTurkishButtons(progress);
  progress.setWindowTitle(QStringLiteral("FABRIKA.MDB"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);  // shown at once: the run is long enough to want it
  const auto outcome = MAKE_FABRIKA_MDB(PathFromUtf8(path), *table, *count, kind,
                                        [&progress](std::int64_t done, std::int64_t total) {
                                          if (progress.maximum() != total) {
                                            progress.setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
                                          }
                                          progress.setValue(static_cast<int>(std::min<std::int64_t>(done, INT_MAX)));
                                          progress.setLabelText(U("KAYITLAR OLUŞTURULUYOR: ") + QString::number(done) +
                                                                " / " + QString::number(total));
                                          return !progress.wasCanceled();
                                        });
  progress.reset();
  if (outcome.cancelled()) return;
  if (!outcome) {
    warn(outcome.status().message);
    return;
  }
  inform(outcome.message);
  (void)gozat(folder);
}

void MakeMdbWindow::Gozat() {
  DOSYASEC& chooser = DosyaSec(WorkspaceFolder(settings_));
  chooser.GOSTER_KLASOR_SEC();
  chooser.exec();
  if (chooser.DOSYA_TAMAM == 1) (void)gozat(chooser.DOSYA_DIZIN);
}

void MakeMdbWindow::TabloHazirla() { SetBoxText(Text1, ALAN_OLUSTUR(BoxText(Text1))); }

void MakeMdbWindow::inform(const std::string& text) {
  ShowMessage(this, QMessageBox::Information, QString(), Q(text))->setObjectName("makemdb_message");
}

void MakeMdbWindow::warn(const std::string& text) {
  ShowWarning(this, U("UYARI"), Q(text))->setObjectName("makemdb_message");
}

}  // namespace tezgah
