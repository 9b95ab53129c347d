// The windows in English beside Turkish: every window of the program opened
// in both languages; in English no caption, button, label, menu or tip is
// left Turkish or empty, in Turkish every one is what the code writes; and
// the English catalogue has an entry, with its English, for exactly the
// texts the windows' code marks. The converter's whole-database command
// too: its target dialog, its progress box and its result table.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>

#include "base/ui_language.h"
#include "desktop/menu_window.h"
#include "desktop/message.h"
#include "desktop/qt_settings.h"
#include "desktop/qt_translations.h"
#include "desktop/tool_window.h"
#include "desktop/tool_window_registry.h"
#include "desktop/ui_text.h"
#include "migrate/migration_plan.h"
#include "mysql/mysql_test_files.h"
#include "mysql/ui/mdb2sql_window.h"
#include "mysql/ui/migration_result_dialog.h"
#include "mysql/ui/migration_target_dialog.h"
#include "support/test_paths.h"
#include "support/ui/ui_steps.h"

using namespace tezgah;

namespace {

const char* const kWindows[] = {"asp",       "php",      "makemdb",  "mdb2sql", "SQLSERVER", "MDB2WEB",
                                "HTML",      "java",     "javahesap", "progcopy", "DIZI",    "VBKOD"};

// Each text a user reads on a window, by where it stands: the title,
// labels, buttons, group boxes, menus and their entries, tabs and tips.
// What the user types or the program generates (boxes, lists) is no caption.
std::map<QString, QString> VisibleTexts(QWidget& window) {
  std::map<QString, QString> texts;
  auto put = [&texts](const QString& where, const QString& text) {
    if (!text.isEmpty()) texts[where] = text;
  };
  auto name = [](QObject* o, int i) { return o->objectName().isEmpty() ? QString::number(i) : o->objectName(); };
  put("title", window.windowTitle());
  int i = 0;
  for (auto* w : window.findChildren<QWidget*>()) {
    ++i;
    const QString at = QString::fromUtf8(w->metaObject()->className()) + "/" + name(w, i);
    if (auto* label = qobject_cast<QLabel*>(w)) put(at, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) put(at, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) put(at, group->title());
    if (auto* menu = qobject_cast<QMenu*>(w)) put(at, menu->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int t = 0; t < tabs->count(); ++t) put(at + "/tab" + QString::number(t), tabs->tabText(t));
    put(at + "/tip", w->toolTip());
  }
  for (auto* action : window.findChildren<QAction*>()) {
    ++i;
    put("QAction/" + name(action, i), action->text());
    put("QAction/" + name(action, i) + "/tip", action->toolTip() == action->text() ? QString() : action->toolTip());
  }
  return texts;
}

// The catalogue's entries: the Turkish and its English, with the kind of
// entry lupdate writes for a translation still to do or no longer wanted.
struct CatalogueEntry {
  QString turkish;
  QString english;
  QString kind;
};

QList<CatalogueEntry> ReadCatalogue(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  QList<CatalogueEntry> entries;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
      entries.append({xml.readElementText(), {}, {}});
    } else if (xml.isStartElement() && xml.name() == QLatin1String("translation") && !entries.isEmpty()) {
      entries.last().kind = xml.attributes().value("type").toString();
      entries.last().english = xml.readElementText();
    }
  }
  return entries;
}

QString CataloguePath() {
  return QString::fromStdString((test::SourceDir() / "translations" / "tezgah_en.ts").string());
}

using WindowTexts = std::map<QString, std::map<QString, QString>>;

// Texts that read the same in English: the catalogue says so by giving them as they are.
QSet<QString> SameInEnglish() {
  QSet<QString> same;
  for (const CatalogueEntry& e : ReadCatalogue(CataloguePath())) {
    if (e.turkish == e.english) same.insert(e.turkish);
  }
  return same;
}

// Where the English of the same windows is missing, Turkish or the Turkish
// text itself (beyond names and texts that read the same in both).
QStringList LeftTurkish(const WindowTexts& turkish, const WindowTexts& english) {
  static const QRegularExpression turkishLetter(QString::fromUtf8("[çğıöşüÇĞİÖŞÜ]"));
  // A control's or a file's name (TEXT1, OKU.ASP) is the same in any language.
  static const QRegularExpression name("^[A-Z0-9_]*([0-9][A-Z0-9_]*|\\.[A-Z]+)$");
  const QSet<QString> same = SameInEnglish();
  QStringList problems;
  if (english.size() != turkish.size()) problems << "not the same windows in both languages";
  for (const auto& [window, texts] : turkish) {
    const auto inEnglishWindow = english.find(window);
    if (inEnglishWindow == english.end()) continue;
    const auto& inEnglish = inEnglishWindow->second;
    for (const auto& [where, text] : texts) {
      const QString place = window + " " + where;
      // The converter's sample buttons name the tables they load, the names the tables get.
      if (window == "mdb2sql" && where.startsWith("QPushButton/Option")) continue;
      const auto found = inEnglish.find(where);
      if (found == inEnglish.end()) {
        problems << place + " has no English text; Turkish: " + text;
        continue;
      }
      const QString& shown = found->second;
      if (shown.contains(turkishLetter)) problems << place + ": " + shown;
      const bool untranslated = shown == text && text.contains(QRegularExpression("[A-Za-z]{2}")) &&
                                !same.contains(text) && !text.startsWith("Tezgah ") && !name.match(text).hasMatch();
      if (untranslated) problems << place + " is still Turkish: " + text;
    }
  }
  return problems;
}

// The result dialog's texts beyond its captions: the table's headings, the
// first row's result and the notes below it.
void PutResultTexts(MigrationResultDialog& result, std::map<QString, QString>& texts) {
  for (int c = 0; c < result.Tables->columnCount(); ++c)
    texts["heading" + QString::number(c)] = result.Tables->horizontalHeaderItem(c)->text();
  const int last = result.Tables->columnCount() - 1;
  if (result.Tables->rowCount() > 0) texts["result"] = result.Tables->item(0, last)->text();
  if (!result.Notes->toPlainText().isEmpty()) texts["notes"] = result.Notes->toPlainText();
}

// The move a script leaves with a column no type holds and a relationship
// behind, as the result dialog is given it.
migrate::MigrationOutcome ScriptOutcome() {
  migrate::MigrationOutcome outcome;
  migrate::TablePlan table;
  table.name = "BOLUM";
  table.source = "BOLUM";
  outcome.plan.tables.push_back(table);
  outcome.plan.notMoved.push_back(
      QString::fromUtf8("'R' ilişkisi: Access onu zorlamıyor (bilgi tutarlılığı kapalı)").toStdString());
  outcome.target = migrate::TargetFor(migrate::MigrationTargetKind::Mysql, outcome.plan);
  outcome.rows = {2};
  outcome.moved = true;
  return outcome;
}

}  // namespace

class EnglishWindowsTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<QtSettings> settings_;
  ToolWindowRegistry registry_;

  // The menu's and every tool window's texts in `language`.
  std::map<QString, std::map<QString, QString>> everyWindow(UiLanguage language) {
    InstallLanguage(*qApp, language);
    std::map<QString, std::map<QString, QString>> all;
    {
      MenuWindow menu(*settings_, registry_);
      menu.show();
      all["menu"] = VisibleTexts(menu);
    }
    for (const char* name : kWindows) {
      std::unique_ptr<ToolWindow> window((*registry_.find(name))(*settings_, nullptr));
      window->show();
      all[name] = VisibleTexts(*window);
    }
    return all;
  }

  // The converter's whole-database command into an SQLite file in
  // `language`: the target dialog with each target's boxes, the progress
  // box's labels as the move reports (in `progress`), the result dialog;
  // and the result dialog of a script that left things behind.
  WindowTexts migrationDialogs(UiLanguage language, QStringList& progress) {
    InstallLanguage(*qApp, language);
    WindowTexts all;
    const std::filesystem::path workspace = settings_->get("workspaceFolder", "");
    std::filesystem::remove(workspace / "tasi.sqlite");
    Mdb2SqlWindow window(*settings_);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showModally();
    test::Click(window.File1, "tasi.mdb");
    test::WhenShown<MigrationTargetDialog>([&all](MigrationTargetDialog& d) {
      for (int i = d.Target->count() - 1; i >= 0; --i) {  // SQLite, the first, last: the move goes there
        d.Target->setCurrentIndex(i);
        for (QRadioButton* route : {d.ToServer, d.ToScript}) {
          route->setChecked(true);
          std::map<QString, QString>& texts = all["target" + QString::number(i) + route->objectName()];
          texts = VisibleTexts(d);
          for (int item = 0; item < d.Target->count(); ++item)
            texts["Target/item" + QString::number(item)] = d.Target->itemText(item);
        }
      }
      d.findChild<QPushButton*>("Move")->click();
    });
    // The progress box's label changes as the move goes on: each one seen.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&all, &progress] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QProgressDialog*>(w);
        if (!box || box->objectName() != "long_work_progress" || !box->isVisible()) continue;
        std::map<QString, QString> texts = VisibleTexts(*box);
        std::erase_if(texts, [box](const auto& text) { return text.second == box->labelText(); });
        all["progress"] = texts;
        if (!progress.contains(box->labelText())) progress << box->labelText();
      }
    });
    watch.start(0);
    window.VERITABANI_TASI->trigger();
    watch.stop();
    const auto results = window.findChildren<MigrationResultDialog*>("mdb2sql_migration_result");
    if (!results.isEmpty()) {
      all["result"] = VisibleTexts(*results.last());
      PutResultTexts(*results.last(), all["result"]);
    }
    MigrationResultDialog script(ScriptOutcome(), true, "tasi.sql");
    script.show();
    all["scriptResult"] = VisibleTexts(script);
    PutResultTexts(script, all["scriptResult"]);
    return all;
  }

 private slots:
  void initTestCase() {
    const auto dir = test::FreshTempDir("english_windows");
    qputenv("TEZGAH_SETTINGS_FILE", QByteArray::fromStdString((dir / "settings.ini").string()));
    qputenv("TEZGAH_KEYRING", "0");
    settings_ = std::make_unique<QtSettings>();
    settings_->set("workspaceFolder", (dir / "work").string());
    RegisterToolWindows(registry_);
  }
  void cleanupTestCase() { InstallLanguage(*qApp, UiLanguage::Turkish); }

  void everyCatalogueEntryHasItsEnglish() {
    const QList<CatalogueEntry> entries = ReadCatalogue(CataloguePath());
    QVERIFY2(entries.size() > 100, qPrintable(CataloguePath()));
    for (const CatalogueEntry& e : entries) {
      QVERIFY2(e.kind.isEmpty(), qPrintable(e.kind + ": " + e.turkish));
      QVERIFY2(!e.english.isEmpty(), qPrintable("no English for: " + e.turkish));
    }
  }

  void theCatalogueHoldsExactlyTheMarkedTexts() {
    // lupdate finds the marked texts again; the catalogue it writes must be the one kept.
    const bool found = test::ProgramMissing("lupdate").empty() || std::filesystem::exists("/usr/lib/qt6/bin/lupdate");
    const std::string missing = found ? std::string() : "lupdate (Debian: qt6-l10n-tools) is not installed";
    if (!missing.empty()) {
      if (test::UnderCi()) QFAIL(missing.c_str());
      QSKIP(missing.c_str());
    }
    const auto copy = test::FreshTempDir("english_catalogue") / "tezgah_en.ts";
    std::filesystem::copy_file(CataloguePath().toStdString(), copy);
    const auto run = test::RunCommand("bash '" + (test::SourceDir() / "scripts" / "update_translations.sh").string() +
                                      "' '" + copy.string() + "'");
    QVERIFY2(run.status == 0, run.err.c_str());
    QVERIFY2(test::ReadFileBytes(copy) == test::ReadFileBytes(CataloguePath().toStdString()),
             "translations/tezgah_en.ts is not up to date with the marked texts: run scripts/update_translations.sh");
  }

  void everyWindowSpeaksEnglishAndTurkishAsWritten() {
    const auto turkish = everyWindow(UiLanguage::Turkish);
    const auto english = everyWindow(UiLanguage::English);
    QCOMPARE(english.size(), turkish.size());
    const QStringList problems = LeftTurkish(turkish, english);
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "texts left Turkish or empty in English (listed above)");
    // Turkish is what the code writes, byte for byte; English what the catalogue says.
    QCOMPARE(turkish.at("menu").at("QPushButton/Command6"), QString::fromUtf8("JAVASCRIPT İLE HESAPLAMA"));
    QCOMPARE(turkish.at("menu").at("title"),
             QString::fromUtf8("ASP-PHP PROGRAMLARI OLUŞTURMA (Tezgah geliştiricileri, Aralık 2026)"));
    QCOMPARE(english.at("menu").at("QPushButton/Command6"), QString("CALCULATING WITH JAVASCRIPT"));
    QCOMPARE(english.at("menu").at("title"), QString("ASP-PHP PROGRAM BUILDER (Tezgah developers, December 2026)"));
  }

  void theMigrationDialogsSpeakEnglishAndTurkishAsWritten() {
    const std::filesystem::path workspace = settings_->get("workspaceFolder", "");
    std::filesystem::create_directories(workspace);
    QCOMPARE(QString::fromStdString(test::RunSql(workspace / "tasi.mdb",
                                                 {"CREATE TABLE BOLUM (NO LONG PRIMARY KEY, AD TEXT(30))",
                                                  "INSERT INTO BOLUM VALUES ('1', 'Üretim')",
                                                  "INSERT INTO BOLUM VALUES ('2', 'Satış')"})),
             QString());
    qputenv("TEZGAH_PROGRESS_AFTER_MS", "0");
    QStringList turkishProgress, englishProgress;
    const WindowTexts turkish = migrationDialogs(UiLanguage::Turkish, turkishProgress);
    const WindowTexts english = migrationDialogs(UiLanguage::English, englishProgress);
    qunsetenv("TEZGAH_PROGRESS_AFTER_MS");
    // Each dialog was seen: both routes of each target, the progress box and both results.
    QCOMPARE(turkish.size(), std::size_t(9));
    QVERIFY2(turkish.at("result").count("result"), "the move ended without its verification table");
    QStringList problems = LeftTurkish(turkish, english);
    QVERIFY(!englishProgress.isEmpty());
    for (const QString& label : englishProgress) {
      if (label.isEmpty() || label.contains(QRegularExpression(QString::fromUtf8("[çğıöşüÇĞİÖŞÜ]|kay[ıi]t"))))
        problems << "progress: " + label;
    }
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "the migration's dialogs left texts Turkish or empty in English (listed above)");
    // Turkish is what the code writes; the progress labels as the move reports them.
    QCOMPARE(turkish.at("target0ToServer").at("title"), QString::fromUtf8("VERİ TABANINI TAŞI"));
    QCOMPARE(turkish.at("target0ToServer").at("Target/item2"), QString::fromUtf8("MARIADB/MYSQL SUNUCUSU"));
    QCOMPARE(turkish.at("result").at("result"), QString::fromUtf8("aynı"));
    QCOMPARE(turkish.at("scriptResult").at("notes"),
             QString::fromUtf8("Taşınmıyor: 'R' ilişkisi: Access onu zorlamıyor (bilgi tutarlılığı kapalı)"));
    QVERIFY(turkishProgress.contains(QString::fromUtf8("TAŞINIYOR: BOLUM (1/1)\n2 / 2 kayıt")));
    QCOMPARE(english.at("target0ToServer").at("title"), QString("MOVE THE DATABASE"));
    QCOMPARE(english.at("result").at("result"), QString("same"));
    QCOMPARE(english.at("scriptResult").at("notes"),
             QString("Not moved: relationship 'R': Access does not enforce it (referential integrity is off)"));
  }

  void messageBoxesAndQtsOwnButtonsFollowTheLanguage() {
    InstallLanguage(*qApp, UiLanguage::English);
    // A reason from below the windows reads in English in the program's own box.
    QMessageBox* shown = ShowWarning(nullptr, UiText("UYARI"), QString::fromUtf8("x.mdb dosyası yok\r\nTABLO SEÇİLMEDİ"));
    QCOMPARE(shown->windowTitle(), QString("WARNING"));
    QCOMPARE(shown->text(), QString("x.mdb: no such file\nTABLO SEÇİLMEDİ"));
    QCOMPARE(shown->button(QMessageBox::Ok)->text(), QString("OK"));
    shown->close();
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Yes"));
    InstallLanguage(*qApp, UiLanguage::Turkish);
    QMessageBox turkishBox(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(turkishBox.button(QMessageBox::Yes)->text().remove('&'), QString("Evet"));
  }

  void theLanguageSettingChoosesAtTheNextStart() {
    MemorySettings settings;
    qputenv("LANGUAGE", "");
    qputenv("LANG", "en_US.UTF-8");
    QCOMPARE(WindowsLanguage(settings), UiLanguage::English);  // system
    settings.set(kLanguageSettingKey, "tr");
    QCOMPARE(WindowsLanguage(settings), UiLanguage::Turkish);
    qputenv("LANG", "tr_TR.UTF-8");
    settings.set(kLanguageSettingKey, "en");
    QCOMPARE(WindowsLanguage(settings), UiLanguage::English);
    settings.set(kLanguageSettingKey, "system");
    QCOMPARE(WindowsLanguage(settings), UiLanguage::Turkish);
    // The menu's status line stores the choice.
    MenuWindow menu(*settings_, registry_);
    auto* choice = menu.findChild<QComboBox*>("uiLanguage");
    QVERIFY(choice);
    QCOMPARE(choice->count(), 3);
    choice->setCurrentIndex(2);
    emit choice->activated(2);
    QCOMPARE(QString::fromStdString(settings_->get(kLanguageSettingKey, "")), QString("en"));
    settings_->set(kLanguageSettingKey, "system");
  }
};

QTEST_MAIN(EnglishWindowsTest)
#include "english_windows_test.moc"
