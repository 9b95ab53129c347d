// tezgah_docs: writes the manual page or the bash completion of the command
// line at build time, from the same command tree the program parses with.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "cli_commands.h"
#include "secrets/key_file_secrets.h"
#include "base/settings.h"
#include "base/cli_manual.h"
#include "base/ui_language.h"
#include "base/version.h"

int main(int argc, char** argv) {
  const std::string what = argc == 3 || argc == 4 ? argv[1] : "";
  const std::string language = argc == 4 ? argv[3] : "tr";
  if ((what != "man" && what != "completion") || (language != "tr" && language != "en")) {
    std::fputs("kullanım: tezgah_docs man|completion ÇIKTI-DOSYASI [tr|en]\n", stderr);
    return 2;
  }
  // The page in the language asked for, whatever the build machine speaks.
  tezgah::SetProgramLanguage(language == "en" ? tezgah::UiLanguage::English : tezgah::UiLanguage::Turkish);
  // Built-in defaults only: the build machine's own settings stay out of the page.
  tezgah::MemorySettings settings;
  // No command runs here, so the key is never asked for.
  tezgah::KeyFileSecrets secrets{std::filesystem::path{}};
  tezgah::CliContext context{std::cout, std::cerr, settings, secrets};
  CLI::App app;
  tezgah::BuildCommandLine(app, context);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << (what == "man" ? tezgah::ManualPage(app, std::string(tezgah::ProgramVersion()))
                        : tezgah::BashCompletion(app));
  out.close();
  if (!out) {
    std::fprintf(stderr, "tezgah_docs: %s yazılamadı\n", argv[2]);
    return 1;
  }
  return 0;
}
