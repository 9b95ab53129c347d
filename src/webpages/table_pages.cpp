/*
 * Turns a table's field list into column lines, a CREATE TABLE statement and an HTML entry form.
 * Column writes the definition for both the list and the statement, so the two agree on widths and
 * on the key, and the form takes its maxlength from the same ColumnWidth. Field names are written
 * as they stand, so they must already be identifiers when they arrive.
 */
#include "webpages/table_pages.h"

#include "gen/common/html_text.h"
#include "mysql/entry_page.h"
#include "base/line_list.h"
#include "webpages/column_width.h"
#include "webpages/sql_name.h"
#include "webpages/vb_text.h"

namespace tezgah::webpages {
namespace {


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
  // The comma after the last field is right because the timestamp column follows; without fields
  // the result is "(KAYIT_ZAMANI varchar(50))".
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
  mysql::AddEntryScript(p, al1, preview, "ekleform.asp");
  p.add("");
  p.add("");
  p.add(R"h(<form method="post" name="dosya" id="dosya" action="ekleform.asp" onsubmit="return kaydet()">)h");
  // Only the caption goes through Label: AD_SOYAD is shown as "AD SOYAD", while the input keeps
  // the name AD_SOYAD under which it is posted.
  for (const AlanKaydi& f : al1.fields)
    p.add(Label(f.name) + "<input type=\"text\" name=\"" + f.name + "\"maxlength=\"" + std::to_string(ColumnWidth(f)) +
          "\" Style = \"width:400px\" onblur=ucase(this)><br>");
  p.add("<center><br>");
  p.add(R"h(<input type="submit" value="KAYDET" name="B1" onclick="return kontrol()">)h");
  p.add("</form></body></html>");
  return COL_TEXTBOX(p);
}

}  // namespace tezgah::webpages
