/*
 * Generates the HTML entry form and its JavaScript as lines of text. MSQL04_VERIGIR lays out the
 * page and has AddEntryScript write the script block. The two are tied by names: the script
 * reaches the form as dosya and each box by its field name, so both sides must spell them alike.
 * In the browser the submit button's onclick runs kontrol() first, and the form's onsubmit runs
 * kaydet() only if kontrol() returned true.
 */
#include "mysql/entry_page.h"

#include "gen/common/html_text.h"
#include "mysql/page_names.h"
#include "mysql/table_script.h"

namespace tezgah::mysql {
namespace {

// Seven helpers of the form; the page calls ucase and kaydet.
constexpr std::string_view kScriptFunctions[] = {
    R"js(function rakamla(ben){)js",
    R"js(for(i=0;i<ben.value.length;i++){)js",
    R"js(if("0123456789".indexOf(ben.value.charAt(i))==-1))js",
    R"js(ben.value=ben.value.split(ben.value.charAt(i)).join("");)js",
    R"js(})js",
    R"js(})js",
    R"js(function rakamla_bosluk(ben))js",
    R"js({)js",
    R"js(for(i=0;i<ben.value.length;i++){)js",
    R"js(if("0123456789 ".indexOf(ben.value.charAt(i))==-1))js",
    R"js(ben.value=ben.value.split(ben.value.charAt(i)).join("");)js",
    R"js(})js",
    R"js(ben.value=ben.value.split("  ").join(" ");)js",
    R"js(})js",
    R"js(function rakammax(ben,buyuk){)js",
    R"js(for(i=0;i<ben.value.length;i++) {)js",
    R"js(while(("0123456789").indexOf(ben.value.charAt(i))==-1){)js",
    R"js(ben.value=ben.value.replace(ben.value.charAt(i),"");)js",
    R"js(})js",
    R"js(})js",
    R"js(if (ben.value>buyuk) ben.value="")js",
    R"js(})js",
    R"js(function ucase(ben){)js",
    R"js(ben.value=ben.value.split("i").join("İ");)js",
    R"js(ben.value=ben.value.split("ı").join("I");)js",
    R"js(ben.value=ben.value.toUpperCase();)js",
    R"js(})js",
    R"js(function email(ben){)js",
    R"js(var s1 = "ĞgğgÜuüuŞsşsıiÖoöoÇcçc/ + , * #  ";)js",
    R"js(for (var i = 0; i < s1.length; i+=2))js",
    R"js(ben.value=ben.value.split(s1.charAt(i)).join(s1.charAt(i+1));)js",
    R"js(ben.value=ben.value.split(" ").join("");)js",
    R"js(ben.value=ben.value.split("\\").join("");)js",
    R"js(ben.value=ben.value.toLowerCase();)js",
    R"js(})js",
    R"js(function kaydet(){)js",
    R"js(//onsubmit="return kaydet()")js",
    R"js(cevap=confirm("BİLGİLERİNİZ KAYDEDİLECEKTİR...");)js",
    R"js(if (cevap==false) return false;)js",
    R"js(return true;)js",
    R"js(})js",
    R"js(function gizli(secim,ben){)js",
    R"js(if (secim.value!="DİĞER") {ben.style.visibility='hidden';ben.value="-";})js",
    R"js(if (secim.value=="DİĞER") {ben.style.visibility='visible';ben.value="";})js",
    R"js(if (secim.value=="EVET") {ben.style.visibility='visible';ben.value="";})js",
    R"js(if (secim.value=="HAYIR"){ben.style.visibility='hidden';ben.value="-";})js",
    R"js(})js",
};

}  // namespace

// Puts kontrol() together from statements chosen by preview and place. Without a preview it
// returns true once no box is empty. With the in-page preview it returns false even then, because
// the read-only copy has a submit button of its own.
void AddEntryScript(LineList& p, const TabloAlanlari& alanlar, bool preview, std::string_view action,
                    PreviewPlace place) {
  const bool inPage = place == PreviewPlace::InPage;
  // In the page, the read-only copy is a text the script builds and shows
  // in place of the form; otherwise it is written over the page.
  const std::string write = inPage ? "onizleme+=(" : "document.write(";
  // Both prefixes leave a parenthesis open, so every line written through them can end in the same
  // closing parenthesis and semicolon.
  p.add("<script>");
  for (std::string_view line : kScriptFunctions) p.add(std::string(line));
  p.add("function kontrol(){");
  // One check per field, in field order: the first empty box takes the focus and ends kontrol()
  // with false, so neither the question nor the preview follows.
  for (const AlanKaydi& f : alanlar.fields)
    p.add("if (dosya." + f.name + ".value==\"\") {dosya." + f.name + ".focus();return false;}");
  if (preview) {
    p.add(R"h(cevap=confirm("BİLGİLERİNİZİ KONTROL ETTİKTEN SONRA KAYDI TAMAMLAYINIZ?");)h");
    p.add("if (cevap==false) return false;");
    // The values are copied into variables before anything is written, because document.write on a
    // loaded page replaces the document and the form they are read from.
    for (const AlanKaydi& f : alanlar.fields) p.add("var " + f.name + "=document.dosya." + f.name + ".value;");
    if (inPage) p.add("var onizleme=\"\";");
    // Named apart from the form, which stays in the page.
    const std::string form = inPage ? "onizleme" : "dosya";
    p.add(write + "\"<form method='post' name='" + form + "' id='" + form + "' action='" + std::string(action) +
          "'>\");");
    // The typed value goes into an attribute of the written form: its
    // apostrophes and markup are written as entities, so the value is posted
    // whole.
    for (const AlanKaydi& f : alanlar.fields) {
      const std::string& n = f.name;
      // The ampersand must be replaced first; otherwise the ampersands of the entities made for
      // the apostrophe and the less-than sign would be escaped again, and the entity's text would
      // be posted in place of the character.
      p.add(write + "\"" + n + "<br><input type='text' name='" + n + "' readonly id='" + n +
            "' size='100' value='\" + " + n +
            ".replace(/&/g,'&amp;').replace(/'/g,'&#39;').replace(/</g,'&lt;') + \"'><br>\");");
    }
    // Back to the form in the page, its boxes as they were typed; history.back()
    // would leave the site, since writing the page made no history step.
    const std::string back = inPage ? "duzenle();" : "history.back();";
    p.add(write + " \"<br><input onclick='" + back +
          "' style='width: 200px' type='button' value='<<DÜZENLEMEYE GERİ DÖN'>  \");");
    // The raw literal passes the backslashes through to the script, where they keep the quotes of
    // onclick from ending the JavaScript string.
    p.add(write + R"h( "  <input name='KAYIT' style='width: 200px' type='submit' value='KAYDIMI TAMAMLA' onclick=\"return confirm('BİLGİLER KAYDEDİLDİKTEN SONRA DEĞİŞTİRİLEMEZ?')\";/>");)h");
    p.add(write + R"h( "</form>");)h");
    if (inPage) {
      // The form is hidden, not removed, so that duzenle() can show it again with its boxes as
      // typed.
      p.add("document.dosya.style.display=\"none\"; document.dosya.insertAdjacentHTML(\"beforebegin\", onizleme);");
      // Cancels the click's own submission of the original form; the copy is posted by its own
      // button.
      p.add("return false;");
    }
  }
  p.add("return true;");
  p.add("}");
  // Here onizleme is the copy's element, not the text of that name local to kontrol(). Removing it
  // before the form is shown again means the next preview does not add a second form with the same
  // id.
  if (preview && inPage) {
    p.add("function duzenle(){");
    p.add("var onizleme=document.getElementById(\"onizleme\");");
    p.add("if (onizleme) onizleme.parentNode.removeChild(onizleme);");
    p.add("document.dosya.style.display=\"\";");
    p.add("}");
  }
  p.add("</script>");
}

LineList MSQL04_VERIGIR(const TabloAlanlari& alanlar, const ConverterOptions& o) {
  LineList p;
  const std::string& T = o.T;
  p.add(ScriptPath(alanlar.base, T, "index.htm"));
  p.add("<html>");
  p.add("");
  p.add("<head>");
  p.add(R"h(<meta http-equiv="Content-Language" content="tr">)h");
  p.add(R"h(<meta http-equiv="Content-Type" content="text/html; charset=windows-1254">)h");
  p.add("<title>" + HtmlText(T) + "</title>");
  // Without a table, a right-aligned block 800 pixels wide lines up the boxes; with one, the cells
  // do.
  if (!o.inTable)
    p.add(R"h(<style type="text/css">.style1 {text-align: right;}</style><div class="style1" style="width: 800px">)h");
  p.add("</head>");
  p.add("");
  p.add("<body>");
  // The action is the same as that of the form below, so the previewed copy and a direct post
  // reach the same page.
  AddEntryScript(p, alanlar, o.preview, "ekleform.php", PreviewPlace::InPage);
  p.add("");
  p.add("");
  // With the preview on, this form is not the one posted and the copy has no onsubmit, so the
  // question in kaydet() is asked only when the preview is off.
  p.add(R"h(<form method="post" name="dosya" id="dosya" action="ekleform.php" onsubmit="return kaydet()">)h");
  if (o.inTable) p.add(R"h(<table border="0" width="100%" id="table1" cellspacing="0" cellpadding="0">)h");
  for (const AlanKaydi& f : alanlar.fields) {
    // The tag is left open so that each layout can add its own onblur and close it. A size of 50
    // and the width 400 give a maxlength of 50 and a style of width:400px.
    const std::string input = "<input type=\"text\" name=\"" + f.name + "\"maxlength=\"" + std::to_string(f.size) +
                              "\" Style = \"width:" + o.width + "px\"";
    if (o.inTable) {
      p.add(R"h(<tr><td width="368" style="padding-left: 1px; padding-right: 1px" align="right">)h" + FieldLabel(f.name) +
            R"h(</td><td style="padding-left: 1px; padding-right: 1px">)h" + input +
            R"h( onblur="ucase(this)" ></td></tr>)h");
    } else {
      p.add(FieldLabel(f.name) + input + " onblur=ucase(this)><br>");
    }
  }
  if (o.inTable) p.add("</table>");
  p.add("<center><br>");
  p.add(R"h(<input type="submit" value="KAYDET" name="B1" onclick="return kontrol()">)h");
  p.add("</form></body></html>");
  return p;
}

}  // namespace tezgah::mysql
