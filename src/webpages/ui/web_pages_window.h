#pragma once
// SQLSERVER and MDB2WEB: one window, described by its back end. The user
// picks an .mdb file of the working folder and a table; five option buttons
// show the field list, the table-creation query, INDEX.HTML, OKU.ASP and
// EKLEFORM.ASP, and KAYDET writes them below the working folder.
#include <array>
#include <string>

#include "desktop/tool_window.h"
#include "webpages/page_inputs.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tezgah {

class Settings;

class WebPagesWindow : public ToolWindow {
  Q_OBJECT
 public:
  WebPagesWindow(webpages::Backend backend, Settings& settings, QWidget* parent = nullptr);

  QListWidget* File1 = nullptr;
  QPushButton* Command1 = nullptr;  // Yenile
  QListWidget* List1 = nullptr;
  std::array<QPushButton*, 5> Option{};  // Option1 .. Option5
  QPlainTextEdit* Text1 = nullptr;
  QLineEdit* B_SERVER = nullptr;  // SQL Server only
  QLineEdit* B_VERI = nullptr;
  QLineEdit* B_KULLANICI = nullptr;        // SQL Server only
  QLineEdit* B_KULLANICI_SIFRE = nullptr;  // SQL Server only
  QLineEdit* B_OKUMA_SIFRE = nullptr;
  QLineEdit* B_TABLO = nullptr;
  QCheckBox* Check1 = nullptr;  // SQL Server: user password hidden; Access: read password hidden
  QCheckBox* Check2 = nullptr;  // SQL Server only: read password hidden
  QCheckBox* Check3 = nullptr;  // show before sending
  QMenu* MDB = nullptr;
  QMenu* TABLO = nullptr;
  QAction *SIFRE_YUKLE = nullptr, *SIFRE_KAYDET = nullptr, *KAYDET = nullptr, *FABRIKA = nullptr,
          *TABLO_EKLE = nullptr, *DOSYA_SIL = nullptr, *TABLO_SIL = nullptr;

  void Command1_Click();
  void File1_Click();
  void List1_Click();
  // Shows text 1..5 in Text1; false when there was nothing to show it for.
  bool Generate(int n);
  void Label3_Click();
  void Kaydet();
  void TabloEkle();
  void Fabrika();
  void DosyaSil();
  void TabloSil();
  void SifreKaydet();
  void SifreYukle();

  webpages::PageInputs Inputs() const;
  webpages::Backend backend() const { return backend_; }

 protected:
  void load() override { Command1_Click(); }

 private:
  std::string selectedFile() const;
  std::string selectedTable() const;
  void selectFileRow(int row);
  bool guard();
  void select(int n);
  void setInputs(const webpages::PageInputs& in);
  void inform(const std::string& text);
  void warn(const std::string& text);

  webpages::Backend backend_;
  Settings& settings_;
  QButtonGroup* options_ = nullptr;
};

class SqlServerWindow : public WebPagesWindow {
 public:
  explicit SqlServerWindow(Settings& settings, QWidget* parent = nullptr)
      : WebPagesWindow(webpages::Backend::SqlServer, settings, parent) {}
};

class Mdb2WebWindow : public WebPagesWindow {
 public:
  explicit Mdb2WebWindow(Settings& settings, QWidget* parent = nullptr)
      : WebPagesWindow(webpages::Backend::Access, settings, parent) {}
};

}  // namespace tezgah
