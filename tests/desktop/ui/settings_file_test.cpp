// The command line reads the settings without Qt: whatever the desktop's
// settings writer stores, the same file read by IniSettings gives back
// unchanged, at the same place and with the same fallbacks.
#include <QFile>
#include <QSettings>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "base/ini_settings.h"
#include "desktop/qt_settings.h"
#include "support/test_paths.h"

using namespace tezgah;
namespace fs = std::filesystem;

class SettingsFileTest : public QObject {
  Q_OBJECT
 private:
  fs::path config_;

 private slots:
  void init() {
    config_ = test::FreshTempDir("settings-file");
    qunsetenv("TEZGAH_SETTINGS_FILE");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.string()));
  }

  void everyValueReadsBackAsWritten_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const auto row = [](const char* name, const char* key, const char* value) {
      QTest::newRow(name) << QString::fromUtf8(key) << QString::fromUtf8(value);
    };
    row("plain", "locale", "tr-TR");
    row("Turkish letters", "workspaceFolder", "/home/ayşe/İŞ ÇĞÖÜ ıi");
    row("group", "asp/readPassword", "1234");
    row("two groups", "webpages/x/y", "derin");
    row("comma", "mysql/user", "a,b");
    row("semicolon and equals", "mysql/password", "p;a=ss");
    row("quotes and backslashes", "webpages/password", "\"C:\\yol\\\" \\x41");
    row("blanks around", "webpages/server", "  sunucu  ");
    row("line breaks and tab", "vb/httpAddress", "a\r\nb\tc\x01" "d\x1f" "e");
    row("at sign", "webpages/user", "@kullanıcı");
    row("two at signs", "webpages/database", "@@veri");
    row("looks like a type", "mysql/readPassword", "@Invalid()");
    row("empty", "updatePageAddress", "");
    row("hash and bracket", "vb/systemControlsFolder", "#[x] ;y");
    row("key with blank and Turkish letter", "ş anahtar/Ğ", "değer");
    row("key named like the root group", "General/x", "genel");
    row("emoji", "emoji", "\xF0\x9F\x98\x80");
  }
  void everyValueReadsBackAsWritten() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    const std::string k = key.toStdString(), v = value.toStdString();
    {
      QtSettings desktop;
      desktop.set("locale", "en");  // another key beside it
      desktop.set(k, v);
      QCOMPARE(QString::fromStdString(desktop.get(k, "yok")), value);
    }
    QVERIFY(fs::exists(config_ / "Tezgah" / "Tezgah.ini"));
    IniSettings commandLine;
    QCOMPARE(QString::fromStdString(commandLine.get(k, "yok")), value);
    if (k != "locale") QCOMPARE(QString::fromStdString(commandLine.get("locale", "yok")), QStringLiteral("en"));
    QCOMPARE(QString::fromStdString(commandLine.get("missing", "yok")), QStringLiteral("yok"));
  }

  // Files written by hand read as the desktop reads them.
  void aHandWrittenFileReadsAsTheDesktopReadsIt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    const auto row = [](const char* name, const char* text, const char* key) {
      QTest::newRow(name) << QByteArray(text) << QString::fromUtf8(key);
    };
    row("blanks and a comment after", "  locale  =  tr-TR  ; yorum\n", "locale");
    row("comment lines", "; yorum\n;locale=en\nlocale=de\n", "locale");
    row("byte order mark", "\xEF\xBB\xBFlocale=tr\n", "locale");
    row("lower-case general", "[asp]\nx=1\n[general]\nlocale=tr\n", "locale");
    row("group named General", "[%General]\nlocale=tr\n", "General/locale");
    row("line break in quotes", "locale=\"a\r\nb\"\r\n", "locale");
    row("continued line", "locale=a\\\r\nb\r\n", "locale");
    row("a list", "locale=a , b\n", "locale");
    row("hex and octal", "locale=\\x41\\101\\x\\q\n", "locale");
    row("the last one counts", "locale=a\nlocale=b\n", "locale");
    row("escaped key", "[asp]\n%41b\\c=v\n", "asp/Ab/c");
    row("quoted and plain", "locale=  \"a \"  b  \n", "locale");
    row("typed values", "locale=@String(x)\n", "locale");
    row("a rectangle", "locale=@Rect(1 2 3 4)\n", "locale");
    row("an unknown type", "locale=@Foo\n", "locale");
    row("no equals sign", "locale\n", "locale");
    row("hash line", "#locale=x\n", "#locale");
    row("unclosed group", "[asp\nreadPassword=1\n", "asp/readPassword");
  }
  void aHandWrittenFileReadsAsTheDesktopReadsIt() {
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    const fs::path file = config_ / "Tezgah" / "Tezgah.ini";
    fs::create_directories(file.parent_path());
    QFile out(QString::fromStdString(file.string()));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    QCOMPARE(QString::fromStdString(IniSettings().get(key.toStdString(), "yok")),
             QString::fromStdString(QtSettings().get(key.toStdString(), "yok")));
  }

  void theFallbackFilesBeneathTheUsersAreReadAlike() {
    {
      // The organisation's file (Tezgah.ini in the config folder) serves keys the program's own file lacks.
      QSettings organisation(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tezgah"));
      organisation.setValue("locale", "de-DE");
      organisation.setValue("workspaceFolder", "/kurum");
      QtSettings desktop;
      desktop.set("workspaceFolder", "/kendi");
    }
    QVERIFY(fs::exists(config_ / "Tezgah.ini"));
    QtSettings desktop;
    IniSettings commandLine;
    for (const char* key : {"locale", "workspaceFolder", "asp/readPassword"}) {
      QCOMPARE(QString::fromStdString(commandLine.get(key, "yok")), QString::fromStdString(desktop.get(key, "yok")));
    }
    QCOMPARE(commandLine.get("workspaceFolder", ""), std::string("/kendi"));
    QCOMPARE(commandLine.get("locale", ""), std::string("de-DE"));
  }

  void theConfFileOfEarlierBuildsStillServesBeneath() {
    fs::create_directories(config_ / "Tezgah");
    QFile conf(QString::fromStdString((config_ / "Tezgah" / "Tezgah.conf").string()));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nlocale=de-DE\nworkspaceFolder=/eski\n");
    conf.close();
    QtSettings().set("locale", "tr-TR");
    IniSettings commandLine;
    QCOMPARE(commandLine.get("locale", ""), std::string("tr-TR"));
    QCOMPARE(commandLine.get("workspaceFolder", ""), std::string("/eski"));
  }

  void aNamedFileIsTheOnlyOne() {
    const fs::path named = config_ / "adı.ini";
    qputenv("TEZGAH_SETTINGS_FILE", QByteArray::fromStdString(named.string()));
    QtSettings().set("locale", "tr-TR");
    QVERIFY(fs::exists(named));
    QVERIFY(!fs::exists(config_ / "Tezgah"));
    QCOMPARE(IniSettings().get("locale", "yok"), std::string("tr-TR"));
    qunsetenv("TEZGAH_SETTINGS_FILE");
    QCOMPARE(IniSettings().get("locale", "yok"), std::string("yok"));
  }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
