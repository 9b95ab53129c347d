#include "migrate/migrate_cli.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <memory>

#include "migrate/mysql_loader.h"
#include "migrate/mysql_target.h"
#include "migrate/mysql_verifier.h"
#include "migrate/script_writer.h"
#include "base/cli_frame.h"
#include "base/english_catalogue.h"
#include "base/localized_stream.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "engine/access_engine.h"

namespace tezgah {
namespace {

using namespace migrate;

struct Args {
  std::string file, to, script;
  std::vector<std::string> tables;
  bool dryRun = false, normaliseNames = false;
  bool load = false, replace = false, noVerify = false;
  ServerLogin login;
  std::string passwordFile;
};

// The password never comes from the command line, which every user of the
// machine can read in the process list.
std::string Password(const Args& a) {
  if (!a.passwordFile.empty()) {
    std::string bytes;
    if (Status st = ReadBytesFile(PathFromUtf8(a.passwordFile), bytes); !st) throw CliError(st);
    return bytes.substr(0, bytes.find_first_of("\r\n"));
  }
  const char* env = std::getenv("TEZGAH_DB_PASSWORD");
  return env ? env : "";
}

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

void Load(Database& db, const MigrationPlan& plan, const MysqlTarget& target, const Args& a,
          CliContext& context) {
  ServerLogin login = a.login;
  login.password = Password(a);
  auto server = MysqlConnection::Open(login);
  if (!server) throw CliError(server.status());
  LoadOptions options;
  options.replace = a.replace;
  std::vector<std::uint64_t> rows;
  if (Status st = LoadMigration(db, plan, target, **server, options, &rows); !st) throw CliError(st);
  LocalizedStream summary(context.out);
  PrintSummary(summary, plan, target, rows);
  summary.flush();
  if (a.noVerify) return;
  auto checks = VerifyMigration(db, plan, target, **server);
  if (!checks) throw CliError(checks.status().Within("Doğrulama yapılamadı"));
  context.out << LocalizedLines(CheckTableText(*checks));
  std::size_t differing = 0;
  for (const auto& c : *checks) differing += c.matches() ? 0 : 1;
  if (differing)
    throw CliError(Status::Damaged("Doğrulama: " + std::to_string(differing) +
                                   " tablo sunucuda Access dosyasındaki gibi değil"));
}

void Run(const Args& a, CliContext& context) {
  if (a.script.empty() && !a.dryRun && !a.load)
    throw CliError(Status::Invalid("--script DOSYA, --load ya da --dry-run verilmeli"), kUsageExitCode);
  if (!a.script.empty() && a.load)
    throw CliError(Status::Invalid("--script ile --load birlikte verilemez"), kUsageExitCode);
  if (a.load && (a.login.user.empty() || a.login.database.empty()))
    throw CliError(Status::Invalid("--load için --user ve --database verilmeli"), kUsageExitCode);
  const auto target = TargetNamed(a.to);
  auto opened = AccessEngine().OpenDatabase(PathFromUtf8(a.file), /*readOnly=*/true);
  if (!opened) throw CliError(opened.status().Within(a.file + " okunamadı"));
  Database& db = **opened;
  auto read = ReadMigrationPlan(db, a.tables);
  if (!read) throw CliError(read.status().Within(a.file + " okunamadı"));
  MigrationPlan& plan = *read;
  if (a.normaliseNames) NormaliseNames(plan);
  if (a.dryRun) {
    context.out << LocalizedLines(PlanText(plan, *target));
    return;
  }
  if (a.load) {
    Load(db, plan, static_cast<const MysqlTarget&>(*target), a, context);
    return;
  }
  // The script streams into a temporary file beside its place, which takes
  // the place only when every table is written: a failure leaves no part.
  const std::filesystem::path script = PathFromUtf8(a.script);
  WorkspaceWriter file(GuardedFolderForCommandLine(script));
  if (Status st = file.AddStreamed(script); !st) throw CliError(st);
  ScriptOptions options;
  options.source = PathFromUtf8(a.file).filename().string();
  std::vector<std::uint64_t> rows;
  const Status written = WriteMigrationScript(
      db, plan, *target, [&](std::string_view bytes) { return file.Append(bytes); }, options, &rows);
  if (!written) throw CliError(written.Within(a.script + " yazılmadı"));
  if (Status st = file.Commit(); !st) throw CliError(st);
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
  cmd->add_flag("--normalise-names", a->normaliseNames,
                "Adları dönüştürücünün kuralıyla yazar (büyük harf, Türkçe harfler işaretsiz, A-Z, 0-9 ve _ dışındakiler _)");
  cmd->add_flag("--load", a->load, "Sunucuya doğrudan yükler ve ardından sunucudan okuyarak doğrular");
  cmd->add_option("--host", a->login.host, "Sunucu: ad, adres ya da Unix soketinin yolu")->capture_default_str();
  cmd->add_option("--port", a->login.port, "Sunucunun kapısı (verilmezse olağan kapı)");
  cmd->add_option("--user", a->login.user, "Sunucu kullanıcısı");
  cmd->add_option("--database", a->login.database, "Tabloların yükleneceği veri tabanı");
  cmd->add_option("--password-file", a->passwordFile,
                  "Şifrenin ilk satırında olduğu dosya (verilmezse TEZGAH_DB_PASSWORD ortam değişkeni)");
  cmd->add_flag("--replace", a->replace, "Aynı adlı tabloları kaldırıp yerlerine koyar");
  cmd->add_flag("--no-verify", a->noVerify, "Yüklemeden sonra doğrulamaz");
  cmd->callback([&context, a] { Run(*a, context); });
}

}  // namespace tezgah
