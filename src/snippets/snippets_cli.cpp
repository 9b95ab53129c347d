/*
 * Registers the subcommands html, js and calc and ties each leaf command to a callback that makes
 * a text and writes to context.out. Parsing fills an Args first, and the callback reads it
 * afterwards. Texts are UTF-8 inside: BuilderInput decodes on the way in and ForOutput encodes on
 * the way out, both governed by --utf8. Failures leave as a CliError, thrown before the callback
 * has written anything to context.out.
 */
#include "snippets/snippets_cli.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "base/cp1254.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "snippets/calc_pages.h"
#include "snippets/html_board.h"
#include "snippets/js_board.h"

namespace tezgah {
namespace {

using namespace snippets;

// One command's parsed values. Each command has its own instance and binds options only to the
// fields it uses, so the others keep these defaults.
struct Args {
  int n = 0;
  bool utf8 = false, left = false, right = false;
  std::string file, text, save;
};

// The text in Windows-1254, or as it is with --utf8.
std::string ForOutput(const std::string& text, bool utf8) {
  if (utf8) return text;
  // Encode gives no value when a character has no place in the code page, and problem then
  // describes it for the message.
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) throw CliError(Status::Invalid("Metin Windows-1254 ile yazılamıyor: " + problem.describe() + " (--utf8 ile yazılabilir)"));
  return *bytes;
}

// Registers the required position N. Range includes both ends, so a count of 15 admits 0 to 14 and
// the callback sees no other number.
void AddNumber(CLI::App& cmd, Args& a, int count, const char* what) {
  cmd.add_option("N", a.n, what)->required()->check(CLI::Range(0, count - 1));
}

void AddUtf8(CLI::App& cmd, Args& a) { cmd.add_flag("--utf8", a.utf8, "Windows-1254 yerine UTF-8 okur ve yazar"); }

// The builder's lines: the file (Windows-1254, or UTF-8 with --utf8) or standard input.
std::string BuilderInput(const Args& a) {
  std::string bytes;
  const Status read = a.file.empty() ? ReadAllFrom(STDIN_FILENO, bytes) : ReadBytesFile(PathFromUtf8(a.file), bytes);
  if (!read) throw CliError(read.Within(a.file.empty() ? "Standart girdi okunamadı" : a.file + " okunamadı"));
  return a.utf8 ? bytes : cp1254::Decode(bytes);
}

}  // namespace

// Only sets the commands up; parsing comes after the return. The options point into an Args, so
// each callback holds its shared_ptr by value and keeps that Args alive. context is captured by
// reference and must outlive the parse.
void InstallSnippetCommands(CLI::App& app, CliContext& context) {
  auto* html = app.add_subcommand("html", "HTML kod kutuları ve seçme listesi oluşturucu");
  html->require_subcommand(1);
  auto hbox = std::make_shared<Args>();
  auto* hboxCmd = html->add_subcommand("box", "N numaralı kutunun HTML kodunu yazar");
  AddNumber(*hboxCmd, *hbox, kHtmlBoxCount, "Kutu numarası (0-14)");
  AddUtf8(*hboxCmd, *hbox);
  hboxCmd->callback([&context, hbox] { context.out << ForOutput(HtmlBoxText(hbox->n), hbox->utf8); });

  auto select = std::make_shared<Args>();
  auto* selectCmd = html->add_subcommand("select", "Satırlardan (DEĞER;ETİKET) seçme listesi oluşturur");
  auto* left = selectCmd->add_flag("--values-left", select->left, "Değerler solda (SEÇME LİSTESİ OLUŞTUR (DEĞERLER SOLDA))");
  auto* right = selectCmd->add_flag("--values-right", select->right, "Değerler sağda (SEÇME LİSTESİ OLUŞTUR (DEĞERLER SAĞDA))");
  // excludes refuses both flags together but not the lack of both, which the callback has to check
  // itself.
  left->excludes(right);
  selectCmd->add_option("FILE", select->file, "Satırların dosyası; verilmezse standart girdi");
  AddUtf8(*selectCmd, *select);
  selectCmd->callback([&context, select] {
    if (!select->left && !select->right)
      throw CliError(Status::Invalid("--values-left ya da --values-right verilmeli."), 2);
    // Past the check exactly one flag is set, so left alone tells the side: false means
    // --values-right.
    context.out << ForOutput(SelectListBuilder(BuilderInput(*select), select->left), select->utf8);
  });

  auto* js = app.add_subcommand("js", "JavaScript kod kutuları ve chr() şifreleyici");
  js->require_subcommand(1);
  auto jbox = std::make_shared<Args>();
  auto* jboxCmd = js->add_subcommand("box", "N numaralı kutunun kodunu yazar");
  AddNumber(*jboxCmd, *jbox, kJsBoxCount, "Kutu numarası (0-21)");
  AddUtf8(*jboxCmd, *jbox);
  jboxCmd->callback([&context, jbox] { context.out << ForOutput(JsBoxText(jbox->n), jbox->utf8); });

  auto chr = std::make_shared<Args>();
  auto* chrCmd = js->add_subcommand("chr", "Metni Windows-1254 kodlarıyla chr() dizisi olarak yazar (ŞİFRE OLUŞTUR)");
  chrCmd->add_option("TEXT", chr->text, "Metin (UTF-8)")->required();
  chrCmd->callback([&context, chr] {
    const Result<std::string> chain = ChrCodeText(chr->text);
    if (!chain) throw CliError(chain.status());
    // The chain holds nothing but ASCII, whose bytes are the same in Windows-1254 and UTF-8, so it
    // needs no ForOutput.
    context.out << *chain << "\n";
  });

  auto* calc = app.add_subcommand("calc", "JavaScript ile hesaplama örnek sayfaları");
  calc->require_subcommand(1);
  auto page = std::make_shared<Args>();
  auto* pageCmd = calc->add_subcommand("page", "N numaralı örnek sayfayı yazar (0-6)");
  AddNumber(*pageCmd, *page, kCalcPageCount, "Sayfa numarası (0-6)");
  pageCmd->add_option("--save", page->save, "Sayfayı bu dosyaya kaydeder (KAYDET(F12) gibi: Windows-1254, sonda bir CR LF daha)");
  AddUtf8(*pageCmd, *page);
  pageCmd->callback([&context, page] {
    const std::string text =
        CalcPageText(page->n, context.settings.get(kCreditAddressSetting, kDefaultCreditAddress));
    if (page->save.empty()) {
      context.out << ForOutput(text, page->utf8);
      return;
    }
    const std::filesystem::path file = PathFromUtf8(page->save);
    std::error_code ec;
    // The error_code overload of current_path returns an empty path on failure, where the plain
    // one would throw. text is handed over in UTF-8 whether or not --utf8 was given.
    const Status saved = WriteChosenTextFile(std::filesystem::current_path(ec), file, text);
    if (!saved) throw CliError(saved.Within(page->save + " kaydedilemedi"));
    context.out << page->save << "\n";
  });
}

}  // namespace tezgah
