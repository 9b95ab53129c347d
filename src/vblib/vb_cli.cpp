/*
 * Puts the snippet library behind the vb command group. InstallVbCommands binds options to
 * argument structs, and the callbacks hand the filled structs to PrintSnippet, WriteForm and
 * WriteProject, which call the same vblib functions as the window. Results go to context.out,
 * project notes to context.err, and failures leave as a CliError.
 */
#include "vblib/vb_cli.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <system_error>
#include <string>

#include "base/text_file.h"
#include "vblib/form_writers.h"
#include "vblib/frm_format.h"
#include "vblib/project.h"
#include "vblib/snippets.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using namespace vblib;

struct SnippetArgs {
  std::string name;
  // Unset when the option is missing; PrintSnippet then puts 32 and 255 in their place, while a
  // given 0 stays 0.
  std::optional<int> from, to;
};

struct WriteArgs {
  std::string form, folder;
};

struct ProjectArgs {
  std::string folder;
  std::string name{DefaultProjectName};
  std::string table{DefaultTableName};
};

void PrintSnippet(const SnippetArgs& a, CliContext& context) {
  const SnippetRow* row = FindSnippet(a.name);
  if (!row) throw CliError(Status::NotFound(a.name + " adında kod yok (liste: tezgah vb list)"), 2);
  SnippetInputs inputs;
  inputs.httpAddress = context.settings.get(vblib::setting::HttpAddress, inputs.httpAddress);
  // Answers from the options instead of asking. The numbers are passed on as text without a range
  // test, which is left to the producer. Capturing the arguments by reference works because the
  // callback is used during produce, within this call.
  inputs.askCharacterRange = [&a] {
    CharacterRangeAnswers answers;
    answers.first = std::to_string(a.from.value_or(32));
    answers.last = std::to_string(a.to.value_or(255));
    return answers;
  };
  Result<LineList> lines = row->produce(inputs);
  if (!lines) throw CliError(lines.status(), 2);
  context.out << COL_TEXTBOX(*lines);
}

void WriteForm(const WriteArgs& a, CliContext& context) {
  const fs::path folder = PathFromUtf8(a.folder);
  fs::path file;
  LineList lines;
  if (a.form == "dosyasec") {
    file = folder / "DOSYASEC.frm";
    lines = DosyasecFrmLines();
  } else if (a.form == "yazdir") {
    file = folder / "YAZDIR.frm";
    lines = YazdirFrmLines();
  } else {
    // The IsMember check on FORM lets three words through, so this branch means mdbsec. A further
    // form needs its own branch, or it would be written as this one.
    file = folder / "MDBSEC.FRM";
    lines = MdbsecFrmLines();
  }
  std::error_code ec;
  // With an error_code, current_path answers a failure with an empty path instead of throwing.
  const Status written = WriteFrmFile(file, lines, fs::current_path(ec));
  if (!written) throw CliError(written);
  context.out << PathToUtf8(file) << "\n";
}

void WriteProject(const ProjectArgs& a, CliContext& context) {
  ProjectRequest request;
  request.folder = PathFromUtf8(a.folder);
  request.name = a.name;
  request.table = a.table;
  request.controlsFrom = PathFromUtf8(context.settings.get(vblib::setting::SystemControlsFolder, ""));
  std::error_code ec;
  request.workingFolder = fs::current_path(ec);
  Result<ProjectWritten> written = WriteDatabaseProject(request);
  // A refused argument gives code 2, other failures 1.
  if (!written) throw CliError(written.status(), written.status().kind == ErrorKind::InvalidArgument ? 2 : 1);
  for (const fs::path& file : written->files) context.out << PathToUtf8(file) << "\n";
  for (const std::string& note : written->notes) context.err << "not: " << note << "\n";
}

}  // namespace

void InstallVbCommands(CLI::App& app, CliContext& context) {
  auto* vb = app.add_subcommand("vb", "Visual Basic kod kitaplığı: hazır kodlar, form dosyaları, ADO veri tabanı projesi");
  vb->require_subcommand(1);

  auto* list = vb->add_subcommand("list", "Kitaplıktaki kodların adlarını listedeki sırayla yazar");
  list->callback([&context] {
    for (const SnippetRow& row : SnippetCatalogue()) context.out << row.name << "\n";
  });

  // The parser fills these fields after this function has returned, so they live on the heap, and
  // the pointer copied into the callback keeps them alive until it runs. context is captured by
  // reference and must outlive the parsing.
  auto snippet = std::make_shared<SnippetArgs>();
  auto* snippetCmd = vb->add_subcommand("snippet", "Bir kodu yazar (her satır CR LF ile, UTF-8)");
  snippetCmd->add_option("NAME", snippet->name, "Kodun listedeki adı (büyük/küçük harf önemli)")->required();
  snippetCmd->add_option("--from", snippet->from, "KARAKTERLER: ilk karakter kodu (0-255, varsayılan 32)");
  snippetCmd->add_option("--to", snippet->to, "KARAKTERLER: son karakter kodu (0-255, varsayılan 255)");
  snippetCmd->callback([&context, snippet] { PrintSnippet(*snippet, context); });

  auto write = std::make_shared<WriteArgs>();
  auto* writeCmd = vb->add_subcommand("write", "Form dosyası yazar (Windows-1254, CR LF); yazdığı yolu yazar");
  writeCmd->add_option("FORM", write->form, "dosyasec, yazdir veya mdbsec")
      ->required()
      ->check(CLI::IsMember({"dosyasec", "yazdir", "mdbsec"}));
  writeCmd->add_option("DIR", write->folder, "Klasör (yoksa oluşturulur)")->required();
  writeCmd->callback([&context, write] { WriteForm(*write, context); });

  auto project = std::make_shared<ProjectArgs>();
  auto* projectCmd = vb->add_subcommand("project", "ADO 2.0 veri tabanı projesini yazar; yazdığı yolları yazar");
  projectCmd->add_option("DIR", project->folder, "Proje klasörü (yoksa oluşturulur)")->required();
  projectCmd->add_option("--name", project->name, "Proje ve veri formunun adı")->capture_default_str();
  projectCmd->add_option("--table", project->table, "Tablo adı")->capture_default_str();
  projectCmd->callback([&context, project] { WriteProject(*project, context); });
}

}  // namespace tezgah
