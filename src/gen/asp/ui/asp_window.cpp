#include "gen/asp/ui/asp_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "base/settings.h"
#include "base/text_file.h"
#include "desktop/event_hook.h"
#include "desktop/workspace_folder.h"
#include "base/workspace_writer.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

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
    : GeneratorWindow("asp", QT_TR_NOOP("ASP PROGRAMLARI OLUŞTURMA"), {asp::AspPageNames(), asp::kEkle, asp::kEkleAnket},
                      parent),
      settings_(settings) {
  Text2 = addParamBox("Text2", "adres", QT_TR_NOOP("Alan adlarının ön eki: adres yazılırsa alanlar adres1, adres2, … olur."));
  Text3 = addParamBox("Text3", "1", QT_TR_NOOP("İlk alan numarası."));
  Text4 = addParamBox("Text4", "15", QT_TR_NOOP("Son alan numarası."));
  Text5 = addParamBox("Text5", "adres.mdb",
                      QT_TR_NOOP("Veri tabanı dosyasının adı (ön ekten kendiliğinden oluşur); "
                                 "ilk noktadan önceki kısmı tablonun adıdır."));
  Text5->setReadOnly(true);
  Text6 = addParamBox("Text6", "50", QT_TR_NOOP("Metin alanlarının genişliği (sayfalarda kullanılmaz)."));
  Command1 = new QPushButton(U("VERİ TABANINI OLUŞTUR"), surface());
  Command1->setObjectName("Command1");
  Command1->hide();

  OnEvent(Text2, QEvent::KeyRelease,
          [this] { Text5->setText(Q(asp::DbFileForPrefix(Text2->text().toStdString()))); });
  connect(Command1, &QPushButton::clicked, this, &AspWindow::createDatabase);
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

void AspWindow::fillEmptyBoxes(const asp::AspParams& filled, const std::vector<asp::AspBox>& boxes) {
  for (asp::AspBox box : boxes) {
    // Writing a box is a change: it runs the dispatch once more, nested.
    QLineEdit* target = boxOf(box);
    if (target->text().isEmpty()) target->setText(Q(ValueOf(filled, box)));
  }
}

Result<LineList> AspWindow::generate(int index) {
  asp::AspParams filled = readParams();
  fillEmptyBoxes(filled, asp::ApplyAspFallbacks(index, filled));
  return asp::GenerateAspPage(index, readParams());
}

void AspWindow::showDatabaseProblems(const std::vector<Status>& problems) {
  if (problems.empty()) {
    statusBar()->setToolTip(QString());
    return;
  }
  // The first failure is the cause; the later steps fail because of it.
  QString all;
  for (const Status& p : problems) all += (all.isEmpty() ? "" : "\n") + Q(p.message);
  statusBar()->showMessage(U("VERİ TABANI OLUŞTURULAMADI: ") + InProgramLanguage(Q(problems.front().message)));
  statusBar()->setToolTip(all);
}

std::string AspWindow::replaceQuestion() {
  const auto held = asp::AspHeldRecords(readParams(), WorkspaceFolder(settings_));
  return held ? ReplaceQuestion(*held) : std::string();
}

Result<std::filesystem::path> AspWindow::writeAll(bool replace) {
  const asp::AspSaveResult result = asp::SaveAllAsp(readParams(), WorkspaceFolder(settings_),
                                                    replace ? ExistingData::Replace : ExistingData::Keep);
  kept_ = result.kept;
  // Generating ekle.asp first filled the empty boxes; the window shows them.
  fillEmptyBoxes(result.params, {asp::AspBox::Prefix, asp::AspBox::First, asp::AspBox::Last});
  // Nothing written: the save failed. With the pages written, what failed
  // was their database, which the status line tells afterwards.
  if (!result && result.written().empty()) return result.status();
  databaseProblems_ = result.failures();
  return result.folder;
}

void AspWindow::savedAll() {
  showDatabaseProblems(databaseProblems_);
  if (kept_) statusBar()->showMessage(InProgramLanguage(Q(KeptNote(*kept_))));
}

void AspWindow::createDatabase() {
  const asp::AspParams params = readParams();
  const auto folder = asp::AspSetFolder(WorkspaceFolder(settings_), params.dbFile);
  const Status made = folder ? CheckTargetBelow(WorkspaceFolder(settings_), *folder / PathFromUtf8(params.dbFile))
                             : folder.status();
  if (!made) {
    showDatabaseProblems({made});
    return;
  }
  showDatabaseProblems(asp::mdb_tablo_yap(*folder, params).failures());
}

}  // namespace tezgah
