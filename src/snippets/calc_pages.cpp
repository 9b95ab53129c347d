#include "snippets/calc_pages.h"

#include <string_view>

namespace tezgah::snippets {
namespace {

constexpr const char* kCaptions[kCalcPageCount] = {
    "DİK ÜÇGEN HESAPLAMA", "İKİNCİ DERECE DENKLEM HESALAMA", "TARİH", "ÜÇ DERS HESAPLAMA",
    "ORTALAMA1",           "ORTALAMA2",                      "ORTALAMA3"};

constexpr const char* kCredit = "Tezgah geliştiricileri, Aralık 2026";

constexpr const char* kHead = R"page(<html>
<head>
<meta http-equiv="Content-Language" content="tr">
<meta http-equiv="Content-Type" content="text/html; charset=windows-1254">
)page";

// Reads a typed number or a grade value with a decimal comma as well as a
// point; anything else (letters, an empty box) is NaN. sonlu() holds when
// every value is a number a result can be shown from (not NaN, not Infinity).
constexpr const char* kNumberReader = R"page(function sayi(v){var s=String(v).replace(",",".").trim();return s==""?NaN:Number(s);}
function sonlu(){for(var i=0;i<arguments.length;i++) if(!isFinite(arguments[i])) return false;return true;}
)page";

constexpr const char* kPage0 = R"page(<title>DİK ÜÇGEN HESAPLAMA</title>
<script type="text/javascript">
@NUMBER@function B11(){
var f=document.forms["ucgen"];
f.T3.value="";
if (f.T1.value=="" || f.T2.value=="") {alert("Bilgileri Tamamlayınız.."); return;}
var a=sayi(f.T1.value), b=sayi(f.T2.value);
if (!sonlu(a,b)) {alert("Kenar Uzunlukları Sayı Olmalıdır.."); return;}
var c=Math.sqrt(a*a+b*b);
if (!sonlu(c)) {alert("Sayılar Çok Büyük, Hesaplanamadı.."); return;}
f.T3.value=c.toFixed(2);
alert("OK");
}
</script>
</head>
<body>
<form name="ucgen">
<table border="0">
<tr><td>A kenarı</td><td><input type="text" name="T1" size="20"></td></tr>
<tr><td>B kenarı</td><td><input type="text" name="T2" size="20"></td></tr>
<tr><td>Hipotenüs</td><td><input type="text" name="T3" size="20"></td></tr>
</table>
<input type="reset" value="Sıfırla" name="B2"> <input type="button" value="HESAPLA" name="B1" onclick="B11()">
</form>
</body>
</html>
)page";

constexpr const char* kPage1 = R"page(<title>IKINCI DERECE DENKLEMLER</title>
<script type="text/javascript">
@NUMBER@function B11(){
var f=document.forms["denklem"];
f.T4.value=""; f.T5.value=""; f.T6.value=""; f.T7.value="";
if (f.T1.value=="" || f.T2.value=="" || f.T3.value=="") {alert("BILGILERI TAMAMLAYINIZ"); return;}
var a=sayi(f.T1.value), b=sayi(f.T2.value), c=sayi(f.T3.value);
if (!sonlu(a,b,c)) {f.T7.value="a, b VE c SAYI OLMALIDIR"; return;}
if (a==0) {f.T7.value="a SIFIR OLAMAZ"; return;}
var delta=b*b-4*a*c, kok1=(-b-Math.sqrt(Math.max(delta,0)))/(2*a), kok2=(-b+Math.sqrt(Math.max(delta,0)))/(2*a);
if (!sonlu(delta,kok1,kok2)) {f.T7.value="SAYILAR COK BUYUK, HESAPLANAMADI"; return;}
f.T4.value=delta;
if (delta>0) {
f.T5.value=kok1;
f.T6.value=kok2;
f.T7.value="IKI ADET KOK VARDIR";
}
else if (delta==0) {
f.T5.value=-b/(2*a);
f.T6.value=-b/(2*a);
f.T7.value="BIR ADET KOK VARDIR";
}
else f.T7.value="HIC KOK YOKTUR!";
alert("HESAPLAMA TAMAMLANDI");
}
</script>
</head>
<body>
<form name="denklem">
<fieldset>
<legend>İKİNCİ DERECEDEN DENKLEM HESAPLAMA</legend>
<p>Y=ax² + bx + c</p>
<table border="0">
<tr><td>a değeri</td><td><input type="text" name="T1" size="20"></td></tr>
<tr><td>b değeri</td><td><input type="text" name="T2" size="20"></td></tr>
<tr><td>c değeri</td><td><input type="text" name="T3" size="20"></td></tr>
<tr><td></td><td><input type="button" value="HESAPLA" name="B1" onclick="B11()"></td></tr>
<tr><td>Delta</td><td><input type="text" name="T4" size="20"></td></tr>
<tr><td>Kök1</td><td><input type="text" name="T5" size="20"></td></tr>
<tr><td>Kök2</td><td><input type="text" name="T6" size="20"></td></tr>
</table>
<input type="text" name="T7" size="60">
</fieldset>
</form>
</body>
</html>
)page";

constexpr const char* kPage2 = R"page(<title>TARİH</title>
<script type="text/javascript">
var minutes = 1000*60;
var hours = minutes*60;
var days = hours*24;
var years = days*365;
var d = Date.parse("Jul 8, 2005");
var y = d/years;
document.write("It's been: " + y + " years from 1970/01/01");
document.write(" to 2005/07/08!");
function displaymessage(){
alert(document.forms["f1"].T1.value);
}
</script>
</head>
<body>
<form name="f1">
<input type="text" name="T1" size="20" value="78">
<input type="button" value="Click me!" name="B1" onclick="displaymessage()">
</form>
</body>
</html>
)page";

constexpr const char* kGradeOptions = R"page(<option value="4">AA</option>
<option value="3,7">AB</option>
<option value="3,3">BA</option>
<option value="3">BB</option>
<option value="2,7">BC</option>
<option value="2,3">CB</option>
<option value="2">CC</option>
<option value="1,7">CD</option>
<option value="1,3">DC</option>
<option value="1">DD</option>
<option value="0">FF</option>
)page";

constexpr const char* kPage3 = R"page(<title>3 DERS SINAVI ORTALAMA HESAPLAMA PROGRAMI</title>
<script type="text/javascript">
@NUMBER@function B11(){
var f=document.forms["ortalama"];
f.T3.value=""; f.T7.value="";
var kredi=sayi(f.T1.value), toplam=sayi(f.T2.value);
if (!sonlu(kredi,toplam)) {alert("TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"); return;}
if (kredi==0) {alert("ALINAN TOPLAM KREDİ SIFIR OLAMAZ"); return;}
var donem=toplam/kredi;
for (var i=1;i<=3;i++) {
var k=sayi(f["T"+(i+3)].value);
if (!sonlu(k)) {alert(i+". DERSİN KREDİSİ SAYI OLMALIDIR"); return;}
toplam=toplam-k*sayi(f["E"+i].value)+k*sayi(f["Y"+i].value);
}
var genel=toplam/kredi;
if (!sonlu(donem,genel)) {alert("SAYILAR ÇOK BÜYÜK, HESAPLANAMADI"); return;}
f.T3.value=donem.toFixed(2);
f.T7.value=genel.toFixed(2);
alert("HESAPLAMA TAMAMLANDI");
}
</script>
</head>
<body>
<p><b>3 DERS SINAVI ORTALAMA HESAPLAMA PROGRAMI</b> (@CREDIT@)</p>
<form name="ortalama">
<table border="0">
<tr><td>Alınan Toplam Kredi</td><td><input type="text" name="T1" size="10" value="73"></td></tr>
<tr><td>Kredi x Not Toplamı</td><td><input type="text" name="T2" size="10" value="120"></td></tr>
<tr><td>Dönem Ortalaması</td><td><input type="text" name="T3" size="10"></td></tr>
</table>
<p>Seçilen Dersler</p>
<table border="0">
<tr><td>Kredi</td><td>Eski Not</td><td>Yeni Not</td></tr>
@ROWS@</table>
<input type="reset" value="Sıfırla" name="B2"> <input type="button" value="YENİ ORTALAMAYI HESAPLA" name="B1" onclick="B11()">
<p>Bulunan Genel Ortalama=<input type="text" name="T7" size="10"></p>
</form>
<p>* TAR255 İÇİN YILLIK OLDUĞUNDAN KREDİ DEĞERİ 4 KULLANILIR</p>
<p><a href="@ADDRESS@">@CREDIT@</a></p>
</body>
</html>
)page";

constexpr const char* kFormResults =
    R"page(<!--webbot bot="SaveResults" U-File="_private/form_results.csv" S-Format="TEXT/CSV" S-Label-Fields="TRUE" -->
)page";

constexpr const char* kPage4 = R"page(<title>ORTALAMA HESAPLAMA PROGRAMI</title>
<script language="vbscript">
sub b1_onclick
t5.value = (cdbl(t1.value) + cdbl(t2.value) + cdbl(t3.value) + cdbl(t4.value)) / 4
msgbox "hesaplama tamamlandı"
end sub
</script>
</head>
<body>
<form method="POST">
@RESULTS@<table border="0">
<tr><td>V1</td><td><input type="text" name="T1" id="t1" size="10"></td></tr>
<tr><td>V2</td><td><input type="text" name="T2" id="t2" size="10"></td></tr>
<tr><td>ÖDEV</td><td><input type="text" name="T3" id="t3" size="10"></td></tr>
<tr><td>FİNAL</td><td><input type="text" name="T4" id="t4" size="10"></td></tr>
<tr><td>BAŞARI</td><td><input type="text" name="T5" id="t5" size="10"></td></tr>
</table>
<input type="button" value="hesapla" name="b1" id="b1">
</form>
</body>
</html>
)page";

constexpr const char* kPage5 = R"page(<title>DÖNEM ORTALAMASI VE GENEL ORTALAMA HESAPLAMA PROGRAMI</title>
<script type="text/javascript">
@NUMBER@function B11(){
var f=document.forms["donem"];
var sonuclar=["ort1","kredi2","KREDIXNOT2","ort2","kredi3","kredixnot3","ort3"];
for (var s=0;s<sonuclar.length;s++) f[sonuclar[s]].value="";
var kredi1=sayi(f.kredi1.value), kredixnot1=sayi(f.kredixnot1.value);
if (!sonlu(kredi1,kredixnot1)) {alert("ÖNCEKİ TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"); return;}
if (kredi1==0) {alert("ÖNCEKİ TOPLAM KREDİ SIFIR OLAMAZ"); return;}
// Genel toplamlar: daha önce alınmış dersin eski notu yenisiyle değişir,
// ilk kez alınan ders kredisini toplama ekler; dönem toplamları yeni notlarla.
var kredi2=kredi1, kredixnot2=kredixnot1, kredi3=0, kredixnot3=0;
for (var i=1;i<=15;i++) {
var k=sayi(f["K"+i].value);
if (!sonlu(k)) {alert(i+". DERSİN KREDİSİ SAYI OLMALIDIR"); return;}
if (k==0) continue;
var eski=sayi(f["E"+i].value), yeni=sayi(f["Y"+i].value);
if (eski<0) {kredi2=kredi2+k; kredixnot2=kredixnot2+k*yeni;}
else kredixnot2=kredixnot2-k*eski+k*yeni;
kredi3=kredi3+k; kredixnot3=kredixnot3+k*yeni;
}
var ort1=kredixnot1/kredi1, ort2=kredixnot2/kredi2, ort3=kredi3!=0 ? kredixnot3/kredi3 : 0;
if (!sonlu(ort1,kredi2,kredixnot2,ort2,kredi3,kredixnot3,ort3)) {alert("SAYILAR ÇOK BÜYÜK, HESAPLANAMADI"); return;}
f.ort1.value=ort1.toFixed(2);
f.kredi2.value=kredi2;
f.KREDIXNOT2.value=kredixnot2.toFixed(2);
f.ort2.value=ort2.toFixed(2);
f.kredi3.value=kredi3;
f.kredixnot3.value=kredixnot3.toFixed(2);
f.ort3.value=ort3.toFixed(2);
alert("HESAPLAMA TAMAMLANDI");
}
</script>
</head>
<body>
<p><b>DÖNEM ORTALAMASI VE GENEL ORTALAMA HESAPLAMA PROGRAMI</b> <a href="@ADDRESS@">@CREDIT@</a></p>
<form name="donem" method="POST">
@RESULTS@<table border="0">
<tr><td>Önceki Toplam Kredi</td><td><input type="text" name="kredi1" size="10" value="70"></td></tr>
<tr><td>Önceki Kredi x Not Toplamı</td><td><input type="text" name="kredixnot1" size="10" value="135"></td></tr>
<tr><td>Önceki Genel Ortalama</td><td><input type="text" name="ort1" size="10"></td></tr>
</table>
<table border="0">
<tr><td>Kredi</td><td>Eski Not</td><td>Yeni Not</td></tr>
@ROWS@</table>
<input type="reset" value="Sıfırla" name="B2"> <input type="button" value="HESAPLA" name="B1" onclick="B11()">
<table border="0">
<tr><td>Yeni Toplam Kredi</td><td><input type="text" name="kredi2" size="10"></td>
<td>Yeni Kredi x Not Toplamı</td><td><input type="text" name="KREDIXNOT2" size="10"></td>
<td>Yeni Genel Ortalama</td><td><input type="text" name="ort2" size="10"></td></tr>
<tr><td>Dönem Kredisi</td><td><input type="text" name="kredi3" size="10"></td>
<td>Dönem Kredi x Not Toplamı</td><td><input type="text" name="kredixnot3" size="10"></td>
<td>Dönem Ortalaması</td><td><input type="text" name="ort3" size="10"></td></tr>
</table>
</form>
</body>
</html>
)page";

constexpr const char* kPage6 = R"page(<title>v1yüzde</title>
<script type="text/javascript">
@NUMBER@function B11(){
var f=document.forms["yuzde"];
f.T9.value="";
for (var n=1;n<=8;n++) if (!sonlu(sayi(f["T"+n].value))) {alert("notlar ve yüzdeler sayı olmalıdır"); return;}
var toplam=0;
for (var i=1;i<=7;i+=2) toplam=toplam+sayi(f["T"+i].value)*sayi(f["T"+(i+1)].value)/100;
if (!sonlu(toplam)) {alert("sayılar çok büyük, hesaplanamadı"); return;}
f.T9.value=toplam.toFixed(2);
alert("hesaplama tamamlandı");
}
</script>
</head>
<body>
<form name="yuzde">
<table border="0">
<tr><td>v1</td><td><input type="text" name="T1" size="10"></td><td>yüzde</td><td><input type="text" name="T2" size="5" value="20"></td></tr>
<tr><td>v2</td><td><input type="text" name="T3" size="10"></td><td>yüzde</td><td><input type="text" name="T4" size="5" value="20"></td></tr>
<tr><td>ödev</td><td><input type="text" name="T5" size="10"></td><td>yüzde</td><td><input type="text" name="T6" size="5" value="10"></td></tr>
<tr><td>final</td><td><input type="text" name="T7" size="10"></td><td>yüzde</td><td><input type="text" name="T8" size="5" value="50"></td></tr>
</table>
<input type="button" value="hesapla" name="B1" onclick="B11()">
<p>Sonuç <input type="text" name="T9" size="10"></p>
</form>
</body>
</html>
)page";

// One course row: credit box, old grade list, new grade list.
std::string CourseRow(const std::string& creditName, int i, bool notTakenEntry) {
  const std::string n = std::to_string(i);
  std::string oldGrades = notTakenEntry ? "<option value=\"-1\">Ders daha önce alınmadı</option>\n" : "";
  oldGrades += kGradeOptions;
  const std::string ff = "<option value=\"0\">FF</option>";
  if (!notTakenEntry) oldGrades.replace(oldGrades.find(ff), ff.size(), "<option value=\"0\" selected>FF</option>");
  std::string newGrades = kGradeOptions;
  newGrades.replace(0, std::string_view("<option value=\"4\">").size(), "<option value=\"4\" selected>");
  if (notTakenEntry) newGrades += "<option value=\"0\">DZ</option>\n";
  return "<tr><td><input type=\"text\" name=\"" + creditName + "\" size=\"5\" value=\"0\"></td>\n<td><select name=\"E" +
         n + "\">\n" + oldGrades + "</select></td>\n<td><select name=\"Y" + n + "\">\n" + newGrades + "</select></td></tr>\n";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

std::string Body(int k) {
  switch (k) {
    case 0: return kPage0;
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: {
      std::string page = kPage3, rows;
      for (int i = 1; i <= 3; ++i) rows += CourseRow("T" + std::to_string(i + 3), i, false);
      ReplaceAll(page, "@ROWS@", rows);
      return page;
    }
    case 4: return kPage4;
    case 5: {
      std::string page = kPage5, rows;
      for (int i = 1; i <= 15; ++i) rows += CourseRow("K" + std::to_string(i), i, true);
      ReplaceAll(page, "@ROWS@", rows);
      return page;
    }
    case 6: return kPage6;
    default: return {};
  }
}

}  // namespace

std::string CalcPageCaption(int k) { return k >= 0 && k < kCalcPageCount ? kCaptions[k] : ""; }

std::string CalcPageText(int k, std::string_view creditAddress) {
  std::string body = Body(k);
  if (body.empty()) return {};
  std::string page = kHead + body;
  ReplaceAll(page, "@NUMBER@", kNumberReader);
  ReplaceAll(page, "@RESULTS@", kFormResults);
  std::string address;
  for (char c : creditAddress) {
    switch (c) {
      case '&': address += "&amp;"; break;
      case '"': address += "&quot;"; break;
      case '<': address += "&lt;"; break;
      case '>': address += "&gt;"; break;
      case '\r': case '\n': break;  // one line, whatever the settings file held
      default: address += c;
    }
  }
  if (address.empty()) ReplaceAll(page, "<a href=\"@ADDRESS@\">@CREDIT@</a>", "@CREDIT@");
  ReplaceAll(page, "@CREDIT@", kCredit);
  ReplaceAll(page, "@ADDRESS@", address);
  ReplaceAll(page, "\n", "\r\n");
  return page;
}

}  // namespace tezgah::snippets
