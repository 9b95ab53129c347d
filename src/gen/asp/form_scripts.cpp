// kontrol.asp, the validation function for a form named basvuru, and
// anket.asp, the five-point survey page.
#include <string>

#include "gen/asp/asp_pages.h"
#include "gen/asp/asp_reading.h"
#include "gen/common/field_loop.h"
#include "gen/common/survey_page.h"

namespace tezgah::asp {

AspPageResult denetim(const AspParams& params) {
  const FieldRange range = LeadingRange(params);
  if (auto failed = RangeTooLarge("kontrol.asp", range)) return *failed;
  if (auto refused = NamesRefused("kontrol.asp", params, true, false)) return *refused;
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("function kontrol(){");
  // This line and the next are comments in the generated script too: they show the form tag and
  // the button that call kontrol().
  add("// <form name=basvuru method= post action=$$$ekle.asp$$$  onsubmit=$$$return kontrol()$$$>");
  add("//<input type=$$$submit$$$ value=$$$Gönder$$$ name=$$$B1$$$  onclick=$$$return kontrol()$$$>"
      "</td><td>&nbsp;</td></tr>");
  // Each field gets its own test, and the first empty one stops the submit. For prefix "adres" and
  // field 3 the line reads: if (basvuru.adres3.value=="") {alert("HATA
  // VAR!");basvuru.adres3.focus();return false;}
  ForEachField(range.first, range.last, [&](const std::string& i) {
    AddTemplatePieces(list, {"if (basvuru.", params.prefix, i, ".value==$$$$$$) {alert($$$HATA VAR!$$$);basvuru.",
                             params.prefix, i, ".focus();return false;}"});
  });
  add("return true;");
  add("}");
  return list;
}

AspPageResult indexanket(const AspParams& params) {
  // Unlike kontrol.asp, a box that holds no number fails the page here instead of giving a
  // leading-number value. The range may be dereferenced only after the test below.
  const auto range = StrictRange(params, "anket.asp");
  if (!range) return range.status();
  if (auto failed = RangeTooLarge("anket.asp", *range)) return *failed;
  if (auto refused = NamesRefused("anket.asp", params, true, false)) return *refused;
  LineList list;
  AddSurveyPage(list, {params.prefix, range->first, range->last, "ekle_anket.asp", true});
  return list;
}

}  // namespace tezgah::asp
