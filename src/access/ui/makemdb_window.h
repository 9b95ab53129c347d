#pragma once
// makemdb: the Access database creation window. The user picks one of the
// sample table definitions (or types one), edits it and saves it as a new
// Access database; it also makes the sample database with generated rows.
#include <string>

#include "desktop/tool_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace tezgah {

class DOSYASEC;
class Settings;

class MakeMdbWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MakeMdbWindow(Settings& settings, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Text2 = nullptr;  // the table name proposed when saving
  QListWidget* List1 = nullptr;
  QLabel* Label2 = nullptr;
  QPlainTextEdit* Text1 = nullptr;  // the table definition
  QAction* KAYDET = nullptr;
  QAction* FABRIKA_MDB = nullptr;
  QAction* GOZAT = nullptr;
  QAction* TABLO_HAZIRLA = nullptr;

  void LIST1_CLICK();
  void Kaydet();
  void FabrikaMdb();
  void Gozat();
  void TabloHazirla();

 protected:
  void load() override;  // Form_Load

 private:
  DOSYASEC& chooserForDatabases(const std::string& proposedName);
  void inform(const std::string& text);
  void warn(const std::string& text);

  Settings& settings_;
};

}  // namespace tezgah
