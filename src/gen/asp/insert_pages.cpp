// ekle.asp and ekle_anket.asp: store one posted record (the survey's answers
// and comment) with the time of the request.
#include <string>

#include "gen/asp/asp_pages.h"
#include "gen/asp/asp_reading.h"
#include "gen/asp/page_parts.h"
#include "gen/common/field_loop.h"
#include "base/numbers.h"

namespace tezgah::asp {
namespace {

// The posted value as an SQL text literal's content: every apostrophe
// doubled, so a posted value can never end the literal.
std::string PostedValue(const std::string& name) {
  // For yorum this gives Replace(Request.Form("yorum"),"'","''"), so a posted O'Neil reaches the
  // SQL as O''Neil.
  return "Replace(Request.Form($$$" + name + "$$$),$$$'$$$,$$$''$$$)";
}

AspPageResult InsertPage(const AspParams& typed, bool survey) {
  const char* page = survey ? "ekle_anket.asp" : "ekle.asp";
  AspParams params = typed;
  // The boxes are filled in a copy, before the range and the names are read from it. For a caller
  // that has already applied the fallbacks this changes nothing.
  ApplyAspFallbacks(survey ? kEkleAnket : kEkle, params);
  const FieldRange range = LeadingRange(params);
  if (auto failed = RangeTooLarge(page, range)) return *failed;
  if (auto refused = NamesRefused(page, params, true, true)) return *refused;
  const std::string& prefix = params.prefix;
  const std::string table = TableName(params.dbFile);

  // The column order here must match the order in which the values are appended below: the
  // numbered fields, yorum for the survey, then zaman. With prefix "adres" and fields 1 to 3 the
  // survey's list is adres1,adres2,adres3,yorum,zaman.
  std::string cols;
  ForEachField(range.first, range.last, [&](const std::string& i) { cols += prefix + i + ","; });
  cols += survey ? "yorum,zaman" : "zaman";
  const char* hourShift = survey ? "7" : "0";

  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("<html>");
  add("<body>");
  add("");
  add(PostOnlyScriptOpening(survey ? "anket.asp" : "default.asp"));
  add("set conn=Server.CreateObject($$$ADODB.Connection$$$)");
  add("conn.Provider=$$$Microsoft.Jet.OLEDB.4.0$$$");
  add("conn.Open(Server.MapPath($$$.$$$)& $$$\\" + params.dbFile + "$$$)");
  // The time text is put together once, then both shown and stored, so the visitor sees exactly
  // what the record holds. hourShift is added to the server's time of day.
  add("zaman=$$$KAYIT ZAMANI:$$$ &  Day( Date) &  $$$/$$$  &  Month(Date)  & $$$/$$$ & Year(Date) & "
      "$$$ Saat: $$$  & FormatDateTime(DateAdd($$$h$$$, " + std::string(hourShift) + ", Time),4)");
  add("response.write($$$<p><center><h3>$$$ & zaman) & $$$</center></h3></p>$$$");
  add("");
  add("sql=$$$INSERT INTO " + table + "(" + cols + ")$$$");
  add("sql=sql & $$$ VALUES $$$");
  // The first value stands outside the loop because it also opens the parenthesis. With fields 1
  // to 15 this line writes 1 and the loop writes 2 to 15.
  add("sql=sql & $$$('$$$ & " + PostedValue(prefix + FormatNumber(range.first)) + " & $$$',$$$");
  ForEachField(range.first + 1, range.last, [&](const std::string& i) {
    // Builds the same expression as PostedValue, only in pieces; a change to the quoting has to be
    // made in both places.
    AddTemplatePieces(list, {"sql=sql & $$$'$$$ & Replace(Request.Form($$$", prefix, i,
                             "$$$),$$$'$$$,$$$''$$$) & $$$',$$$"});
  });
  if (survey) add("sql=sql & $$$'$$$ & " + PostedValue("yorum") + " & $$$',$$$");
  // zaman comes last, so it closes the parenthesis and carries no comma.
  add("sql=sql & $$$'$$$ & zaman & $$$ ')$$$");
  add("");
  // Placed after the connection is opened, so a failed open still stops the script, while a failed
  // INSERT reaches the err test below.
  add("on error resume next");
  add("conn.Execute sql,recaffected");
  add("if err<>0 then");
  add("Response.Write($$$No update permissions!$$$& err)");
  add("else");
  add("Response.Write($$$<br><br><br><br><br><br>$$$)");
  // The else branch must still be open here: the shared ending writes its "end if" as well as
  // conn.close.
  AddThanksAndPageEnd(list);
  return list;
}

}  // namespace

AspPageResult EKLE(const AspParams& params) { return InsertPage(params, false); }
AspPageResult ekle_anket(const AspParams& params) { return InsertPage(params, true); }

}  // namespace tezgah::asp
