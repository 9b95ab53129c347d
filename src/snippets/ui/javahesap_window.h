#pragma once
// javahesap: seven example pages that compute in the browser. A row of
// buttons chooses the page, which is shown and copied at once; KAYDET(F12)
// saves the shown page as a web page through the chooser.
#include <array>

#include "desktop/tool_window.h"

class QAction;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class JavaHesapWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit JavaHesapWindow(Settings& settings, QWidget* parent = nullptr);

  QWidget* Picture1 = nullptr;
  std::array<QPushButton*, 7> Option1{};
  std::array<QPlainTextEdit*, 7> Text1{};
  QAction* KAYDET = nullptr;

  // Shows page k alone and copies it.
  void ORNEK_GOSTER(int k);
  void KAYDET_Click();
  int shownPage() const { return shown_; }

 protected:
  void load() override;
  bool handleKey(QKeyEvent& key) override;

 private:
  Settings& settings_;
  QButtonGroup* group_ = nullptr;
  int shown_ = 0;
};

}  // namespace tezgah
