/*
 * Finds and reads the values of a complex field, which lie in a separate flat table and are tied
 * to the field by an integer key. ReadComplexColumn looks the column up in MSysComplexColumns,
 * turns the flat table's id into a name through the catalogue, lets FlatKeyColumn choose the key
 * column, then scans the flat table and groups its values by key. The kind of field is told from
 * the flat table's column names. Attachment bytes are unwrapped by UnwrapAttachment, and only for
 * a whole read. Structural faults are thrown as Damage.
 */
#include "engine/jet/complex_columns.h"

#include <zlib.h>

#include <cstring>

#include "engine/jet/names.h"

namespace tezgah::jet {

namespace {

constexpr std::uint32_t kPageOfId = 0x00FFFFFF;  // catalogue ids are TDEF pages with flags above

// Null and values of another type give the fallback, so a caller picks one that cannot pass for a
// real id.
std::int64_t IntOr(const Value& v, std::int64_t fallback) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return fallback;
}

// A missing column gives columns.size(), one past the last index; callers test for that value
// before they index a row.
std::size_t IndexOf(const TableDefinition& def, std::string_view name) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (SameName(def.columns[i].name, name)) return i;
  return def.columns.size();
}

// The columns of the catalogue's table whose id is `id` (none when the id
// names no table).
std::vector<std::string> ColumnsOfTable(JetDatabase& db, std::uint32_t id) {
  // `id` must come already masked with kPageOfId, since only the catalogue's side is masked here.
  std::vector<std::string> names;
  for (const auto& e : db.tables())
    if (id != 0 && (static_cast<std::uint32_t>(e.id) & kPageOfId) == id) {
      for (const auto& c : db.definition(e.name).columns) names.push_back(c.name);
      break;
    }
  return names;
}

// Reads four bytes unchecked, so the caller must know they are there. The top byte is widened
// first because a value of 0x80 or more shifted by 24 would not fit an int.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A zlib stream inflated to exactly `size` bytes.
Bytes Inflate(const std::uint8_t* data, std::size_t size, std::size_t inflated) {
  Bytes out(inflated);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw Damage("ek dosyanın sıkıştırması açılamadı");
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // One call is enough: the whole input and the whole output buffer are given at once.
  const int done = inflate(&z, Z_FINISH);
  const std::size_t got = out.size() - z.avail_out;
  // Released before the check below, which may throw.
  inflateEnd(&z);
  if ((done != Z_STREAM_END && done != Z_BUF_ERROR) || got != inflated)
    throw Damage("ek dosyanın sıkıştırılmış baytları bozuk");
  return out;
}

}  // namespace

// The stored bytes are a flag (1 for deflated), a length, and the content from byte 8. The content
// opens with a header whose first four bytes give its size, themselves included; what follows is
// the file. With flag 0, length 24 and a header of 20, the last 4 bytes are returned. For 108
// stored bytes the length may be at most 100 * 1100 + 64 = 110064.
Bytes UnwrapAttachment(const Bytes& stored) {
  if (stored.size() < 8) throw Damage("ek dosyanın başlığı eksik");
  const std::uint32_t flag = Le32(stored.data()), length = Le32(stored.data() + 4);
  // The inflated length comes from the file: bounded, so that a damaged
  // one cannot ask for gigabytes (deflate shrinks by at most about 1032:1).
  if (flag > 1 || length > (stored.size() - 8) * 1100 + 64) throw Damage("ek dosyanın başlığı tanınmıyor");
  // Plain content shorter than its stated length is taken as far as it goes; a deflated one must
  // give exactly that length.
  Bytes content = flag == 1 ? Inflate(stored.data() + 8, stored.size() - 8, length)
                            : Bytes(stored.begin() + 8, stored.begin() + 8 + std::min<std::size_t>(length, stored.size() - 8));
  if (content.size() < 4) throw Damage("ek dosyanın başlığı eksik");
  const std::uint32_t header = Le32(content.data());
  // A header as long as the content is accepted and gives an empty file.
  if (header < 4 || header > content.size()) throw Damage("ek dosyanın başlığı içeriğinden uzun");
  content.erase(content.begin(), content.begin() + header);
  return content;
}

// Tries three ways in turn: the one Long, non-counter column that the template lacks; the column
// named "_" plus the field's name; the one such Long column whose name starts with "_". Returns
// flat.columns.size() when none decides.
std::size_t FlatKeyColumn(const TableDefinition& flat, const std::vector<std::string>& templateColumns,
                          std::string_view columnName) {
  const std::size_t none = flat.columns.size();
  auto candidate = [&](const ColumnDef& c) { return c.type == ColumnType::Long && !c.autoNumber(); };
  if (!templateColumns.empty()) {
    std::size_t found = none;
    for (std::size_t i = 0; i < flat.columns.size(); ++i) {
      bool inTemplate = false;
      for (const auto& t : templateColumns) inTemplate = inTemplate || SameName(t, flat.columns[i].name);
      if (inTemplate || !candidate(flat.columns[i])) continue;
      if (found != none) {
        found = none;  // two: the template does not decide
        break;
      }
      found = i;
    }
    if (found != none) return found;
  }
  if (const std::size_t named = IndexOf(flat, "_" + std::string(columnName)); named != none) return named;
  std::size_t found = none;
  for (std::size_t i = 0; i < flat.columns.size(); ++i) {
    if (!candidate(flat.columns[i]) || flat.columns[i].name.rfind('_', 0) != 0) continue;
    // Two candidates are as bad as none: a wrong key would hand values to the wrong rows.
    if (found != none) return none;
    found = i;
  }
  return found;
}

ComplexColumnValues ReadComplexColumn(JetDatabase& db, const TableDefinition& table, const ColumnDef& column,
                                      ComplexRead read) {
  const std::string where = "'" + column.name + "' çok değerli sütununun ";
  if (!db.hasTable("MSysComplexColumns")) throw Damage(where + "tablosu bulunamadı (MSysComplexColumns yok)");
  PageNumber flatPage = 0;
  std::uint32_t templateId = 0;
  {
    auto cursor = db.scan("MSysComplexColumns");
    const TableDefinition& def = cursor->def();
    const std::size_t cId = IndexOf(def, "ComplexID"), cFlat = IndexOf(def, "FlatTableID"),
                      cTable = IndexOf(def, "ConceptualTableID"), cName = IndexOf(def, "ColumnName"),
                      cTemplate = IndexOf(def, "ComplexTypeObjectID");
    // Only these two columns are required; the tests on table and name below are left out when
    // their column is missing.
    if (cId == def.columns.size() || cFlat == def.columns.size()) throw Damage("MSysComplexColumns tablosunun sütunları eksik");
    std::vector<Value> v;
    while (cursor->next(v)) {
      const bool sameId = IntOr(v[cId], -1) == static_cast<std::int64_t>(column.complexId);
      const bool sameTable = cTable == def.columns.size() ||
                             (static_cast<std::uint32_t>(IntOr(v[cTable], 0)) & kPageOfId) == table.page;
      const auto* name = cName < v.size() ? std::get_if<std::string>(&v[cName]) : nullptr;
      if (sameId && sameTable && (!name || SameName(*name, column.name))) {
        // The flags are dropped to leave the page: 0x40000025 becomes 0x25.
        flatPage = static_cast<std::uint32_t>(IntOr(v[cFlat], 0)) & kPageOfId;
        if (cTemplate < v.size()) templateId = static_cast<std::uint32_t>(IntOr(v[cTemplate], 0)) & kPageOfId;
        break;
      }
    }
  }
  std::string flatName;
  for (const auto& e : db.tables())
    if ((static_cast<std::uint32_t>(e.id) & kPageOfId) == flatPage) flatName = e.name;
  // Page 0 is tested by itself, as a catalogue id whose low 24 bits are zero would have matched
  // it.
  if (flatPage == 0 || flatName.empty()) throw Damage(where + "değer tablosu katalogda yok");

  const std::vector<std::string> templateColumns = ColumnsOfTable(db, templateId);
  ComplexColumnValues out;
  auto cursor = db.scan(flatName);
  const TableDefinition& flat = cursor->def();
  const std::size_t none = flat.columns.size();
  const std::size_t key = FlatKeyColumn(flat, templateColumns, column.name);
  if (key == none) throw Damage(where + "değer tablosunda anahtar sütunu yok");
  std::size_t shown = IndexOf(flat, "FileName");
  if (shown != none) {
    out.kind = ComplexKind::Attachment;
  } else if ((shown = IndexOf(flat, "Value")) != none) {
    out.kind = ComplexKind::MultiValue;
  } else {
    // Version history: the memo's texts beside their "Modified_..." dates;
    // anything else: its first column that is neither key nor counter.
    bool history = false;
    for (std::size_t i = 0; i < flat.columns.size(); ++i)
      history = history || flat.columns[i].name.rfind("Modified_", 0) == 0;
    for (std::size_t i = 0; i < flat.columns.size() && shown == none; ++i) {
      const ColumnDef& c = flat.columns[i];
      if (i != key && !c.autoNumber() && c.name.rfind("Modified_", 0) != 0) shown = i;
    }
    if (shown == none) throw Damage(where + "değer tablosunda değer sütunu yok");
    out.kind = history ? ComplexKind::VersionHistory : ComplexKind::Other;
  }
  out.shown = flat.columns[shown];
  // The columns a whole value has, and where each is in the flat table.
  std::vector<std::size_t> whole = {shown};
  // Stays `none` unless an attachment table has FileData, and no index in `whole` equals `none`,
  // so nothing else is unwrapped.
  std::size_t fileData = none;
  if (out.kind == ComplexKind::Attachment) {
    for (const char* name : {"FileType", "FileData"})
      if (const std::size_t at = IndexOf(flat, name); at != none) whole.push_back(at);
    fileData = IndexOf(flat, "FileData");
  } else if (out.kind == ComplexKind::VersionHistory) {
    for (std::size_t i = 0; i < flat.columns.size(); ++i)
      if (flat.columns[i].name.rfind("Modified_", 0) == 0) whole.push_back(i);
  }
  // out.columns runs parallel to each value in wholeByKey: entry i describes item i.
  for (std::size_t at : whole) {
    out.columns.push_back(flat.columns[at]);
    if (at == fileData) out.columns.back().type = ColumnType::OLE;  // unwrapped: the file's bytes
  }
  std::vector<Value> v;
  while (cursor->next(v)) {
    // A value without a key belongs to no row.
    if (IsNull(v[key])) continue;
    const std::int64_t k = IntOr(v[key], 0);
    if (read == ComplexRead::Whole) {
      std::vector<Value> value;
      for (std::size_t at : whole) {
        // A FileData that holds no bytes, such as Null, passes through unchanged.
        if (at == fileData)
          if (const auto* bytes = std::get_if<Bytes>(&v[at])) {
            value.emplace_back(UnwrapAttachment(*bytes));
            continue;
          }
        value.push_back(v[at]);
      }
      out.wholeByKey[k].push_back(std::move(value));
    }
    // Must come after the whole value is copied, since the move empties v[shown]. Rows (7, a), (7,
    // b), (9, c) give byKey[7] = {a, b} and byKey[9] = {c}, in scan order.
    out.byKey[k].push_back(std::move(v[shown]));
  }
  return out;
}

}  // namespace tezgah::jet
