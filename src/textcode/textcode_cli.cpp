/*
 * Puts the text-to-Visual-Basic conversions on the command line under two command groups, code and
 * dizi. Installing only declares commands: their options bind to one shared Args object, and the
 * work runs later in callbacks, once parsing has filled it. Each callback checks its input, calls
 * a converter that works in UTF-8, and passes the result to the context's output stream. A failure
 * becomes a CliError carrying a Status, thrown before the command writes anything.
 */
#include "textcode/textcode_cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <map>
#include <memory>

#include "base/cp1254.h"
#include "base/text_file.h"
#include "textcode/file_to_code.h"
#include "textcode/typed_to_code.h"

namespace tezgah {
namespace {

using namespace textcode;

// The keys are the values --as accepts, and AddAs builds its check from this same map. A
// conversion added here is therefore accepted and looked up without another edit, and the at()
// calls below cannot miss for a checked value or for the default "writer".
const std::map<std::string, Conversion> kConversions = {
    {"writer", Conversion::Writer}, {"collection", Conversion::Collection}, {"content", Conversion::Content},
    {"hooks", Conversion::Hooks},   {"textbox", Conversion::TextBox},
};

// Several commands bind the same fields: dir serves both all and utf8, and the utf8 flag is shared
// by the conversions and the dizi generators. The initial values double as the defaults that the
// help shows.
struct Args {
  std::string file, dir, as = "writer", pattern = std::string(kDefaultPattern), prefix = std::string(kDefaultPrefix);
  std::string source, target = std::string(kDefaultTargetFile);
  bool utf8 = false;
};

// What the window shows, as bytes: Windows-1254 unless UTF-8 is asked for.
void Print(std::ostream& out, const std::string& text, bool utf8) {
  if (utf8) {
    out << text;
    return;
  }
  // The whole text is encoded before the first byte goes out, so a character that Windows-1254
  // lacks ends in an error and leaves no half-written output behind.
  cp1254::Unencodable problem;
  const auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) throw CliError(Status::Invalid("Metin Windows-1254 ile yazılamıyor: " + problem.describe() + " (--utf8 ile yazılabilir)"));
  out << *bytes;
}

// Adds the options that convert and all have in common, and hands the command back so that the
// caller can go on adding its own arguments to it.
CLI::App* AddAs(CLI::App* cmd, Args& a) {
  std::vector<std::string> names;
  for (const auto& [name, _] : kConversions) names.push_back(name);
  cmd->add_option("--as", a.as, "Dönüşüm: writer (DOSYAYA YAZMA), collection (DIZI OLUŞTURMA), content (İÇERİK), "
                                "hooks (TEK EKLEME), textbox (TEXT1)")
      ->check(CLI::IsMember(names))
      ->capture_default_str();
  cmd->add_option("--pattern", a.pattern, "Listelenen dosyaların deseni")->capture_default_str();
  cmd->add_flag("--utf8", a.utf8, "Windows-1254 yerine UTF-8 yazar");
  return cmd;
}

void Convert(const Args& a, CliContext& context) {
  const std::filesystem::path file = PathFromUtf8(a.file);
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined is reported like a
  // missing file.
  if (!std::filesystem::is_regular_file(file, ec)) throw CliError(Status::NotFound(a.file + " adlı dosya bulunamadı."));
  std::filesystem::path folder = file.parent_path();
  // A bare name such as A.TXT has an empty parent path, which has to become "." before the folder
  // can be listed.
  if (folder.empty()) folder = ".";
  // The procedure names are those the window gives the file among its folder's listed files.
  std::vector<std::string> listed = ListedFiles(folder, a.pattern);
  const std::string name = PathToUtf8(file.filename());
  std::size_t index = 0;
  while (index < listed.size() && listed[index] != name) ++index;
  // A file that the pattern does not list is still converted, as if it came last. With A.TXT and
  // B.TXT listed, C.BAS is appended and gets index 2; the listed files keep their places.
  if (index == listed.size()) listed.push_back(name);
  const auto lines = ConvertListedFile(kConversions.at(a.as), folder, listed, index);
  if (!lines) throw CliError(lines.status());
  Print(context.out, COL_TEXTBOX(*lines), a.utf8);
}

void All(const Args& a, CliContext& context) {
  const std::filesystem::path folder = PathFromUtf8(a.dir);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw CliError(Status::NotFound(a.dir + " adlı klasör bulunamadı."));
  const auto text = CopyAllText(kConversions.at(a.as), folder, ListedFiles(folder, a.pattern), a.prefix);
  if (!text) throw CliError(text.status());
  Print(context.out, *text, a.utf8);
}

void Utf8(const Args& a, CliContext& context) {
  const std::filesystem::path folder = PathFromUtf8(a.dir);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw CliError(Status::NotFound(a.dir + " adlı klasör bulunamadı."));
  // The current directory is the folder to guard from. If it cannot be read, the error_code
  // overload gives an empty path, which equals the parameter's default.
  const Status written = WriteUtf8File(folder, std::filesystem::current_path(ec));
  if (!written) throw CliError(written);
  context.out << PathToUtf8(folder / std::string(kUtf8FileName)) << "\n";
}

// The typed lines: from SOURCE or standard input, in Windows-1254 or UTF-8.
std::string Source(const Args& a) {
  std::string bytes;
  // No SOURCE and "-" both mean standard input.
  const Status read = a.source.empty() || a.source == "-" ? ReadAllFrom(STDIN_FILENO, bytes)
                                                          : ReadBytesFile(PathFromUtf8(a.source), bytes);
  if (!read) throw CliError(read.Within((a.source.empty() ? std::string("standart girdi") : a.source) + " okunamadı"));
  // The generators expect UTF-8, so Windows-1254 input is decoded here; Print does the reverse on
  // the way out, governed by the same flag.
  return a.utf8 ? bytes : cp1254::Decode(bytes);
}

}  // namespace

void InstallTextCodeCommands(CLI::App& app, CliContext& context) {
  // The callbacks run after this function has returned, so each holds a copy of the shared
  // pointer, which also keeps alive the fields the options write to. The context is captured by
  // reference and must outlive the parsing.
  auto args = std::make_shared<Args>();
  Args& a = *args;

  CLI::App* code = app.add_subcommand("code", "Metin dosyalarından Visual Basic yordamları (PROGRAM OLUŞTURUCU)");
  code->require_subcommand(1);
  CLI::App* convert = AddAs(code->add_subcommand("convert", "Bir dosyanın dönüşümünü yazar (dosyaya tıklanınca pencerede görünen)"), a);
  convert->add_option("FILE", a.file, "Dönüştürülecek dosya")->required();
  convert->callback([args, &context] { Convert(*args, context); });
  CLI::App* all = AddAs(code->add_subcommand("all", "Klasördeki bütün dosyaları birleştirir (TÜMÜNÜ KOPYALA)"), a);
  all->add_option("DIR", a.dir, "Klasör")->required();
  all->add_option("--prefix", a.prefix, "Çalıştırma yordamının yazacağı klasör (DIZIN)")->capture_default_str();
  all->callback([args, &context] { All(*args, context); });
  CLI::App* utf8 = code->add_subcommand("utf8", "Klasöre UTF8.TXT yazar");
  utf8->add_option("DIR", a.dir, "Klasör")->required();
  utf8->callback([args, &context] { Utf8(*args, context); });

  CLI::App* dizi = app.add_subcommand("dizi", "Yazılan satırlardan Visual Basic yordamları (DIZI OLUŞTURUCU)");
  dizi->require_subcommand(1);
  struct Generator {
    const char* name;
    const char* help;
    std::string (*make)(const Args&);
  };
  // Each make reads the source and returns the finished text. The first four join their lines with
  // COL_TEXTBOX; textbox does not, because TextBoxFiller already returns text with its line breaks
  // in place. An input of the single line A gives five lines with new: SUB, DIM, P1.Add "A", SET
  // and END SUB.
  static const Generator kGenerators[] = {
      {"writer", "DOSYA OLUŞTURMA PROGRAMI", [](const Args& x) { return COL_TEXTBOX(DosyayaYaz(Source(x), x.target)); }},
      {"new", "YENİ DİZİ OLUŞTURMA PROGRAMI", [](const Args& x) { return COL_TEXTBOX(YeniDizi(Source(x))); }},
      {"append", "EKLEMELİ DİZİ OLUŞTURMA PROGRAMI", [](const Args& x) { return COL_TEXTBOX(EklemeliDizi(Source(x))); }},
      {"array", "EKLEMELİ ARRAY DİZİ OLUŞTURMA PROGRAMI",
       [](const Args& x) { return COL_TEXTBOX(EklemeliArrayDizi(Source(x))); }},
      {"textbox", "TEXT1 (son satır END SUB, satır sonu yok)", [](const Args& x) { return TextBoxFiller(Source(x)); }},
  };
  for (const Generator& g : kGenerators) {
    CLI::App* cmd = dizi->add_subcommand(g.name, g.help);
    cmd->add_option("SOURCE", a.source, "Satırların dosyası (verilmezse standart girdi)");
    cmd->add_flag("--utf8", a.utf8, "Girdi ve çıktı Windows-1254 yerine UTF-8");
    // The target name goes into the generated procedure as its default argument, and no other
    // generator reads it.
    if (std::string_view(g.name) == "writer") {
      cmd->add_option("--file", a.target, "DOSYA OLUŞTURMA PROGRAMI'nın yazacağı dosyanın adı")->capture_default_str();
    }
    // The function pointer is copied into the callback, as the loop variable is gone by the time
    // it runs.
    cmd->callback([args, &context, make = g.make] { Print(context.out, make(*args), args->utf8); });
  }
  CLI::App* snippet = dizi->add_subcommand("snippet", "DOSYAYA_COL_YAZ yordamı (pencerenin altındaki hazır kod)");
  snippet->add_flag("--utf8", a.utf8, "Windows-1254 yerine UTF-8 yazar");
  snippet->callback([args, &context] { Print(context.out, CollectionWriterSnippet(), args->utf8); });
}

}  // namespace tezgah
