#pragma once
// Where the converter window's whole-database command moves a file: a new
// SQLite database file (first, as it needs no server), or a PostgreSQL or
// MariaDB/MySQL server, by a script file or loaded straight into a server
// and database (the password box masked). The dialog only gathers the answers; the migration core does
// the work.
#include <QDialog>
#include <QString>

#include "migrate/migration_job.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tezgah {

class MigrationTargetDialog : public QDialog {
  Q_OBJECT
 public:
  // `baseName` names the proposed script (.sql) and SQLite file (.sqlite);
  // `login` fills the server's boxes.
  MigrationTargetDialog(const QString& baseName, const migrate::ServerLogin& login, QWidget* parent = nullptr);

  QComboBox* Target = nullptr;  // SQLite, PostgreSQL, MariaDB/MySQL in this order
  QLineEdit* SqliteFile = nullptr;
  QRadioButton* ToScript = nullptr;
  QRadioButton* ToServer = nullptr;
  QLineEdit* ScriptFile = nullptr;
  QLineEdit* Host = nullptr;
  QLineEdit* Port = nullptr;
  QLineEdit* User = nullptr;
  QLineEdit* Password = nullptr;
  QLineEdit* Database = nullptr;
  QCheckBox* Replace = nullptr;

  // The request's target half as the boxes say it (the script's name as
  // typed; the caller places it).
  migrate::MigrationTargetKind targetKind() const;
  bool sqliteChosen() const;
  bool scriptChosen() const;  // a server's script (never for SQLite)
  migrate::ServerLogin login() const;

 private:
  void accept() override;  // refuses boxes that cannot be a target, saying why
  void followChoice();
  QWidget* serverPart_ = nullptr;
  QWidget* sqlitePart_ = nullptr;
};

}  // namespace tezgah
