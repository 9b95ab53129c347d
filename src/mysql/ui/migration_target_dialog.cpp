#include "mysql/ui/migration_target_dialog.h"
#include "desktop/ui_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tezgah {
namespace {

QString U(const char* s) { return UiText(s); }

QLineEdit* Box(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

}  // namespace

MigrationTargetDialog::MigrationTargetDialog(const QString& script, const migrate::ServerLogin& login,
                                             QWidget* parent)
    : QDialog(parent) {
  setObjectName("mdb2sql_migration_target");
  setWindowTitle(U("VERİ TABANINI TAŞI"));
  ToScript = new QRadioButton(U("SQL BETİK DOSYASI YAZ"), this);
  ToScript->setObjectName("ToScript");
  ToServer = new QRadioButton(U("SUNUCUYA DOĞRUDAN YÜKLE VE DOĞRULA"), this);
  ToServer->setObjectName("ToServer");
  auto* choice = new QButtonGroup(this);
  choice->addButton(ToScript);
  choice->addButton(ToServer);
  ScriptFile = Box(this, "ScriptFile", script);
  Host = Box(this, "Host", QString::fromStdString(login.host));
  Port = Box(this, "Port", login.port ? QString::number(login.port) : QString());
  Port->setPlaceholderText(QStringLiteral("3306"));
  User = Box(this, "User", QString::fromStdString(login.user));
  Password = Box(this, "Password", QString::fromStdString(login.password));
  Password->setEchoMode(QLineEdit::Password);
  Database = Box(this, "Database", QString::fromStdString(login.database));
  Replace = new QCheckBox(U("Aynı adlı tabloları kaldırıp yerlerine koy"), this);
  Replace->setObjectName("Replace");

  auto* scriptForm = new QFormLayout;
  scriptForm->addRow(U("Betik Dosyası"), ScriptFile);
  auto* serverForm = new QFormLayout;
  serverForm->addRow(U("Sunucu"), Host);
  serverForm->addRow(U("Kapı"), Port);
  serverForm->addRow(U("Kullanıcı Adı"), User);
  serverForm->addRow(U("Kullanıcı Şifresi"), Password);
  serverForm->addRow(U("Veri Tabanı Adı"), Database);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(U("TAŞI"), QDialogButtonBox::AcceptRole)->setObjectName("Move");
  buttons->addButton(U("İPTAL"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &MigrationTargetDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MigrationTargetDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ToScript);
  layout->addLayout(scriptForm);
  layout->addWidget(ToServer);
  layout->addLayout(serverForm);
  layout->addWidget(Replace);
  layout->addWidget(buttons);

  connect(ToScript, &QRadioButton::toggled, this, &MigrationTargetDialog::followChoice);
  ToScript->setChecked(true);
  followChoice();
}

void MigrationTargetDialog::followChoice() {
  const bool script = ToScript->isChecked();
  ScriptFile->setEnabled(script);
  for (QWidget* box : std::initializer_list<QWidget*>{Host, Port, User, Password, Database})
    box->setEnabled(!script);
}

bool MigrationTargetDialog::scriptChosen() const { return ToScript->isChecked(); }

migrate::ServerLogin MigrationTargetDialog::login() const {
  migrate::ServerLogin login;
  login.host = Host->text().trimmed().toStdString();
  login.port = Port->text().trimmed().toUInt();
  login.user = User->text().toStdString();
  login.password = Password->text().toStdString();
  login.database = Database->text().trimmed().toStdString();
  return login;
}

void MigrationTargetDialog::accept() {
  QString missing;
  if (scriptChosen()) {
    if (ScriptFile->text().trimmed().isEmpty()) missing = U("BETİK DOSYASININ ADI YAZILMADI!");
  } else if (Host->text().trimmed().isEmpty()) {
    missing = U("SUNUCU YAZILMADI!");
  } else if (!Port->text().trimmed().isEmpty() &&
             (Port->text().trimmed().toUInt() == 0 || Port->text().trimmed().toUInt() > 65535)) {
    missing = U("KAPI 1 İLE 65535 ARASINDA BİR SAYI OLMALI!");
  } else if (User->text().isEmpty()) {
    missing = U("KULLANICI ADI YAZILMADI!");
  } else if (Database->text().trimmed().isEmpty()) {
    missing = U("VERİ TABANI ADI YAZILMADI!");
  }
  if (missing.isEmpty()) return QDialog::accept();
  auto* box = new QMessageBox(QMessageBox::Warning, U("UYARI"), missing, QMessageBox::Ok, this);
  box->setObjectName("mdb2sql_migration_target_message");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace tezgah
