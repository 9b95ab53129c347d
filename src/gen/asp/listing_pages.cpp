// oku.asp, the password-protected listing of every record, and the home
// page default.asp with its twin form.asp.
#include <string>

#include "gen/asp/asp_pages.h"
#include "gen/asp/asp_reading.h"
#include "gen/common/home_page.h"

namespace tezgah::asp {
namespace {

// The password as the content of a VBScript string literal that means
// exactly it: quotes doubled, line breaks as vbCr and vbLf (a literal cannot
// span lines), and "%>" split so that it cannot end the script block it
// stands in.
std::string VbStringContent(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '"') {
      out += "\"\"";
    } else if (text[k] == '\r') {
      out += "\" & vbCr & \"";
    } else if (text[k] == '\n') {
      out += "\" & vbLf & \"";
    } else if (text[k] == '%' && k + 1 < text.size() && text[k + 1] == '>') {
      out += "%\" & \"";
    } else {
      out += text[k];
    }
  }
  return out;
}

// A value of the table written as text, never as mark-up. Only &, < and >
// are replaced: Server.HTMLEncode garbles Turkish letters on some servers.
std::string ShownAsText(const std::string& expr) {
  return "Replace(Replace(Replace(" + expr + " & $$$$$$,$$$&$$$,$$$&amp;$$$),$$$<$$$,$$$&lt;$$$),$$$>$$$,$$$&gt;$$$)";
}

AspPageResult HomePage(const AspParams& params, std::string_view page) {
  const auto range = StrictRange(params, page);
  if (!range) return range.status();
  if (auto failed = RangeTooLarge(page, *range)) return *failed;
  if (auto refused = NamesRefused(page, params, true, false)) return *refused;
  LineList list;
  AddHomePage(list, {params.prefix, range->first, range->last, params.prefix, "ekle.asp"});
  return list;
}

}  // namespace

AspPageResult oku(const AspParams& params) {
  if (auto refused = NamesRefused("oku.asp", params, false, true)) return *refused;
  const std::string table = TableName(params.dbFile);
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  // The password is a setting's value, not template text: it keeps any "$$$"
  // it holds and is quoted for the script.
  list.add(ReplaceQuotePlaceholders("<% if Request.Form($$$T1$$$)<>$$$") +
           VbStringContent(params.readPassword) + "\" then %>");
  add("");
  add("<form method=post>");
  add("<br><br><br><br><br><br><br>");
  add("<p><b><center><font color='RED'>ANKET bilgilerini okumak İÇİN ŞİFREYİ GİRİNİZ...</CENTER>");
  add("<p><center>ŞİFRE<input type='password' name='T1' style='text-align: center' size='20'tabindex='0'>");
  add("<input type='submit' value='Gönder' name='B1'></center>");
  add("<br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>");
  add("</form>");
  add("");
  add("<% else ");
  add("");
  add("set conn=Server.CreateObject($$$ADODB.Connection$$$)");
  add("conn.Provider=$$$Microsoft.Jet.OLEDB.4.0$$$");
  add("conn.Open(Server.MapPath($$$.$$$)&$$$\\" + params.dbFile + "$$$)");
  add("set rs = Server.CreateObject($$$ADODB.recordset$$$)");
  add("rs.Open $$$Select * from " + table + "$$$, conn");
  add("");
  add("do until rs.EOF");
  add("    for each x in rs.Fields");
  add("       Response.Write(" + ShownAsText("x.name") + ")");
  add("       Response.Write($$$ = $$$)");
  // Posted by anyone, read by the owner.
  add("       Response.Write(" + ShownAsText("x.value") + " & $$$<br />$$$)");
  add("    next");
  add("    Response.Write($$$<br />$$$)");
  add("    rs.MoveNext");
  add("loop");
  add("");
  add("rs.close");
  add("conn.close");
  add("Response.Write( $$$<a href=$$$ & $$$default.asp$$$ & $$$>$$$ & $$$Ana sayfaya Dön$$$  & "
      "$$$</a><BR>$$$ & $$$<BR>$$$)");
  add("Response.end");
  add("end if %>");
  return list;
}

AspPageResult default_asp(const AspParams& params) { return HomePage(params, "default.asp"); }
AspPageResult Form(const AspParams& params) { return HomePage(params, "form.asp"); }

}  // namespace tezgah::asp
