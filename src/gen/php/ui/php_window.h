#pragma once
// The `php` window: the PHP page set over a tab-separated data file, built
// and copied to the clipboard after every change, like the ASP window.
#include "gen/php/php_pages.h"
#include "desktop/generator_window.h"

class QLabel;

namespace tezgah {

class Settings;

class PhpWindow : public GeneratorWindow {
  Q_OBJECT
 public:
  PhpWindow(Settings& settings, QWidget* parent = nullptr);

  // Label1 "+" and Label2 "-": Text1's font size by one point.
  void changeFontSize(int step);

 protected:
  // The PHP pages fill no boxes, so nothing here runs the dispatch again.
  Result<LineList> generate(int index) override;
  // Asks when the set's data file holds records.
  std::string replaceQuestion() override;
  Result<std::filesystem::path> writeAll(bool replace) override;
  void savedAll() override;

 private:
  php::PhpParams readParams() const;

  Settings& settings_;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QLabel* Label1;
  QLabel* Label2;
  std::optional<HeldRecords> kept_;  // the data file the last save-all kept for its records
  std::vector<std::string> notes_;   // what the last save-all did with a public data file
};

}  // namespace tezgah
