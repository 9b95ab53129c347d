#include "gen/php/php_pages.h"

#include <algorithm>

#include "gen/common/field_loop.h"
#include "gen/common/home_page.h"
#include "gen/common/php_charset.h"
#include "gen/common/name_guard.h"
#include "gen/common/survey_page.h"
#include "gen/common/turkish_case.h"
#include "shell/numbers.h"
#include "shell/text_file.h"
#include "shell/workspace_writer.h"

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


// The value posted under `name`, absent fields read as empty text. PHP files
// a posted name without its leading blanks and with its dots and blanks made
// underscores, so a prefix such as a.b is looked up as a_b.
std::string Posted(const std::string& name) {
  std::string key = name.substr(std::min(name.find_first_not_of(' '), name.size()));
  for (char& c : key) {
    if (c == '.' || c == ' ') c = '_';
  }
  return "$_POST[$$$" + key + "$$$] ?? $$$$$$";
}

// ekle.php and ekle_anket.php: one record appended to the data file; the
// survey page puts the comment between the answers and the date.
PhpPageResult InsertPage(const PhpParams& p, bool withComment) {
  const auto read = ReadStrict(p);
  if (!read) return read.status();
  const FieldNumbers& n = *read;
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("<?php");
  add("$file=fopen($$$" + p.dataName + ".txt" + "$$$,$$$a$$$);");
  add("fwrite($file,");
  // A tab or line break in a value would split the record.
  ForEachField(n.first, n.last, [&](const std::string& i) {
    add("str_replace(array($$$\\t$$$, $$$\\r$$$, $$$\\n$$$), $$$ $$$, " + Posted(p.prefix + i) +
        ") . $$$\\t$$$ .");
  });
  if (withComment) {
    // Browsers send a comment's line breaks as CR LF; each becomes one "|".
    add("str_replace(array($$$\\r\\n$$$, $$$\\n$$$, $$$\\r$$$, $$$\\t$$$), array($$$|$$$, $$$|$$$, $$$ $$$, "
        "$$$ $$$), " + Posted("yorum") + ") . $$$&nbsp;\\t$$$ .");
  }
  add("date($$$d.m.Y-G:i$$$) .");
  add("$$$\\n$$$);");
  add("fclose($file);");
  add("echo $$$<H1>BİLGİLERİNİZ KAYDEDİLDİ...TEŞEKKÜR EDERİZ</H1><BR>$$$;");
  add("echo $$$<a href=$$$ . $$$.$$$ . $$$>$$$ . $$$Ana sayfaya Dön$$$  . $$$</a><BR>$$$ . $$$<BR>$$$");
  add("?> ");
  return list;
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

std::string DataFileName(std::string_view dataName) {
  return std::string(dataName) + std::string(kDataFileExtension);
}

PhpPageResult EKLE(const PhpParams& params) { return InsertPage(params, false); }

PhpPageResult ekle_anket(const PhpParams& params) { return InsertPage(params, true); }

LineList oku(const PhpParams& p) {
  LineList list;
  auto add = [&](const std::string& line) { AddTemplateLine(list, line); };
  add("<?php");
  add("$file = fopen($$$" + p.dataName + ".txt$$$, $$$r$$$) or exit($$$Unable to open file!$$$);");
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
  const auto dataFile = PhpSetFolder(workspaceFolder, params.dataName) / PathFromUtf8(DataFileName(params.dataName));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(dataFile, ec))) return std::nullopt;
  std::string bytes;
  if (!ReadBytesFile(dataFile, bytes)) return HeldRecords{dataFile, -1};
  if (bytes.empty()) return std::nullopt;
  // One record a line, each ended by LF; a last one cut short counts too.
  std::int64_t records = std::count(bytes.begin(), bytes.end(), '\n');
  if (bytes.back() != '\n') ++records;
  return HeldRecords{dataFile, records};
}

PhpSaveResult SaveAllPhp(const PhpParams& params, const std::filesystem::path& workspaceFolder,
                         ExistingData existing) {
  PhpSaveResult result;
  result.status = CheckNameStaysBelow(params.dataName, "Veri dosyasının adı");
  if (!result.status) return result;

  // Every page is generated before anything is written, so a box that is not
  // a number leaves the folder as it was.
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    PhpPageResult page = GeneratePhpPage(static_cast<int>(k), params);
    if (!page.ok()) {
      result.status = Status::Invalid(std::string(kPhpPageNames[k]) + " üretilemedi: " + page.status().message);
      return result;
    }
    texts.push_back(COL_TEXTBOX(*page));
  }

  result.folder = PhpSetFolder(workspaceFolder, params.dataName);
  const auto dataFile = result.folder / PathFromUtf8(DataFileName(params.dataName));
  WorkspaceWriter writer(workspaceFolder);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    result.status = writer.AddText(result.folder / std::string(kPhpPageNames[k]), texts[k]);
    if (!result.status) return result;
  }
  // The data file starts empty; one that holds records stays unless the
  // user chose to replace it.
  if (existing == ExistingData::Keep) result.kept = PhpHeldRecords(params, workspaceFolder);
  result.status = result.kept ? writer.AddReserved(dataFile) : writer.AddBytes(dataFile, "");
  if (!result.status) return result;
  result.status = writer.Commit();
  if (!result.status) return result;
  for (auto name : kPhpPageNames) result.written.push_back(result.folder / std::string(name));
  if (!result.kept) result.written.push_back(dataFile);
  return result;
}

}  // namespace tezgah::php
