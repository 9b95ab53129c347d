/*
 * Turns the `migrate` subcommand's options into one migration request and prints what came of it.
 * The parser fills a shared Args, and its callback hands that to Run. Run first checks that the
 * options fit the chosen target, then either prints the plan for a dry run or fills the request
 * and passes it to RunMigration. Failures leave as CliError exceptions, and those about the
 * command line itself carry the usage exit code.
 */
#include "migrate/migrate_cli.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <memory>

#include "migrate/migration_job.h"
#include "migrate/mysql_target.h"
#include "migrate/postgres_copy.h"
#include "migrate/postgres_loader.h"
#include "migrate/postgres_verifier.h"
#include "migrate/script_writer.h"
#include "migrate/sqlite_verifier.h"
#include "migrate/sqlite_writer.h"
#include "base/cli_frame.h"
#include "base/english_catalogue.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "engine/access_engine.h"

namespace tezgah {
namespace {

using namespace migrate;

// The options as typed. `login` holds no password: LoginOf adds it to a copy, and Run asks for
// that copy only when neither a script nor an SQLite file is named.
struct Args {
  std::string file, to, script, out;
  std::vector<std::string> tables;
  bool dryRun = false, normaliseNames = false;
  bool load = false, replace = false, noVerify = false, verify = false;
  ServerLogin login;
  std::string passwordFile;
};

// The password never comes from the command line, which every user of the
// machine can read in the process list.
std::string Password(const Args& a) {
  // A password file wins over the environment variable, and one that can't be read ends the
  // command instead of falling back to the variable.
  if (!a.passwordFile.empty()) {
    std::string bytes;
    if (Status st = ReadBytesFile(PathFromUtf8(a.passwordFile), bytes); !st) throw CliError(st);
    // Only the first line counts: "abc\r\n" gives "abc". Without a line end find_first_of answers
    // npos and substr keeps the whole text; blanks are kept as they are.
    return bytes.substr(0, bytes.find_first_of("\r\n"));
  }
  // getenv answers null for a variable that isn't set, and a std::string can't be built from null,
  // so an unset variable becomes an empty password.
  const char* env = std::getenv("TEZGAH_DB_PASSWORD");
  return env ? env : "";
}

ServerLogin LoginOf(const Args& a) {
  ServerLogin login = a.login;
  login.password = Password(a);
  return login;
}

// The parser accepts the same three names, so the throw is reached only if the two lists drift
// apart. A new target has to be added in both.
MigrationTargetKind TargetNamed(const std::string& name) {
  if (name == "mysql") return MigrationTargetKind::Mysql;
  if (name == "postgresql") return MigrationTargetKind::Postgresql;
  if (name == "sqlite") return MigrationTargetKind::Sqlite;
  throw CliError(Status::Invalid("Bilinmeyen hedef: " + name), kUsageExitCode);
}

// The job's end as the command prints it: the rows, the verification
// table, then its failure if any.
void Report(const MigrationRequest& request, const MigrationOutcome& outcome, CliContext& context) {
  // The target is null when the file's plan couldn't be read, and a run that only verifies moves
  // nothing; both print no row summary.
  if (outcome.moved && outcome.target)
    context.out << LocalizedLines(SummaryText(outcome.plan, *outcome.target, outcome.rows, outcome.warnings));
  if (outcome.checked) context.out << LocalizedLines(CheckTableText(outcome.checks, CheckedColumnHeading(request.to)));
  // Thrown last on purpose: after a verification that found differences, the user still sees the
  // rows and the table of checks before the error.
  if (!outcome.done) throw CliError(outcome.done.status());
}

[[noreturn]] void Usage(std::string why) { throw CliError(Status::Invalid(std::move(why)), kUsageExitCode); }

// MariaDB/MySQL: one of the script, the direct load or the verification of
// a database loaded before.
void CheckMysqlArguments(const Args& a) {
  if (!a.out.empty()) Usage("--out yalnız --to sqlite ile verilir");
  // Each bool adds 0 or 1, so `--script x --load` counts 2 and is refused below. --dry-run isn't
  // counted: it may stand alone or beside one route.
  const int routes = !a.script.empty() + a.load + a.verify;
  if (routes == 0 && !a.dryRun) Usage("--script DOSYA, --load, --verify ya da --dry-run verilmeli");
  if (routes > 1) Usage("--script, --load ve --verify birlikte verilemez");
  // A script is written without any connection, so only the two routes that reach a server need a
  // user and a database.
  if ((a.load || a.verify) && (a.login.user.empty() || a.login.database.empty()))
    Usage(std::string(a.load ? "--load" : "--verify") + " için --user ve --database verilmeli");
}

// PostgreSQL and SQLite: the script, the direct load or the SQLite file,
// or the verification of what was loaded before.
void CheckOtherTargetArguments(const Args& a) {
  const bool sqlite = a.to == "sqlite";
  if (sqlite && a.load) Usage("--load sunucular içindir; SQLite dosyası --out DOSYA ile yazılır");
  if (!sqlite && !a.out.empty()) Usage("--out yalnız --to sqlite ile verilir");
  if (a.verify) {
    // Nothing is moved: the database named is read back, a server's by
    // login, SQLite's as the file given with --out.
    if (!a.script.empty() || a.load)
      Usage(sqlite ? "--script ile --verify birlikte verilemez" : "--script, --load ve --verify birlikte verilemez");
    // SQLite has no login; the file named with --out is the database to read back, so here --out
    // is an input and not an output.
    if (sqlite && a.out.empty()) Usage("--verify için --out DOSYA verilmeli");
    if (!sqlite && (a.login.user.empty() || a.login.database.empty()))
      Usage("--verify için --user ve --database verilmeli");
  } else {
    // One of the three terms is already 0 here: --load was refused above for SQLite and --out for
    // a server. The count is therefore script plus file, or script plus load, and the messages
    // name just the pair that can clash.
    const int outputs = !a.script.empty() + a.load + !a.out.empty();
    if (outputs == 0 && !a.dryRun)
      Usage(sqlite ? "--out DOSYA, --script DOSYA, --verify ya da --dry-run verilmeli"
                   : "--script DOSYA, --load, --verify ya da --dry-run verilmeli");
    if (outputs > 1) Usage(sqlite ? "--script ile --out birlikte verilemez" : "--script ile --load birlikte verilemez");
    if (a.load && (a.login.user.empty() || a.login.database.empty()))
      Usage("--load için --user ve --database verilmeli");
  }
}

void Run(const Args& a, CliContext& context) {
  if (a.to == "mysql") CheckMysqlArguments(a);
  else CheckOtherTargetArguments(a);
  MigrationRequest request;
  request.to = TargetNamed(a.to);
  request.file = PathFromUtf8(a.file);
  request.tables = a.tables;
  request.normaliseNames = a.normaliseNames;
  // The dry run returns before the password is read and before any output is named, so it needs
  // only the Access file, whatever route was given beside it. It shares OpenMigration with the
  // real run, so the names it shows are the ones that would be written.
  if (a.dryRun) {
    auto opened = OpenMigration(request);
    if (!opened) throw CliError(opened.status());
    context.out << LocalizedLines(PlanText(opened->plan, *TargetFor(request.to, opened->plan)));
    return;
  }
  request.replace = a.replace;
  request.verify = !a.noVerify;
  // A verify-only run takes its own branch in RunMigration, which doesn't look at `replace` or
  // `verify`.
  request.verifyOnly = a.verify;
  // A script streams into a temporary file beside its place, which takes
  // the place only when every table is written: a failure leaves no part.
  if (!a.script.empty()) request.script = PathFromUtf8(a.script);
  else if (!a.out.empty()) request.sqliteFile = PathFromUtf8(a.out);
  else request.login = LoginOf(a);
  // RunMigration puts a failure in its outcome instead of throwing it; Report prints what there is
  // and then turns the failure into the command's exit.
  Report(request, RunMigration(request), context);
}

}  // namespace

void InstallMigrateCommands(CLI::App& app, CliContext& context) {
  // Shared because the options keep references into it and the callback runs after this function
  // has returned. The callback holds its own pointer; `context` is held by reference and must
  // outlive the parsing.
  auto a = std::make_shared<Args>();
  auto* cmd = app.add_subcommand("migrate",
                                 "Bir Access veri tabanını bütün tabloları, anahtarları, dizinleri ve ilişkileriyle "
                                 "başka bir sunucuya ya da bir SQLite dosyasına taşıma");
  cmd->add_option("FILE", a->file, "Access dosyası (.mdb ya da .accdb)")->required();
  cmd->add_option("--to", a->to, "Hedef: mysql (MariaDB ya da MySQL), postgresql ya da sqlite (tek bir dosya)")
      ->required()
      ->check(CLI::IsMember({"mysql", "postgresql", "sqlite"}));
  cmd->add_option("--script", a->script,
                  "Tabloları oluşturup dolduran SQL betiğinin yazılacağı dosya (UTF-8; mariadb, psql ya da sqlite3 için)");
  cmd->add_option("--out", a->out, "Yazılacak (--verify ile doğrulanacak) SQLite veri tabanı dosyası (--to sqlite)");
  // `--tables A,B` gives two names. Without the option the list stays empty, which the request
  // takes as all user tables.
  cmd->add_option("--tables", a->tables, "Yalnız bu tablolar, virgülle ayrılmış")->delimiter(',');
  cmd->add_flag("--dry-run", a->dryRun, "Hiçbir şey yazmadan planı gösterir: tablolar, sütunlar, türler, kayıtlar");
  cmd->add_flag("--normalise-names", a->normaliseNames,
                "Adları dönüştürücünün kuralıyla yazar (büyük harf, Türkçe harfler işaretsiz, A-Z, 0-9 ve _ dışındakiler _)");
  cmd->add_flag("--load", a->load, "Sunucuya doğrudan yükler ve ardından sunucudan okuyarak doğrular");
  cmd->add_option("--host", a->login.host,
                  "Sunucu: ad, adres ya da Unix soketinin yolu (PostgreSQL için soketin klasörü)")
      ->capture_default_str();
  cmd->add_option("--port", a->login.port, "Sunucunun kapısı (verilmezse olağan kapı)");
  cmd->add_option("--user", a->login.user, "Sunucu kullanıcısı");
  cmd->add_option("--database", a->login.database, "Tabloların yükleneceği veri tabanı");
  cmd->add_option("--password-file", a->passwordFile,
                  "Şifrenin ilk satırında olduğu dosya (verilmezse TEZGAH_DB_PASSWORD ortam değişkeni)");
  cmd->add_flag("--verify", a->verify,
                "Hiçbir şey taşımadan, önceden (bir betikle) yüklenmiş tabloları sunucudan (SQLite için --out dosyasından) okuyup dosyayla karşılaştırır");
  cmd->add_flag("--replace", a->replace,
                "Aynı adlı tabloları kaldırıp yerlerine koyar (betik her tabloyu oluşturmadan önce varsa kaldırır)");
  cmd->add_flag("--no-verify", a->noVerify, "Yüklemeden (ya da SQLite dosyasını yazdıktan) sonra doğrulamaz");
  cmd->callback([&context, a] { Run(*a, context); });
}

}  // namespace tezgah
