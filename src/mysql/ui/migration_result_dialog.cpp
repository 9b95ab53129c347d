#include "mysql/ui/migration_result_dialog.h"
#include "desktop/ui_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "migrate/sqlite_target.h"

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

void Fill(QTableWidget& table, const QStringList& headers, const std::vector<QStringList>& rows) {
  table.setColumnCount(static_cast<int>(headers.size()));
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
      table.setItem(r, c, new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]));
}

// What the summary lists after the rows: the lines that are no table's count.
QString NotMovedText(const migrate::MigrationOutcome& outcome) {
  if (!outcome.target) return {};
  QStringList lines = Q(migrate::SummaryText(outcome.plan, *outcome.target, outcome.rows, outcome.warnings)).split('\n', Qt::SkipEmptyParts);
  lines = lines.mid(static_cast<int>(outcome.plan.tables.size()));
  return lines.join('\n');
}

}  // namespace

MigrationResultDialog::MigrationResultDialog(const migrate::MigrationOutcome& outcome, bool script,
                                             const QString& where, QWidget* parent)
    : QDialog(parent) {
  setObjectName("mdb2sql_migration_result");
  setWindowTitle(U("VERİ TABANINI TAŞI"));
  Heading = new QLabel(this);
  Heading->setObjectName("Heading");
  Heading->setWordWrap(true);
  Tables = new QTableWidget(this);
  Tables->setObjectName("Tables");
  Tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tables->verticalHeader()->hide();
  std::vector<QStringList> rows;
  if (outcome.checked) {
    for (const auto& c : outcome.checks) {
      QString result = c.matches() ? U("aynı") : U("FARKLI");
      if (!c.differingColumns.empty()) {
        QStringList columns;
        for (const auto& name : c.differingColumns) columns << Q(name);
        result += U(" (sütunlar: ") + columns.join(", ") + ")";
      }
      rows.push_back({Q(c.table), QString::number(c.sourceRows), QString::number(c.targetRows), result});
    }
    // An SQLite file is no server: its column and its sentence say "file".
    const bool file = dynamic_cast<const migrate::SqliteTarget*>(outcome.target.get()) != nullptr;
    Fill(*Tables, {U("Tablo"), U("Access"), file ? U("Dosya") : U("Sunucu"), U("Sonuç")}, rows);
    Heading->setText(outcome.differing() == 0
                         ? U("VERİ TABANI ") + where + U(" ÜZERİNE TAŞINDI VE DOĞRULANDI.")
                         : U("VERİ TABANI ") + where + U(" ÜZERİNE TAŞINDI; ") + QString::number(outcome.differing()) +
                               (file ? U(" TABLO SQLITE DOSYASINDA ACCESS DOSYASINDAKİ GİBİ DEĞİL!")
                                     : U(" TABLO SUNUCUDA ACCESS DOSYASINDAKİ GİBİ DEĞİL!")));
  } else {
    for (std::size_t i = 0; i < outcome.plan.tables.size(); ++i)
      rows.push_back({Q(outcome.plan.tables[i].name), QString::number(i < outcome.rows.size() ? outcome.rows[i] : 0)});
    Fill(*Tables, {U("Tablo"), U("Kayıt")}, rows);
    Heading->setText(script ? U("BETİK YAZILDI: ") + where
                         : U("VERİ TABANI ") + where + U(" ÜZERİNE TAŞINDI (DOĞRULANMADI)."));
  }
  Tables->resizeColumnsToContents();
  Tables->horizontalHeader()->setStretchLastSection(true);
  Notes = new QPlainTextEdit(InProgramLanguage(NotMovedText(outcome)), this);  // the migration core's Turkish
  Notes->setObjectName("Notes");
  Notes->setReadOnly(true);
  Notes->setVisible(!Notes->toPlainText().isEmpty());
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(U("TAMAM"), QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addWidget(Tables, 2);
  layout->addWidget(Notes, 1);
  layout->addWidget(buttons);
  resize(560, 420);
}

}  // namespace tezgah
