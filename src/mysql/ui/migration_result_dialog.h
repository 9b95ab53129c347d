#pragma once
// How a whole-database move ended, shown at its end: after a load the
// verification table (table, rows in the Access file, rows on the server,
// result), after a script the rows written per table; below it what stayed
// behind. It does not block the window.
#include <QDialog>

#include "migrate/migration_job.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace tezgah {

class MigrationResultDialog : public QDialog {
  Q_OBJECT
 public:
  // `where`: the script's path (`script`) or the server's database, as
  // the heading says it.
  MigrationResultDialog(const migrate::MigrationOutcome& outcome, bool script, const QString& where,
                        QWidget* parent = nullptr);

  QLabel* Heading = nullptr;
  QTableWidget* Tables = nullptr;
  QPlainTextEdit* Notes = nullptr;
};

}  // namespace tezgah
