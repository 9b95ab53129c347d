#include "migrate/migrate_cli.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "migrate/mysql_target.h"
#include "migrate/replacing_file.h"
#include "migrate/script_writer.h"
#include "platform/jet/bytes.h"
#include "shell/cli_frame.h"
#include "shell/text_file.h"

namespace tezgah {
namespace {

using namespace migrate;

struct Args {
  std::string file, to, script;
  std::vector<std::string> tables;
  bool dryRun = false;
};

std::unique_ptr<MigrationTarget> TargetNamed(const std::string& name) {
  if (name == "mysql") return std::make_unique<MysqlTarget>();
  throw CliError(Status::Invalid("Bilinmeyen hedef: " + name), kUsageExitCode);
}

// Rows per table after the script is written, and what stays behind.
void PrintSummary(std::ostream& out, const MigrationPlan& plan, const MigrationTarget& target,
                  const std::vector<std::uint64_t>& rows) {
  for (std::size_t i = 0; i < plan.tables.size(); ++i)
    out << plan.tables[i].name << "\t" << (i < rows.size() ? rows[i] : 0) << " kayıt\n";
  for (const auto& t : plan.tables)
    for (const auto& c : t.columns)
      if (!target.ColumnDefinition(t, c))
        out << "Taşınmıyor: '" << t.name << "' tablosunun '" << c.name << "' sütunu: " << target.ServerName()
            << " türlerinden hiçbiri değerlerini tutmuyor\n";
  if (!plan.relationships.empty()) out << plan.relationships.size() << " ilişki yabancı anahtar oldu\n";
  for (const std::string& n : plan.notMoved) out << "Taşınmıyor: " << n << "\n";
}

void Run(const Args& a, CliContext& context) {
  if (a.script.empty() && !a.dryRun)
    throw CliError(Status::Invalid("--script DOSYA ya da --dry-run verilmeli"), kUsageExitCode);
  const auto target = TargetNamed(a.to);
  std::unique_ptr<jet::JetDatabase> db;
  MigrationPlan plan;
  try {
    db = jet::JetDatabase::Open(PathFromUtf8(a.file), false);
    plan = ReadMigrationPlan(*db, a.tables);
  } catch (const jet::JetError& e) {
    throw CliError(e.status().Within(a.file + " okunamadı"));
  }
  if (a.dryRun) {
    context.out << PlanText(plan, *target);
    return;
  }
  auto file = ReplacingFile::Create(PathFromUtf8(a.script));
  if (!file) throw CliError(file.status());
  ScriptOptions options;
  options.source = PathFromUtf8(a.file).filename().string();
  std::vector<std::uint64_t> rows;
  const Status written = WriteMigrationScript(
      *db, plan, *target, [&](std::string_view bytes) { return (*file)->Write(bytes); }, options, &rows);
  if (!written) throw CliError(written.Within(a.script + " yazılmadı"));
  if (Status st = (*file)->Commit(); !st) throw CliError(st);
  PrintSummary(context.out, plan, *target, rows);
}

}  // namespace

void InstallMigrateCommands(CLI::App& app, CliContext& context) {
  auto a = std::make_shared<Args>();
  auto* cmd = app.add_subcommand("migrate",
                                 "Bir Access veri tabanını bütün tabloları, anahtarları, dizinleri ve ilişkileriyle "
                                 "başka bir sunucuya taşıma");
  cmd->add_option("FILE", a->file, "Access dosyası (.mdb ya da .accdb)")->required();
  cmd->add_option("--to", a->to, "Hedef sunucu: mysql (MariaDB ya da MySQL)")
      ->required()
      ->check(CLI::IsMember({"mysql"}));
  cmd->add_option("--script", a->script, "Tabloları oluşturup dolduran SQL betiğinin yazılacağı dosya (UTF-8)");
  cmd->add_option("--tables", a->tables, "Yalnız bu tablolar, virgülle ayrılmış")->delimiter(',');
  cmd->add_flag("--dry-run", a->dryRun, "Hiçbir şey yazmadan planı gösterir: tablolar, sütunlar, türler, kayıtlar");
  cmd->callback([&context, a] { Run(*a, context); });
}

}  // namespace tezgah
