#pragma once
// progcopy: the text files of a folder turned into Visual Basic procedures.
// The user picks a folder, a conversion and a file; TÜMÜNÜ KOPYALA puts the
// procedures of every listed file on the clipboard.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/tool_window.h"
#include "textcode/file_to_code.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class ProgCopyWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit ProgCopyWindow(Settings& settings, QWidget* parent = nullptr);

  // Option1 .. Option5 (the fourth is named OPTION4).
  std::array<QPushButton*, 5> Option{};
  QLineEdit* Text2 = nullptr;  // file pattern
  QPushButton* Command2 = nullptr;
  QLineEdit* DIZIN = nullptr;  // the run block's folder
  QListWidget* File1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QAction* DOSYA = nullptr;
  QAction* UTF8 = nullptr;
  QAction* TUMUNUKOPYALA = nullptr;
  QAction* GOZAT = nullptr;

  // The listed folder, and choosing it as KLASÖR SEÇİMİ does after the chooser.
  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(const std::filesystem::path& folder);

  void Convert();  // File1 click, option click
  void KlasorSecimi();
  void Gozat();
  void Utf8();
  void TumunuKopyala();
  void Command2_Click();

 protected:
  void load() override;

 private:
  textcode::Conversion conversion() const;
  void refreshFiles();
  void selectOption1();
  void warn(const std::string& text);

  Settings& settings_;
  std::filesystem::path folder_;
  std::string pattern_;
  std::vector<std::string> listed_;
  bool rowJustChanged_ = false;
};

}  // namespace tezgah
