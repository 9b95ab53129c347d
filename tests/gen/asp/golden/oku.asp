<% if Request.Form("T1")<>"47" then %>

<form method=post>
<br><br><br><br><br><br><br>
<p><b><center><font color='RED'>ANKET bilgilerini okumak ÝÇÝN ÞÝFREYÝ GÝRÝNÝZ...</CENTER>
<p><center>ÞÝFRE<input type='password' name='T1' style='text-align: center' size='20'tabindex='0'>
<input type='submit' value='Gönder' name='B1'></center>
<br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>
</form>

<% else 

set conn=Server.CreateObject("ADODB.Connection")
conn.Provider="Microsoft.Jet.OLEDB.4.0"
conn.Open(Server.MapPath(".")&"\adres.mdb")
set rs = Server.CreateObject("ADODB.recordset")
rs.Open "Select * from adres", conn

do until rs.EOF
    for each x in rs.Fields
       Response.Write(Replace(Replace(Replace(x.name & "","&","&amp;"),"<","&lt;"),">","&gt;"))
       Response.Write(" = ")
       Response.Write(Replace(Replace(Replace(x.value & "","&","&amp;"),"<","&lt;"),">","&gt;") & "<br />")
    next
    Response.Write("<br />")
    rs.MoveNext
loop

rs.close
conn.close
Response.Write( "<a href=" & "default.asp" & ">" & "Ana sayfaya Dön"  & "</a><BR>" & "<BR>")
Response.end
end if %>
