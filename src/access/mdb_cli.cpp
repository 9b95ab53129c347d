/*
 * Installs the "mdb" command with its subcommands tables, fields, rows, exec and create.
 * Installing only describes the options and ties a callback to each subcommand; the work happens
 * when the parsed command line runs one of them. The reading commands open the database, find what
 * they need, print it and close it, while exec and create check their input and pass it on to the
 * script runner and the creation window's save. Every failing step is thrown as a CliError, so a
 * callback that returns has succeeded.
 */
#include "access/mdb_cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "access/catalogue_save.h"
#include "access/make_mdb.h"
#include "access/mdb_exec.h"
#include "access/sample_catalogue.h"
#include "access/table_definition.h"
#include "engine/access_engine.h"
#include "engine/jet/names.h"
#include "base/file_view.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// The "mdb" command, whichever installer made it first.
CLI::App* MdbCommand(CLI::App& app) {
  // The filter looks through the subcommands already added, so several installers can hang their
  // commands under one "mdb" in whatever order they run.
  const auto found = app.get_subcommands([](CLI::App* sub) { return sub->get_name() == "mdb"; });
  if (!found.empty()) return found.front();
  CLI::App* mdb = app.add_subcommand(
      "mdb", "Access (.mdb) veri tabanları: tablolar, alanlar, kayıtlar, SQL deyimi, tablo oluşturma, örnek "
             "veri tabanı ve tablo kataloğu. tables, fields ve rows Access 2007 ve sonrasının .accdb dosyalarını da "
             "okur, exec onlara da yazar. "
             "Çıktı UTF-8'dir; değerler programın yerel ayarıyla (locale ayarı) metne çevrilir.");
  // Exactly one subcommand must follow; "mdb" alone is a parse error.
  mdb->require_subcommand(1);
  return mdb;
}

std::unique_ptr<Database> OpenOrFail(const std::string& file) {
  const fs::path path = PathFromUtf8(file);
  std::error_code ec;
  // Tested before the engine is asked, so that a missing file gets its own message. With `ec` the
  // test does not throw, and a path that cannot be examined counts as missing.
  if (!fs::exists(path, ec)) throw CliError(Status::NotFound(file + " dosyası yok"));
  auto opened = AccessEngine().OpenDatabase(path);
  if (!opened) throw CliError(opened.status().Within(file + " açılamadı"));
  return std::move(*opened);
}

// A reading command's close commits nothing, but a failure is still told.
void CloseOrFail(Database& db, const std::string& file) {
  if (Status closed = db.Close(); !closed) throw CliError(closed.Within(file));
}

// The table must be a user table (names compare without case, as in Jet);
// the recordset is then opened under its own spelling.
std::unique_ptr<Recordset> OpenTableOrFail(Database& db, const std::string& file, const std::string& table) {
  const auto names = UserTableNames(db);
  if (!names) throw CliError(names.status().Within(file + " okunamadı"));
  std::string name;
  // Asking for "elemanlar" finds a table stored as "ELEMANLAR", and `name` then holds the stored
  // spelling. It stays empty when nothing matches, which the next test reports as not found.
  for (const std::string& t : *names) {
    if (jet::SameName(t, table)) name = t;
  }
  if (name.empty()) throw CliError(Status::NotFound(file + " içinde " + table + " adında tablo yok"));
  auto rs = db.OpenRecordset(name);
  if (!rs) throw CliError(rs.status().Within(table + " tablosu okunamadı"));
  return std::move(*rs);
}

// What each byte of a value becomes on its line: itself (0), or a
// backslash and this letter (tab, LF, CR and backslash).
constexpr std::array<char, 256> EscapeLetters() {
  // All entries start as 0, which stands for "write the byte as it is"; a zero byte in a value
  // therefore also goes out unchanged.
  std::array<char, 256> letters{};
  letters['\t'] = 't';
  letters['\n'] = 'n';
  letters['\r'] = 'r';
  letters['\\'] = '\\';
  return letters;
}
constexpr std::array<char, 256> kEscapeLetters = EscapeLetters();

// Whether any of the eight bytes of `w` is one that is escaped: a byte
// equal to b makes (w ^ b...) hold a zero byte, which the subtraction finds.
bool HasEscapedByte(std::uint64_t w) {
  // For a tab, 0x09 ^ 0x09 is 0x00; taking 0x01 away borrows to 0xFF, and the high bit stays set.
  // For 'A', 0x41 ^ 0x09 is 0x48, which leaves no high bit. The `~x` drops bytes whose high bit
  // was set already, as in UTF-8 letters. A borrow can mark the byte above a real zero byte
  // wrongly, but only when there is a real one, so the yes or no for the whole word is exact.
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  auto zeroByte = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
  return (zeroByte(w ^ (ones * '\t')) | zeroByte(w ^ (ones * '\n')) | zeroByte(w ^ (ones * '\r')) |
          zeroByte(w ^ (ones * '\\'))) != 0;
}

// Writes `value` escaped at `to`, which has room for twice its length, and
// returns the end. Eight bytes at a time go across whole when none of them
// is escaped, as in almost every value.
char* PutEscaped(char* to, std::string_view value) {
  std::size_t i = 0;
  for (std::uint64_t w; i + 8 <= value.size(); i += 8) {
    // memcpy, because the text may start at any address and a direct read of a 64-bit number there
    // would need alignment.
    std::memcpy(&w, value.data() + i, 8);
    // From the first word with an escaped byte on, the rest of the value goes through the byte
    // loop below, not just that word.
    if (HasEscapedByte(w)) break;
    std::memcpy(to, &w, 8);
    to += 8;
  }
  // The last few bytes of a value of eight or more that went across whole
  // so far: its last eight, overlapping what went across, when none of
  // them is escaped.
  if (i < value.size() && value.size() >= 8 && value.size() - i < 8) {
    std::uint64_t w;
    std::memcpy(&w, value.data() + value.size() - 8, 8);
    if (!HasEscapedByte(w)) {
      // For 13 bytes, i is 8 and `w` holds bytes 5 to 12. It is stored 3 bytes back (8 + 8 - 13),
      // writing bytes 5 to 7 again with the same content, and the end moves on by the 5 that were
      // missing.
      std::memcpy(to - (i + 8 - value.size()), &w, 8);
      return to + (value.size() - i);
    }
  }
  // Reached by values shorter than eight bytes, by those with an escaped byte, and with nothing
  // left to do when the length is a multiple of eight.
  for (const char c : value.substr(i)) {
    // Without the cast, bytes from 0x80 up would give a negative index where char is signed.
    const char letter = kEscapeLetters[static_cast<unsigned char>(c)];
    if (letter == 0) {
      *to++ = c;
    } else {
      *to++ = '\\';
      *to++ = letter;
    }
  }
  return to;
}

// Fields escaped, a tab between them, and the line's end: the room for the
// worst case is made once a line and given back at its end.
void AppendEscapedLine(std::string& out, const std::vector<Field>& row, std::string Field::*text) {
  // One byte per field covers the tabs between them and the line feed. Fields "a" and "b<tab>c"
  // get 2 + 2 + 6 = 10 bytes of room and use 7, and the last resize cuts the other 3.
  std::size_t room = row.size();
  for (const Field& f : row) room += 2 * (f.*text).size();
  const std::size_t at = out.size();
  out.resize(at + room);
  // Taken after the resize, which may move the buffer. What `out` held before stays in front of
  // the new line.
  char* to = out.data() + at;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) *to++ = '\t';
    to = PutEscaped(to, row[i].*text);
  }
  *to++ = '\n';
  out.resize(static_cast<std::size_t>(to - out.data()));
}

// `mdb rows` lines: the fields escaped, a tab between them. The recordset
// hands them over in large runs, which go out as they come.
class EscapedLines : public RowLines {
 public:
  // Holds only a reference, so the stream must outlive this object.
  explicit EscapedLines(std::ostream& out) : out_(out) {}
  void AppendRow(std::string& out, const std::vector<Field>& row) const override {
    AppendEscapedLine(out, row, &Field::Value);
  }
  // A stream that has failed stays failed, so the test after the write also catches an earlier
  // error.
  Status Write(std::string_view lines) override {
    out_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    return out_ ? Status::Ok() : Status::IoFailure("standart çıktıya yazılamadı");
  }

 private:
  std::ostream& out_;
};

}  // namespace

void InstallMdbCommands(CLI::App& app, CliContext& context) {
  CLI::App* mdb = MdbCommand(app);

  // The callbacks run after this function has returned, so they hold these strings through shared
  // pointers copied into them. `context` is captured by reference and must outlive the parsing.
  // tables, fields, rows and exec can share the same strings because one command line runs only
  // one of them.
  auto file = std::make_shared<std::string>();
  auto table = std::make_shared<std::string>();

  CLI::App* tablesCmd = mdb->add_subcommand("tables", "Kullanıcı tablolarının adları, her satıra bir ad (MSys... tabloları hariç)");
  tablesCmd->add_option("FILE", *file, ".mdb ya da .accdb dosyası")->required();
  tablesCmd->callback([&context, file] {
    auto db = OpenOrFail(*file);
    const auto names = UserTableNames(*db);
    if (!names) throw CliError(names.status().Within(*file + " okunamadı"));
    for (const std::string& name : *names) context.out << name << "\n";
    CloseOrFail(*db, *file);
  });

  CLI::App* fieldsCmd = mdb->add_subcommand(
      "fields", "Bir tablonun alanları, her satıra bir alan: ad, DAO tür kodu (1 Evet/Hayır, 2 Bayt, "
                "3 Tamsayı, 4 Uzun tamsayı, 5 Para, 6 Tek, 7 Çift, 8 Tarih/Saat, 10 Metin, 11 OLE, "
                "12 Not, 15 GUID, 17 İkili, 20 Ondalık; .accdb dosyalarında ayrıca 16 Büyük Sayı, 23 Genişletilmiş "
                "Tarih/Saat, 101 Ek, 102-109 çok değerli alan, değerlerinin türüne göre: 102 Bayt, 103 Tamsayı, 104 Uzun "
                "tamsayı, 105 Tek, 106 Çift, 107 GUID, 108 Ondalık, 109 Metin; Not alanının sürüm geçmişi de 109; hesaplanan "
                "alanın kodu ifadesinin sonuç türüdür) ve boyut, sekmeyle ayrılmış");
  fieldsCmd->add_option("FILE", *file, ".mdb ya da .accdb dosyası")->required();
  fieldsCmd->add_option("TABLE", *table, "Tablo adı")->required();
  fieldsCmd->callback([&context, file, table] {
    auto db = OpenOrFail(*file);
    auto rs = OpenTableOrFail(*db, *file, *table);
    for (const Field& f : rs->Fields()) context.out << f.Name << "\t" << f.Type << "\t" << f.Size << "\n";
    // The recordset is closed before the database it was opened from.
    rs->Close();
    CloseOrFail(*db, *file);
  });

  CLI::App* rowsCmd = mdb->add_subcommand(
      "rows", "Bir tablonun kayıtları, sekmeyle ayrılmış: önce alan adları, sonra her kayıt bir satırda. "
              "Değerler kayıt kümesinin metni (boş değer boş metin); değer içindeki sekme, LF, CR ve ters "
              "bölü \\t, \\n, \\r ve \\\\ olarak yazılır. .accdb dosyalarında ek, çok değerli alan ve sürüm geçmişi "
              "sütunları okunur bir metin olarak yazılır, değerler \"; \" ile ayrılmış: bir ek alanı eklerin dosya "
              "adları, çok değerli bir alan değerleri, yalnız eklenebilen bir Not alanının sürüm geçmişi notun metinleri; genişletilmiş tarih/saat "
              "YYYY-AA-GG SS:DD:ss.fffffff, hesaplanan alan Access'in son hesapladığı değer");
  rowsCmd->add_option("FILE", *file, ".mdb ya da .accdb dosyası")->required();
  rowsCmd->add_option("TABLE", *table, "Tablo adı")->required();
  rowsCmd->callback([&context, file, table] {
    auto db = OpenOrFail(*file);
    auto rs = OpenTableOrFail(*db, *file, *table);
    EscapedLines lines(context.out);
    std::string header;
    // The column names go through the same escaping as the values, so a name with a tab in it
    // cannot shift the columns.
    AppendEscapedLine(header, rs->Fields(), &Field::Name);
    Status written = lines.Write(header);
    if (written) written = rs->WriteRest(lines);
    // Asked separately, because WriteRest reports on the output while this tells whether the table
    // could be read to its end. It is taken before Close, and both are judged only after the
    // recordset is closed; a write failure is reported first.
    const Status read = rs->ReadStatus();
    rs->Close();
    if (!written) throw CliError(written);
    if (!read) throw CliError(read);
    CloseOrFail(*db, *file);
  });

  struct ExecArgs {
    std::string statement, script;
    bool utf8 = false;
    // Stays when --kind is not given, and the file's name then decides the format of a new
    // database. The range check applies only to a value given on the command line.
    int kind = static_cast<int>(ExecKind::ByName);
  };
  auto exec = std::make_shared<ExecArgs>();
  CLI::App* execCmd = mdb->add_subcommand(
      "exec", "Jet SQL deyimlerini çalıştırır (CREATE TABLE, INSERT INTO, DROP TABLE): bir deyim, \"-\" ile "
              "standart girdiden ya da --script ile bir dosyadan birçok deyim (her biri satır sonundaki \";\" ile "
              "biter; hepsi birden yazılır ya da hiçbiri). Dosya yoksa önce boş bir veri tabanı oluşturulur (--kind ile "
              "seçilen türde; verilmezse .accdb adı Access 2007, başka ad Access 2000-2003 dosyası olur). Access 2007 ve "
              "sonrasının dosyalarında hesaplanan, ek ve çok değerli alanı olan tablolara kayıt eklenmez. Tırnaklı değerler yerel ayarın sayı ve kısa tarih biçiminde okunur");
  execCmd->add_option("FILE", *file, ".mdb ya da .accdb dosyası")->required();
  auto* statementOpt = execCmd->add_option("STATEMENT", exec->statement, "SQL deyimi; \"-\": deyimler standart girdiden");
  execCmd->add_option("--script", exec->script, "Deyimlerin okunacağı dosya (Windows-1254)")->excludes(statementOpt);
  execCmd->add_flag("--utf8", exec->utf8, "Betik ve standart girdi Windows-1254 yerine UTF-8");
  execCmd->add_option("--kind", exec->kind,
                      "Dosya yoksa oluşturulacak türü: 0 (ya da 2) Access 2000-2003, 1 Access 97, 3 Access 2007, 4 Access 2010, "
                      "5 Access 2016 (3-5 yalnız .accdb adıyla, 0-1 yalnız başka adla)")
      ->check(CLI::Range(0, 5));
  execCmd->callback([file, exec] {
    const fs::path path = PathFromUtf8(*file);
    // Comes before both ways of running, so a refused target is neither created nor changed.
    if (Status placed = CheckTargetBelow(GuardedFolderForCommandLine(path), path); !placed) throw CliError(placed);
    // A write that failed (a full disk, a size limit) names the database.
    auto named = [&path](const Status& s) {
      const std::string file = PathToUtf8(path);
      // Only an I/O failure whose message does not yet mention the path gets it put in front;
      // errors of other kinds pass through unchanged.
      return s.Is(ErrorKind::IoFailure) && s.message.find(file) == std::string::npos ? s.Within(file + " yazılamadı") : s;
    };
    const NewDatabaseKind kind = NewDatabaseKindFor(static_cast<ExecKind>(exec->kind), path);
    // One statement runs at once and ends the callback here. What goes on below is --script or a
    // statement of "-".
    if (exec->script.empty() && exec->statement != "-") {
      if (exec->statement.empty()) throw CliError(Status::Invalid("SQL deyimi, \"-\" ya da --script gerekli"), 2);
      if (Status s = ExecStatement(path, exec->statement, kind); !s) throw CliError(named(s));
      return;
    }
    // The script, from a file or standard input, is read as it runs.
    const std::string source = exec->script.empty() ? "standart girdi" : exec->script;
    // Descriptor 0 is standard input, kept unless --script opens a file in its place.
    int fd = 0;
    if (!exec->script.empty()) {
      if (Status s = OpenRegularFile(PathFromUtf8(exec->script), fd); !s) throw CliError(s);
    }
    const ScriptText text = exec->utf8 ? ScriptText::Utf8 : ScriptText::Windows1254;
    const Status ran = ExecScriptFrom(path, fd, source, text, kind);
    // Closed before the status is looked at, so the failing way out gives the file back too;
    // standard input is left open.
    if (fd != 0) ::close(fd);
    if (!ran) throw CliError(named(ran));
  });

  struct CreateArgs {
    std::string file, table, definition, sample;
    int kind = 0;
  };
  auto create = std::make_shared<CreateArgs>();
  CLI::App* createCmd = mdb->add_subcommand(
      "create", "Tanım dosyasındaki (ya da --sample ile katalogdaki bir tablonun) alanlarla (Windows-1254 metin, her satıra bir alan, ör. \"ADSOYAD "
                "TEXT(50) NOT NULL PRIMARY KEY\") bir tablo oluşturur; dosya varsa tablo ona eklenir, yoksa "
                "şifreli bir veri tabanı oluşturulur");
  createCmd->add_option("FILE", create->file, ".mdb dosyası")->required();
  createCmd->add_option("TABLE", create->table, "Tablo adı")->required();
  auto* definitionOpt = createCmd->add_option("DEFINITION-FILE", create->definition, "Tablo tanımı dosyası");
  createCmd->add_option("--sample", create->sample, "Tanım dosyası yerine örnek tablo kataloğundan bir tablo "
                                                   "(tezgah mdb catalogue)")
      ->excludes(definitionOpt);
  createCmd->add_option("--kind", create->kind, "Dosya türü: 0 Access 2003, 1 Access 97, 2 tüm dosyalar (.accdb adı Access 2007), 3 Access 2007 (.accdb)")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  createCmd->callback([&context, create] {
    std::string text;
    // The definition comes from the catalogue or from a file. The option parser refuses both
    // together, and the branch after this one refuses neither.
    if (!create->sample.empty()) {
      const auto sample = CatalogueDefinition(create->sample);
      if (!sample) throw CliError(Status::NotFound("katalogda böyle bir tablo yok: " + create->sample), 2);
      text = COL_TEXTBOX(*sample);
    } else if (create->definition.empty()) {
      throw CliError(Status::Invalid("tanım dosyası ya da --sample gerekli"), 2);
    } else if (Status s = ReadTextFile(PathFromUtf8(create->definition), text); !s) {
      throw CliError(s);
    }
    // The result is used only to refuse a text without any field while the source can still be
    // named; SaveTableDefinition builds the columns again from the text, after adapting it to the
    // kind.
    const auto columns = TEXT_SQL_TABLO(text);
    if (!columns) throw CliError(Status::Invalid(create->definition + " içinde alan tanımı yok; hiçbir şey oluşturulmadı"));
    // The creation window's own save, so that both report a bad name alike.
    std::error_code ec;
    // The current folder serves as the working folder for the check of the target. If it cannot be
    // read, `ec` keeps the call from throwing and an empty path is passed, the same as that
    // parameter's default.
    const Status made =
        SaveTableDefinition(PathFromUtf8(create->file), create->table, create->kind, text, fs::current_path(ec));
    if (!made) throw CliError(made);
    context.out << create->file << "\nOLARAK KAYDEDİLDİ\n";
  });
}

}  // namespace tezgah
