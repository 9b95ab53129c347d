#include "mysql/script_set.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "gen/common/name_guard.h"
#include "mysql/entry_page.h"
#include "mysql/page_names.h"
#include "mysql/php_pages.h"
#include "mysql/table_script.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "base/utf8.h"

namespace tezgah::mysql {
namespace fs = std::filesystem;

Result<fs::path> ScriptFilePath(const fs::path& workspace, std::string_view line1) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = line1.find('\\', start);
    parts.push_back(line1.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  static constexpr std::string_view kWhat[] = {"Veri tabanının adı", "Tablo adı", "Dosya adı"};
  fs::path path = workspace;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view what = i == 0 ? kWhat[0] : i + 1 == parts.size() ? kWhat[2] : kWhat[1];
    if (Status ok = CheckNameStaysBelow(parts[i], what); !ok) {
      if (i == 0 && parts[i].empty())
        return Status::Invalid("Önce bir ACCESS(MDB) dosyası seçilmeli: klasör adı veri tabanının adından gelir.");
      return ok;
    }
    path /= PathFromUtf8(parts[i]);
  }
  return path;
}

Status CheckSetNames(std::string_view base, std::string_view T) {
  if (base.empty())
    return Status::Invalid("Önce bir ACCESS(MDB) dosyası seçilmeli: klasör adı veri tabanının adından gelir.");
  if (Status ok = CheckNameStaysBelow(base, "Veri tabanının adı"); !ok) return ok;
  return CheckNameStaysBelow(T, "Tablo adı");
}

namespace {

// A ScriptFile added to a set: Windows-1254 text with CR LF, its path from line 1.
Status AddScriptFile(WorkspaceWriter& writer, const fs::path& workspace, const LineList& SATIRLAR, fs::path& target) {
  if (SATIRLAR.empty()) return Status::Invalid("yazılacak dosyanın yolu yok");
  auto path = ScriptFilePath(workspace, SATIRLAR.line(1));
  if (!path) return path.status();
  target = *path;
  std::string text;
  for (std::size_t k = 2; k <= SATIRLAR.count(); ++k) {
    text += SATIRLAR.line(k);
    text += "\r\n";
  }
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(text, &problem);
  const std::string name = path->filename().string();
  if (!bytes) return Status::Invalid(problem.describe()).Within(name + " yazılamadı");
  return writer.AddBytes(*path, std::move(*bytes));
}

}  // namespace

Status MSQL02_DOSYAYA_YAZ(const fs::path& workspace, const LineList& SATIRLAR) {
  WorkspaceWriter writer(workspace);
  fs::path target;
  if (Status added = AddScriptFile(writer, workspace, SATIRLAR, target); !added) return added;
  return writer.Commit();
}

namespace {

// One line of the table script in Windows-1254 with CR LF; a character the
// code page has no byte for becomes "?" and is counted.
void AppendScriptLine(std::string& out, std::string_view line, std::size_t& replaced) {
  replaced += cp1254::AppendReplacing(out, line);
  out += "\r\n";
}

constexpr std::size_t kScriptChunk = 1u << 16;

}  // namespace

struct StreamedScriptFile::Impl {
  explicit Impl(const fs::path& workspace) : writer(workspace) {}
  WorkspaceWriter writer;
  std::string buffer;
};

StreamedScriptFile::StreamedScriptFile(fs::path workspace)
    : workspace_(std::move(workspace)), impl_(new Impl(workspace_)) {}

StreamedScriptFile::~StreamedScriptFile() { delete impl_; }

bool StreamedScriptFile::Add(std::string_view line) {
  if (!status_) return false;
  if (!started_) {
    started_ = true;
    auto path = ScriptFilePath(workspace_, line);
    if (!path) {
      status_ = path.status();
      return false;
    }
    target_ = *path;
    status_ = impl_->writer.AddStreamed(target_);
    return status_.ok;
  }
  AppendScriptLine(impl_->buffer, line, replaced_);
  if (impl_->buffer.size() >= kScriptChunk) {
    status_ = impl_->writer.Append(impl_->buffer);
    impl_->buffer.clear();
  }
  return status_.ok;
}

Status StreamedScriptFile::Commit() {
  if (!status_) return status_;
  if (!started_) return status_ = Status::Invalid("yazılacak dosyanın yolu yok");
  if (status_ = impl_->writer.Append(impl_->buffer); !status_) return status_;
  impl_->buffer.clear();
  return status_ = impl_->writer.Commit();
}

ConvertOutcome ConvertTable(const fs::path& workspace, const fs::path& mdb, std::string_view table,
                            const ConverterOptions& options, const ConvertProgress& progress) {
  ConvertOutcome outcome;
  // One open database for the whole conversion: the field catalogue and the
  // rows are read from the same file.
  auto db = OpenForReading(mdb);
  if (!outcome.Record(db.status())) return outcome;
  auto alanlar = ReadTableFields(**db, DatabaseBaseName(mdb.filename().string()), table);
  if (!outcome.Record(alanlar.status())) return outcome;
  const std::string base = alanlar->base;
  // Every name is checked before anything is written; a backslash in T
  // would otherwise split into more folders of the path line.
  if (!outcome.Record(CheckSetNames(base, options.T))) return outcome;
  if (!outcome.Record(CheckPageNames(*alanlar, options.T))) return outcome;
  // The pages hold these values as Windows-1254 text (or its codes): one
  // that the code page cannot hold would silently become another value.
  for (auto [value, what] : {std::pair{&options.user, "Kullanıcı adı"}, {&options.password, "Kullanıcı şifresi"},
                             {&options.mysqlDatabase, "Veri tabanı adı"}, {&options.readPassword, "Veri okuma şifresi"},
                             {&options.T, "Tablo adı"}, {&options.width, "Standart genişlik"}}) {
    cp1254::Unencodable problem;
    if (!cp1254::Encode(*value, &problem)) {
      outcome.Record(Status::Invalid(std::string(what) + ": " + problem.describe()));
      return outcome;
    }
  }
  auto folder = ScriptFilePath(workspace, ScriptPath(base, options.T, "index.htm"));
  if (!outcome.Record(folder.status())) return outcome;
  outcome.folder = folder->parent_path();

  // The four files are one set: the pages are claimed first, so that a name
  // or a link refused among them stops the command before the first row is
  // written, and all four take their places together at the end.
  WorkspaceWriter writer(workspace);
  std::vector<fs::path> pages;
  for (const LineList& page : {MSQL04_VERIGIR(*alanlar, options), MSQL05_EKLE_FORM(*alanlar, options),
                               MSQL06_OKU(*alanlar, options)}) {
    fs::path target;
    if (!outcome.Record(AddScriptFile(writer, workspace, page, target))) return outcome;
    pages.push_back(target);
  }
  Status streamed;
  fs::path scriptPath;
  std::string buffer;
  std::size_t replaced = 0;
  std::int64_t lines = 0;
  const auto made = MSQL01_TABLO_VERISQL(**db, *alanlar, options.T, options.turkishFix, [&](std::string_view line) {
    if (scriptPath.empty()) {
      auto path = ScriptFilePath(workspace, line);
      streamed = path ? writer.AddStreamed(*path) : path.status();
      if (path) scriptPath = *path;
      return streamed.ok;
    }
    AppendScriptLine(buffer, line, replaced);
    if (buffer.size() >= kScriptChunk) {
      streamed = writer.Append(buffer);
      buffer.clear();
      if (!streamed) return false;
    }
    // Every 1000 lines is often enough for a dialog and cheap for the rows.
    if (progress && ++lines % 1000 == 0 && !progress(lines)) return false;
    return true;
  });
  outcome.rows = made.rows;
  // A sink that stopped because the script could not be written is that
  // failure, not a cancel.
  if (!outcome.Record(streamed)) return outcome;
  if (made.cancelled()) {
    outcome.Cancel(made.status().message);
    return outcome;
  }
  if (!outcome.Record(made.status())) return outcome;
  if (scriptPath.empty()) {
    outcome.Record(Status::Invalid("yazılacak dosyanın yolu yok"));
    return outcome;
  }
  if (!outcome.Record(writer.Append(buffer))) return outcome;
  if (!outcome.Record(writer.Commit())) return outcome;
  outcome.replaced = replaced;
  outcome.Wrote(scriptPath);
  for (const fs::path& page : pages) outcome.Wrote(page);
  return outcome;
}

fs::path DeepestExistingFolder(const fs::path& folder) {
  fs::path current = folder.root_path();
  std::error_code ec;
  for (const fs::path& part : folder.relative_path()) {
    if (part.empty()) continue;
    if (fs::is_directory(current / part, ec)) current /= part;
  }
  return current;
}

}  // namespace tezgah::mysql
