/*
 * Decides which names may go into the generated pages and gives names the spelling each place
 * needs. CheckPageNames is the gate to pass before generating; the other functions refuse nothing.
 */
#include "mysql/page_names.h"

#include <set>

#include "access/table_definition.h"
#include "gen/common/name_guard.h"

namespace tezgah::mysql {

Status CheckPageNames(const TabloAlanlari& alanlar, std::string_view T) {
  // unsigned char keeps the bytes of UTF-8 Turkish letters from being negative and so counting as
  // below 0x20.
  for (unsigned char c : T) {
    if (c < 0x20 || c == 0x7F)
      return Status::Invalid("Tablo adı \"" + std::string(T) +
                             "\" olamaz: satır sonu, sekme gibi denetim karakterleri içeremez.");
  }
  for (const AlanKaydi& f : alanlar.fields) {
    if (Status ok = CheckCodeIdentifier(f.name, "Alan adı"); !ok)
      return ok.Within(alanlar.table + " tablosunun " + f.engineName + " alanı giriş sayfasına yazılamaz");
  }
  return Status::Ok();
}

std::string DefaultTableName(const std::vector<std::string>& tables, std::string_view table) {
  std::set<std::string> taken;
  for (const std::string& listed : tables) {
    const std::string base = UCASETABLO(listed);
    std::string name = base;
    // Counts up until the name is free: after "a/b" takes A_B, "a\b" gets A_B_2. A table not in
    // the list gets its plain folded name.
    for (int n = 2; taken.count(name); ++n) name = base + "_" + std::to_string(n);
    if (listed == table) return name;
    taken.insert(std::move(name));
  }
  return UCASETABLO(table);
}

std::string FieldLabel(std::string_view name) {
  std::string label(name);
  for (char& c : label)
    if (c == '_') c = ' ';
  return label;
}

std::string PhpSingleQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace tezgah::mysql
