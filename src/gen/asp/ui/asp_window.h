#pragma once
// The `asp` window: pick a page of the ASP set, type the field prefix and
// numbers; the page is regenerated into Text1 and copied to the clipboard
// after every change.
#include "gen/asp/asp_pages.h"
#include "shell/ui/tool_window.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class AspWindow : public ToolWindow {
  Q_OBJECT
 public:
  AspWindow(Settings& settings, QWidget* parent = nullptr);

  // Page dispatch: generates the selected page into Text1, then copies
  // Text1 to the clipboard (also when the generator failed).
  void dispatch();
  // TÜMÜNÜ KAYDET: writes the whole set below the working folder.
  // Asks first when the set's database holds records.
  void saveAll();
  // VERİ TABANINI OLUŞTUR (hidden button, run by save-all).
  void createDatabase();

 protected:
  void load() override;
  void activated() override;

 private:
  asp::AspParams readParams() const;
  QLineEdit* boxOf(asp::AspBox box) const;
  void selectPage(int index);
  void showDatabaseProblems(const std::vector<std::string>& problems);
  void saveAllWith(ExistingData existing);

  Settings& settings_;
  QComboBox* Combo1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QPlainTextEdit* Text1;
  QPushButton* Command1;
  QAction* saveAllAction_;
  int dispatchDepth_ = 0;
};

}  // namespace tezgah
