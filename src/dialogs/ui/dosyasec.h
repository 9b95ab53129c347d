#pragma once
// DOSYASEC: the modal file and folder chooser that every window picking a
// file or folder opens. A caller sets the mode, the proposed name and the
// type list, shows it with exec(), and reads DOSYA_TAMAM and the result
// fields (ChooserFields). The rules live in dialogs/file_chooser.h.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/drives.h"
#include "dialogs/file_chooser.h"

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class DOSYASEC : public QDialog, public ChooserFields {
 public:
  // `programFolder`: where the dialog starts and PROGRAM DIZINI goes.
  explicit DOSYASEC(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

  void GOSTER_AC();      // these two show Combo4 again
  void GOSTER_KAYDET();
  void GOSTER_KLASOR_SEC();  // also hides Combo4

  // Shows the dialog modally over the window that is active now (the shared
  // dialog has no parent of its own) and returns when it is hidden.
  int exec() override;
  void setVisible(bool visible) override;

  // The file list's folder (absolute, no trailing "/" but for the root).
  const std::string& Folder() const { return folder_; }
  // Goes to a folder; false (nothing changes) when it cannot be entered.
  bool SetFolder(const std::string& folder);
  void SetProgramFolder(const std::filesystem::path& folder);

  // The controls callers and tests reach, by their names.
  QComboBox* Combo2 = nullptr;  // drives
  QListWidget* Dir1 = nullptr;  // folders
  QListWidget* File1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QComboBox* Combo4 = nullptr;  // file name
  QComboBox* Combo1 = nullptr;  // type list
  QPushButton* COMMAND1 = nullptr;
  QPushButton* COMMAND2 = nullptr;
  QWidget* Frame2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QComboBox* Combo3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command3 = nullptr;
  QMenu* FARE = nullptr;

  // The commands of the menus, callable directly.
  void Confirm();
  void Cancel();
  void NewFolderPanel();
  void CreateNewFolder();
  void CloseNewFolderPanel();
  void OpenSelectedFile();
  void RefreshFiles();
  void BrowseFolder();
  void DeleteSelectedFile();
  void RemoveHighlightedFolder();
  void GoToDesktop();
  void GoToDocuments();
  void GoToProgramFolder();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Esc and the window's close box: a cancel

 private:
  void buildControls();
  void buildMenus(QMenuBar* bar);
  void load();
  void driveChosen(int index);
  void selectDriveOfFolder();
  void fillFolderList();
  void typeChosen(int index);
  void filterNameBox();
  void enterPressedIn(QObject* watched);
  void rereadLists();
  std::string highlightedFolder() const;
  // The file the user highlighted; none when nothing is picked.
  QListWidgetItem* highlightedFile() const;
  void takeFileName(QListWidgetItem* item);
  void goToSpecialFolder(const std::string& which, const std::string& path);
  bool ask(const std::string& title, const std::string& text);
  void error(const std::string& title, const std::string& text);
  void warn(const std::string& text);

  std::filesystem::path programFolder_;
  std::vector<Drive> drives_;
  std::string folder_ = "/";
  std::string pattern_ = "*.*";
};

// The chooser the program's windows share: made on first use and kept,
// fields and controls included, until UnloadDosyaSec(); made again after it.
DOSYASEC& DosyaSec(const std::filesystem::path& programFolder);
void UnloadDosyaSec();

}  // namespace tezgah
