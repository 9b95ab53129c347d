/*
 * Offers the converter as subcommands of a CLI11 application. Installing them only registers
 * options and callbacks; CLI11 fills each command's own Args while it parses, and the callback
 * reads them afterwards. The callbacks turn Args into ConverterOptions where boxes matter, call
 * the generators, and write to the context's streams. A failed Status leaves as a CliError. Most
 * commands print their result, while convert and sample write files and print the paths.
 */
#include "mysql/mysql_cli.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "gen/common/page_cli.h"
#include "mysql/entry_page.h"
#include "mysql/page_names.h"
#include "mysql/php_pages.h"
#include "mysql/sample_databases.h"
#include "mysql/script_set.h"
#include "access/table_definition.h"
#include "mysql/table_script.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "base/utf8.h"

namespace tezgah {
namespace {

using namespace mysql;

// What CLI11 writes into for one command. The flags stay apart from options because some say the
// opposite of the member they set, as noPreview does for preview; Options() joins the two.
struct Args {
  std::string file, table, workspace;
  bool utf8 = false, noTurkishFix = false, hide = false, inTable = false, noPreview = false, open = false;
  ConverterOptions options;
};

void AddFileTable(CLI::App& cmd, Args& a) {
  // Positional arguments are filled in the order they are added, so FILE has to come before TABLE.
  cmd.add_option("FILE", a.file, "Access (.mdb) dosyası")->required();
  cmd.add_option("TABLE", a.table, "Tablo adı")->required();
}

void AddBoxOptions(CLI::App& cmd, Args& a) {
  cmd.add_option("--mysql-db", a.options.mysqlDatabase, "MySQL veri tabanı adı (SEÇENEKLER'de \"Veri Tabanı Adı\")")->capture_default_str();
  // No default is captured for this option or the three credentials: the value the member starts
  // with, such as ELEMANLAR here, is not what an omitted option ends up with. Options() works that
  // out.
  cmd.add_option("--mysql-table", a.options.T, "MySQL tablo adı (SEÇENEKLER'de \"Tablo Adı\"); verilmezse tablonun düzeltilmiş adı");
  cmd.add_option("--width", a.options.width, "Giriş kutularının genişliği, piksel (\"Standard Genişlik\")")->capture_default_str();
  cmd.add_option("--user", a.options.user, "MySQL kullanıcı adı (\"Kullanıcı Adı\"; varsayılan ayardan)");
  cmd.add_option("--password", a.options.password, "MySQL kullanıcı şifresi (\"Kullanıcı Şifresi\"; varsayılan ayardan)");
  cmd.add_option("--read-password", a.options.readPassword, "Okuma sayfasının şifresi (\"Veri okuma şifresi\"; varsayılan ayardan)");
  cmd.add_flag("--no-turkish-fix", a.noTurkishFix, "Türkçe harfleri UTF-8 için değiştirmez (\"UTF-8 İçin Türkçe Karakterleri Değiştir\" kapalı)");
  cmd.add_flag("--hide", a.hide, "Şifreleri chr() dizisi olarak yazar (\"ŞİFRELER GİZLİ\")");
  cmd.add_flag("--in-table", a.inTable, "Giriş formu nesneleri tablo içinde (\"Nesneler Tablo İçinde\")");
  cmd.add_flag("--no-preview", a.noPreview, "Göndermeden önce göstermez (\"Bilgileri Göndermeden Önce Göster\" kapalı)");
  cmd.add_flag("--utf8", a.utf8, "Windows-1254 yerine UTF-8 yazar");
}

// The boxes as the window would hold them after a click on the table.
ConverterOptions Options(const CLI::App& cmd, const Args& a, const Settings& settings) {
  // count(), not the value, tells whether an option was given, so whatever is typed wins over the
  // setting. It throws for an option the command does not have, so cmd must have been through
  // AddBoxOptions.
  ConverterOptions o = a.options;
  const ConverterOptions defaults = DefaultConverterOptions(settings);
  if (cmd.count("--user") == 0) o.user = defaults.user;
  if (cmd.count("--password") == 0) o.password = defaults.password;
  if (cmd.count("--read-password") == 0) o.readPassword = defaults.readPassword;
  if (cmd.count("--mysql-table") == 0) {
    // As the window's list gives it: tables whose names fold alike get
    // distinct ones.
    auto tables = MYSQL_TABLO_LISTESI(PathFromUtf8(a.file));
    // A list that cannot be read is not reported here: the name is then folded without regard to
    // the file's other tables.
    o.T = tables ? DefaultTableName(*tables, a.table) : UCASETABLO(a.table);
  }
  o.turkishFix = !a.noTurkishFix;
  o.hidden = a.hide;
  o.inTable = a.inTable;
  o.preview = !a.noPreview;
  return o;
}

// Throws instead of returning a failed status, so the callbacks can use the result without a
// check.
TabloAlanlari Fields(const Args& a) {
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(PathFromUtf8(a.file), a.table);
  if (!alanlar) throw CliError(alanlar.status());
  return *alanlar;
}

// A ScriptFile without its path line, as the file holds it.
void PrintScriptFile(std::ostream& out, const LineList& file, bool utf8) {
  LineList content;
  for (std::size_t k = 2; k <= file.count(); ++k) content.add(file.line(k));
  out << PageTextForOutput(content, utf8);
}

// Writes the script line by line as MSQL01_TABLO_VERISQL hands it over, without collecting it
// here. When the conversion fails part way, the lines before the failure are already out by the
// time CliError is thrown.
void PrintScript(const CLI::App& cmd, const Args& a, CliContext& context) {
  const ConverterOptions o = Options(cmd, a, context.settings);
  bool first = true;
  std::string bytes;
  const auto made = MSQL01_TABLO_VERISQL(PathFromUtf8(a.file), a.table, o.T, o.turkishFix, [&](std::string_view line) {
    if (first) {  // the path line
      first = false;
      return true;
    }
    if (a.utf8) {
      context.out << line << "\r\n";
      return true;
    }
    // The buffer is reused from line to line and AppendReplacing adds to its end, so without this
    // each line would repeat the ones before it.
    bytes.clear();
    cp1254::AppendReplacing(bytes, line);
    context.out << bytes << "\r\n";
    return true;
  });
  if (!made) throw CliError(made.status());
}

}  // namespace

// The callbacks run during the parse, after this function has returned. That is why they hold
// their Args by shared pointer, which also keeps alive the strings the options write into, and why
// context, captured by reference, must outlive the parse.
void InstallMysqlCommands(CLI::App& app, CliContext& context) {
  auto* mysql = app.add_subcommand("mysql", "Access tablosunu MySQL'e dönüştürme: betik, giriş sayfası, PHP sayfaları");
  // Exactly one subcommand has to follow; mysql alone is a usage error.
  mysql->require_subcommand(1);

  auto tables = std::make_shared<Args>();
  auto* tablesCmd = mysql->add_subcommand("tables", "Dosyanın tablolarını (MSys tabloları olmadan) yazar");
  tablesCmd->add_option("FILE", tables->file, "Access (.mdb) dosyası")->required();
  tablesCmd->callback([&context, tables] {
    auto names = MYSQL_TABLO_LISTESI(PathFromUtf8(tables->file));
    if (!names) throw CliError(names.status());
    for (const std::string& n : *names) context.out << n << "\n";
  });

  auto fields = std::make_shared<Args>();
  auto* fieldsCmd = mysql->add_subcommand(
      "fields", "TABLO_ALANLARI: ilk satır tablo ve veri tabanı adı, sonra her alan için ad, tür kodu, boyut (sekmeyle)");
  AddFileTable(*fieldsCmd, *fields);
  fieldsCmd->callback([&context, fields] {
    const TabloAlanlari alanlar = Fields(*fields);
    // The closing tab leaves an empty third column, so this line has as many columns as the field
    // lines.
    context.out << alanlar.table << "\t" << alanlar.base << "\t\n";
    for (const AlanKaydi& f : alanlar.fields) context.out << f.name << "\t" << f.type << "\t" << f.size << "\n";
  });

  auto structure = std::make_shared<Args>();
  auto* structureCmd = mysql->add_subcommand("structure", "Tablo yapısını Visual Basic metni olarak yazar (TABLO YAPISI KOPYALA)");
  AddFileTable(*structureCmd, *structure);
  structureCmd->add_flag("--utf8", structure->utf8, "Windows-1254 yerine UTF-8 yazar");
  structureCmd->callback([&context, structure] {
    LineList text = SplitLines(TableStructureText(structure->table, Fields(*structure).fields));
    context.out << PageTextForOutput(text, structure->utf8);
  });

  auto script = std::make_shared<Args>();
  auto* scriptCmd = mysql->add_subcommand("script", "Tabloyu ve kayıtlarını kuran MySQL betiği (<T>SQL.TXT)");
  AddFileTable(*scriptCmd, *script);
  AddBoxOptions(*scriptCmd, *script);
  scriptCmd->callback([scriptCmd, script, &context] { PrintScript(*scriptCmd, *script, context); });

  struct Page {
    const char* name;
    const char* help;
    // One signature for the three generators lets the loop below register them alike; another page
    // needs only a row in kPages.
    LineList (*make)(const TabloAlanlari&, const ConverterOptions&);
  };
  static const Page kPages[] = {
      {"entry", "Giriş sayfası index.htm", &MSQL04_VERIGIR},
      {"insert", "Kayıt ekleyen ekleform.php", &MSQL05_EKLE_FORM},
      {"read", "Kayıtları listeleyen oku.php", &MSQL06_OKU},
  };
  for (const Page& page : kPages) {
    auto args = std::make_shared<Args>();
    auto* cmd = mysql->add_subcommand(page.name, page.help);
    AddFileTable(*cmd, *args);
    AddBoxOptions(*cmd, *args);
    cmd->callback([cmd, args, &context, make = page.make] {
      const TabloAlanlari alanlar = Fields(*args);
      const ConverterOptions o = Options(*cmd, *args, context.settings);
      // Checked before the generator runs, so a refused name prints no part of a page.
      if (Status named = CheckPageNames(alanlar, o.T); !named) throw CliError(named, 2);
      PrintScriptFile(context.out, make(alanlar, o), args->utf8);
    });
  }

  auto convert = std::make_shared<Args>();
  auto* convertCmd = mysql->add_subcommand(
      "convert", "Betiği <çalışma klasörü>/<veri tabanı>/<T>SQL.TXT olarak, üç sayfayı <veri tabanı>/<T>/ "
                 "altına yazar ve yollarını yazar");
  AddFileTable(*convertCmd, *convert);
  AddBoxOptions(*convertCmd, *convert);
  convertCmd->add_option("--workspace", convert->workspace, "Çalışma klasörü (varsayılan: bulunulan klasör)");
  convertCmd->add_flag("--open", convert->open, "Klasörü dosya tarayıcısında açar");
  convertCmd->callback([convertCmd, convert, &context] {
    const ConverterOptions o = Options(*convertCmd, *convert, context.settings);
    const auto outcome = ConvertTable(WorkspaceFromOption(convert->workspace), PathFromUtf8(convert->file),
                                      convert->table, o);
    // The paths are printed before the status is looked at, so whatever written() lists is shown
    // even when the conversion failed.
    PrintPaths(context.out, outcome.written());
    if (!outcome) throw CliError(outcome.status(), ExitStatusFor(outcome.status()));
    // The warning goes to err, which leaves only paths on out for a program reading them.
    if (outcome.replaced > 0)
      context.err << "tezgah: uyarı: Windows-1254'te olmayan " << outcome.replaced << " karakter \"?\" yazıldı\n";
    // Opening comes last, so a failure here still leaves the paths and the warning printed.
    if (convert->open) OpenFolderOrFail(DeepestExistingFolder(outcome.folder));
  });

  auto sample = std::make_shared<Args>();
  auto* sampleCmd = mysql->add_subcommand(
      "sample", "Örnek veri tabanı: fabrika (ELEMANLAR), kayit (BASVURU), stajkayit (STAJ), mesaj (ZIYARET); "
                "var olan dosyanın yerine geçer");
  // NAME is kept in file, the member that holds the Access file in the other commands.
  sampleCmd->add_option("NAME", sample->file, "fabrika, kayit, stajkayit ya da mesaj")->required();
  sampleCmd->add_option("--workspace", sample->workspace, "Çalışma klasörü (varsayılan: bulunulan klasör)");
  sampleCmd->callback([&context, sample] {
    const auto found = FindSampleDatabase(sample->file);
    // An unknown name stops here, before the workspace is worked out or anything is made in it.
    if (!found) throw CliError(Status::NotFound("Bilinmeyen örnek \"" + sample->file + "\"; örnekler: fabrika, kayit, stajkayit, mesaj"), 2);
    const auto folder = WorkspaceFromOption(sample->workspace);
    if (Status made = MakeSampleDatabase(folder, *found); !made) throw CliError(made);
    PrintPaths(context.out, {folder / std::string(found->file)});
  });
}

}  // namespace tezgah
