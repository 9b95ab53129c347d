#pragma once
// HTML: the board of fifteen HTML fragments (a click copies a box) and the
// select-list builder over the lines typed in Text2.
#include <array>

#include "desktop/tool_window.h"

class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class HtmlWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit HtmlWindow(Settings& settings, QWidget* parent = nullptr);

  std::array<QPlainTextEdit*, 15> Text1{};
  QPlainTextEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;  // values on the left
  QPushButton* Command2 = nullptr;  // values on the right

  void Command1_Click();
  void Command2_Click();

 private:
  void buildSelect(bool valuesLeft);
};

}  // namespace tezgah
