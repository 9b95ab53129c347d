// The command line's frame: every command's help and the parser's failures
// read in Turkish, usage errors end with status 2, --version names the
// build's version.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "base/cli.h"
#include "base/cli_frame.h"
#include "base/version.h"
#include "support/help_text.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {

CommandResult Tezgah(const std::string& args) {
  return RunCommand("TEZGAH_SETTINGS_FILE=/nonexistent/settings.ini '" + TezgahBinary().string() + "' " + args);
}

// The parser library's own words; the tools' descriptions never use these forms.
const std::vector<std::pair<std::string, std::regex>>& EnglishFrameWords() {
  static const std::vector<std::pair<std::string, std::regex>> words = [] {
    std::vector<std::pair<std::string, std::regex>> list;
    for (const char* w : {"Usage", "Options", "OPTIONS", "Positionals", "Subcommands?", "SUBCOMMANDS?", "REQUIRED",
                          "Print this", "help message", "Display program", "Excludes", "Needs", "Env",
                          "Run with", "more information", "is required", "not expected", "not in", "Value",
                          "Expected", "required", "arguments?", "subcommand", "excludes", "requires",
                          "Could not", "allowed", "Exactly", "At least", "At most", "missing"}) {
      list.emplace_back(w, std::regex(std::string("\\b") + w + "\\b"));
    }
    // Value kinds and argument names stand alone (a field type such as TEXT(50) is no kind).
    for (const char* w : {"TEXT", "INT", "UINT", "FLOAT", "NUMBER", "BOOLEAN", "FILE", "TABLE", "NAME", "DIR",
                          "PAGE", "SOURCE", "STATEMENT", "DEFINITION-FILE", "PASSWORD", "FOLDER", "PATH", "OUTPUT",
                          "INPUT", "QUERY", "FIELD", "COLUMN"}) {
      list.emplace_back(w, std::regex(std::string("(^|[ \\[])") + w + "($|[ =\\]\\n:])"));
    }
    list.emplace_back("range", std::regex(" in \\["));
    return list;
  }();
  return words;
}

std::string EnglishLeftOver(const std::string& text) {
  for (const auto& [word, pattern] : EnglishFrameWords()) {
    if (std::regex_search(text, pattern)) return word;
  }
  return std::string();
}

TEST(CliFrame, EveryCommandsHelpIsTurkish) {
  // Walks the whole command tree from the top help, so a new command is covered too.
  std::vector<std::string> pending = {""};
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string path = pending.back();
    pending.pop_back();
    if (!seen.insert(path).second) continue;
    const CommandResult r = Tezgah(path + " --help");
    ASSERT_EQ(r.status, 0) << path << ": " << r.err;
    EXPECT_EQ(r.err, "") << path;
    EXPECT_NE(r.out.find("Kullanım: tezgah" + path), std::string::npos) << path << "\n" << r.out;
    EXPECT_NE(r.out.find("Bu yardımı gösterir ve çıkar"), std::string::npos) << path;
    EXPECT_EQ(EnglishLeftOver(r.out), "") << "tezgah" << path << " --help\n" << r.out;
    for (const std::string& name : ListedCommands(r.out)) pending.push_back(path + " " + name);
  }
  // The top, every tool and their commands: far more than the tools alone.
  EXPECT_GT(seen.size(), 40u);
  EXPECT_TRUE(seen.count(" asp show") && seen.count(" mdb create") && seen.count(" web sqlserver fields"));
}

TEST(CliFrame, HelpColumnsLineUpWithTurkishLetters) {
  const CommandResult r = Tezgah("vb write --help");
  ASSERT_EQ(r.status, 0);
  // "KLASÖR METİN GEREKLİ" holds three two-byte letters; its description starts
  // in the same column as that of -h,--help.
  const std::size_t help = r.out.find("-h,--help");
  const std::size_t helpLine = r.out.rfind('\n', help) + 1;
  const std::size_t helpText = r.out.find("Bu yardımı", help) - helpLine;
  const std::size_t folder = r.out.find("  KLASÖR METİN GEREKLİ");
  ASSERT_NE(folder, std::string::npos) << r.out;
  const std::string line = r.out.substr(folder, r.out.find('\n', folder) - folder);
  const std::size_t text = line.find("Klasör (yoksa");
  ASSERT_NE(text, std::string::npos) << line;
  EXPECT_EQ(text - 3, helpText) << line;  // three bytes more than letters before the description
}

TEST(CliFrame, UsageErrorsAreTurkishWithStatusTwo) {
  struct Case {
    const char* args;
    const char* expected;  // the message after "tezgah: "
  };
  const Case cases[] = {
      {"asp", "bir komut gerekli."},
      {"asp show", "SAYFA gerekli."},
      {"mdb create", "DOSYA gerekli."},
      {"asp show ekle.asp --bogus", "beklenmeyen argüman: --bogus"},
      {"nosuchtool", "bilinmeyen komut: nosuchtool"},
      {"mdb create a.mdb T --kind 7", "--kind: \"7\" 0 ile 3 arasında değil."},
      {"mdb create a.mdb T --kind x", "--kind: \"x\" 0 ile 3 arasında değil."},
      {"mdb create a.mdb T --kind", "--kind: değeri eksik."},
      {"mdb create a.mdb T tanim.txt --sample ZIYARET", "TANIM-DOSYASI ile --sample birlikte verilemez."},
      {"vb write baska /tmp", "FORM: \"baska\" şunlardan biri değil: {dosyasec,yazdir,mdbsec}."},
  };
  for (const Case& c : cases) {
    const CommandResult r = Tezgah(std::string(c.args) + " </dev/null");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(first, std::string("tezgah: ") + c.expected) << c.args;
    EXPECT_NE(r.err.find("\nAyrıntılar için: tezgah"), std::string::npos) << r.err;
    EXPECT_EQ(EnglishLeftOver(r.err), "") << c.args << ": " << r.err;
  }
  // The pointer names the command being typed.
  EXPECT_NE(Tezgah("mdb create").err.find("Ayrıntılar için: tezgah mdb create --help\n"), std::string::npos);
}

TEST(CliFrame, ParserFailuresNoCommandReachesAreTurkishToo) {
  // Kinds of failure today's commands cannot provoke, built as the parser builds them.
  // Each translated while it still has its own type.
  const std::pair<std::string, const char*> cases[] = {
      {TurkishParseError(CLI::RequiresError("--a", "--b")), "--a ancak --b ile verilebilir."},
      {TurkishParseError(CLI::ConversionError("x", "--n")), "--n: \"x\" verilemez."},
      {TurkishParseError(CLI::ConversionError::TooManyInputsFlag("--utf8")), "--utf8 değer almaz."},
      {TurkishParseError(CLI::ArgumentMismatch("--pair", 2, 1)), "--pair: 2 değer bekleniyordu, 1 verildi."},
      {TurkishParseError(CLI::RequiredError::Option(1, 1, 0, "--a, --b")), "şunlardan tam biri gerekli: --a, --b."},
      {TurkishParseError(CLI::FileError::Missing("ayar.ini")), "bir dosya okunamadı."},
      {TurkishParseError(CLI::HorribleError("something odd")), "komut satırı anlaşılamadı."},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(text, expected);
    EXPECT_EQ(EnglishLeftOver(text), "") << text;
  }
}

TEST(CliFrame, VersionIsTheBuildsProjectVersion) {
  const std::string cmake = ReadFileBytes(SourceDir() / "CMakeLists.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(tezgah VERSION ([0-9.]+))")));
  EXPECT_EQ(std::string(ProgramVersion()), m[1].str());
  const CommandResult r = Tezgah("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "tezgah " + m[1].str() + "\n");
  // Beside a tool it is no option of that tool.
  EXPECT_EQ(Tezgah("asp --version").status, 2);
}

// However a command stops, the status says so: an exception the command did
// not expect ends with status 1 and the reason, after what it had printed.
TEST(CliFrame, ACommandsUnexpectedExceptionEndsWithStatusOne) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int status;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"done", [] {}, 0, ""},
      {"refused", [] { throw CliError(Status::NotFound("DOSYA YOK")); }, 1, "deneme: DOSYA YOK\n"},
      {"misused", [] { throw CliError(Status::Invalid("YANLIŞ"), 2); }, 2, "deneme: YANLIŞ\n"},
      {"broken", [] { throw std::logic_error("vector::at"); }, 1, "deneme: beklenmeyen hata: vector::at\n"},
      {"alien", [] { throw 42; }, 1, "deneme: beklenmeyen hata\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLI::App app("deneme", "deneme");
    UseTurkishFrame(app, "deneme 1");
    std::ostringstream out, err;
    app.add_subcommand(c.name, "")->callback([&] {
      out << "yarısı";
      c.run();
    });
    const char* argv[] = {"deneme", c.name};
    EXPECT_EQ(RunCliCommand(app, 2, argv, out, err), c.status);
    EXPECT_EQ(out.str(), "yarısı");
    EXPECT_EQ(err.str(), c.said);
  }
}

}  // namespace
}  // namespace tezgah::test
