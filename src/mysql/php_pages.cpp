#include "mysql/php_pages.h"

#include "gen/common/php_charset.h"
#include "mysql/page_names.h"
#include "mysql/script_text.h"
#include "mysql/table_script.h"
#include "base/cp1254.h"
#include "base/utf8.h"

namespace tezgah::mysql {
namespace {

// The body of a PHP double-quoted string that means `text`.
std::string PhpStringBody(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"' || c == '$') out += '\\';
    out += c;
  }
  return out;
}

// The pages say Windows-1254 themselves (see php_charset.h). mysqli reports
// failures as exceptions since PHP 8.1; the pages check results instead.
const std::string kPageStart = std::string(kWindows1254Header) + " mysqli_report(MYSQLI_REPORT_OFF);";

// sifrele's text where an empty one would break the statement: the hidden
// form of an empty value is empty text.
std::string Expression(std::string_view value, int hide) {
  const std::string s = sifrele(value, hide);
  return s.empty() ? "\"\"" : s;
}

// `failure` is the statement for a connection that fails.
void AddConnect(LineList& p, const ConverterOptions& o, const std::string& failure) {
  const int hide = o.hidden ? 1 : 0;
  // An empty hidden password leaves the argument empty, which PHP 8 reads as
  // a trailing comma (no password).
  // "@": the reason goes to the page's own message (or the log), never to
  // the page as a PHP warning where display_errors is on.
  p.add("$con = @mysqli_connect(\"localhost\"," + Expression(o.user, hide) + "," + sifrele(o.password, hide) +
        ");");
  p.add("if (!$con)");
  p.add("  {");
  p.add("  " + failure);
  p.add("  }");
  p.add("mysqli_select_db($con, " + Expression(o.mysqlDatabase, hide) + "); mysqli_set_charset($con, \"" +
        std::string(PageCharset(o.turkishFix)) + "\");");
}

// A server's message as HTML text (the pages' bytes are single-byte).
std::string Escaped(const std::string& expression) {
  return "htmlspecialchars(" + expression + ", ENT_QUOTES, 'ISO-8859-1')";
}


const char* const kHomeLink = "echo \"<BR><a href=\" . \".\" . \">\" . \"Ana sayfaya Dön\"  . \"</a><BR>\" . \"<BR>\";";

}  // namespace

std::string sifrele(std::string_view deger, int GIZLI) {
  if (GIZLI != 1) return "\"" + PhpStringBody(deger) + "\"";
  std::string out;
  for (std::size_t i = 0; i < deger.size();) {
    const auto byte = cp1254::FromUnicode(utf8::Next(deger, i));
    out += (out.empty() ? "chr(" : ".chr(") + std::to_string(byte ? *byte : '?') + ")";
  }
  return out;
}

LineList MSQL05_EKLE_FORM(const TabloAlanlari& alanlar, const ConverterOptions& o) {
  LineList p;
  p.add(ScriptPath(alanlar.base, o.T, "ekleform.php"));
  p.add("<?php " + std::string(kPageStart));
  // Every answer but the saved one ends here: a Turkish message (no text of
  // the server's) and the link home, nothing saved.
  p.add("function bitir($mesaj, $durum) { http_response_code($durum); echo $mesaj; " + std::string(kHomeLink) +
        " exit; }");
  // A row is added by a POST only; the saved answer is fetched again with a
  // GET (see the end), so reloading it adds nothing.
  p.add("if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {");
  p.add("if (($_GET['eklendi'] ?? '') === '1') bitir(\"KAYIT BAŞARI İLE EKLENDİ...\", 200);");
  p.add("header('Allow: POST'); bitir(\"KAYIT YALNIZ GİRİŞ FORMUNDAN EKLENEBİLİR...\", 405);");
  p.add("}");
  // The entry form's checks again (a post need not come from it): each
  // field one text, not blank, and no longer than the form's maxlength.
  std::string fields;
  for (const AlanKaydi& f : alanlar.fields)
    fields += (fields.empty() ? "" : ", ") + PhpSingleQuoted(f.name) + " => array(" + PhpSingleQuoted(FieldLabel(f.name)) +
              ", " + std::to_string(f.size) + ")";
  p.add("$alanlar = array(" + fields + ");");
  p.add("foreach ($alanlar as $ad => $alan) {");
  p.add("if (!is_string($_POST[$ad] ?? '')) bitir($alan[0] . \" ALANINA TEK DEĞER GİRİLMELİ\", 400);");
  p.add("if (trim($_POST[$ad] ?? '') === '') bitir($alan[0] . \" ALANI BOŞ BIRAKILAMAZ\", 400);");
  p.add("if ($alan[1] > 0 && strlen($_POST[$ad]) > $alan[1]) bitir($alan[0] . \" ALANI EN ÇOK \" . $alan[1] . "
        "\" KARAKTER OLABİLİR\", 400);");
  p.add("}");
  AddConnect(p, o, "error_log('ekleform.php: ' . mysqli_connect_error()); bitir(\"KAYIT EKLENEMEDİ\", 500);");
  p.add("$zaman=date(\"d/m/Y-G:i\");");
  std::string columns;
  for (const AlanKaydi& f : alanlar.fields) columns += Quoted(f.name) + ",";
  p.add("$sql=\"INSERT INTO " + PhpStringBody(Quoted(o.T)) + "(" + columns + Quoted("zaman") + ")");
  // Every posted value goes through the connection's escaping, in its
  // character set, before it meets the statement.
  std::string values = "VALUES (";
  for (const AlanKaydi& f : alanlar.fields)
    values += "'\" . mysqli_real_escape_string($con, $_POST[" + PhpSingleQuoted(f.name) + "] ?? '') . \"',";
  values += "'$zaman')\";";
  p.add(values);
  p.add("if (!mysqli_query($con,$sql))");
  p.add("  {");
  p.add("  $hata = mysqli_errno($con); error_log('ekleform.php: ' . mysqli_error($con)); mysqli_close($con);");
  // A duplicate key names the key's typed value(s); the column sizes were
  // checked above, so any other refusal is told as one.
  std::string key;
  for (const std::string& engineName : alanlar.primaryKey)
    for (const AlanKaydi& f : alanlar.fields)
      if (f.engineName == engineName) key += (key.empty() ? "" : " . ', ' . ") + Escaped("$_POST[" + PhpSingleQuoted(f.name) + "]");
  if (!key.empty()) p.add("  if ($hata == 1062) bitir(" + key + " . \" BU KAYIT ZATEN VAR\", 409);");
  p.add("  bitir(\"KAYIT EKLENEMEDİ\", 500);");
  p.add("  }");
  p.add("header('Location: ?eklendi=1', true, 303);");
  p.add("echo \"KAYIT BAŞARI İLE EKLENDİ...\";");
  p.add(kHomeLink);
  p.add("mysqli_close($con);");
  p.add("?> ");
  return p;
}

LineList MSQL06_OKU(const TabloAlanlari& alanlar, const ConverterOptions& o) {
  LineList p;
  const int hide = o.hidden ? 1 : 0;
  p.add(ScriptPath(alanlar.base, o.T, "oku.php"));
  p.add("<?php " + std::string(kPageStart) + " ?><meta http-equiv=\"Content-Language\" content=\"tr\">");
  p.add("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1254\">");
  // A strict comparison: "!=" would take "58.0" or " 58" for 58.
  p.add("<?php if (($_POST[\"T1\"] ?? \"\")!==" + Expression(o.readPassword, hide) + "){?>");
  p.add("<form method=post>");
  p.add("<?php if (isset($_POST[\"T1\"])) echo \"<p><b><center><font color='RED'>ŞİFRE YANLIŞ</font></center></b>\"; ?>");
  p.add("<br><br><br><br>");
  p.add("<p><b><center><font color='RED'>Bilgileri okumak için şifreyi giriniz...</CENTER>");
  p.add("<p><center>ŞİFRE<input type='password' name='T1' style='text-align: center' size='20'tabindex='0'>");
  p.add("<input type='submit' value='Gönder' name='B1'></center>");
  p.add("<br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>");
  p.add("</form>");
  p.add("<?php }else{");
  p.add("echo \"<META http-equiv=content-type content=text/html;charset=iso-8859-9>\";");
  p.add("echo \"OKUNAN VERİLER\";");
  p.add("//DERLEYEN Tezgah");
  AddConnect(p, o, "die('Could not connect: ' . " + Escaped("mysqli_connect_error()") + ");");
  // The table name is an identifier: in back quotes, a back quote doubled.
  std::string identifier = Quoted(o.T);
  identifier = identifier.substr(1, identifier.size() - 2);
  p.add("$result = mysqli_query($con, \"SELECT * FROM `\"." + Expression(identifier, hide) +
        ".\"`\") or die('Error: ' . " + Escaped("mysqli_error($con)") + ");");
  p.add("echo \"<table border='1' width='100%' cellspacing='0'bordercolor='0'>\\n\";");
  p.add("echo \"<tr>\";");
  p.add("while ($property = mysqli_fetch_field($result))");
  p.add("  { ");
  // Names and values are written as HTML text. The bytes are Windows-1254,
  // which no htmlspecialchars charset names; any single-byte one escapes
  // exactly & < > " ' and leaves the other bytes alone.
  p.add("            echo \"<td>\" . htmlspecialchars($property->name, ENT_QUOTES, 'ISO-8859-1') . \"</td>\";");
  p.add("  }");
  p.add("echo \" </tr>\";");
  p.add("while($row = mysqli_fetch_row($result))");
  p.add("  {");
  p.add("    echo \"<tr>\";");
  p.add("            foreach ($row as $eleman) {");
  p.add("            echo \"<td>\" . htmlspecialchars($eleman ?? '', ENT_QUOTES, 'ISO-8859-1') . \"</td>\";");
  p.add("         }");
  p.add("    echo \"</tr>\";");
  p.add("  }");
  p.add("echo \"</table>\";");
  p.add("mysqli_close($con);");
  p.add("}?> ");
  (void)alanlar.fields;
  return p;
}

}  // namespace tezgah::mysql
