#pragma once
// Where the converter window's whole-database command moves a file: a
// script file, or a MariaDB/MySQL server and database (the password box
// masked). The dialog only gathers the answers; the migration core does
// the work.
#include <QDialog>
#include <QString>

#include "migrate/migration_job.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tezgah {

class MigrationTargetDialog : public QDialog {
  Q_OBJECT
 public:
  // `script` is the file the script route proposes; `login` fills the
  // server's boxes.
  MigrationTargetDialog(const QString& script, const migrate::ServerLogin& login, QWidget* parent = nullptr);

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
  bool scriptChosen() const;
  migrate::ServerLogin login() const;

 private:
  void accept() override;  // refuses boxes that cannot be a target, saying why
  void followChoice();
};

}  // namespace tezgah
