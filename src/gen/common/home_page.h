#pragma once
// The home page with the entry form, shared by the ASP set (default.asp)
// and the PHP set (index.php): they differ only in the form's name and the
// page the form posts to.
#include <string_view>

#include "base/line_list.h"

namespace tezgah {

struct HomePageForm {
  std::string_view prefix;    // field names are prefix + i
  double first = 1;           // field numbers as read from their boxes (at most
                              // kMaxFieldPasses fields are written)
  double last = 0;
  std::string_view formName;  // the form's name, by which the checks address it
  std::string_view action;    // the insert page the form posts to (ekle.asp, ekle.php)
};

// Appends the page's 36 + 2 × n lines for n fields.
void AddHomePage(LineList& list, const HomePageForm& form);

}  // namespace tezgah
