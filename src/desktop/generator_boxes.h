#pragma once
// The controls the page-generator windows share: parameter boxes that
// select their text when clicked or entered, and the large output box.
#include <functional>
#include <optional>
#include <string>

#include "base/line_list.h"
#include "base/status.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace tezgah {

// Click and focus select the first 100 characters (for these short values
// the whole text), so that typing replaces it.
void SelectOnClickAndFocus(QLineEdit* box);

// A centred parameter box with its default text and a tooltip saying what
// it holds (the windows have no labels for them). Texts are UTF-8.
QLineEdit* MakeParamBox(QWidget* parent, const char* name, const char* text, const char* tip);

// Runs `handler` once for every choice in the page list: a change of the
// selection (by the user or by the program) and also a user's choice of the
// entry that is already selected, which builds and copies that page again.
void OnPageChosen(QComboBox* list, std::function<void()> handler);

// Selects the page at `index`; when it is selected already (no change, so
// no signal) the page is still built by `rebuild`: on loading and at the end
// of save-all.
void SelectPage(QComboBox* list, int index, const std::function<void()>& rebuild);

// The end of every page dispatch: the page goes into the output box (or,
// when the generator failed, the box keeps its page and the status line says
// why), then the box's text goes to the clipboard in either case.
void ShowGeneratedPage(QPlainTextEdit* output, QStatusBar* status, const Result<LineList>& page);

// The multi-line output box `Text1`: bold Arial, vertical scroll bar.
QPlainTextEdit* MakeOutputBox(QWidget* parent);

// The box's text as the generators and the clipboard see it: lines ended by
// CR LF, whatever the widget keeps internally.
std::string BoxText(const QPlainTextEdit* box);
void SetBoxText(QPlainTextEdit* box, const std::string& utf8);

}  // namespace tezgah
