// del.asp, which deletes one record by its key, and update.asp, which
// rewrites the fields of one record.
#include <string>

#include "gen/asp/asp_pages.h"
#include "gen/asp/asp_reading.h"
#include "gen/asp/page_parts.h"
#include "gen/common/field_loop.h"
#include "base/numbers.h"

namespace tezgah::asp {

AspPageResult del(const AspParams& params) {
  // The page uses neither the prefix nor the field numbers, so only the database file name is
  // checked and no range is read.
  if (auto refused = NamesRefused("del.asp", params, false, true)) return *refused;
  const std::string table = TableName(params.dbFile);
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  // The page posts to itself: a plain visit shows this form and ends, and the POST shows it again
  // and goes on to the statement.
  add("<form method=$$$POST$$$ action=$$$del.asp$$$>");
  add("<p>SİLİNECEK KAYIT NO&nbsp;&nbsp;");
  add("<input type=$$$text$$$ name=$$$sil$$$ size=$$$20$$$ value=$$$0$$$>&nbsp;&nbsp;&nbsp;");
  add("<input type=$$$submit$$$ value=$$$KAYIT SİLİNSİN$$$ name=$$$B1$$$></p>");
  add("</form>");
  // Anything but the form's POST sees the form alone: no statement runs.
  add("<% If Request.ServerVariables($$$REQUEST_METHOD$$$)<>$$$POST$$$ Then Response.End %>");
  // Only a run of digits reaches the statement; anything else leaves it
  // incomplete, so it fails and deletes nothing.
  add("<% Set rakamsiz=New RegExp : rakamsiz.Pattern=$$$[^0-9]$$$ : silno=CStr(Request.Form($$$sil$$$)) : "
      "If silno=$$$$$$ Or rakamsiz.Test(silno) Then silno=$$$$$$");
  add("set conn=Server.CreateObject($$$ADODB.Connection$$$)");
  add("conn.Provider=$$$Microsoft.Jet.OLEDB.4.0$$$");
  add("conn.Open(Server.MapPath($$$.$$$)& $$$\\" + params.dbFile + "$$$)");
  add("sql=$$$DELETE FROM " + table + "$$$");
  // The key joins the SQL bare, without quotes, which is why silno is reduced to digits or nothing
  // above. A posted 12 gives WHERE ((kimlik)=12), while "12 or 1=1" gives ((kimlik)=), which the
  // engine rejects as a syntax error.
  add("sql=sql & $$$ WHERE   ((kimlik)=$$$ & silno & $$$)$$$");
  add("");
  // Lets the incomplete statement of a refused key end in the message below instead of a server
  // error.
  add("on error resume next");
  add("conn.Execute sql");
  add("if err<>0 then");
  add("Response.Write($$$No update permissions!$$$& err)");
  add("else");
  add("Response.Write($$$<h3>$$$ & recaffected & $$$ record added</h3>$$$)");
  // Redirect ends the script, so the conn.close below serves the error branch. It also needs the
  // response still buffered, because the form has already been written by then.
  add("Response.Redirect($$$oku.asp$$$)");
  add("end if");
  add("conn.close");
  add("%>");
  for (int k = 0; k < 5; ++k) add("");
  return list;
}

AspPageResult update(const AspParams& params) {
  // No fallbacks are applied for this page, so the boxes are read as they stand, by their leading
  // numbers.
  const FieldRange range = LeadingRange(params);
  if (auto failed = RangeTooLarge("update.asp", range)) return *failed;
  if (auto refused = NamesRefused("update.asp", params, true, false)) return *refused;
  const std::string& prefix = params.prefix;
  LineList list;
  // Writes one script line that appends one column to the SET list; the column and the posted form
  // field share a name. For prefix "adres", field 3 and end "," the line is: sql=sql & "adres3='"
  // & Replace(Request.Form("adres3"),"'","''") & " ',"
  auto assignment = [&](std::string_view i, const char* end) {
    AddTemplatePieces(list, {"sql=sql & $$$", prefix, i, "='$$$ & Replace(Request.Form($$$", prefix, i,
                             "$$$),$$$'$$$,$$$''$$$) & $$$ '", end, "$$$"});
  };
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("<html>");
  add("<body>");
  add("");
  // Must come first in the script: it opens the script block, and it ends a request that is not a
  // POST before the database is touched.
  add(PostOnlyScriptOpening("default.asp"));
  // A key that is no number would stop the script with a server error.
  add("If IsNumeric(Request.Form($$$kimlik$$$)) Then no=int( Request.Form($$$kimlik$$$)) Else "
      "Response.Write($$$<p><center><h3>Güncellenecek kaydın numarası (kimlik) bir sayı olmalıdır.</h3>$$$) : "
      "Response.End");
  add("set conn=Server.CreateObject($$$ADODB.Connection$$$)");
  add("conn.Provider=$$$Microsoft.Jet.OLEDB.4.0$$$");
  add("conn.Open(Server.MapPath($$$.$$$)&$$$\\basvuru.mdb$$$)");
  add("set rs = Server.CreateObject($$$ADODB.recordset$$$)");
  add("rs.Open $$$Select * from basvuru WHERE kimlik=$$$ & no, conn");
  add("");
  add("sql=$$$UPDATE basvuru SET $$$");
  // SQL allows no comma before WHERE, so the last field is kept out of the loop and written with
  // an empty end. With fields 1 to 15 the loop writes 1 to 14, each with a comma, and the line
  // after it writes 15.
  ForEachField(range.first, range.last - 1, [&](const std::string& i) { assignment(i, ","); });
  assignment(FormatNumber(range.last), "");
  // no came out of int() above, so it is a number and can stand in the statement without quotes.
  add("sql=sql & $$$ WHERE kimlik=$$$ & no");
  add("");
  add("on error resume next");
  add("conn.Execute sql");
  add("if err<>0 then");
  add("Response.Write($$$No update permissions!$$$& err)");
  add("else");
  add("Response.Write($$$<br><br><br><br><br><br>$$$)");
  add("Response.Write($$$<p><center><h3>$$$&no & $$$ numaralı kayıt güncellendi</h3>$$$)");
  // Supplies the "end if" for the err test above, then closes the connection, the script and the
  // page, so nothing may be added after it.
  AddThanksAndPageEnd(list);
  return list;
}

}  // namespace tezgah::asp
