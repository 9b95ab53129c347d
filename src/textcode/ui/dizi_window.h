#pragma once
// DIZI: typed lines (KAYNAK) turned into Visual Basic procedures, and a
// collection-writing snippet that a click copies.
#include <array>

#include "desktop/tool_window.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class DiziWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DiziWindow(Settings& settings, QWidget* parent = nullptr);

  QPlainTextEdit* KAYNAK = nullptr;
  QLineEdit* Text3 = nullptr;  // the file writer's target
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command4 = nullptr;
  QPlainTextEdit* Text2 = nullptr;  // output
  std::array<QPlainTextEdit*, 1> Text1{};  // the snippet, Text1(0)

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  void Command4_Click();
  void Text1_Click(int index);
};

}  // namespace tezgah
