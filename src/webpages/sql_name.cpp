/*
 * Decides whether typed and catalogue names may be written into the generated pages and
 * statements, and puts a table name into the form SQL accepts. CheckPageNames goes through the
 * names one back end uses and returns the first refusal, so the user sees one message at a time.
 * SqlName refuses nothing: it brackets what needs it, so it also serves names that did not pass
 * through the check.
 */
#include "webpages/sql_name.h"

#include "gen/common/name_guard.h"

namespace tezgah::webpages {
namespace {

bool HasControl(std::string_view text) {
  // Unsigned on purpose: where plain char is signed, the UTF-8 bytes of Turkish letters would be
  // negative, fall below 0x20 and count as control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

Status Refused(std::string_view box, std::string_view text, std::string_view why) {
  return Status::Invalid(std::string(box) + " \"" + std::string(text) + "\" olamaz: " + std::string(why));
}

Status CheckTable(std::string_view table) {
  constexpr std::string_view box = "Tablo adı (TABLO)";
  if (table.empty()) return Status::Invalid(std::string(box) + " boş olamaz.");
  if (table.find_first_of("[]") != std::string_view::npos || HasControl(table))
    return Refused(box, table, "\"[\", \"]\" ya da satır sonu gibi denetim karakterleri içeremez.");
  return Status::Ok();
}

// A value between "=" and ";" of the SQL Server connection text.
Status CheckConnectionValue(std::string_view box, std::string_view value) {
  if (value.find_first_of(";\"'") != std::string_view::npos || HasControl(value))
    return Refused(box, value, "bağlantı metninde \";\", tırnak ya da satır sonu gibi denetim karakterleri içeremez.");
  return Status::Ok();
}

}  // namespace

std::string SqlName(std::string_view name) {
  bool plain = !name.empty();
  // Bytes from 0x80 up count as letters, so a UTF-8 name like ÖĞRENCİ stays bare, while "MY TABLE"
  // becomes [MY TABLE].
  for (unsigned char c : name)
    if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80))
      plain = false;
  if (plain) return std::string(name);
  std::string out = "[";
  // A "]" inside the name is doubled so that it does not end the brackets: A]B gives [A]]B].
  for (char c : name) out += c == ']' ? std::string("]]") : std::string(1, c);
  return out + "]";
}

Status CheckPageNames(Backend backend, const PageInputs& in, const TabloAlanlari* fields) {
  if (Status s = CheckTable(in.table); !s) return s;
  if (backend == Backend::Access) {
    constexpr std::string_view box = "Veri tabanı (VERİ TABANI)";
    if (Status s = CheckNameStaysBelow(in.database, box); !s) return s;
    if (HasControl(in.database)) return Refused(box, in.database, "satır sonu gibi denetim karakterleri içeremez.");
  } else {
    if (Status s = CheckConnectionValue("Sunucu adı (SERVER ADI)", in.server); !s) return s;
    if (Status s = CheckConnectionValue("Veri tabanı (VERİ TABANI)", in.database); !s) return s;
    if (Status s = CheckConnectionValue("Kullanıcı adı (KULLANICI ADI)", in.user); !s) return s;
  }
  if (fields) {
    // These names come from the database and not from a box, so the message also names their
    // table.
    for (const AlanKaydi& f : fields->fields)
      if (Status s = CheckCodeIdentifier(f.name, "Alan adı"); !s) return s.Within(fields->table + " tablosu");
  }
  return Status::Ok();
}

}  // namespace tezgah::webpages
