#include "mysql/ui/migration_target_dialog.h"
#include "desktop/ui_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

MigrationTargetDialog::MigrationTargetDialog(const QString& baseName, const migrate::ServerLogin& login,
                                             QWidget* parent)
    : QDialog(parent) {
  setObjectName("mdb2sql_migration_target");
  setWindowTitle(U("VERİ TABANINI TAŞI"));
  Target = new QComboBox(this);
  Target->setObjectName("Target");
  Target->addItem(U("SQLITE DOSYASI"), static_cast<int>(migrate::MigrationTargetKind::Sqlite));
  Target->addItem(U("POSTGRESQL SUNUCUSU"), static_cast<int>(migrate::MigrationTargetKind::Postgresql));
  Target->addItem(U("MARIADB/MYSQL SUNUCUSU"), static_cast<int>(migrate::MigrationTargetKind::Mysql));
  SqliteFile = Box(this, "SqliteFile", baseName + ".sqlite");
  const QString script = baseName + ".sql";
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

  auto* targetForm = new QFormLayout;
  targetForm->addRow(U("Hedef"), Target);
  sqlitePart_ = new QWidget(this);
  auto* sqliteForm = new QFormLayout(sqlitePart_);
  sqliteForm->setContentsMargins(0, 0, 0, 0);
  sqliteForm->addRow(U("SQLite Dosyası"), SqliteFile);
  serverPart_ = new QWidget(this);
  auto* serverLayout = new QVBoxLayout(serverPart_);
  serverLayout->setContentsMargins(0, 0, 0, 0);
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

  serverLayout->addWidget(ToScript);
  serverLayout->addLayout(scriptForm);
  serverLayout->addWidget(ToServer);
  serverLayout->addLayout(serverForm);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(targetForm);
  layout->addWidget(sqlitePart_);
  layout->addWidget(serverPart_);
  layout->addWidget(Replace);
  layout->addWidget(buttons);

  connect(ToScript, &QRadioButton::toggled, this, &MigrationTargetDialog::followChoice);
  connect(Target, &QComboBox::currentIndexChanged, this, &MigrationTargetDialog::followChoice);
  ToScript->setChecked(true);
  followChoice();
}

void MigrationTargetDialog::followChoice() {
  sqlitePart_->setVisible(sqliteChosen());
  serverPart_->setVisible(!sqliteChosen());
  Port->setPlaceholderText(targetKind() == migrate::MigrationTargetKind::Postgresql ? QStringLiteral("5432")
                                                                                   : QStringLiteral("3306"));
  Replace->setText(sqliteChosen() ? U("Aynı adlı dosyanın yerine koy")
                                  : U("Aynı adlı tabloları kaldırıp yerlerine koy"));
  const bool script = ToScript->isChecked();
  ScriptFile->setEnabled(script);
  for (QWidget* box : std::initializer_list<QWidget*>{Host, Port, User, Password, Database})
    box->setEnabled(!script);
}

migrate::MigrationTargetKind MigrationTargetDialog::targetKind() const {
  return static_cast<migrate::MigrationTargetKind>(Target->currentData().toInt());
}

bool MigrationTargetDialog::sqliteChosen() const { return targetKind() == migrate::MigrationTargetKind::Sqlite; }

bool MigrationTargetDialog::scriptChosen() const { return !sqliteChosen() && ToScript->isChecked(); }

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
  if (sqliteChosen()) {
    if (SqliteFile->text().trimmed().isEmpty()) missing = U("SQLITE DOSYASININ ADI YAZILMADI!");
  } else if (scriptChosen()) {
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
