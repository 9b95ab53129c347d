#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "base/settings.h"

namespace tezgah {
namespace {

// Texts Qt's Turkish translations leave out (the kinds of the file list
// in Qt's file dialog), so that "Folder" does not stand among Turkish.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!context || !source || std::strcmp(context, "QAbstractFileIconProvider") != 0) return QString();
    static const struct {
      const char* english;
      const char* turkish;
    } kTexts[] = {{"Folder", "Klasör"}, {"Drive", "Sürücü"}, {"File", "Dosya"}, {"%1 File", "%1 Dosyası"},
                  {"Shortcut", "Kısayol"}, {"Alias", "Takma ad"}};
    for (const auto& text : kTexts)
      if (std::strcmp(source, text.english) == 0) return QString::fromUtf8(text.turkish);
    return QString();
  }
};

}  // namespace

UiLanguage WindowsLanguage(const Settings& settings) {
  const auto chosen = LanguageFromSetting(settings.get(kLanguageSettingKey, "system"));
  return chosen ? *chosen : LanguageFromEnvironment();
}

bool InstallLanguage(QCoreApplication& app, UiLanguage language) {
  // A language chosen before goes, with its catalogues.
  for (QTranslator* installed : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  SetProgramLanguage(language);
  if (language == UiLanguage::Turkish) return InstallQtTurkish(app);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  auto* translator = new QTranslator(&app);
  // Compiled into the program from translations/tezgah_en.ts.
  if (!translator->load(QStringLiteral(":/i18n/tezgah_en.qm"))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool InstallQtTurkish(QCoreApplication& app) {
  // Dates, numbers and names that Qt writes through the default locale.
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  // Owned by the application, so it lives as long as the texts are used.
  auto* translator = new QTranslator(&app);
  // qtbase holds the texts of the widgets and dialogs the program uses.
  if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tezgah
