/*
 * Registers the "asp" command with two subcommands: one prints a single page, the other writes the
 * whole set with its database. Parsing fills option values held by shared pointers, and the
 * callbacks then work on a copy of the parameters, to which they add the read password from the
 * settings and a database name derived from the prefix. Failures leave as CliError, with exit code
 * 2 when a page cannot be generated.
 */
#include "gen/asp/asp_cli.h"

#include <CLI/CLI.hpp>

#include "gen/asp/asp_pages.h"
#include "gen/common/page_cli.h"

namespace tezgah {
namespace {

using asp::AspParams;

// The boxes Text2..Text5 as options, with the window's defaults.
struct BoxOptions {
  // Holds the defaults and also receives the parsed values: add binds the options to these members
  // by reference, so the object must stay in place until the callback has run.
  AspParams params;
  CLI::Option* prefix = nullptr;
  CLI::Option* db = nullptr;

  void add(CLI::App& cmd) {
    prefix = cmd.add_option("--prefix", params.prefix,
                            "Alan adı öneki; veri tabanı adı da önek + \".mdb\" olur")
                 ->capture_default_str();
    cmd.add_option("--first", params.first, "İlk alan numarası")->capture_default_str();
    cmd.add_option("--last", params.last, "Son alan numarası")->capture_default_str();
    db = cmd.add_option("--db", params.dbFile,
                        "Veri tabanı dosyası; ilk \".\" işaretine kadarki kısmı tablo adıdır")
             ->capture_default_str();
  }
  // Text5 follows Text2 when a key is released in it, unless --db says otherwise.
  void followPrefix(AspParams& p) const {
    // Counts occurrences instead of comparing values, so a --db that repeats the default still
    // wins. With --prefix X alone the file becomes X.mdb; with neither option the default name
    // stays.
    if (prefix->count() > 0 && db->count() == 0) p.dbFile = asp::DbFileForPrefix(p.prefix);
  }
};

std::string PageList() {
  std::string list;
  for (const auto& name : asp::AspPageNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

void InstallAspCommands(CLI::App& app, CliContext& context) {
  CLI::App* aspCmd = app.add_subcommand(
      "asp", "ASP sayfa takımı: Access tablosu üzerinde ekleme, listeleme, silme, form, "
             "denetim, güncelleme, ana sayfa ve anket sayfaları");
  aspCmd->require_subcommand(1);

  // Shared because the callback runs during parsing, after this function has returned; it keeps
  // its own references to them. The context is captured by reference and must outlive the parse.
  auto show = std::make_shared<BoxOptions>();
  auto page = std::make_shared<std::string>();
  auto utf8 = std::make_shared<bool>(false);
  CLI::App* showCmd = aspCmd->add_subcommand(
      "show", "Bir sayfayı, pencerenin metin kutusunda görüneceği gibi (her satır CR LF ile) "
              "yazar. Boş önek ve alan numaraları ekle.asp ve ekle_anket.asp için T, 1 ve 15 "
              "olur; form.asp, default.asp ve anket.asp sayı olmayan alan numarasında çıkış "
              "kodu 2 ile hata verir.");
  showCmd->add_option("PAGE", *page, "Sayfa: " + PageList())->required();
  show->add(*showCmd);
  showCmd->add_flag("--utf8", *utf8, "Windows-1254 yerine UTF-8 yaz");
  showCmd->callback([&context, show, page, utf8] {
    const auto index = asp::AspPageIndex(*page);
    if (!index) throw CliError(Status::NotFound("Böyle bir ASP sayfası yok: \"" + *page + "\". Sayfalar: " + PageList()));
    AspParams params = show->params;
    params.readPassword = context.settings.get(setting::ReadPassword, DefaultReadPassword);
    // Comes before followPrefix so that the database name is derived from the filled-in prefix: an
    // empty --prefix for ekle.asp becomes T first, and the name follows T.
    asp::ApplyAspFallbacks(*index, params);
    show->followPrefix(params);
    const asp::AspPageResult result = asp::GenerateAspPage(*index, params);
    if (!result.ok()) throw CliError(result.status(), 2);
    context.out << PageTextForOutput(*result, *utf8);
  });

  auto save = std::make_shared<BoxOptions>();
  auto workspace = std::make_shared<std::string>();
  auto open = std::make_shared<bool>(false);
  auto replaceData = std::make_shared<bool>(false);
  CLI::App* saveCmd = aspCmd->add_subcommand(
      "save", "Dokuz sayfayı ve boş veri tabanını ÇALIŞMA/asp/TABLO/ klasörüne yazar "
              "(TABLO: veri tabanı adının ilk \".\" işaretine kadarki kısmı) ve yazdığı "
              "dosyaları satır satır listeler. Var olan sayfalar yenilenir; kayıt içeren bir veri tabanı "
              "yalnız --replace-data ile boş olanıyla değiştirilir.");
  save->add(*saveCmd);
  saveCmd->add_option("--workspace", *workspace, "Çalışma klasörü (varsayılan: bulunulan klasör)");
  saveCmd->add_flag("--open", *open, "Klasörü dosya tarayıcısında aç");
  saveCmd->add_flag(kReplaceDataFlag, *replaceData, kReplaceDataHelp);
  saveCmd->callback([&context, save, workspace, open, replaceData] {
    AspParams params = save->params;
    params.readPassword = context.settings.get(setting::ReadPassword, DefaultReadPassword);
    save->followPrefix(params);
    // A page that cannot be read strictly would be saved as its predecessor's
    // text; on the command line that is refused before anything is written.
    AspParams filled = params;
    // Only this copy is filled, for the trial run below; SaveAllAsp still gets the parameters as
    // typed.
    asp::ApplyAspFallbacks(asp::kEkle, filled);
    // Generates every page and discards the text; the first failure ends the command.
    for (int k = 0; k < static_cast<int>(asp::AspPageNames().size()); ++k) {
      const asp::AspPageResult page = asp::GenerateAspPage(k, filled);
      if (!page.ok()) throw CliError(page.status(), 2);
    }
    const asp::AspSaveResult result = asp::SaveAllAsp(
        params, WorkspaceFromOption(*workspace), *replaceData ? ExistingData::Replace : ExistingData::Keep);
    // Runs before the failure checks, so files written by a partly failed save are still listed.
    PrintPaths(context.out, result.written());
    // Nothing written: the save failed. With the pages written, what
    // failed was their database, and the command fails after saying so.
    if (!result && result.written().empty()) throw CliError(result.status(), ExitStatusFor(result.status()));
    // Goes to the error stream, which leaves the standard output a plain list of paths.
    TellKept(context.err, result.kept);
    // Precedes the database error, so --open still shows the written pages when only the database
    // failed.
    if (*open) OpenFolderOrFail(result.folder);
    if (!result) {
      std::string message = "Sayfalar yazıldı, ancak veri tabanı oluşturulamadı:";
      for (const Status& problem : result.failures()) message += "\n  " + problem.message;
      throw CliError(Status::Fail(result.status().kind, message));
    }
  });
}

}  // namespace tezgah
