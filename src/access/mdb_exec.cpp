#include "access/mdb_exec.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/access_engine.h"
#include "platform/jetsql/parser.h"
#include "platform/jetsql/script.h"
#include "shell/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

// The database to run on, made first when it is not there.
std::unique_ptr<Database> OpenOrCreate(const fs::path& file, Status& status) {
  AccessEngine engine(EngineClass36);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    const Status created = engine.CreateDatabase(file, GeneralLocale, dbopt::Version40);
    // Another writer may have made it meanwhile; then it is opened as it is.
    if (!created && !fs::exists(file, ec)) {
      status = created.Within(PathToUtf8(file) + " oluşturulamadı");
      return nullptr;
    }
  }
  Status opened;
  std::unique_ptr<Database> db = engine.OpenDatabase(file, &opened);
  if (!db) status = opened.Within(PathToUtf8(file) + " açılamadı");
  return db;
}

}  // namespace

Status ExecStatement(const fs::path& file, std::string_view sql) {
  jetsql::Statement parsed;
  if (Status s = jetsql::ParseStatement(sql, parsed); !s) return s;
  Status status;
  auto db = OpenOrCreate(file, status);
  if (!db) return status;
  const Status done = db->Execute(sql);
  const Status closed = db->Close();
  if (!done) return done;
  return closed;
}

Status ExecScript(const fs::path& file, std::string_view script, std::string_view source) {
  const std::vector<jetsql::ScriptStatement> statements = jetsql::SplitScript(script);
  if (statements.empty()) return Status::Invalid(std::string(source) + " içinde SQL deyimi yok");
  auto where = [&](const jetsql::ScriptStatement& s) {
    return std::string(source) + ", " + std::to_string(s.line) + ". satırdaki deyim";
  };
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // A script that cannot run makes no file: every statement is read first.
    jetsql::Statement parsed;
    for (const auto& s : statements)
      if (Status st = jetsql::ParseStatement(s.text, parsed); !st) return st.Within(where(s));
  }
  Status status;
  auto db = OpenOrCreate(file, status);
  if (!db) return status;
  db->BeginTrans();
  for (const auto& s : statements) {
    if (Status st = db->Execute(s.text); !st) {
      db->Rollback();
      return st.Within(where(s) + " çalışmadı; betiğin hiçbir değişikliği yazılmadı");
    }
  }
  if (Status committed = db->CommitTrans(); !committed) {
    db->Rollback();
    return committed;
  }
  return db->Close();
}

}  // namespace tezgah
