// The command line in English: every help text of the command tree and the
// messages of failing commands, beside the same in Turkish; and the
// catalogue holds every text the tree shows and nothing the program no
// longer says.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "cli_commands.h"
#include "base/cli_manual.h"
#include "base/english_catalogue.h"
#include "base/ui_language.h"
#include "base/settings.h"
#include "secrets/key_file_secrets.h"
#include "support/help_text.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {

namespace fs = std::filesystem;

// The environment's language is set for each run; the settings file is none.
CommandResult Tezgah(const std::string& language, const std::string& args) {
  // Each run gets a fresh working folder, so relative names such as yok.mdb or nope.txt cannot
  // meet a file left lying about. LC_ALL and LC_MESSAGES are unset because either would outrank
  // LANG. The language text stands among env's own arguments, before the first assignment this
  // line adds, so it may also begin with further "-u NAME" options. The arguments reach the shell
  // as they are; callers quote paths and SQL themselves.
  return RunCommand("cd '" + FreshTempDir("english-cli").string() + "' && env -u LC_ALL -u LC_MESSAGES " + language +
                    " TEZGAH_SETTINGS_FILE=/nonexistent/settings.ini '" + TezgahBinary().string() + "' " + args);
}
// LANGUAGE is set to empty, not left alone: a value inherited from the tester's session would
// outrank LANG.
const std::string kEnglish = "LANG=en_US.UTF-8 LANGUAGE=";
const std::string kTurkish = "LANG=tr_TR.UTF-8 LANGUAGE=";

// Turkish words of the help's frame and letters no English text holds.
std::string TurkishLeftOver(const std::string& text) {
  // Bytes are matched, not letters, so the Turkish letters are alternatives: inside brackets each
  // half of a two-byte letter would match by itself. The whole words catch what has only ASCII
  // letters, such as DOSYA, TABLO or gerekli. The static pattern is built once for all calls.
  static const std::regex turkish(
      "(ç|ğ|ı|ö|ş|ü|Ç|Ğ|İ|Ö|Ş|Ü|\\bKullanım\\b|\\bKOMUT\\b|\\bMETİN\\b|\\bTAMSAYI\\b|\\bDOSYA\\b|\\bTABLO\\b|"
      "\\bgerekli\\b|\\bAyrıntılar\\b|\\bSeçenekler\\b|\\bKomutlar\\b|\\bArgümanlar\\b)");
  std::smatch found;
  // The word found is returned, not a yes or no, so that a comparison with "" prints what was left
  // over.
  return std::regex_search(text, found, turkish) ? found.str() : std::string();
}

TEST(EnglishCommandLine, EveryHelpOfTheTreeIsEnglishUnderAnEnglishLocale) {
  // The walk keeps a stack of command paths. A path is empty for the top and otherwise begins with
  // a space, as in " mdb tables", so it can be put straight after "tezgah" in the call and in the
  // expected usage line.
  std::vector<std::string> pending = {""};
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string path = pending.back();
    pending.pop_back();
    if (!seen.insert(path).second) continue;
    const CommandResult english = Tezgah(kEnglish, path + " --help");
    // A failing help ends the whole walk, since its list of commands could not be trusted to lead
    // further.
    ASSERT_EQ(english.status, 0) << path << ": " << english.err;
    EXPECT_NE(english.out.find("Usage: tezgah" + path), std::string::npos) << path << "\n" << english.out;
    EXPECT_NE(english.out.find("Options:"), std::string::npos) << path;
    EXPECT_NE(english.out.find("Print this help and exit"), std::string::npos) << path;
    EXPECT_EQ(TurkishLeftOver(english.out), "") << "tezgah" << path << " --help\n" << english.out;
    // The same tree in Turkish: the same commands, in Turkish words.
    const CommandResult turkish = Tezgah(kTurkish, path + " --help");
    ASSERT_EQ(turkish.status, 0) << path;
    EXPECT_NE(turkish.out.find("Kullanım: tezgah" + path), std::string::npos) << path;
    const auto commands = ListedCommands(english.out, "Commands:");
    EXPECT_EQ(commands, ListedCommands(turkish.out, "Komutlar:")) << path;
    // The children come from the English help itself, so a command the help does not list is not
    // visited here.
    for (const std::string& name : commands) pending.push_back(path + " " + name);
  }
  // Guards the walk against passing emptily: if no list were read under either heading, two empty
  // lists would be equal and the loop would end after the top.
  EXPECT_GT(seen.size(), 40u);
  // The top help names the frame's three headings.
  const std::string top = Tezgah(kEnglish, "--help").out;
  EXPECT_NE(top.find("\nCommands:\n"), std::string::npos) << top;
  EXPECT_EQ(top.find("Subcommands"), std::string::npos) << top;
}

TEST(EnglishCommandLine, ALanguageWithoutACatalogueAndTheCLocaleSpeakTurkish) {
  // The last two cases are the subtle ones: under the plain C locale LANGUAGE=en is ignored, and
  // LANGUAGE=tr outranks an English LANG. The whole help is compared, not one word of it.
  for (const std::string language : {"LANG=de_DE.UTF-8 LANGUAGE=", "LANG=C.UTF-8 LANGUAGE=", "LANG=C LANGUAGE=en",
                                     "LANG=en_US.UTF-8 LANGUAGE=tr"}) {
    const CommandResult r = Tezgah(language, "--help");
    EXPECT_EQ(r.out, Tezgah(kTurkish, "--help").out) << language;
  }
  // C.UTF-8 is not the plain C locale, so here LANGUAGE does count; with LANGUAGE empty, as in the
  // loop above, the same locale gives Turkish. The line after it shows that a country other than
  // US still finds the English texts.
  EXPECT_NE(Tezgah("LANG=C.UTF-8 LANGUAGE=en", "--help").out.find("Usage: tezgah"), std::string::npos);
  EXPECT_NE(Tezgah("LANG=en_GB.UTF-8 LANGUAGE=", "--help").out.find("Usage: tezgah"), std::string::npos);
}

TEST(EnglishCommandLine, FailingCommandsSayWhyInEitherLanguage) {
  const fs::path folder = FreshTempDir("english-cli-files");
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
  // command reads them.
  std::ofstream(folder / "not.mdb") << "not an Access file";
  const std::string notMdb = (folder / "not.mdb").string();
  const std::string made = (folder / "made.mdb").string();
  // The file does not exist yet; exec makes it. Later cases rest on this table: its name a, its
  // field b and the limit of 5 characters, which the ten of 'uzun metin' exceed.
  ASSERT_EQ(Tezgah(kTurkish, "mdb exec '" + made + "' 'CREATE TABLE a (b TEXT(5))'").status, 0);
  // The engine's damage details: a file cut short, and one whose catalogue page is no table definition.
  const std::string whole = ReadFileBytes(made);
  const std::string cut = (folder / "cut.mdb").string(), noCatalogue = (folder / "nocatalogue.mdb").string();
  // 10000 bytes are two whole pages of 4096 and 1808 bytes of the third, so the file ends inside a
  // page.
  std::ofstream(cut, std::ios::binary) << whole.substr(0, 10000);
  // Four bytes at offset 8192, the start of the third page, become zero. The rest is taken up
  // again at 8196, so the length stays the same and the damage differs from that of the cut file.
  std::ofstream(noCatalogue, std::ios::binary) << whole.substr(0, 2 * 4096) << std::string(4, '\0')
                                               << whole.substr(2 * 4096 + 4);
  struct Case {
    std::string args;
    // 2 where the call itself is wrong, 1 where the command was understood but could not do its
    // work.
    int status;
    std::string turkish;  // the first line of standard error
    std::string english;
  };
  // Expected texts may stop early, since only their length is compared. Positions in messages
  // count from 1: 'CREATE TABLE' has 12 characters, so its end is reported as character 13.
  const Case cases[] = {
      {"asp", 2, "tezgah: bir komut gerekli.", "tezgah: a command is required."},
      {"frob", 2, "tezgah: bilinmeyen komut: frob", "tezgah: unknown command: frob"},
      {"mdb create", 2, "tezgah: DOSYA gerekli.", "tezgah: FILE is required."},
      {"asp show ekle.asp --bogus", 2, "tezgah: beklenmeyen argüman: --bogus", "tezgah: unexpected argument: --bogus"},
      {"html box 99", 2, "tezgah: N: \"99\" 0 ile 14 arasında değil.", "tezgah: N: \"99\" is not between 0 and 14."},
      {"vb write baska /tmp", 2, "tezgah: FORM: \"baska\" şunlardan biri değil: {dosyasec,yazdir,mdbsec}.",
       "tezgah: FORM: \"baska\" is not one of {dosyasec,yazdir,mdbsec}."},
      {"mdb create a.mdb T tanim.txt --sample ZIYARET", 2, "tezgah: TANIM-DOSYASI ile --sample birlikte verilemez.",
       "tezgah: DEFINITION-FILE and --sample cannot be given together."},
      {"mdb tables yok.mdb", 1, "tezgah: yok.mdb dosyası yok", "tezgah: yok.mdb: no such file"},
      {"mdb fields '" + made + "' zz", 1, "tezgah: " + made + " içinde zz adında tablo yok",
       "tezgah: " + made + " has no table named zz"},
      {"mdb exec '" + made + "' 'DROP TABLE zz'", 1, "tezgah: 'zz' adında bir tablo yok",
       "tezgah: there is no table named 'zz'"},
      {"mdb exec '" + made + "' \"INSERT INTO a (b) VALUES ('uzun metin')\"", 1,
       "tezgah: b alanına yazılan değer çok uzun (en çok 5 karakter)",
       "tezgah: the value for field b is too long (at most 5 characters)"},
      {"mdb exec '" + made + "' 'CREATE TABLE'", 1,
       "tezgah: SQL deyiminde hata (13. karakter, deyimin sonu): tablo adı bekleniyordu",
       "tezgah: error in the SQL statement (character 13, the end of the statement): a table name was expected"},
      {"mdb tables '" + notMdb + "'", 1,
       "tezgah: " + notMdb + " açılamadı: Bu dosya bir Access veritabanı değil (bir Access başlığı için çok kısa): " +
           notMdb,
       "tezgah: cannot open " + notMdb + ": this file is not an Access database (too short for an Access header): " +
           notMdb},
      {"mdb tables '" + cut + "'", 1, "tezgah: " + cut + " açılamadı: Bozuk Access dosyası: dosya kesilmiş: " + cut,
       "tezgah: cannot open " + cut + ": damaged Access file: the file is cut short: " + cut},
      {"mdb rows '" + noCatalogue + "' a", 1,
       "tezgah: " + noCatalogue + " açılamadı: Bozuk Access dosyası: sistem kataloğu bulunamadı",
       "tezgah: cannot open " + noCatalogue + ": damaged Access file: the system catalogue is missing"},
      {"asp show nope", 1, "tezgah: Böyle bir ASP sayfası yok: \"nope\". Sayfalar: ekle.asp",
       "tezgah: no such ASP page: \"nope\". Pages: ekle.asp"},
      {"vb snippet QQ", 2, "tezgah: QQ adında kod yok (liste: tezgah vb list)",
       "tezgah: no code named QQ (the list: tezgah vb list)"},
      {"code convert nope.txt", 1, "tezgah: nope.txt adlı dosya bulunamadı.", "tezgah: file nope.txt not found."},
      {"migrate '" + made + "' --to mysql --load", 2, "tezgah: --load için --user ve --database verilmeli",
       "tezgah: --load needs --user and --database"},
      {"html select", 2, "tezgah: --values-left ya da --values-right verilmeli.",
       "tezgah: give --values-left or --values-right."},
  };
  for (const Case& c : cases) {
    for (const bool english : {false, true}) {
      const CommandResult r = Tezgah(english ? kEnglish : kTurkish, c.args);
      EXPECT_EQ(r.status, c.status) << c.args;
      // Without a line end, find gives npos and substr keeps the whole text.
      const std::string first = r.err.substr(0, r.err.find('\n'));
      const std::string& expected = english ? c.english : c.turkish;
      // A list at the end of a message is left out of the comparison.
      EXPECT_EQ(first.substr(0, expected.size()), expected) << c.args << "\n" << r.err;
      // All of standard error is searched here, not just the first line, so that a Turkish hint
      // further down is caught as well.
      if (english) EXPECT_EQ(TurkishLeftOver(r.err), "") << c.args << "\n" << r.err;
    }
  }
}

#ifdef TEZGAH_DESKTOP_BUILD
TEST(EnglishCommandLine, TheMenuWithoutADisplaySaysSoInEitherLanguage) {
  // These are options of env and must come before the language's assignments; the space at the end
  // keeps the two apart. QT_QPA_PLATFORM goes too, because a platform such as offscreen would let
  // Qt start without a display.
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  // Empty arguments ask for the main menu.
  const CommandResult english = Tezgah(noDisplay + kEnglish, "");
  EXPECT_EQ(english.status, 1);
  EXPECT_EQ(english.err,
            "tezgah: the main menu could not be opened: no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set).\nFor the command-line tools: tezgah --help\n");
  const CommandResult turkish = Tezgah(noDisplay + kTurkish, "");
  EXPECT_EQ(turkish.status, 1);
  EXPECT_EQ(turkish.err,
            "tezgah: ana menü açılamadı: ekran bulunamadı (DISPLAY ya da WAYLAND_DISPLAY tanımlı değil).\n"
            "Komut satırı araçları için: tezgah --help\n");
}
#endif

TEST(EnglishCommandLine, TheMovesPlanReadsInEnglish) {
  const fs::path folder = FreshTempDir("english-cli-plan");
  const std::string file = (folder / "plan.mdb").string();
  ASSERT_EQ(Tezgah(kTurkish, "mdb exec '" + file + "' 'CREATE TABLE a (b TEXT(5))'").status, 0);
  // The new table has no rows, hence the 0 in both plans, and TEXT(5) becomes VARCHAR(5). Only the
  // words around the names and types may differ between the languages.
  const CommandResult turkish = Tezgah(kTurkish, "migrate '" + file + "' --to mysql --dry-run");
  const CommandResult english = Tezgah(kEnglish, "migrate '" + file + "' --to mysql --dry-run");
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_EQ(turkish.out, "Tablo `a`: 0 kayıt\n  `b` VARCHAR(5)\n");
  EXPECT_EQ(english.out, "Table `a`: 0 records\n  `b` VARCHAR(5)\n");
}

TEST(EnglishCommandLine, TheManualPageReadsInEnglishAsTheHelpDoes) {
  // The page is made inside the test's own process, so the language is a setting shared with the
  // other tests here. It must be set before the tree is built and the page written.
  SetProgramLanguage(UiLanguage::English);
  MemorySettings settings;
  KeyFileSecrets secrets{fs::path{}};
  CliContext context{std::cout, std::cerr, settings, secrets};
  CLI::App app;
  BuildCommandLine(app, context);
  const std::string page = ManualPage(app, "1.0");
  // Put back before the checks: TreeTexts looks for the Turkish texts, and a tree built in English
  // would not give the catalogue's keys.
  SetProgramLanguage(UiLanguage::Turkish);
  for (const char* words : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n", ".SH COMMANDS\n",
                            ".SH \"EXIT STATUS\"\n", "User Commands", "Print this help and exit"}) {
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
  EXPECT_EQ(TurkishLeftOver(page), "") << page;
}

// --- The catalogue against the program ---

// Every text the command tree shows: the commands' and options' descriptions.
void Descriptions(const CLI::App& app, std::set<std::string>& texts) {
  // Empty descriptions are skipped, as they need no translation. The set merges a text that
  // several commands share.
  if (!app.get_description().empty()) texts.insert(app.get_description());
  for (const CLI::Option* option : app.get_options()) {
    if (!option->get_description().empty()) texts.insert(option->get_description());
  }
  // The empty filter asks for all subcommands; without an argument CLI11 gives only those the last
  // parse met, and nothing is parsed here.
  for (const CLI::App* sub : app.get_subcommands({})) Descriptions(*sub, texts);
}

// Builds the whole tree without running a command. The texts are copied into the set, so they
// outlive the tree. The program's language must be Turkish when this is called, since the results
// are looked up as catalogue keys.
std::set<std::string> TreeTexts() {
  MemorySettings settings;
  KeyFileSecrets secrets{fs::path{}};
  CliContext context{std::cout, std::cerr, settings, secrets};
  CLI::App app;
  BuildCommandLine(app, context);
  std::set<std::string> texts;
  Descriptions(app, texts);
  return texts;
}

// The program's own sources as one text.
const std::string& Sources() {
  // Read once, at the first call, because every catalogue entry is searched for in it. The joining
  // at the end turns "abc " "def" and "abc " + "def" alike into "abc def"; a quote after a
  // backslash belongs to the text and is no seam.
  static const std::string all = [] {
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "src")) {
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") {
        // The catalogue's own files must stay out: they hold every Turkish key, so no entry could
        // ever be found stale.
        if (entry.path().filename().string().starts_with("english_")) continue;
        text += ReadFileBytes(entry.path());
      }
    }
    // Literals written side by side, or joined with "+", are one text.
    return std::regex_replace(text, std::regex(R"re(([^\\])"\s*\+?\s*")re"), "$1");
  }();
  return all;
}

// Whether each fixed piece of an entry (between its values, tabs and line
// ends, without the signs around it) is written in the sources.
bool WrittenInSources(const std::string& turkish) {
  static const std::regex cut(R"(\{#?\}|\t|\n)");
  // The -1 asks for what lies between the matches. A text such as "{} içinde {} adında tablo yok"
  // gives an empty piece, " içinde " and " adında tablo yok".
  for (std::sregex_token_iterator piece(turkish.begin(), turkish.end(), cut, -1), end; piece != end; ++piece) {
    std::string text = piece->str();
    const std::string signs = " :;,.'\"()";
    // A piece of signs alone is emptied here, as npos erases everything; the next line then
    // computes npos + 1, which is 0, and erases nothing more.
    text.erase(0, text.find_first_not_of(signs));
    text.erase(text.find_last_not_of(signs) + 1);
    if (text.empty()) continue;
    std::string literal;  // as a C++ literal writes it
    for (char c : text) {
      // The sources are searched as written, where a quote or a backslash inside a text has a
      // backslash before it.
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    // Pieces are looked for one by one, so neither their order nor their nearness is checked. One
    // piece not found makes the entry stale.
    if (Sources().find(literal) == std::string::npos) return false;
  }
  return true;
}

TEST(EnglishCatalogue, EveryTextOfTheCommandTreeHasItsEnglish) {
  const std::set<std::string> texts = TreeTexts();
  // Keeps the loop from passing because the tree came out nearly empty.
  ASSERT_GT(texts.size(), 100u);
  for (const std::string& text : texts) EXPECT_TRUE(EnglishFor(text).has_value()) << "no English for: " << text;
}

TEST(EnglishCatalogue, NoEntryIsForATextTheProgramNoLongerHas) {
  const std::set<std::string> texts = TreeTexts();
  for (const CatalogueEntry& entry : HelpCatalogue()) {
    // A help text may be put together while the tree is built and so stand nowhere whole in the
    // sources; being in the tree is enough.
    EXPECT_TRUE(texts.count(entry.turkish) || WrittenInSources(entry.turkish)) << "stale: " << entry.turkish;
  }
  for (const CatalogueEntry& entry : MessageCatalogue()) {
    EXPECT_TRUE(WrittenInSources(entry.turkish)) << "stale: " << entry.turkish;
  }
}

// --- The messages the sources write against the catalogue ---

// A source file's code with each string literal (adjacent ones joined) put
// out of the way as "\x01<n>\x02", comments and character literals blanked.
struct SourceText {
  std::string code;
  // Ordinary literals are kept with their escapes resolved, raw ones as written. The number in a
  // marker is the index here and in lines.
  std::vector<std::string> literals;
  std::vector<std::size_t> lines;  // where each literal begins
};

// One pass, where each branch takes in a whole comment, character or string. So slashes inside a
// string start no comment, and a quote inside a comment opens no string. The line count must grow
// by the line ends of whatever is skipped.
SourceText Tokenized(const std::string& src) {
  SourceText out;
  std::size_t line = 1;
  auto decode = [](std::string_view raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\' || i + 1 == raw.size()) {
        text += raw[i];
        continue;
      }
      const char c = raw[++i];
      // Other escapes keep just the character after the backslash, which is right for \" and \\.
      text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return text;
  };
  for (std::size_t i = 0; i < src.size();) {
    if (src.compare(i, 2, "//") == 0) {
      // Stops at the line end, not after it, so that the last branch counts the line.
      i = std::min(src.find('\n', i), src.size());
    } else if (src.compare(i, 2, "/*") == 0) {
      // In an unclosed comment the end is the end of the source, and i then passes it and ends the
      // loop.
      const std::size_t end = std::min(src.find("*/", i), src.size());
      line += std::count(src.begin() + i, src.begin() + end, '\n');
      i = end + 2;
    } else if (src[i] == '\'' && i > 0 && !std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
      // A quote after a letter or digit does not come here, so the separator in 1'000 stays plain
      // code. A backslash moves two places, which keeps '\'' whole.
      std::size_t j = i + 1;
      while (j < src.size() && src[j] != '\'') j += src[j] == '\\' ? 2 : 1;
      out.code += " C ";
      i = j + 1;
    } else if (src[i] == '"' || (src.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1]))))) {
      std::string text;
      std::size_t end;
      if (src[i] == 'R') {
        const std::size_t open = src.find('(', i);
        // The delimiter lies between R" and the parenthesis: for R"re( it is "re", so the literal
        // ends at )re" and nowhere sooner.
        const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
        end = src.find(close, open);
        text = src.substr(open + 1, end - open - 1);
        end += close.size();
      } else {
        std::size_t j = i + 1;
        while (j < src.size() && src[j] != '"') j += src[j] == '\\' ? 2 : 1;
        text = decode(std::string_view(src).substr(i + 1, j - i - 1));
        end = j + 1;
      }
      // Literals side by side are one text.
      const std::size_t last = out.code.find_last_not_of(" \t\n");
      if (last != std::string::npos && out.code[last] == '\x02') {
        out.literals.back() += text;
      } else {
        out.code += "\x01" + std::to_string(out.literals.size()) + "\x02";
        out.literals.push_back(text);
        // Recorded before the line count grows, so a literal over several lines is reported where
        // it begins.
        out.lines.push_back(line);
      }
      line += std::count(src.begin() + i, src.begin() + end, '\n');
      i = end;
    } else {
      if (src[i] == '\n') ++line;
      out.code += src[i++];
    }
  }
  return out;
}

// Whether a piece of a message is said in English: it is (a fixed part of)
// an entry, or an entry takes it in.
bool HasEnglish(const std::string& piece, const std::string& everyTurkish) {
  // Pieces without three letters in a row, such as "N", need no translation. The count is in
  // bytes, so a Turkish letter fills two of the three.
  static const std::regex words("[A-Za-zçğıöşüÇĞİÖŞÜ]{3}");
  // The search in the joined text accepts a fixed part of an entry; EnglishFor accepts a piece
  // that an entry matches as a whole.
  return !std::regex_search(piece, words) || everyTurkish.find(piece) != std::string::npos ||
         EnglishFor(piece).has_value();
}

TEST(EnglishCatalogue, EveryMessageTheSourcesWriteHasItsEnglish) {
  std::string everyTurkish;
  for (const auto catalogue : {HelpCatalogue(), MessageCatalogue()}) {
    // The line end keeps entries apart: pieces are cut at line ends, so none can match across two
    // neighbours.
    for (const CatalogueEntry& entry : catalogue) everyTurkish += std::string(entry.turkish) + "\n";
  }
  // Where a text becomes a message: a failure made, a reason put inside another.
  static const std::regex heads(
      R"(\b(Status::(NotFound|Damaged|NotSupported|Invalid|IoFailure|Refused|Fail)|JetError|Damage|Damaged|SysError|)"
      R"(Within|CliError|Fail|FailAt|Need|Name|Expect|usage|Said|Cancel|CheckName)\s*\()");
  // Reasons are often put inside one another: "Bozuk Access dosyası: dosya kesilmiş" is checked as
  // two pieces, each of which may have its own entry.
  static const std::regex cut(": |; |\n|\r");
  const std::string signs = " :;,.'\"()\r\n\t";
  std::vector<std::string> missing;
  std::size_t seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "src")) {
    const fs::path& file = entry.path();
    const std::string relative = fs::relative(file, SourceDir()).string();
    // The windows' own texts are Qt's catalogue's, checked with the windows; their failures (a keyring's) are ours.
    if ((file.extension() != ".cpp" && file.extension() != ".h") || file.filename().string().starts_with("english_"))
      continue;
    const SourceText source = Tokenized(ReadFileBytes(file));
    // Calls nest, as when one failure wraps another, and the inner literal is then met twice. The
    // set is made anew for each file because literal numbers start again at 0.
    std::set<std::size_t> checked;
    // The names are sought in the tokenized code, so one inside a string or a comment is no call.
    for (std::sregex_iterator head(source.code.begin(), source.code.end(), heads), end; head != end; ++head) {
      // The call's arguments, up to its closing parenthesis.
      std::size_t at = static_cast<std::size_t>(head->position() + head->length());
      // Depth starts at 1 because the pattern has already taken the opening parenthesis. In
      // Fail(x, Name(y)) it goes 1, 2, 1, 0. Parentheses in texts do not count, since the literals
      // are out of the way.
      for (int depth = 1; at < source.code.size() && depth > 0; ++at) {
        if (source.code[at] == '(') ++depth;
        if (source.code[at] == ')') --depth;
        if (source.code[at] != '\x01') continue;
        // stoul reads the digits after the mark and stops at \x02.
        const std::size_t n = std::stoul(source.code.substr(at + 1));
        if (!checked.insert(n).second) continue;
        std::string text = source.literals[n];
        text.erase(0, text.find_first_not_of(signs));
        text.erase(text.find_last_not_of(signs) + 1);
        if (text.empty() || text[0] == '/') continue;  // a path the program looks at
        ++seen;
        for (std::sregex_token_iterator part(text.begin(), text.end(), cut, -1), last; part != last; ++part) {
          std::string piece = part->str();
          piece.erase(0, piece.find_first_not_of(signs));
          piece.erase(piece.find_last_not_of(signs) + 1);
          if (!HasEnglish(piece, everyTurkish)) {
            missing.push_back(relative + ":" + std::to_string(source.lines[n]) + ": " + piece);
            // The first missing piece is enough; a literal is reported once.
            break;
          }
        }
      }
    }
  }
  // If the names or the markers no longer matched anything, nothing would be missing either; this
  // bound makes that a failure.
  EXPECT_GT(seen, 300u);
  for (const std::string& m : missing) ADD_FAILURE() << "no English for a message piece: " << m;
}

// --- The README in both languages ---

// A README's section headings and the command lines it shows (indented
// lines, the layout's table and comments after a command left out).
struct ReadmeOutline {
  std::size_t sections = 0;
  // Kept with their indentation and in the order of the page, both of which count in the
  // comparison.
  std::vector<std::string> commands;
};

ReadmeOutline Outline(const fs::path& file) {
  ReadmeOutline outline;
  std::istringstream in(ReadFileBytes(file));
  for (std::string line; std::getline(in, line);) {
    // The page's title, with a single sign, is not counted.
    if (line.starts_with("## ") || line.starts_with("### ")) ++outline.sections;
    if (!line.starts_with("    ") || line.starts_with("    src/") || line.starts_with("                  ")) continue;
    // Comments are cut because each README writes them in its own language. Where there is none,
    // npos keeps the whole line.
    const std::size_t comment = line.find("  #");
    line = line.substr(0, comment);
    // With more than two blanks before the sign some remain and must go, or different alignment
    // would make equal commands differ. An indented line that is only a comment becomes empty but
    // still counts as an entry.
    line.erase(line.find_last_not_of(' ') + 1);
    outline.commands.push_back(line);
  }
  return outline;
}

TEST(Readme, TheTurkishOneHasTheEnglishOnesSectionsAndCommandsAndEachNamesTheOther) {
  const fs::path english = SourceDir() / "README.md", turkish = SourceDir() / "README.tr.md";
  EXPECT_NE(ReadFileBytes(english).find("[README.tr.md](README.tr.md)"), std::string::npos);
  EXPECT_NE(ReadFileBytes(turkish).find("[README.md](README.md)"), std::string::npos);
  const ReadmeOutline inEnglish = Outline(english), inTurkish = Outline(turkish);
  EXPECT_EQ(inTurkish.sections, inEnglish.sections);
  EXPECT_EQ(inTurkish.commands, inEnglish.commands);
  // The set-up's two commands first, word for word.
  ASSERT_GE(inTurkish.commands.size(), 2u);
  EXPECT_EQ(inTurkish.commands[0], "    bash scripts/run.sh");
  EXPECT_EQ(inTurkish.commands[1], "    bash scripts/test.sh");
}

}  // namespace
}  // namespace tezgah::test
