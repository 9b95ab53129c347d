<html>
<body>

<% If Request.ServerVariables("REQUEST_METHOD")<>"POST" Then Response.Write("<p><center><h3>Bu sayfa yalnýz formdan gönderilen bilgileri kaydeder.</h3><a href=anket.asp>Forma dön</a>") : Response.End
set conn=Server.CreateObject("ADODB.Connection")
conn.Provider="Microsoft.Jet.OLEDB.4.0"
conn.Open(Server.MapPath(".")& "\adres.mdb")
zaman="KAYIT ZAMANI:" &  Day( Date) &  "/"  &  Month(Date)  & "/" & Year(Date) & " Saat: "  & FormatDateTime(DateAdd("h", 7, Time),4)
response.write("<p><center><h3>" & zaman) & "</center></h3></p>"

sql="INSERT INTO adres(adres1,adres2,adres3,adres4,adres5,adres6,adres7,adres8,adres9,adres10,adres11,adres12,adres13,adres14,adres15,yorum,zaman)"
sql=sql & " VALUES "
sql=sql & "('" & Replace(Request.Form("adres1"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres2"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres3"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres4"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres5"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres6"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres7"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres8"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres9"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres10"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres11"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres12"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres13"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres14"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("adres15"),"'","''") & "',"
sql=sql & "'" & Replace(Request.Form("yorum"),"'","''") & "',"
sql=sql & "'" & zaman & " ')"

on error resume next
conn.Execute sql,recaffected
if err<>0 then
Response.Write("No update permissions!"& err)
else
Response.Write("<br><br><br><br><br><br>")
Response.Write("<p><center><h3><font color='red'>  Bilgiler kaydedildi.Teþekkür Ederiz.</h3>")
Response.Write( "<a href=" & "default.asp" & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>")

Response.Write("<br><br><br><br><br><br>")
end if
conn.close
%>

</body>
</html>
