/*
 * Keeps twenty-two web form fragments as lists of UTF-8 lines and joins one into a text, and
 * separately turns typed text into a chr() chain. The position in kBoxes is the box number callers
 * ask for, so a fragment put in the middle would renumber those after it. Fragments refer to each
 * other by function name: the input in box 9 calls rakammax from box 4, so a rename has to reach
 * both. Box 2 reads its string s1 as pairs, replacing the character at an even index with the one
 * after it, so Ğ becomes g.
 */
#include "snippets/js_board.h"

#include <vector>

#include "base/cp1254.h"
#include "base/utf8.h"

namespace tezgah::snippets {
namespace {

using Lines = std::vector<const char*>;

// The digit filters step past a character only when they keep it: removing
// one moves the next into its place.
const Lines kBoxes[kJsBoxCount] = {
    /* 0 */ {R"js(function ucase(ben){)js", R"js(ben.value=ben.value.split("i").join("İ");)js",
             R"js(ben.value=ben.value.split("ı").join("I");)js", R"js(ben.value=ben.value.toUpperCase();)js", R"js(})js"},
    /* 1 */ {R"js( <input type=text name=text1 maxlength=50 size=50 onblur="ucase(this);">)js"},
    /* 2 */
    {R"js(function email(ben){)js", R"js(var s1 = "ĞgğgÜuüuŞsşsıiİiÖoöoÇcçc/ + , * #  ";)js",
     R"js(for (var i = 0; i < s1.length; i+=2))js",
     R"js(ben.value=ben.value.split(s1.charAt(i)).join(s1.charAt(i+1));)js", R"js(ben.value=ben.value.split(" ").join("");)js",
     R"js(ben.value=ben.value.split("\\").join("");)js", R"js(ben.value=ben.value.toLowerCase();)js", R"js(})js"},
    /* 3 */ {R"js(<input type="submit" value="Gönder" name="Button1"  onclick="return kontrol()">)js"},
    /* 4 */
    {R"js(function rakammax(ben,buyuk){)js", R"js(for(var i=0;i<ben.value.length;i++) {)js",
     R"js(while(("0123456789").indexOf(ben.value.charAt(i))==-1){)js",
     R"js(ben.value=ben.value.replace(ben.value.charAt(i),"");)js", R"js(})js", R"js(})js",
     R"js(if (ben.value>buyuk) ben.value="";)js", R"js(})js"},
    /* 5 */
    {R"js(function rakamla_bosluk(ben))js", R"js({)js", R"js(var i=0;)js", R"js(while(i<ben.value.length){)js",
     R"js(if("0123456789 ".indexOf(ben.value.charAt(i))==-1))js",
     R"js(ben.value=ben.value.split(ben.value.charAt(i)).join("");)js", R"js(else i++;)js", R"js(})js",
     R"js(while(ben.value.indexOf("  ")!=-1) ben.value=ben.value.split("  ").join(" ");)js", R"js(})js"},
    /* 6 */ {R"js(<input type=text name=text1  onkeyup=rakamla_nokta(this) >)js"},
    /* 7 */
    {R"js(function rakamla(ben){)js", R"js(var i=0;)js", R"js(while(i<ben.value.length){)js",
     R"js(if("0123456789".indexOf(ben.value.charAt(i))==-1))js",
     R"js(ben.value=ben.value.split(ben.value.charAt(i)).join("");)js", R"js(else i++;)js", R"js(})js", R"js(})js"},
    /* 8 */ {R"js( <input type=text name=text1  onblur=email(this) >)js"},
    /* 9 */ {R"js(<input type=text name=text1 onkeyup=rakammax(this,31) >)js"},
    /* 10 */
    {R"js(function rakamla_nokta(ben){)js", R"js(var i=0;)js", R"js(while(i<ben.value.length){)js",
     R"js(if("0123456789.,".indexOf(ben.value.charAt(i))==-1))js",
     R"js(ben.value=ben.value.split(ben.value.charAt(i)).join("");)js", R"js(else i++;)js", R"js(})js",
     R"js(ben.value=ben.value.split(",").join(".");)js",
     R"js(while(ben.value.indexOf("..")!=-1) ben.value=ben.value.split("..").join(".");)js", R"js(})js"},
    /* 11 */ {R"js(<input type=text name=t12  onkeyup=rakamla(this) >)js"},
    /* 12 */ {R"js(<input type=text name=text1 onkeyup=rakamla_bosluk(this) >)js"},
    /* 13 */
    {R"js(function kontrol(){)js", R"js(//<form name=basvuru method="post" action="ekle.asp"  onsubmit="return kontrol()">)js",
     R"js(//<input type="submit" value="Gönder" name="B1"  onclick="return kontrol()">)js",
     R"js(if (basvuru.t1.value=="") {basvuru.t1.focus();return false;})js",
     R"js(if (basvuru.t2.value=="") {basvuru.t2.focus();return false;})js",
     R"js(if (basvuru.t3.value=="") {basvuru.t3.focus();return false;})js", R"js(return true;)js", R"js(})js"},
    /* 14 */
    {R"js(function kaydet(){)js", R"js(cevap=confirm("BİLGİLERİNİZ KAYDEDİLECEKTİR...");)js", R"js(if (cevap==false) return false;)js",
     R"js(return true;)js", R"js(})js"},
    /* 15 */ {R"js(<form method="post" name="dosya" action="ekleform.php" onsubmit="return kaydet()">)js"},
    /* 16 */
    {R"js(function gizli(secim,ben){)js",
     R"js(if (secim.value!="DİĞER") {ben.style.visibility='hidden';ben.value="-";})js",
     R"js(if (secim.value=="DİĞER") {ben.style.visibility='visible';ben.value="";})js",
     R"js(if (secim.value=="EVET") {ben.style.visibility='visible';ben.value="";})js",
     R"js(if (secim.value=="HAYIR"){ben.style.visibility='hidden';ben.value="-";})js", R"js(})js"},
    /* 17 */ {R"js(<select name="Select1"  onclick="gizli(this,Text1);">)js"},
    /* 18 */
    {R"js(function lock(secim,ben){)js", R"js(if (secim.value=="HAYIR") ben.disabled=true;)js",
     R"js(if (secim.value=="EVET") ben.disabled=false;)js", R"js(})js"},
    /* 19 */ {R"js(<select name="Select1"  onclick="lock(this,Text1);">)js"},
    /* 20 */ {"<script>", "", "</script>"},
    /* 21 */
    {R"js(<input type="text" name="DIGER_OKUL" size="108"  maxlength="100" style="visibility:hidden; width: 295px;">)js"},
};

}  // namespace

std::string JsBoxText(int k) {
  // This test has to come before kBoxes[k], which checks nothing: -1 or 22 would read outside the
  // array.
  if (k < 0 || k >= kJsBoxCount) return {};
  std::string text;
  // The last line gets its CR LF too, and the empty middle entry of box 20 comes out as a blank
  // line between the script tags. The std::string is needed because two C strings cannot be added
  // with +.
  for (const char* line : kBoxes[k]) text += std::string(line) + "\r\n";
  return text;
}

// Walks the text one character at a time and appends one link for each. For "aş" the codes are 97
// and 254, which gives chr(97).chr(254).
Result<std::string> ChrCodeText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Next moves i past the whole character, so its first byte is kept here for the refusal to
    // quote. In "aЖ" the second character starts at 1 and i ends at 3, so substr(1, 2) yields both
    // of its bytes.
    const std::size_t start = i;
    const char32_t c = utf8::Next(utf8, i);
    const auto byte = cp1254::FromUnicode(c);
    // The first character without a byte ends the work and drops the links made so far: the caller
    // gets a whole chain or an error.
    if (!byte) {
      return Status::Invalid("\"" + std::string(utf8.substr(start, i - start)) +
                             "\" karakterinin Windows-1254 karşılığı yok; chr() ile yazılamaz.");
    }
    // An empty out marks the first link, which takes no dot before it.
    out += (out.empty() ? "chr(" : ".chr(") + std::to_string(*byte) + ")";
  }
  return out;
}

}  // namespace tezgah::snippets
