#include "webpages/table_pages.h"

#include "mysql/entry_page.h"
#include "shell/line_list.h"
#include "webpages/column_width.h"
#include "webpages/sql_name.h"
#include "webpages/vb_text.h"

namespace tezgah::webpages {
namespace {

using mysql::AlanKaydi;

std::string Column(const AlanKaydi& f, bool first) {
  return f.name + " varchar(" + std::to_string(ColumnWidth(f)) + ")" + (first ? " NOT NULL PRIMARY KEY" : "");
}

std::string Label(std::string name) {
  for (char& c : name)
    if (c == '_') c = ' ';
  return name;
}

}  // namespace

std::string SERVER_COL_ALAN_TEXT(const TabloAlanlari& al1) {
  std::string text;
  for (std::size_t k = 0; k < al1.fields.size(); ++k) text += Column(al1.fields[k], k == 0) + "\r\n";
  return text;
}

std::string TABLO_SQL(const TabloAlanlari& c1) {
  std::string list = "(";
  for (std::size_t k = 0; k < c1.fields.size(); ++k) list += Column(c1.fields[k], k == 0) + ",";
  list += std::string(kTimestampColumn) + " varchar(50))";
  return list;
}

std::string SERVER_COL_SQL(const TabloAlanlari& c1, std::string_view table) {
  return "CREATE TABLE " + SqlName(table) + TABLO_SQL(c1);
}

std::string SERVER_COL_HTML(const TabloAlanlari& al1, bool preview) {
  LineList p;
  p.add("<html>");
  p.add("");
  p.add("<head>");
  p.add(R"h(<meta http-equiv="Content-Language" content="tr">)h");
  p.add(R"h(<meta http-equiv="Content-Type" content="text/html; charset=windows-1254">)h");
  p.add("<title>" + HtmlText(al1.table) + "</title>");
  p.add(R"h(<style type="text/css">.style1 {text-align: right;}</style><div class="style1" style="width: 800px">)h");
  p.add("</head>");
  p.add("");
  p.add("<body>");
  p.add("<script>");
  for (std::string_view line : mysql::EntryScriptFunctions()) p.add(std::string(line));
  p.add("function kontrol(){");
  for (const AlanKaydi& f : al1.fields)
    p.add("if (dosya." + f.name + ".value==\"\") {dosya." + f.name + ".focus();return false;}");
  if (preview) {
    p.add(R"h(cevap=confirm("BİLGİLERİNİZİ KONTROL ETTİKTEN SONRA KAYDI TAMAMLAYINIZ?");)h");
    p.add("if (cevap==false) return false;");
    for (const AlanKaydi& f : al1.fields) p.add("var " + f.name + "=document.dosya." + f.name + ".value;");
    p.add(R"h(document.write("<form method='post' name='dosya' id='dosya' action='ekleform.asp'>");)h");
    // The typed value goes into an attribute of the written form: its
    // apostrophes and markup are written as entities, so it is posted whole.
    for (const AlanKaydi& f : al1.fields) {
      const std::string& n = f.name;
      p.add("document.write(\"" + n + "<br><input type='text' name='" + n + "' readonly id='" + n +
            "' size='100' value='\" + " + n +
            ".replace(/&/g,'&amp;').replace(/'/g,'&#39;').replace(/</g,'&lt;') + \"'><br>\");");
    }
    p.add(R"h(document.write( "<br><input onclick='history.back();' style='width: 200px' type='button' value='<<DÜZENLEMEYE GERİ DÖN'>  ");)h");
    p.add(R"h(document.write( "  <input name='KAYIT' style='width: 200px' type='submit' value='KAYDIMI TAMAMLA' onclick=\"return confirm('BİLGİLER KAYDEDİLDİKTEN SONRA DEĞİŞTİRİLEMEZ?')\";/>");)h");
    p.add(R"h(document.write( "</form>");)h");
  }
  p.add("return true;");
  p.add("}");
  p.add("</script>");
  p.add("");
  p.add("");
  p.add(R"h(<form method="post" name="dosya" id="dosya" action="ekleform.asp" onsubmit="return kaydet()">)h");
  for (const AlanKaydi& f : al1.fields)
    p.add(Label(f.name) + "<input type=\"text\" name=\"" + f.name + "\"maxlength=\"" + std::to_string(ColumnWidth(f)) +
          "\" Style = \"width:400px\" onblur=ucase(this)><br>");
  p.add("<center><br>");
  p.add(R"h(<input type="submit" value="KAYDET" name="B1" onclick="return kontrol()">)h");
  p.add("</form></body></html>");
  return COL_TEXTBOX(p);
}

}  // namespace tezgah::webpages
