#pragma once
// VBKOD: the Visual Basic code library. Choosing a name shows its snippet
// and puts it on the clipboard; the menu writes the chooser and print forms
// and a whole ADO database project.
#include <functional>
#include <optional>
#include <string>

#include "desktop/tool_window.h"

class QAction;
class QComboBox;
class QListWidget;
class QPlainTextEdit;

namespace tezgah {

class DOSYASEC;
class Settings;

class VbKodWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit VbKodWindow(Settings& settings, QWidget* parent = nullptr);

  QListWidget* List1 = nullptr;
  QComboBox* fontlar = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QAction* DOSYASECFRM = nullptr;
  QAction* YAZDIRKAYDET = nullptr;
  QAction* VERIFRM = nullptr;
  QAction* KARAKTERKUCULT = nullptr;
  QAction* KARAKTERBUYUT = nullptr;

  // The platform's save dialog: given the filter and the proposed path,
  // the chosen path, or none when cancelled. Tests put their own here.
  std::function<std::optional<std::string>(const std::string& filter, const std::string& proposed)> saveDialog;

  // Shows the named snippet (exact name) and copies it; false when none
  // was produced (the text box and the clipboard are then empty).
  bool ChooseSnippet(const std::string& name);
  void YAZI_KUCULT();
  void YAZI_BUYUT();
  void METIN_KAYDET();
  void WriteDosyasecForm();
  void WriteYazdirForm();
  void WriteProject();

 protected:
  void load() override;
  void activated() override;
  bool handleKey(QKeyEvent& key) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutControls();
  void fillFonts();
  void changeFontSize(int by);
  void DOSYA_KAYDET2(const std::string& type, const std::string& proposedName, const std::string& lineBreak);
  DOSYASEC& chooserForForm(const char* proposedName);
  void warn(const std::string& text);

  Settings& settings_;
};

}  // namespace tezgah
