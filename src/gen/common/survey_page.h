#pragma once
// The five-point survey page, shared by the ASP set (anket.asp) and the PHP
// set (indexanket.php): one question per field number with five radio
// buttons, and a comment box.
#include <string_view>

#include "base/line_list.h"

namespace tezgah {

struct SurveyPageForm {
  std::string_view prefix;  // the form's name; questions are prefix + i
  double first = 1;         // field numbers as read from their boxes (at most
  double last = 0;          // kMaxFieldPasses questions are written)
  std::string_view action;  // the page the answers post to (ekle_anket.asp, ekle_anket.php)
  // The ASP page starts with a PHP redirect line that the ASP server passes
  // through unchanged; the PHP page leaves it out.
  bool withRedirectLine = true;
};

// Appends 99 + 10 × n lines for n questions (98 + 10 × n without the
// redirect line).
void AddSurveyPage(LineList& list, const SurveyPageForm& form);

}  // namespace tezgah
