<html>
<body>

<% If Request.ServerVariables("REQUEST_METHOD")<>"POST" Then Response.Write("<p><center><h3>Bu sayfa yalnýz formdan gönderilen bilgileri kaydeder.</h3><a href=default.asp>Forma dön</a>") : Response.End
If IsNumeric(Request.Form("kimlik")) Then no=int( Request.Form("kimlik")) Else Response.Write("<p><center><h3>Güncellenecek kaydýn numarasý (kimlik) bir sayý olmalýdýr.</h3>") : Response.End
set conn=Server.CreateObject("ADODB.Connection")
conn.Provider="Microsoft.Jet.OLEDB.4.0"
conn.Open(Server.MapPath(".")&"\basvuru.mdb")
set rs = Server.CreateObject("ADODB.recordset")
rs.Open "Select * from basvuru WHERE kimlik=" & no, conn

sql="UPDATE basvuru SET "
sql=sql & "adres1='" & Replace(Request.Form("adres1"),"'","''") & " ',"
sql=sql & "adres2='" & Replace(Request.Form("adres2"),"'","''") & " ',"
sql=sql & "adres3='" & Replace(Request.Form("adres3"),"'","''") & " ',"
sql=sql & "adres4='" & Replace(Request.Form("adres4"),"'","''") & " ',"
sql=sql & "adres5='" & Replace(Request.Form("adres5"),"'","''") & " ',"
sql=sql & "adres6='" & Replace(Request.Form("adres6"),"'","''") & " ',"
sql=sql & "adres7='" & Replace(Request.Form("adres7"),"'","''") & " ',"
sql=sql & "adres8='" & Replace(Request.Form("adres8"),"'","''") & " ',"
sql=sql & "adres9='" & Replace(Request.Form("adres9"),"'","''") & " ',"
sql=sql & "adres10='" & Replace(Request.Form("adres10"),"'","''") & " ',"
sql=sql & "adres11='" & Replace(Request.Form("adres11"),"'","''") & " ',"
sql=sql & "adres12='" & Replace(Request.Form("adres12"),"'","''") & " ',"
sql=sql & "adres13='" & Replace(Request.Form("adres13"),"'","''") & " ',"
sql=sql & "adres14='" & Replace(Request.Form("adres14"),"'","''") & " ',"
sql=sql & "adres15='" & Replace(Request.Form("adres15"),"'","''") & " '"
sql=sql & " WHERE kimlik=" & no

on error resume next
conn.Execute sql
if err<>0 then
Response.Write("No update permissions!"& err)
else
Response.Write("<br><br><br><br><br><br>")
Response.Write("<p><center><h3>"&no & " numaralý kayýt güncellendi</h3>")
Response.Write("<p><center><h3><font color='red'>  Bilgiler kaydedildi.Teþekkür Ederiz.</h3>")
Response.Write( "<a href=" & "default.asp" & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>")

Response.Write("<br><br><br><br><br><br>")
end if
conn.close
%>

</body>
</html>
