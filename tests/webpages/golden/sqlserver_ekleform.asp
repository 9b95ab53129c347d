<% If Request.ServerVariables("REQUEST_METHOD")<>"POST" Then Response.Write("<p><center><h3>Bu sayfa yalnýz formdan gönderilen bilgileri kaydeder.</h3><a href=index.html>Forma dön</a>") : Response.End
Set conn = Server.CreateObject ("ADODB.Connection") 
conn.Open  "Provider = SQLNCLI;" & _ 
    "Data Source = .\SQLEXPRESS;" & _ 
    "Initial Catalog =master;" & _ 
    "User ID = velun;" & _ 
    "Password = 73925;"
set rs = Server.CreateObject("ADODB.recordset")
sql="INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS,KAYIT_ZAMANI)"
sql=sql & " VALUES (" 
sql=sql & "'" & Replace(Request.Form("ADSOYAD"), "'", "''") & "',"
sql=sql & "'" & Replace(Request.Form("SEHIR"), "'", "''") & "',"
sql=sql & "'" & Replace(Request.Form("TELEFON"), "'", "''") & "',"
sql=sql & "'" & Replace(Request.Form("YAS"), "'", "''") & "',"
sql=sql & "'" & Replace(Request.Form("MAAS"), "'", "''") & "',"
sql=sql & "'" & Replace(Request.Form("GIRIS"), "'", "''") & "',"
KAYIT_ZAMANI = Day(Date) & " / " & Month(Date) & " / " & Year(Date) & "-" & FormatDateTime(DateAdd("h", 0, Time), 4)
sql=sql & "'" & KAYIT_ZAMANI & "'"
sql=sql & ")"
on error resume next
conn.Execute sql,recaffected
if err<>0 then
Response.Write("No update permissions!"& err)
else
Response.Write("<br><br><br><br><br><br>")
Response.Write("<p><center><h3><font color='red'>  Bilgiler kaydedildi.Teþekkür Ederiz.</h3>")
Response.Write( "<a href=" & "." & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>")
Response.Write("<br><br><br><br><br><br>")
end if
conn.close
%>
</body>
</html>
