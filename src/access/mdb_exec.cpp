#include "access/mdb_exec.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <cerrno>

#include "platform/access_engine.h"
#include "platform/jet/file_store.h"
#include "platform/jetsql/parser.h"
#include "platform/jetsql/script.h"
#include "shell/cp1254.h"
#include "shell/private_file.h"
#include "shell/system_error_text.h"
#include "shell/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

// The database to run on, made first when it is not there.
std::unique_ptr<Database> OpenOrCreate(const fs::path& file, NewDatabaseKind kind, Status& status) {
  AccessEngine engine(kind.engineClass);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    const Status created = engine.CreateDatabase(file, GeneralLocale, kind.options);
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

Status ExecStatement(const fs::path& file, std::string_view sql, NewDatabaseKind kind) {
  if (Status s = CheckBeforeCreating(sql); !s) return s;
  Status status;
  auto db = OpenOrCreate(file, kind, status);
  if (!db) return status;
  const Status done = db->Execute(sql);
  const Status closed = db->Close();
  if (!done) return done;
  return closed;
}

namespace {

// Runs the statements on `db` as one change.
Status RunAll(Database& db, std::string_view script, std::string_view source, ScriptText text) {
  db.BeginTrans();
  jetsql::ScriptReader reader(script);
  std::string decoded;
  for (jetsql::ScriptStatement s; reader.next(s);) {
    std::string_view sql = s.text;
    if (text == ScriptText::Windows1254) {
      cp1254::DecodeInto(s.text, decoded);
      sql = decoded;
    }
    if (Status st = db.Execute(sql); !st) {
      db.Rollback();
      return st.Within(std::string(source) + ", " + std::to_string(s.line) +
                       ". satırdaki deyim çalışmadı; betiğin hiçbir değişikliği yazılmadı");
    }
  }
  if (Status committed = db.CommitTrans(); !committed) {
    db.Rollback();
    return committed;
  }
  return db.Close();
}

}  // namespace

Status ExecScript(const fs::path& file, std::string_view script, std::string_view source, ScriptText text,
                  NewDatabaseKind kind) {
  jetsql::ScriptStatement first;
  if (!jetsql::ScriptReader(script).next(first)) return Status::Invalid(std::string(source) + " içinde SQL deyimi yok");
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // A new database is made and filled under a name of its own and linked
    // into place only when the whole script ran: a script that fails makes
    // no file.
    AccessEngine engine(kind.engineClass);
    if (Status refused = RefuseAccdbCreation(file); !refused) return refused;
    jet::RemoveLeftoversBeside(file);
    const fs::path building = PrivateFileName(file.parent_path(), jet::CreationStem(file));
    if (Status made = engine.CreateDatabase(building, GeneralLocale, kind.options); !made)
      return made.Within(PathToUtf8(file) + " oluşturulamadı");
    Status status;
    std::unique_ptr<Database> db = engine.OpenDatabase(building, &status);
    if (db) status = RunAll(*db, script, source, text);
    db.reset();
    bool placed = false;
    if (status) {
      placed = ::link(building.c_str(), file.c_str()) == 0;
      if (!placed && errno != EEXIST)
        status = Status::IoFailure(PathToUtf8(file) + " oluşturulamadı: " + SystemErrorText(errno));
    }
    fs::remove(building, ec);
    if (!status || placed) return status;
    // Another program made the file meanwhile: the script goes into that one.
  }
  Status status;
  auto db = OpenOrCreate(file, kind, status);
  if (!db) return status;
  return RunAll(*db, script, source, text);
}

}  // namespace tezgah
