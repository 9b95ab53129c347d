/*
 * Writes a whole database project into one folder: form files, project file, batch files, control
 * copies and the Access database. WriteDatabaseProject checks both names, gathers the text files
 * and copies in one WorkspaceWriter and commits them together. A new database is built and given
 * its table before the commit; an existing one is opened only after it. The line makers and
 * ProjectTableSql do no checking of their own, so names must pass CheckProjectName and
 * CheckTableName first.
 */
#include "vblib/project.h"

#include <system_error>

#include "engine/access_engine.h"
#include "engine/jet/names.h"
#include "base/private_file.h"
#include "base/text_file.h"
#include "base/utf8.h"
#include "vblib/form_writers.h"
#include "vblib/frm_format.h"

namespace tezgah::vblib {
namespace {

namespace fs = std::filesystem;

bool IsLetter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  for (char32_t t : std::u32string_view(U"ÇĞİÖŞÜçğıöşü")) {
    if (c == t) return true;
  }
  return false;
}

std::u32string Chars(std::string_view s) { return utf8::ToU32(s); }

// Creates the database when it is not there; an existing one keeps its
// data, and its table of that name is kept as it is.
Status MakeProjectDatabase(const fs::path& file, std::string_view table, ProjectWritten& written) {
  AccessEngine engine(EngineClass36);
  std::error_code ec;
  // Creation makes only the file; the table comes from the code below, so a new and an existing
  // database take the same path from here.
  if (!fs::exists(file, ec)) {
    if (Status s = engine.CreateDatabase(file, GeneralLocale, dbopt::Version40); !s)
      return s.Within(PathToUtf8(file) + " veri tabanı oluşturulamadı");
  }
  auto opened = engine.OpenDatabase(file);
  if (!opened) return opened.status().Within(PathToUtf8(file) + " veri tabanı açılamadı");
  std::unique_ptr<Database> db = std::move(*opened);
  const auto names = UserTableNames(*db);
  if (!names) {
    (void)db->Close();
    return names.status().Within(PathToUtf8(file) + " okunamadı");
  }
  bool present = false;
  // Compared by the engine's name rule instead of ==, because CREATE TABLE would fail on a name
  // the engine takes as the same.
  for (const std::string& name : *names) present = present || jet::SameName(name, table);
  if (present) {
    written.notes.push_back(std::string(table) + " tablosu zaten var; olduğu gibi bırakıldı");
  } else if (Status created = db->Execute(ProjectTableSql(table)); !created) {
    (void)db->Close();
    return created.Within(std::string(table) + " tablosu oluşturulamadı");
  }
  // Here a failing Close is an error of its own; on the earlier failure paths its result is
  // dropped so that the first cause is the one reported.
  if (Status closed = db->Close(); !closed) return closed.Within(PathToUtf8(file));
  return Status::Ok();
}

}  // namespace

LineList VbpLines(std::string_view name) {
  LineList l;
  const std::string n(name);
  // With the name VERILER these give Form=VERILER.FRM and Startup="VERILER", so the form must be
  // saved under that same name, as WriteDatabaseProject does.
  for (std::string line : {
           std::string("Type=Exe"),
           std::string("Reference=*\\G{00000200-0000-0010-8000-00AA006D2EA4}#2.0#0#..\\..\\..\\..\\Program Files\\Common "
                       "Files\\System\\ado\\msado20.tlb#Microsoft ActiveX Data Objects 2.0 Library"),
           std::string("Object={CDE57A40-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0; MSDATGRD.OCX"),
           "Form=" + n + ".FRM",
           std::string("Form=YAZDIR.FRM"),
           std::string("Form=MDBSEC.FRM"),
           "Startup=\"" + n + "\"",
       }) {
    l.add(std::move(line));
  }
  for (std::string_view line :
       {R"~(HelpFile="")~", R"~(Command32="")~", R"~(Name="Project1")~", R"~(HelpContextID="0")~",
        R"~(CompatibleMode="0")~", "MajorVer=1", "MinorVer=0", "RevisionVer=0", "AutoIncrementVer=0",
        "ServerSupportFiles=0", "CompilationType=-1", "OptimizationType=0", "FavorPentiumPro(tm)=0",
        "CodeViewDebugInfo=0", "NoAliasing=0", "BoundsCheck=0", "OverflowCheck=0", "FlPointCheck=0", "FDIVCheck=0",
        "UnroundedFP=0", "StartMode=0", "Unattended=0", "Retained=0", "ThreadPerObject=0", "MaxNumberOfThreads=1"}) {
    l.add(std::string(line));
  }
  return l;
}

LineList RegKaldirLines() {
  LineList l;
  for (std::string_view c : kSystemControls) l.add("regsvr32 /u " + std::string(c));
  return l;
}

LineList RegYukleLines() {
  // Old registrations are removed first, then each control is copied and only then registered from
  // its new place, since regsvr32 has to load the file: three /u lines, then three pairs, nine
  // lines in all.
  LineList l = RegKaldirLines();
  for (std::string_view c : kSystemControls) {
    l.add("XCOPY " + std::string(c) + " C:\\WINDOWS\\SYSTEM32\\");
    l.add("regsvr32 C:\\WINDOWS\\SYSTEM32\\" + std::string(c));
  }
  return l;
}

std::string ProjectTableSql(std::string_view table) {
  // The brackets let a table name hold blanks or be a reserved word; a closing bracket inside the
  // name would end it early, which CheckTableName rules out.
  return "CREATE TABLE [" + std::string(table) +
         "](ADSOYAD  TEXT(50)NOT NULL PRIMARY KEY,SEHIR TEXT(50),TELEFON TEXT(50),YAS TEXT(50),MAAS TEXT(50),GIRIS "
         "TEXT(50))";
}

Status CheckProjectName(std::string_view name) {
  const std::u32string chars = Chars(name);
  // The empty test comes first because front() may not be called on an empty string. Length is
  // counted in characters, so 40 letters Ş pass although they take 80 bytes in UTF-8.
  bool ok = !chars.empty() && chars.size() <= 40 && IsLetter(chars.front());
  for (char32_t c : chars) ok = ok && (IsLetter(c) || (c >= '0' && c <= '9') || c == '_');
  if (!ok) {
    return Status::Invalid("\"" + std::string(name) +
                           "\" geçerli bir Visual Basic adı değil: harfle başlamalı, yalnız harf, rakam ve _ "
                           "içermeli, en çok 40 karakter olmalı");
  }
  return Status::Ok();
}

Status CheckTableName(std::string_view table) {
  if (table.empty()) return Status::Refused("tablo adı girilmedi; proje yazılmadı");
  // The name stands in brackets in the SQL and in a string literal of the
  // form's code, where a quote is doubled but a control character (a line
  // break, a tab) cannot stand; and Access takes no ".", "!" or "`" in a
  // name, nor a blank first. Refused here, before any file is written.
  bool control = false;
  for (unsigned char c : table) control = control || c < 0x20 || c == 0x7F;
  // front() is allowed here because an empty name has already returned above. The limit of 64
  // counts characters, not bytes.
  if (control || table.front() == ' ' || table.find_first_of("[].!`") != std::string_view::npos ||
      Chars(table).size() > 64) {
    return Status::Invalid("\"" + std::string(table) +
                           "\" tablo adı olamaz: boşlukla başlayamaz; [ ] . ! ` ya da satır sonu gibi denetim "
                           "karakterleri içeremez; en çok 64 karakter olabilir");
  }
  return Status::Ok();
}

Result<ProjectWritten> WriteDatabaseProject(const ProjectRequest& r) {
  if (Status s = CheckProjectName(r.name); !s) return s;
  if (Status s = CheckTableName(r.table); !s) return s;
  ProjectWritten written;
  const fs::path& F = r.folder;
  const fs::path system = F / "WINDOWS" / "SYSTEM32";
  const fs::path formFile = F / PathFromUtf8(r.name + ".FRM");
  const fs::path projectFile = F / PathFromUtf8(r.name + ".VBP");
  const fs::path database = F / PathFromUtf8(r.name + ".MDB");
  struct Step {
    fs::path path;
    LineList lines;
  };
  const Step steps[] = {
      {F / "YAZDIR.FRM", YazdirFrmLines()},
      {F / "MDBSEC.FRM", MdbsecFrmLines()},
      {system / "REGKALDIR.BAT", RegKaldirLines()},
      {system / "REGYUKLE.BAT", RegYukleLines()},
      {formFile, VerilerFrmLines(r.name, r.name + ".MDB", r.table)},
      {projectFile, VbpLines(r.name)},
  };
  // The forms, the batch files, the copied controls and the database's
  // place are one set: checked whole before anything is written.
  WorkspaceWriter writer(GuardedFolderFor(r.workingFolder, projectFile));
  for (const Step& step : steps) {
    if (Status s = AddFrmFile(writer, step.path, step.lines); !s) return s;
    written.files.push_back(step.path);
  }
  // A new database is built beside its place and goes in with the rest; an
  // existing one keeps its rows and is changed in place afterwards.
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing and is not built over as new.
  const bool fresh = !fs::exists(fs::symlink_status(database, ec));
  fs::path place = database;
  // From here place is where the database work is done: the building place of a new file, the
  // final path of an existing one.
  if (!fresh) {
    if (Status s = writer.AddReserved(database); !s) return s;
  } else if (auto built = writer.AddBuilt(database); !built) {
    return built.status();
  } else {
    place = *built;
  }
  std::vector<fs::path> copies;
  std::vector<std::string> missing;
  for (std::string_view control : kSystemControls) {
    const fs::path from = r.controlsFrom / PathFromUtf8(control);
    // With an empty controlsFrom, from would be a bare name looked up in the current folder; the
    // first test keeps a stray file there from being copied.
    if (r.controlsFrom.empty() || !fs::is_regular_file(from, ec)) {
      missing.push_back(std::string(control) + " kopyalanmadı (kaynak yok)");
      continue;
    }
    const fs::path to = system / PathFromUtf8(control);
    std::string bytes;
    // A control that is not there is only a note, but one that is there and cannot be read ends
    // the whole call before Commit.
    if (Status read = ReadBytesFile(from, bytes); !read) return read.Within(PathToUtf8(to) + " kopyalanamadı");
    if (Status s = writer.AddBytes(to, std::move(bytes)); !s) return s;
    copies.push_back(to);
  }
  if (fresh) {
    // The new database must have its table and be closed before Commit moves the set into place.
    if (Status s = MakeProjectDatabase(place, r.table, written); !s) {
      s.message = NamingTarget(s.message, place, database);
      return s;
    }
  }
  if (Status s = writer.Commit(); !s) return s;
  // The existing database is touched last: when this fails, the forms and other files are already
  // in place.
  if (!fresh) {
    if (Status s = MakeProjectDatabase(database, r.table, written); !s) return s;
  }
  written.files.push_back(database);
  written.files.insert(written.files.end(), copies.begin(), copies.end());
  written.notes.insert(written.notes.end(), missing.begin(), missing.end());
  return written;
}

}  // namespace tezgah::vblib
