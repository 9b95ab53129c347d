#pragma once
// The windows that build one page of a set from a few typed boxes: a page
// list (Combo1), a row of parameter boxes, the output box (Text1) that holds
// the page and goes to the clipboard after every change, and TÜMÜNÜ KAYDET,
// which writes the whole set and opens its folder. The ASP and PHP windows
// are such windows; each tells its page set and how to build and write it.
#include <filesystem>
#include <string>
#include <vector>

#include "base/line_list.h"
#include "base/status.h"
#include "desktop/tool_window.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace tezgah {

class GeneratorWindow : public ToolWindow {
  Q_OBJECT
 public:
  struct PageSet {
    std::vector<std::string> names;  // in list order
    int shownFirst = 0;              // selected when the window loads
    int shownAfterSaveAll = 0;       // selected once the set is written
  };

  // `objectName` is the window's name ("asp"), `title` its caption.
  GeneratorWindow(const char* objectName, const char* title, PageSet pages, QWidget* parent);

  // Page dispatch: builds the selected page into Text1, then copies Text1 to
  // the clipboard (also when the page could not be built).
  void dispatch();
  // TÜMÜNÜ KAYDET: writes the whole set, selects the page shown after it and
  // opens the set's folder; a failure is told in a warning. When writing
  // would replace a file that holds records, it asks first and writes once
  // the user has answered.
  void saveAll();

 protected:
  // The page at `index` from the boxes as they stand; a window whose pages
  // fill empty boxes first may write them here (which dispatches again).
  virtual Result<LineList> generate(int index) = 0;
  // What to ask before the set is written, when writing it would replace a
  // file the user may want to keep ("… kayıt içeriyor; boş olanıyla
  // değiştirilsin mi?"); empty when nothing is at stake.
  virtual std::string replaceQuestion() { return {}; }
  // Writes the set; its folder, or why it could not be written. `replace`:
  // the user agreed to the question (false when there was none).
  virtual Result<std::filesystem::path> writeAll(bool replace) = 0;
  // After the set is written and its page selected, before the folder opens.
  virtual void savedAll() {}

  // A parameter box in the row, in the order the row shows them; every
  // change of it runs the dispatch.
  QLineEdit* addParamBox(const char* name, const char* text, const char* tip);
  QWidget* surface() const { return surface_; }
  QHBoxLayout* paramRow() const { return row_; }
  void selectPage(int index);

  void load() override;
  void activated() override;

  QComboBox* Combo1;
  QPlainTextEdit* Text1;

 private:
  void writeAndShow(bool replace);

  PageSet pages_;
  QWidget* surface_;
  QHBoxLayout* row_;
  QAction* saveAllAction_;
  int dispatchDepth_ = 0;
};

}  // namespace tezgah
