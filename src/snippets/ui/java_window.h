#pragma once
// java: the board of JavaScript input checks (a click copies a box) and the
// chr() encoder under "ŞİFRE OLUŞTUR".
#include <array>

#include "desktop/tool_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tezgah {

class Settings;

class JavaWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit JavaWindow(Settings& settings, QWidget* parent = nullptr);

  std::array<QPlainTextEdit*, 22> Text1{};
  QLineEdit* Text2 = nullptr;  // typed text
  QLineEdit* Text3 = nullptr;  // its chr() chain
  QLabel* Label1 = nullptr;

  // ChrCodeText on every key release in Text2.
  void Text2_KeyUp();

 protected:
  void activated() override;  // the encoder's box takes the typing

 private:
  QString refused_;  // the text last refused, so that one fault is told once
};

}  // namespace tezgah
