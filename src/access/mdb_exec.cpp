#include "access/mdb_exec.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <cerrno>

#include "engine/access_engine.h"
#include "engine/jetsql/script.h"
#include "engine/working_files.h"
#include "base/cp1254.h"
#include "base/private_file.h"
#include "base/system_error_text.h"
#include "base/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

// The database to run on, made first when it is not there.
std::unique_ptr<Database> OpenOrCreate(const fs::path& file, NewDatabaseKind kind, Status& status) {
  AccessEngine engine(kind.engineClass);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (Status refused = RefuseNameOfOtherFormat(file, kind.options); !refused) {
      status = refused;
      return nullptr;
    }
    const Status created = engine.CreateDatabase(file, GeneralLocale, kind.options);
    // Another writer may have made it meanwhile; then it is opened as it is.
    if (!created && !fs::exists(file, ec)) {
      status = created.Within(PathToUtf8(file) + " oluşturulamadı");
      return nullptr;
    }
  }
  auto opened = engine.OpenDatabase(file);
  if (!opened) {
    status = opened.status().Within(PathToUtf8(file) + " açılamadı");
    return nullptr;
  }
  return std::move(*opened);
}

}  // namespace

NewDatabaseKind NewDatabaseKindFor(ExecKind kind, const fs::path& file) {
  if (kind == ExecKind::ByName) kind = HasAccdbName(file) ? ExecKind::Access2007 : ExecKind::Access2003;
  switch (kind) {
    case ExecKind::Access97: return {EngineClass35, dbopt::Version30};
    case ExecKind::Access2007: return {EngineClass36, dbopt::Version120};
    case ExecKind::Access2010: return {EngineClass36, dbopt::Version140};
    case ExecKind::Access2016: return {EngineClass36, dbopt::Version160};
    default: return {EngineClass36, dbopt::Version40};
  }
}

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

// Where the statements of a script come from: a text in memory or a stream.
// The first one is read before anything is made, so that a script without
// statements makes no file.
class Statements {
 public:
  virtual ~Statements() = default;
  // The first statement is kept and given again by the first next().
  bool start(std::string_view source, Status& status) {
    haveFirst_ = read(first_);
    if (Status failed = readStatus(); !failed) {
      status = failed.Within(std::string(source) + " okunamadı");
      return false;
    }
    if (!haveFirst_) status = Status::Invalid(std::string(source) + " içinde SQL deyimi yok");
    return haveFirst_;
  }
  bool next(jetsql::ScriptStatement& out) {
    if (haveFirst_) {
      haveFirst_ = false;
      out = first_;
      return true;
    }
    return read(out);
  }
  virtual Status readStatus() const { return Status::Ok(); }

 protected:
  virtual bool read(jetsql::ScriptStatement& out) = 0;

 private:
  jetsql::ScriptStatement first_;
  bool haveFirst_ = false;
};

class TextStatements final : public Statements {
 public:
  explicit TextStatements(std::string_view script) : reader_(script) {}

 protected:
  bool read(jetsql::ScriptStatement& out) override { return reader_.next(out); }

 private:
  jetsql::ScriptReader reader_;
};

class StreamedStatements final : public Statements {
 public:
  StreamedStatements(int fd, bool skipUtf8Mark) : reader_(fd, skipUtf8Mark) {}
  Status readStatus() const override { return reader_.status(); }

 protected:
  bool read(jetsql::ScriptStatement& out) override { return reader_.next(out); }

 private:
  jetsql::StreamedScriptReader reader_;
};

// Runs the statements on `db` as one change.
Status RunAll(Database& db, Statements& statements, std::string_view source, ScriptText text) {
  db.BeginTrans();
  std::string decoded;
  for (jetsql::ScriptStatement s; statements.next(s);) {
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
  if (Status failed = statements.readStatus(); !failed) {
    db.Rollback();
    return failed.Within(std::string(source) + " okunamadı; betiğin hiçbir değişikliği yazılmadı");
  }
  if (Status committed = db.CommitTrans(); !committed) {
    db.Rollback();
    return committed;
  }
  return db.Close();
}

Status RunScript(const fs::path& file, Statements& statements, std::string_view source, ScriptText text,
                 NewDatabaseKind kind) {
  if (Status none; !statements.start(source, none)) return none;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // A new database is made and filled under a name of its own and linked
    // into place only when the whole script ran: a script that fails makes
    // no file.
    AccessEngine engine(kind.engineClass);
    if (Status refused = RefuseNameOfOtherFormat(file, kind.options); !refused) return refused;
    RemoveLeftoversBeside(file);
    const fs::path building = PrivateFileName(file.parent_path(), CreationStem(file));
    if (Status made = engine.CreateDatabase(building, GeneralLocale, kind.options); !made)
      return made.Within(PathToUtf8(file) + " oluşturulamadı");
    Status status;
    if (auto db = engine.OpenDatabase(building)) {
      status = RunAll(**db, statements, source, text);
    } else {
      status = db.status();
    }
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
  return RunAll(*db, statements, source, text);
}

}  // namespace

Status ExecScript(const fs::path& file, std::string_view script, std::string_view source, ScriptText text,
                  NewDatabaseKind kind) {
  TextStatements statements(script);
  return RunScript(file, statements, source, text, kind);
}

Status ExecScriptFrom(const fs::path& file, int fd, std::string_view source, ScriptText text, NewDatabaseKind kind) {
  StreamedStatements statements(fd, text == ScriptText::Utf8);
  return RunScript(file, statements, source, text, kind);
}

}  // namespace tezgah
