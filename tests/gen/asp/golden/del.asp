<form method="POST" action="del.asp">
<p>SÝLÝNECEK KAYIT NO&nbsp;&nbsp;
<input type="text" name="sil" size="20" value="0">&nbsp;&nbsp;&nbsp;
<input type="submit" value="KAYIT SÝLÝNSÝN" name="B1"></p>
</form>
<% If Request.ServerVariables("REQUEST_METHOD")<>"POST" Then Response.End %>
<% Set rakamsiz=New RegExp : rakamsiz.Pattern="[^0-9]" : silno=CStr(Request.Form("sil")) : If silno="" Or rakamsiz.Test(silno) Then silno=""
set conn=Server.CreateObject("ADODB.Connection")
conn.Provider="Microsoft.Jet.OLEDB.4.0"
conn.Open(Server.MapPath(".")& "\adres.mdb")
sql="DELETE FROM adres"
sql=sql & " WHERE   ((kimlik)=" & silno & ")"

on error resume next
conn.Execute sql
if err<>0 then
Response.Write("No update permissions!"& err)
else
Response.Write("<h3>" & recaffected & " record added</h3>")
Response.Redirect("oku.asp")
end if
conn.close
%>





