#include "gen/asp/page_parts.h"

namespace tezgah::asp {

std::string PostOnlyScriptOpening(std::string_view formPage) {
  // A link or a page of another site cannot store or change a record by a
  // plain visit; only the form's POST does.
  return "<% If Request.ServerVariables($$$REQUEST_METHOD$$$)<>$$$POST$$$ Then Response.Write($$$<p><center><h3>"
         "Bu sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3><a href=" +
         std::string(formPage) + ">Forma dön</a>$$$) : Response.End";
}

void AddThanksAndPageEnd(LineList& list) {
  for (const char* line : {
           "Response.Write($$$<p><center><h3><font color='red'>  Bilgiler kaydedildi.Teşekkür Ederiz.</h3>$$$)",
           "Response.Write( $$$<a href=$$$ & $$$default.asp$$$ & $$$>$$$ & $$$Ana sayfaya Dön$$$  & "
           "$$$</a><BR>$$$ & $$$<BR>$$$)",
           "",
           "Response.Write($$$<br><br><br><br><br><br>$$$)",
           "end if",
           "conn.close",
           "%>",
           "",
           "</body>",
           "</html>",
       })
    AddTemplateLine(list, line);
}

}  // namespace tezgah::asp
