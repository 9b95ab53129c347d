#include "gen/php/ui/php_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "desktop/event_hook.h"
#include "desktop/workspace_folder.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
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

std::vector<std::string> PageNames() { return {php::kPhpPageNames.begin(), php::kPhpPageNames.end()}; }

}  // namespace

PhpWindow::PhpWindow(Settings& settings, QWidget* parent)
    : GeneratorWindow("php", QT_TR_NOOP("PHP PROGRAMLARI OLUŞTURMA"), {PageNames(), php::kEkle, php::kEkleAnket}, parent),
      settings_(settings) {
  Text2 = addParamBox("Text2", "adres", QT_TR_NOOP("Alan adlarının ön eki: adres yazılırsa alanlar adres1, adres2, … olur."));
  Text3 = addParamBox("Text3", "1", QT_TR_NOOP("İlk alan numarası."));
  Text4 = addParamBox("Text4", "5", QT_TR_NOOP("Son alan numarası."));
  Text5 = addParamBox("Text5", "adres", QT_TR_NOOP("Kayıtların tutulduğu veri dosyasının adı (ön ekten kendiliğinden oluşur)."));
  Text5->setReadOnly(true);
  Text5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont larger = Text5->font();
  larger.setPointSize(larger.pointSize() + 4);
  Text5->setFont(larger);
  Text6 = addParamBox("Text6", php::kDataFileExtension.data(), QT_TR_NOOP("Veri dosyasının uzantısı (sayfalarda kullanılmaz)."));
  paramRow()->setStretchFactor(Text6, 0);
  Text6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Text6->setFrame(false);
  Text6->setStyleSheet("background: transparent;");
  QFont bold = larger;
  bold.setBold(true);
  Text6->setFont(bold);
  Text6->setFixedWidth(QFontMetrics(bold).horizontalAdvance(Text6->text()) + 12);
  Label1 = FontLabel(surface(), "Label1", "+", QT_TR_NOOP("Yazıyı büyütür."));
  Label2 = FontLabel(surface(), "Label2", "-", QT_TR_NOOP("Yazıyı küçültür."));
  paramRow()->addWidget(Label1);
  paramRow()->addWidget(Label2);

  OnEvent(Text2, QEvent::KeyRelease,
          [this] { Text5->setText(Q(php::DataNameForPrefix(Text2->text().toStdString()))); });
  OnEvent(Label1, QEvent::MouseButtonRelease, [this] { changeFontSize(+1); });
  OnEvent(Label2, QEvent::MouseButtonRelease, [this] { changeFontSize(-1); });
}

php::PhpParams PhpWindow::readParams() const {
  php::PhpParams p;
  p.prefix = Text2->text().toStdString();
  p.first = Text3->text().toStdString();
  p.last = Text4->text().toStdString();
  p.dataName = Text5->text().toStdString();
  return p;
}

Result<LineList> PhpWindow::generate(int index) { return php::GeneratePhpPage(index, readParams()); }

void PhpWindow::changeFontSize(int step) {
  QFont font = Text1->font();
  // Below one point there is no smaller font; the click then does nothing.
  const int size = font.pointSize() + step;
  if (size < 1) return;
  font.setPointSize(size);
  Text1->setFont(font);
}

std::string PhpWindow::replaceQuestion() {
  const auto held = php::PhpHeldRecords(readParams(), WorkspaceFolder(settings_));
  return held ? ReplaceQuestion(*held) : std::string();
}

Result<std::filesystem::path> PhpWindow::writeAll(bool replace) {
  const php::PhpSaveResult result = php::SaveAllPhp(readParams(), WorkspaceFolder(settings_),
                                                    replace ? ExistingData::Replace : ExistingData::Keep);
  kept_ = result.kept;
  notes_ = result.notes;
  if (!result) {
    std::string message = result.status().message;
    for (const auto& note : notes_) message += "\n" + note;
    return Status::Fail(result.status().kind, message);
  }
  return result.folder;
}

void PhpWindow::savedAll() {
  std::string message = kept_ ? KeptNote(*kept_) : std::string();
  for (const auto& note : notes_) message += (message.empty() ? "" : " ") + note;
  if (!message.empty()) statusBar()->showMessage(InProgramLanguage(QString::fromStdString(message)));
}

}  // namespace tezgah
