#include "gen/asp/ui/asp_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/settings.h"
#include "platform/ui/desktop.h"
#include "shell/text_file.h"
#include "shell/ui/caption.h"
#include "shell/ui/event_hook.h"
#include "shell/ui/generator_boxes.h"
#include "shell/ui/message.h"
#include "shell/ui/question.h"
#include "shell/ui/workspace_folder.h"

namespace tezgah {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fallbacks write boxes that run the dispatch again from inside it; each
// level fills one more empty box, so three levels are the most it needs.
constexpr int kMaxDispatchDepth = 8;

std::string ValueOf(const asp::AspParams& p, asp::AspBox box) {
  switch (box) {
    case asp::AspBox::Prefix: return p.prefix;
    case asp::AspBox::First: return p.first;
    case asp::AspBox::Last: return p.last;
  }
  return {};
}

}  // namespace

AspWindow::AspWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings) {
  setObjectName("asp");
  setWindowTitle(WithCredit("ASP PROGRAMLARI OLUŞTURMA"));

  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  Combo1 = new QComboBox(surface);
  Combo1->setObjectName("Combo1");
  Combo1->setToolTip(U("Oluşturulacak sayfa: seçilen sayfa aşağıda gösterilir ve panoya kopyalanır."));
  Combo1->setMinimumContentsLength(14);
  Text2 = MakeParamBox(surface, "Text2", "adres",
                       "Alan adlarının ön eki: adres yazılırsa alanlar adres1, adres2, … olur.");
  Text3 = MakeParamBox(surface, "Text3", "1", "İlk alan numarası.");
  Text4 = MakeParamBox(surface, "Text4", "15", "Son alan numarası.");
  Text5 = MakeParamBox(surface, "Text5", "adres.mdb",
                       "Veritabanı dosyasının adı (ön ekten kendiliğinden oluşur); "
                       "ilk noktadan önceki kısmı tablonun adıdır.");
  Text5->setReadOnly(true);
  Text6 = MakeParamBox(surface, "Text6", "50", "Metin alanlarının genişliği (sayfalarda kullanılmaz).");
  Text1 = MakeOutputBox(surface);
  Text1->setToolTip(U("Oluşturulan sayfa; her değişiklikte yeniden oluşturulur ve panoya kopyalanır."));
  Command1 = new QPushButton(U("VERİ TABANINI OLUŞTUR"), surface);
  Command1->setObjectName("Command1");
  Command1->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(Combo1, 2);
  for (QLineEdit* box : {Text2, Text3, Text4, Text5, Text6}) row->addWidget(box, 1);
  auto* column = new QVBoxLayout(surface);
  column->addLayout(row);
  column->addWidget(Text1, 1);

  saveAllAction_ = menuBar()->addAction(U("TÜMÜNÜ KAYDET"));
  saveAllAction_->setObjectName(U("TÜMÜNÜ_KAYDET"));
  statusBar();

  OnPageChosen(Combo1, [this] { dispatch(); });
  for (QLineEdit* box : {Text2, Text3, Text4, Text5, Text6}) {
    connect(box, &QLineEdit::textChanged, this, [this] { dispatch(); });
  }
  OnEvent(Text2, QEvent::KeyRelease,
          [this] { Text5->setText(Q(asp::DbFileForPrefix(Text2->text().toStdString()))); });
  connect(Command1, &QPushButton::clicked, this, &AspWindow::createDatabase);
  connect(saveAllAction_, &QAction::triggered, this, &AspWindow::saveAll);
}

void AspWindow::load() {
  {
    const QSignalBlocker quiet(Combo1);
    for (const std::string& name : asp::AspPageNames()) Combo1->addItem(Q(name));
  }
  selectPage(asp::kEkle);
}

void AspWindow::activated() { Text1->setFocus(); }

void AspWindow::selectPage(int index) {
  SelectPage(Combo1, index, [this] { dispatch(); });
}

asp::AspParams AspWindow::readParams() const {
  asp::AspParams p;
  p.prefix = Text2->text().toStdString();
  p.first = Text3->text().toStdString();
  p.last = Text4->text().toStdString();
  p.dbFile = Text5->text().toStdString();
  p.width = Text6->text().toStdString();
  p.readPassword = settings_.get(setting::ReadPassword, DefaultReadPassword);
  return p;
}

QLineEdit* AspWindow::boxOf(asp::AspBox box) const {
  switch (box) {
    case asp::AspBox::Prefix: return Text2;
    case asp::AspBox::First: return Text3;
    case asp::AspBox::Last: return Text4;
  }
  return Text2;
}

void AspWindow::dispatch() {
  const int page = Combo1->currentIndex();
  if (page < 0 || dispatchDepth_ >= kMaxDispatchDepth) return;
  ++dispatchDepth_;
  asp::AspParams filled = readParams();
  for (asp::AspBox box : asp::ApplyAspFallbacks(page, filled)) {
    // Writing a box is a change: it runs the dispatch once more, nested.
    QLineEdit* target = boxOf(box);
    if (target->text().isEmpty()) target->setText(Q(ValueOf(filled, box)));
  }
  const asp::AspPageResult result = asp::GenerateAspPage(page, readParams());
  ShowGeneratedPage(Text1, statusBar(), result);
  --dispatchDepth_;
}

void AspWindow::showDatabaseProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) {
    statusBar()->setToolTip(QString());
    return;
  }
  // The first failure is the cause; the later steps fail because of it.
  QString all;
  for (const std::string& p : problems) all += (all.isEmpty() ? "" : "\n") + Q(p);
  statusBar()->showMessage(U("veritabanı oluşturulamadı: ") + Q(problems.front()));
  statusBar()->setToolTip(all);
}

void AspWindow::saveAll() {
  if (const auto held = asp::AspHeldRecords(readParams(), WorkspaceFolder(settings_))) {
    AskYesNo(this, U("ÖNEMLİ UYARI!"), Q(ReplaceQuestion(*held)),
             [this](bool yes) { saveAllWith(yes ? ExistingData::Replace : ExistingData::Keep); });
    return;
  }
  saveAllWith(ExistingData::Keep);
}

void AspWindow::saveAllWith(ExistingData existing) {
  const asp::AspSaveResult result = asp::SaveAllAsp(readParams(), WorkspaceFolder(settings_), existing);
  // Generating ekle.asp first filled the empty boxes; the window shows them.
  for (asp::AspBox box : {asp::AspBox::Prefix, asp::AspBox::First, asp::AspBox::Last}) {
    QLineEdit* target = boxOf(box);
    if (target->text().isEmpty()) target->setText(Q(ValueOf(result.params, box)));
  }
  if (!result.status) {
    ShowWarning(this, U("UYARI"), U("Sayfalar kaydedilemedi.\n") + Q(result.status.message));
    return;
  }
  selectPage(asp::kEkleAnket);
  showDatabaseProblems(result.databaseProblems);
  if (result.kept) statusBar()->showMessage(Q(KeptNote(*result.kept)));
  gozat(PathToUtf8(result.folder));
}

void AspWindow::createDatabase() {
  const asp::AspParams params = readParams();
  std::filesystem::path folder;
  Status status = asp::AspSetFolder(WorkspaceFolder(settings_), params.dbFile, folder);
  if (status) status = makedizin(folder);
  if (!status) {
    showDatabaseProblems({status.message});
    return;
  }
  showDatabaseProblems(asp::mdb_tablo_yap(folder, params));
}

}  // namespace tezgah
