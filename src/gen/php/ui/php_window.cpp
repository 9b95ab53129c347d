#include "gen/php/ui/php_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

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
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QLabel* FontLabel(QWidget* parent, const char* name, const char* text, const char* tip) {
  auto* label = new QLabel(U(text), parent);
  label->setObjectName(name);
  label->setToolTip(U(tip));
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(18);
  font.setBold(true);
  label->setFont(font);
  label->setMinimumWidth(36);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

PhpWindow::PhpWindow(Settings& settings, QWidget* parent)
    : ToolWindow(EscRule::Hide, parent), settings_(settings) {
  setObjectName("php");
  setWindowTitle(WithCredit("PHP PROGRAMLARI OLUŞTURMA"));

  auto* surface = new QWidget(this);
  setCentralWidget(surface);
  Combo1 = new QComboBox(surface);
  Combo1->setObjectName("Combo1");
  Combo1->setToolTip(U("Oluşturulacak sayfa: seçilen sayfa aşağıda gösterilir ve panoya kopyalanır."));
  Combo1->setMinimumContentsLength(14);
  Text2 = MakeParamBox(surface, "Text2", "adres",
                       "Alan adlarının ön eki: adres yazılırsa alanlar adres1, adres2, … olur.");
  Text3 = MakeParamBox(surface, "Text3", "1", "İlk alan numarası.");
  Text4 = MakeParamBox(surface, "Text4", "5", "Son alan numarası.");
  Text5 = MakeParamBox(surface, "Text5", "adres",
                       "Kayıtların tutulduğu veri dosyasının adı (ön ekten kendiliğinden oluşur).");
  Text5->setReadOnly(true);
  Text5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont larger = Text5->font();
  larger.setPointSize(larger.pointSize() + 4);
  Text5->setFont(larger);
  Text6 = MakeParamBox(surface, "Text6", ".txt", "Veri dosyasının uzantısı (sayfalarda kullanılmaz).");
  Text6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Text6->setFrame(false);
  Text6->setStyleSheet("background: transparent;");
  QFont bold = larger;
  bold.setBold(true);
  Text6->setFont(bold);
  Text6->setFixedWidth(QFontMetrics(bold).horizontalAdvance(Text6->text()) + 12);
  Label1 = FontLabel(surface, "Label1", "+", "Yazıyı büyütür.");
  Label2 = FontLabel(surface, "Label2", "-", "Yazıyı küçültür.");
  Text1 = MakeOutputBox(surface);
  Text1->setToolTip(U("Oluşturulan sayfa; her değişiklikte yeniden oluşturulur ve panoya kopyalanır."));

  auto* row = new QHBoxLayout;
  row->addWidget(Combo1, 2);
  for (QLineEdit* box : {Text2, Text3, Text4}) row->addWidget(box, 1);
  row->addWidget(Text5, 1);
  row->addWidget(Text6, 0);
  row->addWidget(Label1);
  row->addWidget(Label2);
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
          [this] { Text5->setText(Q(php::DataNameForPrefix(Text2->text().toStdString()))); });
  OnEvent(Label1, QEvent::MouseButtonRelease, [this] { changeFontSize(+1); });
  OnEvent(Label2, QEvent::MouseButtonRelease, [this] { changeFontSize(-1); });
  connect(saveAllAction_, &QAction::triggered, this, &PhpWindow::saveAll);
}

void PhpWindow::load() {
  {
    const QSignalBlocker quiet(Combo1);
    for (std::string_view name : php::kPhpPageNames) Combo1->addItem(Q(name));
  }
  selectPage(php::kEkle);
}

void PhpWindow::activated() { Text1->setFocus(); }

void PhpWindow::selectPage(int index) {
  SelectPage(Combo1, index, [this] { dispatch(); });
}

php::PhpParams PhpWindow::readParams() const {
  php::PhpParams p;
  p.prefix = Text2->text().toStdString();
  p.first = Text3->text().toStdString();
  p.last = Text4->text().toStdString();
  p.dataName = Text5->text().toStdString();
  return p;
}

void PhpWindow::dispatch() {
  const int page = Combo1->currentIndex();
  if (page < 0) return;
  // The PHP pages write no fallbacks, so nothing here runs the dispatch again.
  const php::PhpPageResult result = php::GeneratePhpPage(page, readParams());
  ShowGeneratedPage(Text1, statusBar(), result);
}

void PhpWindow::changeFontSize(int step) {
  QFont font = Text1->font();
  // Below one point there is no smaller font; the click then does nothing.
  const int size = font.pointSize() + step;
  if (size < 1) return;
  font.setPointSize(size);
  Text1->setFont(font);
}

void PhpWindow::saveAll() {
  if (const auto held = php::PhpHeldRecords(readParams(), WorkspaceFolder(settings_))) {
    AskYesNo(this, U("ÖNEMLİ UYARI!"), Q(ReplaceQuestion(*held)),
             [this](bool yes) { saveAllWith(yes ? ExistingData::Replace : ExistingData::Keep); });
    return;
  }
  saveAllWith(ExistingData::Keep);
}

void PhpWindow::saveAllWith(ExistingData existing) {
  const php::PhpSaveResult result = php::SaveAllPhp(readParams(), WorkspaceFolder(settings_), existing);
  if (!result.status) {
    ShowWarning(this, U("UYARI"), U("Sayfalar kaydedilemedi.\n") + Q(result.status.message));
    return;
  }
  selectPage(php::kEkleAnket);
  if (result.kept) statusBar()->showMessage(Q(KeptNote(*result.kept)));
  gozat(PathToUtf8(result.folder));
}

}  // namespace tezgah
