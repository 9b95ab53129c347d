/*
 * Builds the web command tree: for each back end, five commands that print one generated text and
 * one that saves the pages, plus commands that save and load connection settings. Parsing fills a
 * shared argument struct; the callback of a page command then merges it with the settings'
 * defaults and hands the result to the page functions. Failures leave the callbacks as CliError,
 * some with an explicit exit status. Callbacks hold the CliContext by reference, so it must
 * outlive the parse.
 */
#include "webpages/web_cli.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "gen/common/page_cli.h"
#include "base/english_catalogue.h"
#include "base/text_file.h"
#include "webpages/page_save.h"
#include "webpages/read_insert_pages.h"
#include "webpages/settings_file.h"
#include "webpages/sql_name.h"
#include "webpages/table_pages.h"

namespace tezgah {
namespace {

using namespace webpages;

// CLI11 writes parsed values straight into these members, so an instance must stay at one address
// until its callback has run. The member in holds what was typed; Inputs completes a copy of it.
struct Args {
  std::string file, table, workspace;
  bool utf8 = false;
  PageInputs in;
};

// Server, user and password options exist only for SQL Server. Inputs has to keep the same split,
// because asking CLI11 for the count of an option that was not added throws.
void AddPageOptions(CLI::App& cmd, Args& a, Backend backend) {
  cmd.add_option("FILE", a.file, "Access (.mdb) dosyası")->required();
  cmd.add_option("TABLE", a.table, "Tablo adı")->required();
  // This is the name written into the pages, while a.table is the table read from the file; the
  // two may differ.
  cmd.add_option("--table", a.in.table, "Sayfaların tablo adı (TABLO; varsayılan: " +
                                            std::string(backend == Backend::Access ? "TABLE" : "ELEMANLAR") + ")");
  cmd.add_option("--database", a.in.database,
                 backend == Backend::Access ? "Sayfaların veri tabanı dosyası (VERİ TABANI; varsayılan: FILE'ın adı)"
                                            : "SQL Server veri tabanı (VERİ TABANI; varsayılan ayardan)");
  cmd.add_option("--read-password", a.in.readPassword, "Okuma şifresi (OKUMA ŞİFRESİ; varsayılan ayardan)");
  cmd.add_flag("--hide-read-password", a.in.hideReadPassword, "Okuma şifresini chr() dizisi olarak yazar");
  if (backend == Backend::SqlServer) {
    cmd.add_option("--server", a.in.server, "SQL Server adı (SERVER ADI; varsayılan ayardan)");
    cmd.add_option("--user", a.in.user, "Kullanıcı adı (KULLANICI ADI; varsayılan ayardan)");
    cmd.add_option("--password", a.in.password, "Kullanıcı şifresi (KULLANICI ŞİFRE; varsayılan ayardan)");
    cmd.add_flag("--hide-password", a.in.hidePassword, "Kullanıcı şifresini chr() dizisi olarak yazar");
  }
  cmd.add_flag("--preview", a.in.preview, "Bilgileri göndermeden önce gösterir");
  cmd.add_flag("--utf8", a.utf8, "Windows-1254 yerine UTF-8 yazar");
}

// The boxes after a click on the table: what was not given comes from the
// window's defaults (and, in the Access window, from the file and table).
PageInputs Inputs(const CLI::App& cmd, const Args& a, Backend backend, const Settings& settings) {
  PageInputs in = a.in;
  const PageInputs defaults = DefaultPageInputs(backend, settings);
  // Presence is judged by the option's count, not by an empty value, so a box deliberately given
  // as empty is not overwritten with the default.
  auto given = [&cmd](const char* option) { return cmd.count(option) > 0; };
  if (!given("--read-password")) in.readPassword = defaults.readPassword;
  if (backend == Backend::Access) {
    // Only the file name is kept: veri/okul.mdb gives okul.mdb, without the folder part.
    if (!given("--database")) in.database = PathToUtf8(PathFromUtf8(a.file).filename());
    if (!given("--table")) in.table = a.table;
  } else {
    // There is no line for the table in this branch: without --table, in.table keeps the value
    // PageInputs starts with, and the TABLE argument does not replace it.
    if (!given("--database")) in.database = defaults.database;
    if (!given("--server")) in.server = defaults.server;
    if (!given("--user")) in.user = defaults.user;
    if (!given("--password")) in.password = defaults.password;
  }
  return in;
}

// Reads the table's field list from the file and turns a failed read into a CliError, so callers
// can use the result without checking it.
TabloAlanlari Catalogue(const Args& a) {
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(PathFromUtf8(a.file), a.table);
  if (!alanlar) throw CliError(alanlar.status());
  return *alanlar;
}

void InstallBackend(CLI::App& web, CliContext& context, Backend backend, const char* name, const char* help) {
  auto* group = web.add_subcommand(name, help);
  // Exactly one subcommand must follow; the group name alone is a usage error.
  group->require_subcommand(1);
  struct Text {
    const char* name;
    const char* help;
    std::string (*make)(const TabloAlanlari&, const PageInputs&, Backend);
  };
  // Every entry has the same signature, so one callback can serve all five, and each lambda
  // ignores what its text does not need. Captureless lambdas convert to plain function pointers.
  // The table is static and holds only constants, so sharing it between calls for both back ends
  // is harmless.
  static const Text kTexts[] = {
      {"fields", "ALAN LİSTESİ",
       [](const TabloAlanlari& al, const PageInputs&, Backend) { return SERVER_COL_ALAN_TEXT(al); }},
      {"query", "SQL SERVER TABLO YAPMA SORGUSU",
       [](const TabloAlanlari& al, const PageInputs& in, Backend) {
         // The closing line break is added here, for the printed form of the query.
         return SERVER_COL_SQL(al, in.table) + "\r\n";
       }},
      {"index", "INDEX.HTML",
       [](const TabloAlanlari& al, const PageInputs& in, Backend) { return SERVER_COL_HTML(al, in.preview); }},
      {"read", "OKU.ASP",
       [](const TabloAlanlari&, const PageInputs& in, Backend b) { return SERVER_OKU(b, in); }},
      {"insert", "EKLEFORM.ASP",
       [](const TabloAlanlari& al, const PageInputs& in, Backend b) { return SERVER_EKLE_FORM(al, b, in); }},
  };
  for (const Text& text : kTexts) {
    // Each command gets its own Args, so options of one cannot show up in another. The callback's
    // captured pointer keeps it alive after this function has returned, when parsing writes to it.
    auto args = std::make_shared<Args>();
    auto* cmd = group->add_subcommand(text.name, text.help);
    AddPageOptions(*cmd, *args, backend);
    // The function pointer is copied out of the loop variable, while context is captured by
    // reference.
    cmd->callback([cmd, args, &context, backend, make = text.make] {
      const PageInputs in = Inputs(*cmd, *args, backend, context.settings);
      // The table must be there, as in the window, and every name the texts
      // write must stand as code.
      const TabloAlanlari alanlar = Catalogue(*args);
      // The names are checked before anything is printed, so a refused name leaves the output
      // empty and ends with status 2.
      if (Status named = CheckPageNames(backend, in, &alanlar); !named) throw CliError(named, 2);
      context.out << PageTextForOutput(SplitLines(make(alanlar, in, backend)), args->utf8);
    });
  }

  auto save = std::make_shared<Args>();
  auto* saveCmd = group->add_subcommand(
      "save", backend == Backend::Access
                  ? "KAYDET: sorgu, üç sayfa ve sayfaların veri tabanı <çalışma klasörü>/<VERİ>_MDB/<TABLO>/ altına"
                  : "KAYDET: sorgu ve üç sayfa <çalışma klasörü>/SQL<dosya>/<TABLO>/ altına");
  AddPageOptions(*saveCmd, *save, backend);
  saveCmd->add_option("--workspace", save->workspace, "Çalışma klasörü (varsayılan: bulunulan klasör)");
  saveCmd->callback([saveCmd, save, &context, backend] {
    PageInputs in = Inputs(*saveCmd, *save, backend, context.settings);
    // The database name is replaced before the pages are made, so that they are generated with the
    // name SavedDatabaseName returns instead of the one typed.
    in.database = SavedDatabaseName(backend, in.database);
    const auto outcome =
        SaveAllPages(WorkspaceFromOption(save->workspace), backend, PathFromUtf8(save->file), save->table, in);
    // The paths are printed before the outcome is tested, so a save that fails part of the way
    // still reports the files listed as written.
    PrintPaths(context.out, outcome.written());
    if (!outcome) throw CliError(outcome.status(), ExitStatusFor(outcome.status()));
  });
}

// The boxes of each settings file under the names the window gives them.
struct SettingsArgs {
  std::string file;
  PageInputs in;
};

// Adds save and load, each with one subcommand per back end. Saving starts from the configured
// defaults and overlays the given options; loading starts from a fresh PageInputs and prints what
// the file supplies.
void InstallSettings(CLI::App& web, CliContext& context) {
  auto* settings = web.add_subcommand("settings", "ŞİFRE KAYDET / ŞİFRE YÜKLE: bağlantı ayarları dosyaları (.SF1, .SF2)");
  settings->require_subcommand(1);
  auto* save = settings->add_subcommand("save", "Kutuları dosyaya yazar; şifreler bu kullanıcının anahtarıyla korunur");
  auto* load = settings->add_subcommand("load", "Dosyanın ilk satırındaki değerleri KUTU=değer satırları olarak yazar");
  save->require_subcommand(1);
  load->require_subcommand(1);
  for (Backend backend : {Backend::SqlServer, Backend::Access}) {
    const char* name = backend == Backend::SqlServer ? "sqlserver" : "access";
    // A new struct is made on each pass, so the two back ends do not share option values.
    auto args = std::make_shared<SettingsArgs>();
    auto* saveCmd = save->add_subcommand(name, backend == Backend::SqlServer ? "SQL SERVER DESTEK (.SF1)"
                                                                             : "ACCESS VERİ TABANLI WEB SAYFALARI (.SF2)");
    saveCmd->add_option("FILE", args->file, "Ayar dosyası")->required();
    if (backend == Backend::SqlServer) {
      saveCmd->add_option("--server", args->in.server, "SERVER ADI");
      saveCmd->add_option("--user", args->in.user, "KULLANICI ADI");
      saveCmd->add_option("--password", args->in.password, "KULLANICI ŞİFRE");
    }
    saveCmd->add_option("--database", args->in.database, "VERİ TABANI");
    saveCmd->add_option("--read-password", args->in.readPassword, "OKUMA ŞİFRESİ");
    saveCmd->add_option("--table", args->in.table, "TABLO");
    saveCmd->callback([saveCmd, args, &context, backend] {
      // Boxes without an option on the command line are saved with their default values, not left
      // out.
      PageInputs in = DefaultPageInputs(backend, context.settings);
      auto take = [&](const char* option, std::string PageInputs::*box) {
        // Access commands have no server, user or password option. The lookup then gives null and
        // the box keeps its default, which lets the same six calls below serve both back ends.
        if (const auto* given = saveCmd->get_option_no_throw(option); given && given->count() > 0) in.*box = args->in.*box;
      };
      take("--server", &PageInputs::server);
      take("--user", &PageInputs::user);
      take("--password", &PageInputs::password);
      take("--database", &PageInputs::database);
      take("--read-password", &PageInputs::readPassword);
      take("--table", &PageInputs::table);
      const Status saved = SaveSettingsFile(PathFromUtf8(args->file), backend, in, context.secrets);
      if (!saved) throw CliError(saved, ExitStatusFor(saved));
      context.out << args->file << "\nBİLGİLER KAYDEDİLDİ\n";
    });

    auto loadArgs = std::make_shared<SettingsArgs>();
    auto* loadCmd = load->add_subcommand(name, backend == Backend::SqlServer ? "SQL SERVER DESTEK (.SF1)"
                                                                             : "ACCESS VERİ TABANLI WEB SAYFALARI (.SF2)");
    loadCmd->add_option("FILE", loadArgs->file, "Ayar dosyası")->required();
    // The flag is shared for the same reason as the arguments: it is bound now and read when the
    // callback runs. An empty password is printed as empty even without the flag, so asterisks
    // mean that a value is present.
    auto show = std::make_shared<bool>(false);
    loadCmd->add_flag("--show-passwords", *show, "Şifreleri de açık yazar (yoksa ******** görünür)");
    loadCmd->callback([loadArgs, show, &context, backend] {
      auto loaded = LoadSettingsFile(PathFromUtf8(loadArgs->file), backend, PageInputs{}, context.secrets);
      if (!loaded) throw CliError(loaded.status());
      const PageInputs& v = loaded->values;
      // A password reaches the screen (and the terminal's history) only when asked for.
      auto secret = [&](const std::string& value) { return *show || value.empty() ? value : std::string("********"); };
      if (backend == Backend::SqlServer)
        context.out << "B_SERVER=" << v.server << "\nB_VERI=" << v.database << "\nB_KULLANICI=" << v.user
                    << "\nB_KULLANICI_SIFRE=" << secret(v.password) << "\n";
      else
        context.out << "B_VERI=" << v.database << "\n";
      context.out << "B_OKUMA_SIFRE=" << secret(v.readPassword) << "\nB_TABLO=" << v.table << "\n";
      // Problems are raised after the values have been printed, so a partly readable file still
      // shows its boxes, yet the command ends in an error.
      if (!loaded->problems.empty()) {
        std::string all;
        // Each problem in the program's language by itself: joined, one would be read as part of another.
        for (const std::string& p : loaded->problems) all += (all.empty() ? "" : "; ") + Localized(p);
        throw CliError(Status::Refused(all));
      }
    });
  }
}

}  // namespace

// Entry point for the program's command line. The settings command stands beside the two back ends
// and makes its own split between them one level further down.
void InstallWebCommands(CLI::App& app, CliContext& context) {
  auto* web = app.add_subcommand("web", "Access tablosundan SQL Server ya da Access bağlantılı ASP sayfaları");
  web->require_subcommand(1);
  InstallBackend(*web, context, Backend::SqlServer, "sqlserver", "SQL SERVER DESTEK");
  InstallBackend(*web, context, Backend::Access, "access", "ACCESS VERİ TABANLI WEB SAYFALARI");
  InstallSettings(*web, context);
}

}  // namespace tezgah
