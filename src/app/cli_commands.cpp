#include "cli_commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "access/mdb_cli.h"
#include "access/sample_cli.h"
#include "gen/asp/asp_cli.h"
#include "gen/php/php_cli.h"
#include "migrate/migrate_cli.h"
#include "mysql/mysql_cli.h"
#include "engine/locale_format.h"
#include "base/cli_frame.h"
#include "base/localized_stream.h"
#include "base/ui_language.h"
#include "base/version.h"
#include "snippets/snippets_cli.h"
#include "textcode/textcode_cli.h"
#include "vblib/vb_cli.h"
#include "webpages/web_cli.h"

namespace tezgah {

// Each tool's commands, added in the order `tezgah --help` lists them.
static constexpr ToolInstaller kInstallers[] = {
    {{"asp"}, InstallAspCommands},
    {{"php"}, InstallPhpCommands},
    {{"mdb"}, InstallMdbCommands},
    {{"mdb"}, InstallAccessSampleCommands},
    {{"mysql"}, InstallMysqlCommands},
    {{"migrate"}, InstallMigrateCommands},
    {{"web"}, InstallWebCommands},
    {{"html", "js", "calc"}, InstallSnippetCommands},
    {{"code", "dizi"}, InstallTextCodeCommands},
    {{"vb"}, InstallVbCommands},
};

std::span<const ToolInstaller> ToolInstallers() { return kInstallers; }

void BuildCommandLine(CLI::App& app, CliContext& context, std::string_view tool) {
#ifdef TEZGAH_GUI
  app.description("Tezgah: ASP, PHP, Access, MySQL ve Visual Basic kod üretme tezgahı.\n"
                  "Argümansız çalıştırıldığında ana menüyü açar.");
#else
  app.description("Tezgah: ASP, PHP, Access, MySQL ve Visual Basic kod üretme tezgahı.\n"
                  "Bu kurulum yalnız komut satırını içerir; masaüstü pencereleri yoktur.");
#endif
  app.name("tezgah");
  UseTurkishFrame(app, "tezgah " + std::string(ProgramVersion()));
  app.require_subcommand(1);
  const auto installsTool = [tool](const ToolInstaller& installer) {
    return !tool.empty() && std::ranges::find(installer.tools, tool) != installer.tools.end();
  };
  const bool oneTool = std::ranges::any_of(kInstallers, installsTool);
  for (const ToolInstaller& installer : kInstallers) {
    if (!oneTool || installsTool(installer)) installer.install(app, context);
  }
  LocalizeCommandTree(app);
}

int RunCommandLine(int argc, char** argv, Settings& settings, SecretProtection& secrets) {
  // In English every message line goes out through the catalogue. Standard
  // output does not: what a command prints there ("OLARAK KAYDEDİLDİ",
  // "BİLGİLER KAYDEDİLDİ" after a file's name, a script's lines) is what
  // scripts read, so it stays the same in either language; a command that
  // prints a summary for people to read localizes it itself.
  LocalizedStream localizedErr(std::cerr);
  std::ostream& err = SpeaksEnglish() ? static_cast<std::ostream&>(localizedErr) : std::cerr;
  CliContext context{std::cout, err, settings, secrets};
  // Values and typed texts convert in the locale the settings choose.
  SetProgramLocaleFromSettings(settings);
  CLI::App app;
  // A call names one tool: only its commands are built, which is most of
  // the start-up of a short command. Whatever else comes first (help,
  // version, a word that names no tool) gets the whole tree.
  BuildCommandLine(app, context, argc > 1 ? std::string_view(argv[1]) : std::string_view());
  return RunCliCommand(app, argc, argv, std::cout, err);
}

}  // namespace tezgah
