#pragma once
// The `php` window: the PHP page set over a tab-separated data file, built
// and copied to the clipboard after every change, like the ASP window.
#include "gen/php/php_pages.h"
#include "shell/ui/tool_window.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tezgah {

class Settings;

class PhpWindow : public ToolWindow {
  Q_OBJECT
 public:
  PhpWindow(Settings& settings, QWidget* parent = nullptr);

  void dispatch();
  // Asks first when the set's data file holds records.
  void saveAll();
  // Label1 "+" and Label2 "-": Text1's font size by one point.
  void changeFontSize(int step);

 protected:
  void load() override;
  void activated() override;

 private:
  php::PhpParams readParams() const;
  void selectPage(int index);
  void saveAllWith(ExistingData existing);

  Settings& settings_;
  QComboBox* Combo1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QLabel* Label1;
  QLabel* Label2;
  QPlainTextEdit* Text1;
  QAction* saveAllAction_;
};

}  // namespace tezgah
