#pragma once
// The `asp` window: pick a page of the ASP set, type the field prefix and
// numbers; the page is regenerated into Text1 and copied to the clipboard
// after every change.
#include "gen/asp/asp_pages.h"
#include "desktop/generator_window.h"

class QPushButton;

namespace tezgah {

class Settings;

class AspWindow : public GeneratorWindow {
  Q_OBJECT
 public:
  AspWindow(Settings& settings, QWidget* parent = nullptr);

  // VERİ TABANINI OLUŞTUR (hidden button, run by save-all).
  void createDatabase();

 protected:
  // The page's fallbacks first fill the empty boxes they name.
  Result<LineList> generate(int index) override;
  // Asks when the set's database holds records.
  std::string replaceQuestion() override;
  Result<std::filesystem::path> writeAll(bool replace) override;
  void savedAll() override;

 private:
  asp::AspParams readParams() const;
  QLineEdit* boxOf(asp::AspBox box) const;
  void fillEmptyBoxes(const asp::AspParams& filled, const std::vector<asp::AspBox>& boxes);
  void showDatabaseProblems(const std::vector<Status>& problems);

  Settings& settings_;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QPushButton* Command1;
  std::vector<Status> databaseProblems_;  // of the last save-all
  std::optional<HeldRecords> kept_;            // the database it kept for its records
};

}  // namespace tezgah
