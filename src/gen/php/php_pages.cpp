#include "gen/php/php_pages.h"

#include <algorithm>

#include "gen/common/field_loop.h"
#include "gen/common/home_page.h"
#include "gen/common/php_charset.h"
#include "gen/common/name_guard.h"
#include "gen/common/survey_page.h"
#include "gen/common/turkish_case.h"
#include "base/numbers.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah::php {
namespace {

struct FieldNumbers {
  double first = 0, last = 0;
};

// Text3 and Text4 read strictly; why not when a box is not a number or the
// range is too wide.
Result<FieldNumbers> ReadStrict(const PhpParams& p) {
  const auto first = StrictNumber(p.first);
  const auto last = StrictNumber(p.last);
  if (!first) return Status::Invalid("İlk alan numarası bir sayı olmalı; kutuda \"" + p.first + "\" yazıyor.");
  if (!last) return Status::Invalid("Son alan numarası bir sayı olmalı; kutuda \"" + p.last + "\" yazıyor.");
  if (std::string problem = FieldRangeProblem(*first, *last); !problem.empty()) return Status::Invalid(problem);
  return FieldNumbers{*first, *last};
}

// The inside of a PHP double-quoted literal that means exactly `text`:
// letters, digits, "_", "." and blanks as they are, every other ASCII sign
// as \xNN, so that no quote, "$" or backslash typed into a box is read as
// PHP. Bytes from 0x80 up are kept for the page's code page to write, or,
// with `utf8Bytes`, written as \xNN of their UTF-8 bytes: what a file name
// is on disk.
std::string PhpLiteralBody(std::string_view text, bool utf8Bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto plain = [utf8Bytes](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == ' ' || (c >= 0x80 && !utf8Bytes);
  };
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (plain(c)) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The data file's name as the pages' PHP literal: the bytes the file has on
// disk (UTF-8), whatever code page the page is written in.
std::string DataFileLiteral(std::string_view dataName) { return PhpLiteralBody(DataFileName(dataName), true); }

// The name PHP files a posted field under: without its leading blanks and
// with its dots and blanks made underscores (a prefix such as a.b is posted
// as a_b), as a literal.
std::string PostedKey(const std::string& name) {
  std::string key = name.substr(std::min(name.find_first_not_of(' '), name.size()));
  for (char& c : key) {
    if (c == '.' || c == ' ') c = '_';
  }
  return "$$$" + PhpLiteralBody(key, false) + "$$$";
}

// The value posted under `name`; the page has made sure it is a string.
std::string Posted(const std::string& name) { return "$_POST[" + PostedKey(name) + "] ?? $$$$$$"; }

// The posted field's name in a message of the page, as text.
constexpr const char* kFieldNameAsText = "htmlspecialchars($alan, ENT_QUOTES, $$$ISO-8859-1$$$) . $$$";

// ekle.php and ekle_anket.php: one record appended to the data file; the
// survey page puts the comment between the answers and the date. The page
// acts on a POST alone, checks every field again as the form does before it
// writes anything, says why when it refuses or cannot write, and answers a
// post with a redirect to its thanks, so that a reload does not post again.
PhpPageResult InsertPage(const PhpParams& p, bool withComment) {
  const auto read = ReadStrict(p);
  if (!read) return read.status();
  const FieldNumbers& n = *read;
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  const std::string limit = std::to_string(withComment ? kMaxCommentBytes : kMaxFieldBytes);
  std::vector<std::string> keys;
  ForEachField(n.first, n.last, [&](const std::string& i) { keys.push_back(PostedKey(p.prefix + i)); });
  std::string keyList;
  for (const auto& key : keys) keyList += (keyList.empty() ? "" : ", ") + key;
  if (withComment) keyList += (keyList.empty() ? "" : ", ") + PostedKey("yorum");

  add("<?php");
  add("function geri($ileti, $durum) { http_response_code($durum); echo $$$<H1>$$$ . $ileti . $$$</H1><BR>$$$; "
      "echo $$$<a href=$$$ . $$$.$$$ . $$$>$$$ . $$$Ana sayfaya Dön$$$  . $$$</a><BR>$$$ . $$$<BR>$$$; exit; }");
  add("if (($_SERVER[$$$REQUEST_METHOD$$$] ?? $$$$$$) == $$$POST$$$) {");
  add("foreach (array(" + keyList + ") as $alan) {");
  add("if (!is_string($_POST[$alan] ?? $$$$$$)) geri(" + std::string(kFieldNameAsText) +
      " ALANI BİRDEN ÇOK DEĞERLE GÖNDERİLDİ; BİLGİLERİNİZ KAYDEDİLMEDİ.$$$, 400);");
  if (withComment) {
    add("if ($alan != $$$yorum$$$ && !in_array($_POST[$alan] ?? $$$$$$, array($$$1$$$, $$$2$$$, $$$3$$$, $$$4$$$, "
        "$$$5$$$), true)) geri(" + std::string(kFieldNameAsText) +
        " SORUSU İŞARETLENMEDİ; BİLGİLERİNİZ KAYDEDİLMEDİ.$$$, 400);");
  } else {
    add("if (trim($_POST[$alan] ?? $$$$$$) == $$$$$$) geri(" + std::string(kFieldNameAsText) +
        " ALANI BOŞ BIRAKILAMAZ; BİLGİLERİNİZ KAYDEDİLMEDİ.$$$, 400);");
  }
  add("if (strlen($_POST[$alan] ?? $$$$$$) > " + limit + ") geri(" + std::string(kFieldNameAsText) +
      " ALANI EN ÇOK " + limit + " KARAKTER OLABİLİR; BİLGİLERİNİZ KAYDEDİLMEDİ.$$$, 400);");
  add("}");
  // The server's own words go to its log; the visitor is told what happened.
  add("$file=@fopen($$$" + DataFileLiteral(p.dataName) + "$$$,$$$a$$$);");
  add("if (!$file) { error_log(error_get_last()[$$$message$$$] ?? $$$$$$); geri($$$VERİ DOSYASI AÇILAMADI; "
      "BİLGİLERİNİZ KAYDEDİLMEDİ. LÜTFEN SİTENİN YÖNETİCİSİNE BİLDİRİNİZ.$$$, 503); }");
  add("flock($file, LOCK_EX);");
  add("$boy = fstat($file)[$$$size$$$];");
  // A data file made anew starts with the line that keeps a server from
  // handing it out.
  add("$kayit = ($boy == 0 ? $$$" + std::string(kDataFileGuard) + "\\n$$$ : $$$$$$) .");
  // A tab or line break in a value would split the record.
  for (const auto& key : keys) {
    AddTemplatePieces(list, {"str_replace(array($$$\\t$$$, $$$\\r$$$, $$$\\n$$$), $$$ $$$, $_POST[", key,
                             "] ?? $$$$$$) . $$$\\t$$$ ."});
  }
  if (withComment) {
    // Browsers send a comment's line breaks as CR LF; each becomes one "|".
    add("str_replace(array($$$\\r\\n$$$, $$$\\n$$$, $$$\\r$$$, $$$\\t$$$), array($$$|$$$, $$$|$$$, $$$ $$$, "
        "$$$ $$$), " + Posted("yorum") + ") . $$$&nbsp;\\t$$$ .");
  }
  add("date($$$d.m.Y-G:i$$$) .");
  add("$$$\\n$$$;");
  // A record written in part is taken back.
  add("if (@fwrite($file, $kayit) !== strlen($kayit) || !fflush($file)) { error_log(error_get_last()[$$$message$$$] "
      "?? $$$$$$); ftruncate($file, $boy); fclose($file); geri($$$VERİ DOSYASINA YAZILAMADI; BİLGİLERİNİZ "
      "KAYDEDİLMEDİ. LÜTFEN SİTENİN YÖNETİCİSİNE BİLDİRİNİZ.$$$, 503); }");
  add("fclose($file);");
  add("header($$$Location: $$$ . rawurlencode(basename(__FILE__)) . $$$?kaydedildi$$$, true, 303);");
  add("} elseif (!isset($_GET[$$$kaydedildi$$$])) {");
  add("header($$$Allow: POST$$$);");
  add("geri($$$BU SAYFA YALNIZ FORMDAN GÖNDERİLEN BİLGİLERİ KAYDEDER; HİÇBİR ŞEY KAYDEDİLMEDİ.$$$, 405);");
  add("}");
  add("echo $$$<H1>BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ</H1><BR>$$$;");
  add("echo $$$<a href=$$$ . $$$.$$$ . $$$>$$$ . $$$Ana sayfaya Dön$$$  . $$$</a><BR>$$$ . $$$<BR>$$$");
  add("?> ");
  return list;
}

// Where a typed name becomes code, whether it can be written there.
Status CheckDataName(const PhpParams& p) { return CheckCodeIdentifier(p.dataName, "Veri dosyasının adı"); }

Status CheckFormPrefix(const PhpParams& p) {
  if (p.prefix.empty()) {
    return Status::Invalid("Alan adı öneki boş olamaz: formun denetimi alanları adlarıyla anar ve bir ad "
                           "rakamla başlayamaz.");
  }
  return CheckCodeIdentifier(p.prefix, "Alan adı öneki");
}

Status CheckNames(int pageIndex, const PhpParams& p) {
  switch (pageIndex) {
    case kEkle: case kEkleAnket: case kOku: return CheckDataName(p);
    case kIndex:
      if (Status s = CheckDataName(p); !s) return s;
      return CheckFormPrefix(p);
    case kIndexAnket: return CheckFormPrefix(p);
  }
  return Status::Ok();
}

}  // namespace

std::optional<int> PhpPageIndex(std::string_view name) {
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    if (kPhpPageNames[k] == name) return static_cast<int>(k);
  }
  return std::nullopt;
}

std::vector<PhpBox> ApplyPhpFallbacks(int, PhpParams&) { return {}; }

std::string DataNameForPrefix(std::string_view prefix) { return std::string(prefix); }

PhpPageResult EKLE(const PhpParams& params) { return InsertPage(params, false); }

PhpPageResult ekle_anket(const PhpParams& params) { return InsertPage(params, true); }

LineList oku(const PhpParams& p) {
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("<?php");
  add("$file = @fopen($$$" + DataFileLiteral(p.dataName) + "$$$, $$$r$$$) or exit($$$Unable to open file!$$$);");
  // The data file's first line keeps the server from handing it out.
  add("if (rtrim(fgets($file)) != $$$" + std::string(kDataFileGuard) + "$$$) rewind($file);");
  add("");
  add("echo $$$<H1>" + TurkishUpper(p.dataName) + " VERİLERİ</H1><BR>\\n$$$;");
  add("");
  add("echo $$$<table border='1' width='100%' cellspacing='0'bordercolor='0'>\\n$$$;");
  add("");
  add("while (!feof($file))");
  add("{");
  add("$satir = explode($$$\\t$$$,chop(fgets($file)));");
  add("    if  (chop($satir[0])!=$$$$$$) {");
  add("        echo $$$<tr>$$$;");
  add("        foreach ($satir as $eleman) {");
  // Stored values are posted text: escaped so that they show as text, with
  // entities such as the survey's &nbsp; left as they are.
  add("        echo $$$<td>$$$.htmlspecialchars($eleman, ENT_QUOTES, $$$ISO-8859-1$$$, false).$$$</td>$$$;");
  add("        }");
  add("        echo $$$</tr>\\n$$$;");
  add("    }");
  add("  }");
  add("");
  add("echo $$$</table>$$$;");
  add("fclose($file);");
  add("");
  add("?>");
  add("");
  add("");
  return list;
}

PhpPageResult indexphp(const PhpParams& p) {
  const auto read = ReadStrict(p);
  if (!read) return read.status();
  const FieldNumbers& n = *read;
  LineList list;
  AddHomePage(list, {p.prefix, n.first, n.last, p.dataName, "ekle.php"});
  return list;
}

PhpPageResult indexanket(const PhpParams& p) {
  const auto read = ReadStrict(p);
  if (!read) return read.status();
  const FieldNumbers& n = *read;
  LineList list;
  AddSurveyPage(list, {p.prefix, n.first, n.last, "ekle_anket.php", false});
  return list;
}

namespace {
PhpPageResult GenerateRawPage(int pageIndex, const PhpParams& params) {
  switch (pageIndex) {
    case kEkle: return EKLE(params);
    case kOku: return oku(params);
    case kIndex: return indexphp(params);
    case kIndexAnket: return indexanket(params);
    case kEkleAnket: return ekle_anket(params);
  }
  return Status::Invalid("Böyle bir sayfa yok: " + std::to_string(pageIndex) + ".");
}
}  // namespace

PhpPageResult GeneratePhpPage(int pageIndex, const PhpParams& params) {
  if (Status names = CheckNames(pageIndex, params); !names) return names;
  PhpPageResult page = GenerateRawPage(pageIndex, params);
  if (!page) return page;
  return StartInWindows1254(*page);
}

std::filesystem::path PhpSetFolder(const std::filesystem::path& workspaceFolder,
                                   std::string_view dataName) {
  return workspaceFolder / "php" / PathFromUtf8(dataName);
}

std::optional<HeldRecords> PhpHeldRecords(const PhpParams& params, const std::filesystem::path& workspaceFolder) {
  if (!CheckNameStaysBelow(params.dataName, "Veri dosyasının adı")) return std::nullopt;
  return HeldDataRecords(PhpSetFolder(workspaceFolder, params.dataName), params.dataName);
}

PhpSaveResult SaveAllPhp(const PhpParams& params, const std::filesystem::path& workspaceFolder,
                         ExistingData existing) {
  PhpSaveResult result;
  if (!result.Record(CheckNameStaysBelow(params.dataName, "Veri dosyasının adı"))) return result;

  // Every page is generated before anything is written, so a box that is not
  // a number, or a name that cannot be written, leaves the folder as it was.
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    PhpPageResult page = GeneratePhpPage(static_cast<int>(k), params);
    if (!page.ok()) {
      result.Record(Status::Invalid(std::string(kPhpPageNames[k]) + " üretilemedi: " + page.status().message));
      return result;
    }
    texts.push_back(COL_TEXTBOX(*page));
  }

  result.folder = PhpSetFolder(workspaceFolder, params.dataName);
  const auto dataFile = result.folder / PathFromUtf8(DataFileName(params.dataName));
  const auto publicFile =
      result.folder / PathFromUtf8(params.dataName + std::string(kPublicDataFileExtension));
  // The pages go in as one set; the data file and an earlier save's public
  // one are checked with them and dealt with once the pages are in place.
  WorkspaceWriter writer(workspaceFolder);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!result.Record(writer.AddText(result.folder / std::string(kPhpPageNames[k]), texts[k]))) return result;
  }
  for (const auto& reserved : {dataFile, publicFile})
    if (!result.Record(writer.AddReserved(reserved))) return result;
  if (!result.Record(writer.Commit())) return result;
  for (auto name : kPhpPageNames) result.Wrote(result.folder / std::string(name));
  DataFileOutcome data = PrepareDataFile(result.folder, params.dataName, existing);
  for (const Status& failure : data.failures()) result.Record(failure);
  result.kept = data.kept;
  result.notes = std::move(data.notes);
  if (!data.written().empty() && !data.kept) result.Wrote(dataFile);
  return result;
}

}  // namespace tezgah::php
