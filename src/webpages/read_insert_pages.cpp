/*
 * Writes two ASP pages as text: one lists a table's rows after a password, the other inserts a
 * posted row. Both builders collect lines in a LineList, share AddConnectionBlock for the database
 * opening and join the lines with COL_TEXTBOX. C++ loops and conditions run while the page is
 * written; the VBScript inside the strings runs later on the web server.
 */
#include "webpages/read_insert_pages.h"

#include "webpages/sql_name.h"
#include "webpages/table_pages.h"
#include "webpages/vb_text.h"

namespace tezgah::webpages {
namespace {

constexpr const char* kHomeLink =
    R"v(Response.Write( "<a href=" & "." & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>"))v";

// A value posted by anyone, shown as text: only &, < and > are replaced
// (Server.HTMLEncode garbles Turkish letters on some servers); Null reads as "".
std::string ShownAsText(std::string_view expr) {
  // The & must be replaced first: done last, it would turn the &lt; made from < into &amp;lt;.
  // Joining "" to the expression keeps Replace from failing on Null.
  return "Replace(Replace(Replace(" + std::string(expr) + R"v( & "","&","&amp;"),"<","&lt;"),">","&gt;"))v";
}

}  // namespace

// The caller must already have opened a script block. Afterwards conn is open and rs exists but is
// not yet opened.
void AddConnectionBlock(LineList& p, Backend backend, const PageInputs& in) {
  if (backend == Backend::SqlServer) {
    p.add(R"v(Set conn = Server.CreateObject ("ADODB.Connection") )v");
    // From here to the password line is one VBScript statement, held together by the trailing
    // underscores, so no other line may come between.
    p.add(R"v(conn.Open  "Provider = SQLNCLI;" & _ )v");
    p.add("    \"Data Source = .\\" + VbLiteralBody(in.server) + ";\" & _ ");
    p.add("    \"Initial Catalog =" + VbLiteralBody(in.database) + ";\" & _ ");
    p.add("    \"User ID = " + VbLiteralBody(in.user) + ";\" & _ ");
    p.add("    \"Password = " + sifrele_VB(in.password, in.hidePassword) + ";\"");
    p.add(R"v(set rs = Server.CreateObject("ADODB.recordset"))v");
    return;
  }
  p.add(R"v(Set conn = Server.CreateObject("ADODB.Connection"))v");
  // The provider is set before Open, which receives only a file path: the database beside the
  // page.
  p.add(R"v(conn.Provider = "Microsoft.Jet.OLEDB.4.0")v");
  p.add("conn.Open (Server.MapPath(\".\") & \"\\" + VbLiteralBody(in.database) + "\")");
  p.add(R"v(Set rs = Server.CreateObject("ADODB.recordset"))v");
}

// The page is a single If. The form has no action and so posts back to this page; a T1 that
// differs from the password shows the form again, a match runs the Else part.
std::string SERVER_OKU(Backend backend, const PageInputs& in) {
  LineList p;
  p.add("<% if request.form(\"T1\")<>" + sifrele_VB2(in.readPassword, in.hideReadPassword) + " then %>");
  p.add("<form method=post>");
  p.add("<br><br><br><br><br><br><br>");
  p.add("<p><b><center><font color='RED'>Bilgileri okumak için şifreyi giriniz...</CENTER>");
  p.add("<p><center>ŞİFRE<input type='password' name='T1' style='text-align: center' size='20'tabindex='0'>");
  p.add("<input type='submit' value='Gönder' name='B1'></center>");
  p.add("<br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>");
  p.add("</form>");
  p.add("<% else ");
  AddConnectionBlock(p, backend, in);
  p.add("rs.Open \"Select * from " + VbLiteralBody(SqlName(in.table)) + "\", conn");
  p.add(R"v(Response.Write( "<table border='1' width='100%' cellspacing='0'bordercolor='0'>"))v");
  p.add(R"v(Response.Write("<tr>"))v");
  // Headings are written before the EOF test, so an empty table still shows its column names.
  p.add("for each x in rs.Fields");
  p.add("Response.Write (\"<td> \" & " + ShownAsText("x.name") + " &\"</td>\")");
  p.add("next");
  p.add(R"v(Response.Write("</tr>"))v");
  p.add("do until rs.EOF");
  p.add(R"v( Response.Write("<tr>"))v");
  p.add("for each x in rs.Fields");
  p.add("Response.Write (\"<td> \" & " + ShownAsText("x.value") + " &\"</td>\")");
  p.add("next");
  p.add(R"v(Response.Write("</tr>"))v");
  p.add("rs.MoveNext");
  p.add("loop");
  p.add(R"v(Response.Write("</table>"))v");
  p.add("rs.close");
  p.add(kHomeLink);
  p.add("Response.end");
  p.add("end if %>");
  return COL_TEXTBOX(p);
}

// Column list and value list both follow al1.fields, with the timestamp last in each; changing one
// order alone would put values in the wrong columns. The entry form's inputs must carry the field
// names.
std::string SERVER_EKLE_FORM(const TabloAlanlari& al1, Backend backend, const PageInputs& in) {
  const std::string table = VbLiteralBody(SqlName(in.table));
  LineList p;
  // Only the entry form's POST inserts a row; a link or another site's page
  // gets a refusal and the way to the form.
  p.add(R"v(<% If Request.ServerVariables("REQUEST_METHOD")<>"POST" Then Response.Write("<p><center><h3>Bu sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3><a href=index.html>Forma dön</a>") : Response.End)v");
  AddConnectionBlock(p, backend, in);
  if (backend == Backend::Access) p.add("rs.Open \"Select * from " + table + "\", conn");
  std::string header = "sql=\"INSERT INTO " + table + "(";
  // Each name brings its own comma, which the timestamp column after the loop needs. Fields A and
  // B give "A,B," and then that column.
  for (const AlanKaydi& f : al1.fields) header += f.name + ",";
  p.add(header + std::string(kTimestampColumn) + ")\"");
  p.add(R"v(sql=sql & " VALUES (" )v");
  // Values go in as quoted text, with quotes doubled: O'Neil becomes 'O''Neil'.
  for (const AlanKaydi& f : al1.fields)
    p.add("sql=sql & \"'\" & Replace(Request.Form(\"" + f.name + "\"), \"'\", \"''\") & \"',\"");
  // The fifth of March at 14:07 gives "5 / 3 / ", the year and "-14:07".
  p.add(R"v(KAYIT_ZAMANI = Day(Date) & " / " & Month(Date) & " / " & Year(Date) & "-" & FormatDateTime(DateAdd("h", 0, Time), 4))v");
  p.add(R"v(sql=sql & "'" & KAYIT_ZAMANI & "'")v");
  p.add(R"v(sql=sql & ")")v");
  // Placed after the connection code, so a failed insert reaches the err test below while a failed
  // connection still stops the page.
  p.add("on error resume next");
  p.add("conn.Execute sql,recaffected");
  p.add("if err<>0 then");
  p.add(R"v(Response.Write("No update permissions!"& err))v");
  p.add("else");
  p.add(R"v(Response.Write("<br><br><br><br><br><br>"))v");
  p.add(R"v(Response.Write("<p><center><h3><font color='red'>  Bilgiler kaydedildi.Teşekkür Ederiz.</h3>"))v");
  p.add(kHomeLink);
  p.add(R"v(Response.Write("<br><br><br><br><br><br>"))v");
  p.add("end if");
  p.add("conn.close");
  p.add("%>");
  p.add("</body>");
  p.add("</html>");
  return COL_TEXTBOX(p);
}

}  // namespace tezgah::webpages
