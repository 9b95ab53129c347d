#include "gen/php/php_cli.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "gen/common/page_cli.h"
#include "gen/php/php_pages.h"

namespace tezgah {
namespace {

// What the user would type into the window's boxes.
struct PhpOptions {
  php::PhpParams params;
  bool dataGiven = false;
  bool utf8 = false;
  std::string page;
  std::string workspace;
  bool open = false;
  bool replaceData = false;
};

void AddBoxOptions(CLI::App& cmd, PhpOptions& o) {
  cmd.add_option("--prefix", o.params.prefix, "Alan adı öneki; veri adı da onu izler")
      ->capture_default_str();
  cmd.add_option("--first", o.params.first, "İlk alan numarası")->capture_default_str();
  cmd.add_option("--last", o.params.last, "Son alan numarası")->capture_default_str();
  cmd.add_option("--data", o.params.dataName, "Veri dosyasının adı, .txt.php olmadan")
      ->capture_default_str();
}

// The window's key rule: Text5 follows Text2 unless the user set it apart.
php::PhpParams EffectiveParams(const CLI::App& cmd, const PhpOptions& o) {
  php::PhpParams p = o.params;
  if (cmd.count("--prefix") > 0 && cmd.count("--data") == 0) p.dataName = php::DataNameForPrefix(p.prefix);
  return p;
}

std::string PageList() {
  std::string names;
  for (auto n : php::kPhpPageNames) names += (names.empty() ? "" : ", ") + std::string(n);
  return names;
}

void Show(const CLI::App& cmd, const PhpOptions& o, CliContext& context) {
  auto index = php::PhpPageIndex(o.page);
  if (!index) index = php::PhpPageIndex(o.page + ".php");
  if (!index) throw CliError(Status::NotFound("Bilinmeyen sayfa \"" + o.page + "\"; sayfalar: " + PageList() + "."));
  const php::PhpPageResult page = php::GeneratePhpPage(*index, EffectiveParams(cmd, o));
  if (!page.ok()) throw CliError(page.status(), 2);
  context.out << PageTextForOutput(*page, o.utf8);
}

void Save(const CLI::App& cmd, const PhpOptions& o, CliContext& context) {
  const php::PhpParams params = EffectiveParams(cmd, o);
  for (std::size_t k = 0; k < php::kPhpPageNames.size(); ++k) {
    const auto page = php::GeneratePhpPage(static_cast<int>(k), params);
    if (!page.ok()) throw CliError(page.status().Within(std::string(php::kPhpPageNames[k]) + " üretilemedi"), 2);
  }
  const php::PhpSaveResult result = php::SaveAllPhp(params, WorkspaceFromOption(o.workspace),
                                                    o.replaceData ? ExistingData::Replace : ExistingData::Keep);
  PrintPaths(context.out, result.written());
  for (const auto& note : result.notes) context.err << note << "\n";
  if (!result) throw CliError(result.status());
  TellKept(context.err, result.kept);
  if (o.open) OpenFolderOrFail(result.folder);
}

}  // namespace

void InstallPhpCommands(CLI::App& app, CliContext& context) {
  auto* php = app.add_subcommand("php", "PHP sayfaları: ekleme, okuma, giriş formu ve anket");
  php->require_subcommand(1);

  auto showOptions = std::make_shared<PhpOptions>();
  auto* show = php->add_subcommand("show", "Bir sayfayı pencerenin gösterdiği gibi yazar");
  show->add_option("PAGE", showOptions->page, "Sayfa: " + PageList())->required();
  AddBoxOptions(*show, *showOptions);
  show->add_flag("--utf8", showOptions->utf8, "Windows-1254 yerine UTF-8 yazar");
  show->callback([show, showOptions, &context] { Show(*show, *showOptions, context); });

  auto saveOptions = std::make_shared<PhpOptions>();
  auto* save = php->add_subcommand("save", "Beş sayfayı ve boş veri dosyasını php/<veri adı>/ altına yazar; "
                                            "kayıt içeren bir veri dosyası yalnız --replace-data ile boşaltılır");
  AddBoxOptions(*save, *saveOptions);
  save->add_option("--workspace", saveOptions->workspace, "Çalışma klasörü (varsayılan: bulunulan klasör)");
  save->add_flag("--open", saveOptions->open, "Klasörü dosya tarayıcısında açar");
  save->add_flag(kReplaceDataFlag, saveOptions->replaceData, kReplaceDataHelp);
  save->callback([save, saveOptions, &context] { Save(*save, *saveOptions, context); });
}

}  // namespace tezgah
