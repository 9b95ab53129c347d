#pragma once
// mdb2sql: the Access-to-MySQL converter window. The user picks an .mdb
// file of the working folder and one of its tables; the window writes the
// MySQL script, the entry page and the two PHP pages of that table, and
// offers the smaller commands around it (structure texts, creating and
// deleting files and tables, the sample databases).
#include <array>
#include <string>

#include "desktop/tool_window.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class Mdb2SqlWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit Mdb2SqlWindow(Settings& settings, QWidget* parent = nullptr);

  QListWidget* File1 = nullptr;
  QPushButton* Command1 = nullptr;  // Yenile
  QLabel* Label1 = nullptr;         // TABLOLAR
  QListWidget* List1 = nullptr;
  QPushButton* Command2 = nullptr;  // DİZİNE GÖZAT
  QLabel* Label8 = nullptr;         // ALANLAR, then the table's name
  QPlainTextEdit* Text10 = nullptr;
  QPushButton* Command5 = nullptr;  // ALAN ADLARINI DÜZELT
  std::array<QPushButton*, 5> Option1{};
  QPlainTextEdit* Text6 = nullptr;
  QLineEdit* Text8 = nullptr;  // file to create
  QLineEdit* Text9 = nullptr;  // table to create
  QPushButton* Command3 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text2 = nullptr;  // MySQL database
  QLineEdit* Text7 = nullptr;  // MySQL table (T)
  QLineEdit* Text5 = nullptr;  // width
  QLineEdit* Text3 = nullptr;  // user
  QLineEdit* Text4 = nullptr;  // password
  QLineEdit* Text1 = nullptr;  // read password
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check4 = nullptr;
  QPushButton* Command4 = nullptr;  // SQL BİLGİLERİNİ OLUŞTUR
  std::array<QAction*, 4> SampleMenu{};
  QAction* TABLO_YAPISI_KOPYALA = nullptr;
  QAction* TABLO_YAPI_LISTESI = nullptr;
  QMenu* MDB = nullptr;
  QMenu* TABLO = nullptr;
  QAction* DOSYA_SIL = nullptr;
  QAction* TABLO_SIL = nullptr;
  QAction* VERITABANI_TASI = nullptr;  // the whole file onto MariaDB/MySQL

  void File1_Click();
  void Command1_Click();
  void List1_Click();
  void Label1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Option1_Click(int index);
  void TabloYapisiKopyala();
  void TabloYapiListesi();
  void DosyaSil();
  void TabloSil();
  void Sample(int index);
  // Every table of the selected file with its keys and relationships, by
  // script or straight into a server, verified after a load.
  void VeritabaniTasi();

  // MYSQL_TABLO_LISTESI for the selected file.
  void MYSQL_TABLO_LISTESI();

 protected:
  void load() override;  // Form_Load: the file list of the working folder
  bool handleKey(QKeyEvent& key) override;  // Shift+Enter: progcopy

 private:
  std::string selectedFile() const;
  std::string selectedTable() const;
  void selectFileRow(int row);  // refreshes the table list too
  void inform(const QString& text);
  void warn(const QString& text);
  bool ask(const QString& text);

  Settings& settings_;
};

}  // namespace tezgah
