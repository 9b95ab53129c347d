#include "secrets/ui/qt_keyring.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <clocale>
#include <string>

namespace tezgah {
namespace {

const QString kService = QStringLiteral("tezgah");
const QString kEntry = QStringLiteral("secret-key");

// Set once a question went unanswered: the keyring serves its questions one
// after another, so every later one would wait the same way.
bool gUnanswered = false;

struct Answer {
  bool finished = false;
  QKeychain::Error error = QKeychain::OtherError;
  std::string why;
  QByteArray data;
};

// Runs the job, waiting at most `wait`. The job frees itself when it ends,
// so one that answers after the wait never touches what is gone.
Answer Run(QKeychain::Job* job, std::chrono::milliseconds wait, bool reading) {
  job->setAutoDelete(true);
  job->setInsecureFallback(false);  // never a plain copy in a settings file
  job->setKey(kEntry);
  QEventLoop loop;
  Answer answer;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
    answer.finished = true;
    answer.error = done->error();
    answer.why = done->errorString().toStdString();
    if (reading) answer.data = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
    loop.quit();
  });
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  job->start();
  if (!answer.finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!answer.finished) gUnanswered = true;
  return answer;
}

// The names on the session bus, owned or startable on demand.
Result<QStringList> BusNames(QDBusConnection& bus, const char* method, std::chrono::milliseconds wait) {
  const QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
      QString::fromLatin1(method));
  const QDBusMessage reply = bus.call(ask, QDBus::Block, static_cast<int>(wait.count()));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return Status::IoFailure("D-Bus oturumu yanıt vermedi: " + reply.errorMessage().toStdString());
  return reply.arguments().constFirst().toStringList();
}

}  // namespace

QtKeyring::QtKeyring(std::chrono::milliseconds wait) : wait_(wait) {}

QtKeyring::~QtKeyring() = default;

Status QtKeyring::Reachable() {
  if (gUnanswered) return Status::IoFailure("masaüstü anahtarlığı yanıt vermiyor");
  if (!QCoreApplication::instance()) {
    // Qt takes the environment's C locale and may remark on its code set;
    // the command line keeps its own locale and its standard error clean.
    static int argc = 1;
    static char name[] = "tezgah";
    static char* argv[] = {name, nullptr};
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ownApp_ = std::make_unique<QCoreApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::setlocale(LC_ALL, locale.c_str());
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Status::NotSupported("masaüstü anahtarlığı yok: D-Bus oturumu yok");
  auto running = BusNames(bus, "ListNames", wait_);
  if (!running) return running.status();
  auto startable = BusNames(bus, "ListActivatableNames", wait_);
  if (!startable) return startable.status();
  for (const char* service : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
    const QString name = QString::fromLatin1(service);
    if (running->contains(name) || startable->contains(name)) return Status::Ok();
  }
  return Status::NotSupported("masaüstü anahtarlığı yok: oturumda anahtarlık hizmeti çalışmıyor");
}

Result<std::optional<std::string>> QtKeyring::ReadKey() {
  if (Status up = Reachable(); !up) return up;
  Answer answer = Run(new QKeychain::ReadPasswordJob(kService), wait_, true);
  if (!answer.finished) return Status::IoFailure("masaüstü anahtarlığı zamanında yanıt vermedi");
  if (answer.error == QKeychain::EntryNotFound) return std::optional<std::string>();
  if (answer.error != QKeychain::NoError) return Status::Refused("masaüstü anahtarlığı okunamadı: " + answer.why);
  std::optional<std::string> key(answer.data.toStdString());
  answer.data.fill('\0');
  return key;
}

Status QtKeyring::WriteKey(std::string_view key) {
  if (Status up = Reachable(); !up) return up;
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setBinaryData(QByteArray(key.data(), static_cast<qsizetype>(key.size())));
  const Answer answer = Run(job, wait_, false);
  if (!answer.finished) return Status::IoFailure("masaüstü anahtarlığı zamanında yanıt vermedi");
  if (answer.error != QKeychain::NoError) return Status::Refused("masaüstü anahtarlığına yazılamadı: " + answer.why);
  return Status::Ok();
}

}  // namespace tezgah
