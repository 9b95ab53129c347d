<% if request.form("T1")<>"36" then %>
<form method=post>
<br><br><br><br><br><br><br>
<p><b><center><font color='RED'>Bilgileri okumak için þifreyi giriniz...</CENTER>
<p><center>ÞÝFRE<input type='password' name='T1' style='text-align: center' size='20'tabindex='0'>
<input type='submit' value='Gönder' name='B1'></center>
<br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>
</form>
<% else 
Set conn = Server.CreateObject ("ADODB.Connection") 
conn.Open  "Provider = SQLNCLI;" & _ 
    "Data Source = .\SQLEXPRESS;" & _ 
    "Initial Catalog =master;" & _ 
    "User ID = velun;" & _ 
    "Password = 73925;"
set rs = Server.CreateObject("ADODB.recordset")
rs.Open "Select * from ELEMANLAR", conn
Response.Write( "<table border='1' width='100%' cellspacing='0'bordercolor='0'>")
Response.Write("<tr>")
for each x in rs.Fields
Response.Write ("<td> " & Replace(Replace(Replace(x.name & "","&","&amp;"),"<","&lt;"),">","&gt;") &"</td>")
next
Response.Write("</tr>")
do until rs.EOF
 Response.Write("<tr>")
for each x in rs.Fields
Response.Write ("<td> " & Replace(Replace(Replace(x.value & "","&","&amp;"),"<","&lt;"),">","&gt;") &"</td>")
next
Response.Write("</tr>")
rs.MoveNext
loop
Response.Write("</table>")
rs.close
Response.Write( "<a href=" & "." & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>")
Response.end
end if %>
