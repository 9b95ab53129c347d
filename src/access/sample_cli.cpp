#include "access/sample_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include "access/sample_catalogue.h"
#include "access/sample_rows.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah {
namespace {

// The "mdb" command, whichever installer made it first.
CLI::App* MdbCommand(CLI::App& app) {
  const auto found = app.get_subcommands([](CLI::App* sub) { return sub->get_name() == "mdb"; });
  if (!found.empty()) return found.front();
  CLI::App* mdb = app.add_subcommand("mdb", "Access (.mdb) veri tabanları: oluşturma, örnek tablolar");
  mdb->require_subcommand(1);
  return mdb;
}

std::string SortedEntryList() {
  std::vector<std::string> names(kCatalogueEntries.begin(), kCatalogueEntries.end());
  std::sort(names.begin(), names.end());
  return std::accumulate(names.begin() + 1, names.end(), names.front(),
                         [](std::string all, const std::string& n) { return all + ", " + n; });
}

}  // namespace

void InstallAccessSampleCommands(CLI::App& app, CliContext& context) {
  CLI::App* mdb = MdbCommand(app);

  struct SampleArgs {
    std::string file, rows = "1000", table = "ELEMANLAR";
    int kind = 0;
  };
  auto sample = std::make_shared<SampleArgs>();
  CLI::App* sampleCmd = mdb->add_subcommand(
      "sample", "Üretilmiş kayıtlarla dolu örnek veri tabanı (FABRIKA.MDB) oluşturur: ADSOYAD, "
                "SEHIR, TELEFON, YAS, MAAS ve GIRIS alanlı tek tablo. Var olan dosyanın yerine geçer.");
  sampleCmd->add_option("FILE", sample->file, "Oluşturulacak .mdb dosyası")->required();
  sampleCmd->add_option("--rows", sample->rows, "Kayıt sayısı")->capture_default_str();
  sampleCmd->add_option("--table", sample->table, "Tablo adı")->capture_default_str();
  sampleCmd->add_option("--kind", sample->kind,
                        "Dosya türü: 0 Access 2003, 1 Access 97, 2 tüm dosyalar (.accdb adı Access 2007), 3 Access 2007 (.accdb)")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  sampleCmd->callback([&context, sample] {
    const std::filesystem::path path = PathFromUtf8(sample->file);
    if (Status placed = CheckTargetBelow(GuardedFolderForCommandLine(path), path); !placed) throw CliError(placed);
    const auto outcome = MAKE_FABRIKA_MDB(path, sample->table, sample->rows, sample->kind);
    if (!outcome) throw CliError(outcome.status());
    context.out << outcome.message << "\n";
  });

  auto entry = std::make_shared<std::string>();
  CLI::App* catalogueCmd = mdb->add_subcommand(
      "catalogue", "Örnek tablo kataloğu: adı verilmezse altı tablonun adları, verilirse o tablonun "
                   "tanım satırları (ALANLAR kutusunda görüneceği gibi, her satır CR LF ile)");
  catalogueCmd->add_option("NAME", *entry, "Tablo: " + SortedEntryList());
  catalogueCmd->callback([&context, entry] {
    if (entry->empty()) {
      std::vector<std::string> names(kCatalogueEntries.begin(), kCatalogueEntries.end());
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) context.out << name << "\n";
      return;
    }
    const auto definition = CatalogueDefinition(*entry);
    if (!definition) throw CliError(Status::NotFound("katalogda böyle bir tablo yok: " + *entry + " (tablolar: " + SortedEntryList() + ")"), 2);
    context.out << COL_TEXTBOX(*definition);
  });
}

}  // namespace tezgah
