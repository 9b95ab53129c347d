/*
 * Creates a new database file and keeps the catalogue in step with the tables. WriteEmptyFile lays
 * down the first six pages; BuildSystemTables then works on the opened database, creating the four
 * basic system tables on pages 2 to 5 and their first rows, and BuildComplexColumnTables adds
 * further ones where the format calls for them. Later, AddCatalogEntries and RemoveCatalogEntries
 * write and delete a table's row in MSysObjects and its rights in MSysACEs. Columns are looked up
 * by name through Find, so rows are built correctly whatever the column order of the definition in
 * hand.
 */
#include "engine/jet/system_tables.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/jet/bytes.h"
#include "engine/jet/data_page.h"
#include "engine/jet/file_system.h"
#include "engine/jet/names.h"
#include "engine/jet/properties.h"
#include "engine/jet/rc4.h"
#include "engine/jet/row_codec.h"
#include "engine/jet/text_codec.h"
#include "base/system_error_text.h"

namespace tezgah::jet {

namespace {

// Access 2000 and later declare the binary columns of their own tables 510
// bytes long, Access 97 255.
int SystemBinaryLength(const JetFormat& f) { return f.unicode ? 510 : 255; }
// MSysObjects rows refer to their parent by these ids: the three containers hang under
// kRootContainer, MSysDb under kDatabases.
constexpr std::int32_t kRootContainer = 0x0F000000;
constexpr std::int32_t kTables = 0x0F000001, kDatabases = 0x0F000002, kRelationships = 0x0F000003;
constexpr std::int32_t kMSysDb = 0x10000000;
constexpr std::int32_t kSystemFlag = static_cast<std::int32_t>(kSystemObjectFlag);
// In an inheritable entry, exactly kCreatorRights stands for whoever owns the new object;
// AddCatalogEntries then grants the owner kFullTableRights instead.
constexpr std::int64_t kCreatorRights = 983294, kFullTableRights = 1048319;
// Security ids of a database made without a workgroup file, as the engine writes them.
const Bytes kEngineSid = {0x65, 0x89}, kAdminsSid = {0x64, 0x8B}, kCreatorSid = {0x65, 0x8E},
            kUsersSid = {0x65, 0x8B};

ColumnSpec Col(const char* name, ColumnType type, int size = 0) {
  ColumnSpec c;
  c.name = name;
  c.type = type;
  c.size = size;
  return c;
}

IndexSpec Idx(const char* name, std::vector<std::string> cols, bool pk, bool unique) {
  IndexSpec i;
  i.name = name;
  i.columns = std::move(cols);
  i.primaryKey = pk;
  i.unique = unique || pk;
  return i;
}

TableSpec ObjectsSpec(const JetFormat& f) {
  const int kSystemBinaryLength = SystemBinaryLength(f);
  TableSpec t;
  t.name = "MSysObjects";
  // ObjectRow and AddCatalogEntries ask for these columns by exact name, and Find throws when one
  // is missing, so a renaming has to be made in both places.
  t.columns = {Col("Id", ColumnType::Long),           Col("ParentId", ColumnType::Long),
               Col("Name", ColumnType::Text, 255),    Col("Type", ColumnType::Integer),
               Col("DateCreate", ColumnType::DateTime), Col("DateUpdate", ColumnType::DateTime),
               Col("Owner", ColumnType::Binary, kSystemBinaryLength), Col("Flags", ColumnType::Long),
               Col("Database", ColumnType::Memo),     Col("Connect", ColumnType::Memo),
               Col("ForeignName", ColumnType::Text, 255), Col("RmtInfoShort", ColumnType::Binary, kSystemBinaryLength),
               Col("RmtInfoLong", ColumnType::OLE),   Col("Lv", ColumnType::OLE),
               Col("LvProp", ColumnType::OLE),        Col("LvModule", ColumnType::OLE),
               Col("LvExtra", ColumnType::OLE)};
  // The unique pair keeps two objects under one parent from having the same name, while different
  // containers may repeat it.
  t.indexes = {Idx("ParentIdName", {"ParentId", "Name"}, false, true), Idx("Id", {"Id"}, true, true)};
  return t;
}

TableSpec AcesSpec(const JetFormat& f) {
  const int kSystemBinaryLength = SystemBinaryLength(f);
  TableSpec t;
  t.name = "MSysACEs";
  t.columns = {Col("ObjectId", ColumnType::Long), Col("SID", ColumnType::Binary, kSystemBinaryLength), Col("ACM", ColumnType::Long),
               Col("FInheritable", ColumnType::Boolean)};
  // Not unique, because an object has one entry for each SID that holds rights on it.
  t.indexes = {Idx("ObjectId", {"ObjectId"}, false, false)};
  return t;
}

TableSpec QueriesSpec(const JetFormat& f) {
  const int kSystemBinaryLength = SystemBinaryLength(f);
  TableSpec t;
  t.name = "MSysQueries";
  t.columns = {Col("ObjectId", ColumnType::Long),     Col("Attribute", ColumnType::Byte),
               Col("Order", ColumnType::Binary, kSystemBinaryLength), Col("Name1", ColumnType::Text, 255),
               Col("Name2", ColumnType::Text, 255),   Col("Expression", ColumnType::Memo),
               Col("Flag", ColumnType::Integer)};
  if (f.unicode) t.columns.push_back(Col("LvExtra", ColumnType::Long));  // not in Access 97's
  // The rows of one query share their ObjectId, so it takes Attribute and Order as well to make
  // the key unique.
  t.indexes = {Idx("ObjectIdAttribute", {"ObjectId", "Attribute", "Order"}, true, true)};
  return t;
}

TableSpec RelationshipsSpec() {
  TableSpec t;
  t.name = "MSysRelationships";
  t.columns = {Col("szRelationship", ColumnType::Text, 255), Col("grbit", ColumnType::Long),
               Col("ccolumn", ColumnType::Long),             Col("icolumn", ColumnType::Long),
               Col("szObject", ColumnType::Text, 255),       Col("szColumn", ColumnType::Text, 255),
               Col("szReferencedObject", ColumnType::Text, 255), Col("szReferencedColumn", ColumnType::Text, 255)};
  t.indexes = {Idx("szRelationship", {"szRelationship"}, false, false), Idx("szObject", {"szObject"}, false, false),
               Idx("szReferencedObject", {"szReferencedObject"}, false, false)};
  return t;
}

// Access 2007 and later: the list of complex columns and the templates of
// their hidden tables, one per kind of value (ComplexTypeObjectID names one).
TableSpec ComplexColumnsSpec() {
  TableSpec t;
  t.name = "MSysComplexColumns";
  t.columns = {Col("ColumnName", ColumnType::Text, 255), Col("ComplexTypeObjectID", ColumnType::Long),
               Col("FlatTableID", ColumnType::Long), Col("ConceptualTableID", ColumnType::Long),
               Col("ComplexID", ColumnType::Long)};
  // back() is ComplexID, so that column has to stay last in the list above.
  t.columns.back().autoNumber = true;  // Access numbers the complex columns
  t.indexes = {Idx("IdxConceptualTableID", {"ConceptualTableID"}, false, false),
               Idx("IdxFlatTableID", {"FlatTableID"}, false, false), Idx("IdxID", {"ComplexID"}, true, true)};
  return t;
}

std::vector<TableSpec> ComplexTypeSpecs() {
  auto value = [](const char* name, ColumnType type, int size = 0) {
    TableSpec t;
    t.name = std::string("MSysComplexType_") + name;
    t.columns = {Col("Value", type, size)};
    if (type == ColumnType::Numeric) t.columns[0].precision = 18;
    return t;
  };
  // BuildComplexColumnTables recognises the Decimal template by its full name,
  // MSysComplexType_Decimal, so prefix and suffix must change there too.
  std::vector<TableSpec> specs = {value("UnsignedByte", ColumnType::Byte),   value("Short", ColumnType::Integer),
                                  value("Long", ColumnType::Long),           value("IEEESingle", ColumnType::Single),
                                  value("IEEEDouble", ColumnType::Double),   value("GUID", ColumnType::Guid),
                                  value("Decimal", ColumnType::Numeric),     value("Text", ColumnType::Text, 255)};
  TableSpec attachment;
  attachment.name = "MSysComplexType_Attachment";
  attachment.columns = {Col("FileURL", ColumnType::Memo),          Col("FileName", ColumnType::Text, 255),
                        Col("FileType", ColumnType::Text, 255),    Col("FileData", ColumnType::OLE),
                        Col("FileTimeStamp", ColumnType::DateTime), Col("FileFlags", ColumnType::Long)};
  specs.push_back(attachment);
  return specs;
}

// Catalogue flags of the complex-type templates, as Access writes them.
constexpr std::int32_t kComplexTypeFlags = static_cast<std::int32_t>(0x80030000u);

// The comparison is exact, upper and lower case included. A missing column throws instead of
// giving a special index, so callers can use the result directly; those that scan many rows fetch
// their indexes once before the loop.
std::size_t Find(const TableDefinition& def, const char* name) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (def.columns[i].name == name) return i;
  throw JetError(ErrorKind::Damaged, std::string("Sistem tablosunda '") + name + "' sütunu yok");
}

// Starts with Null in each column, so whatever is not set here (LvProp, Connect and so on) is
// stored as absent. The creation and update dates start out equal.
std::vector<Value> ObjectRow(const TableDefinition& def, std::int32_t id, std::int32_t parent, const std::string& name,
                             std::int64_t type, double date, const Bytes& owner, std::int32_t flags) {
  std::vector<Value> v(def.columns.size(), Null{});
  v[Find(def, "Id")] = static_cast<std::int64_t>(id);
  v[Find(def, "ParentId")] = static_cast<std::int64_t>(parent);
  v[Find(def, "Name")] = name;
  v[Find(def, "Type")] = type;
  v[Find(def, "DateCreate")] = DateTime{date};
  v[Find(def, "DateUpdate")] = DateTime{date};
  v[Find(def, "Owner")] = owner;
  v[Find(def, "Flags")] = static_cast<std::int64_t>(flags);
  return v;
}

std::vector<Value> AceRow(const TableDefinition& def, std::int32_t object, const Bytes& sid, std::int64_t acm,
                          bool inheritable) {
  std::vector<Value> v(def.columns.size(), Null{});
  v[Find(def, "ObjectId")] = static_cast<std::int64_t>(object);
  v[Find(def, "SID")] = sid;
  v[Find(def, "ACM")] = acm;
  v[Find(def, "FInheritable")] = inheritable;
  return v;
}

// Where char is signed, the bytes of non-ASCII letters are negative; without the test for c >= 0
// they would pass for control characters and such names would be refused.
bool BadNameChar(char c) { return c == '.' || c == '!' || c == '`' || c == '[' || c == ']' || (c >= 0 && c < 32); }

void CheckName(const std::string& name, const char* what) {
  if (name.empty() || name.front() == ' ') throw JetError(ErrorKind::InvalidArgument, std::string(what) + " adı boş olamaz ya da boşlukla başlayamaz");
  // Counted in UTF-16 units and not in bytes: 64 letters such as ş are accepted, although they
  // take 128 bytes in UTF-8.
  if (ToUtf16(name).size() > 64) throw JetError(ErrorKind::InvalidArgument, std::string(what) + " adı en çok 64 karakter olabilir: " + name);
  for (char c : name)
    if (BadNameChar(c)) throw JetError(ErrorKind::InvalidArgument, std::string(what) + " adında geçersiz karakter: " + name);
}

}  // namespace

// Judges the spec by itself, without a database, and throws at the first rule broken, so a caller
// sees one problem at a time.
void ValidateTableSpec(const TableSpec& spec) {
  CheckName(spec.name, "Tablo");
  if (spec.columns.empty()) throw JetError(ErrorKind::InvalidArgument, "Tabloda en az bir sütun olmalı");
  if (spec.columns.size() > 255) throw JetError(ErrorKind::InvalidArgument, "Bir tabloda en çok 255 sütun olabilir");
  for (std::size_t k = 0; k < spec.columns.size(); ++k) {
    const ColumnSpec& c = spec.columns[k];
    CheckName(c.name, "Sütun");
    // SameName decides what counts as the same name, so each column is compared with the ones
    // before it. At 255 columns that is at most 32385 comparisons.
    for (std::size_t earlier = 0; earlier < k; ++earlier)
      if (SameName(spec.columns[earlier].name, c.name)) throw JetError(ErrorKind::InvalidArgument, "Sütun adı iki kez kullanılmış: " + c.name);
    if ((c.type == ColumnType::Text || c.type == ColumnType::Binary) && (c.size < 0 || c.size > 255))
      throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütununun uzunluğu 1 ile 255 arasında olmalı");
    // The scale may equal the precision: precision 5 and scale 5 hold 0.12345. It is unsigned, so
    // it needs no lower bound.
    if (c.type == ColumnType::Numeric && (c.precision < 1 || c.precision > 28 || c.scale > c.precision))
      throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütununun duyarlığı geçersiz");
    if (c.autoNumber && c.type != ColumnType::Long) throw JetError(ErrorKind::InvalidArgument, "Sayaç sütunu yalnız uzun tamsayı olabilir");
  }
  int primary = 0;
  if (spec.indexes.size() > 32) throw JetError(ErrorKind::InvalidArgument, "Bir tabloda en çok 32 dizin olabilir");
  for (std::size_t k = 0; k < spec.indexes.size(); ++k) {
    const IndexSpec& i = spec.indexes[k];
    primary += i.primaryKey ? 1 : 0;
    CheckName(i.name, "Dizin");
    for (std::size_t earlier = 0; earlier < k; ++earlier)
      if (SameName(spec.indexes[earlier].name, i.name)) throw JetError(ErrorKind::InvalidArgument, "Dizin adı iki kez kullanılmış: " + i.name);
  }
  if (primary > 1) throw JetError(ErrorKind::InvalidArgument, "Bir tablonun yalnız bir birincil anahtarı olabilir");
}

// For MSysACEs and MSysRelationships the incoming flags are replaced, with only the Modern bit
// carried over; for MSysComplexColumns they are added to; for other tables they pass through
// unchanged. The index spec has no say in the result.
std::uint8_t SystemIndexFlags(const std::string& table, const IndexSpec&, std::uint8_t flags) {
  const std::uint8_t modern = flags & idxflag::Modern;  // Access 97 does not set it
  if (table == "MSysACEs") return modern | idxflag::Required;
  if (table == "MSysRelationships") return modern | idxflag::IgnoreNulls;
  if (table == "MSysComplexColumns") return flags | idxflag::Required | idxflag::IgnoreNulls;
  return flags;
}

// Builds all six pages in memory and writes them only once they are complete. The steps depend on
// their order: header fields before the header mask, page contents before encoding. The path must
// not exist yet, and after a failed write the partial file stays on disk.
void WriteEmptyFile(const std::filesystem::path& path, const NewDatabaseOptions& options) {
  double created = NowAsJetDate();
  const JetFormat& f = *options.format;
  const bool jet3 = !f.unicode;
  const auto& hf = f.header;
  const std::size_t pageSize = f.pageSize;
  std::vector<PageBuffer> pages(6, PageBuffer(pageSize, 0));
  PageBuffer& h = pages[0];
  h[1] = 0x01;
  std::memcpy(h.data() + 4, f.signature(), 15);
  h[hf.versionOffset] = f.version;
  static const std::uint8_t kFixedBlock[] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                             0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
  std::memcpy(h.data() + hf.maskOffset, kFixedBlock, sizeof kFixedBlock);
  Put16(h.data() + hf.codePageOffset, options.codePage);
  // A key of 0 means the database is not encoded, so a random 0 is drawn again.
  std::uint32_t key = 0;
  if (options.encoded) {
    std::random_device rd;
    while (key == 0) key = rd();
  }
  Put32(h.data() + hf.databaseKeyOffset, key);
  Put16(h.data() + hf.sortOrderOffset, options.sortOrder);
  if (jet3) {
    // As Access 97 leaves its header: the word before the sort order, an
    // empty password as zeros, and from 0x600 on a run of 01 words.
    Put16(h.data() + 0x38, 0x0001);
    Put16(h.data() + 0x56, 0x251E);
    h[0x600] = 0x01;
    for (std::size_t i = 0x601; i < pageSize; i += 2) h[i] = 0x01;
  } else {
    // An empty password is stored as the mask derived from the creation date.
    std::uint32_t mask = static_cast<std::uint32_t>(std::floor(created));
    // The mask is the whole-day part of the creation date, repeated every four bytes over the
    // password field; it must therefore come from the same value that is stored as the creation
    // date below.
    for (std::size_t i = 0; i < hf.passwordLength; i += 4) Put32(h.data() + hf.passwordOffset + i, mask);
    // The creation time in seconds, reduced to 16 bits: a date of 1.5 days is 129600 seconds and
    // gives 64064.
    Put16(h.data() + 0x6A, static_cast<std::uint16_t>(std::fmod(created * 86400.0, 65536.0)));
    std::memcpy(h.data() + hf.creationDateOffset, &created, 8);
    Put32(h.data() + 0x98, 0x0654);
    std::memcpy(h.data() + 0x9C, "4.0", 4);
    h[0xE00] = 0x01;
    for (std::size_t i = 0xE01; i < pageSize; i += 2) h[i] = 0x01;
  }
  // Has to be the last step on page 0: a header field in the masked range written after it would
  // be read back wrongly.
  ToggleHeaderMask(h);

  // Page 1: the global map (every page from 6 on free) and its companion row.
  PageBuffer& g = pages[1];
  InitDataPage(g, 1);
  std::vector<std::uint8_t> global = InlineMapRow(f, 0);
  // Pages 0 to 5 are the ones written here, so their bits stay clear. The bitmap starts at byte 5
  // of the row: page 6 is bit 0x40 of byte 5, and page 8 is bit 0x01 of byte 6.
  for (std::size_t bit = 6; bit < f.usageMap.inlineBitmapBytes * 8; ++bit) global[5 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  std::vector<std::uint8_t> companion(global.size(), 0);
  AddRow(g, global.data(), global.size(), nullptr);
  AddRow(g, companion.data(), companion.size(), nullptr);
  // Pages 2 to 5 get only their page type here; BuildSystemTables creates the real definitions on
  // them.
  for (std::size_t p = 2; p < pages.size(); ++p) {
    pages[p][0] = pagetype::TableDefinition;
    pages[p][1] = 0x01;
  }
  // Page 0 is left out, because it holds the key that a reader needs before it can decode the
  // other pages. Encoding changes the pages in place, so nothing may be written to them
  // afterwards.
  if (key != 0)
    for (std::size_t p = 1; p < pages.size(); ++p) Rc4ApplyPage(key, static_cast<std::uint32_t>(p), pages[p].data(), pageSize);

  // The path is a temporary name beside the database; the callers name the
  // database, so the message gives the reason alone.
  FileSystem& files = EngineFileSystem();
  // O_EXCL makes the call fail when the path exists, so an existing file is not overwritten.
  int fd = files.open(path, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) throw JetError(ErrorKind::IoFailure, "Access dosyası oluşturulamadı: " + SystemErrorText(errno));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A short write is followed by one more, which says why it stopped.
    for (std::size_t done = 0; done < pageSize;) {
      const ssize_t put = files.write(fd, pages[p].data() + done, pageSize - done, p * pageSize + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        // Kept before close, which may change errno. A write that returns 0 sets no errno, so EIO
        // is reported for it.
        const int why = put < 0 ? errno : EIO;
        files.close(fd);
        throw JetError(ErrorKind::IoFailure, "Access dosyası yazılamadı: " + SystemErrorText(why));
      }
      done += static_cast<std::size_t>(put);
    }
  }
  // Some file systems report a failed write only on close, so its result counts as well.
  if (files.close(fd) != 0) throw JetError(ErrorKind::IoFailure, "Access dosyası yazılamadı: " + SystemErrorText(errno));
}

// The page numbers are part of the design: a table's definition page is also its object id, which
// is why the rows below use ids 2 to 5 and other functions here reach MSysObjects as state(2). All
// four tables have to exist before the first row goes in.
void BuildSystemTables(JetDatabase& db) {
  const JetFormat& f = db.store().format();
  db.createTableAt(ObjectsSpec(f), 2, true);
  db.createTableAt(AcesSpec(f), 3, true);
  db.createTableAt(QueriesSpec(f), 4, true);
  db.createTableAt(RelationshipsSpec(), 5, true);
  double now = NowAsJetDate();
  auto& objects = db.state(2);
  struct O {
    std::int32_t id, parent;
    const char* name;
    std::int64_t type;
    const Bytes* owner;
  };
  // Type 3 marks the containers and type 1 the tables, and AddCatalogEntries searches for both.
  // The root container is named as a parent but has no row of its own.
  const O rows[] = {{kTables, kRootContainer, "Tables", 3, &kEngineSid},
                    {kDatabases, kRootContainer, "Databases", 3, &kEngineSid},
                    {kRelationships, kRootContainer, "Relationships", 3, &kEngineSid},
                    {kMSysDb, kDatabases, "MSysDb", 2, &kAdminsSid},
                    {2, kTables, "MSysObjects", 1, &kEngineSid},
                    {3, kTables, "MSysACEs", 1, &kEngineSid},
                    {4, kTables, "MSysQueries", 1, &kEngineSid},
                    {5, kTables, "MSysRelationships", 1, &kEngineSid}};
  for (const auto& r : rows)
    db.insertInto(objects, ObjectRow(objects.def, r.id, r.parent, r.name, r.type, now, *r.owner, kSystemFlag), nullptr);
  auto& aces = db.state(3);
  struct A {
    std::int32_t object;
    const Bytes* sid;
    std::int64_t acm;
    bool inheritable;
  };
  // The inheritable entries on kTables decide what a new table starts with. From this list
  // AddCatalogEntries gives it two: the creator's entry becomes the owner's with 1048319, and the
  // users' entry is copied with the same value. Changing a row here changes the rights of later
  // tables, not of existing ones.
  const A entries[] = {{2, &kAdminsSid, 393216, false},       {3, &kAdminsSid, 393216, false},
                       {4, &kAdminsSid, 393216, false},       {5, &kAdminsSid, 917504, false},
                       {kTables, &kCreatorSid, 983294, true}, {kTables, &kAdminsSid, 393217, false},
                       {kRelationships, &kCreatorSid, 983294, true}, {kRelationships, &kAdminsSid, 393217, false},
                       {kDatabases, &kAdminsSid, 393216, false}, {kMSysDb, &kAdminsSid, 393230, false},
                       {kMSysDb, &kUsersSid, 14, false},      {4, &kUsersSid, 20, false},
                       {5, &kUsersSid, 20, false},            {2, &kUsersSid, 20, false},
                       {kTables, &kUsersSid, 1048319, true},  {kRelationships, &kUsersSid, 1048575, true}};
  for (const auto& a : entries) db.insertInto(aces, AceRow(aces.def, a.object, *a.sid, a.acm, a.inheritable), nullptr);
  // Comes last because it adds rows of its own to MSysObjects and MSysACEs.
  if (f.ace()) BuildComplexColumnTables(db, now);
}

// The tables an Access 2007 file holds from its creation on: they belong to
// no one (no owner), and the administrators and users get the rights they
// have on the other system tables.
void BuildComplexColumnTables(JetDatabase& db, double now) {
  std::vector<std::pair<TableSpec, std::int32_t>> tables = {{ComplexColumnsSpec(), kSystemFlag}};
  for (auto& spec : ComplexTypeSpecs()) tables.emplace_back(std::move(spec), kComplexTypeFlags);
  for (const auto& [spec, flags] : tables) {
    // These tables have no fixed page; whichever page the store hands out becomes the object id in
    // the rows below.
    const PageNumber tdef = db.store().allocate(0);
    db.createTableAt(spec, tdef, true);
    // Access keeps them as plain tables by their definition, and the
    // templates' columns visible.
    TableDefinition def = ReadTableDefinition(db.store(), tdef);
    def.tableType = kUserTable;
    if (flags == kComplexTypeFlags)
      for (auto& c : def.columns) c.flags = static_cast<std::uint8_t>(c.flags & ~colflag::Hidden);
    // The Decimal template's value is kept among the variable columns.
    if (spec.name == "MSysComplexType_Decimal") {
      // The template has a single column, so front() is the value. Its layout can still be changed
      // because the table is empty; stored rows would have been written for the fixed position.
      ColumnDef& value = def.columns.front();
      value.flags = static_cast<std::uint8_t>(value.flags & ~colflag::Fixed);
      value.varIndex = 0;
      value.fixedOffset = 0;
      def.variableColumns = 1;
    }
    WriteTableDefinition(db.store(), def);
    // Drops any state kept for this page, so that none can hold on to the definition from before
    // the rewrite. It must follow WriteTableDefinition.
    db.states_.erase(tdef);
    auto& objects = db.state(2);
    std::vector<Value> row = ObjectRow(objects.def, static_cast<std::int32_t>(tdef), kTables, spec.name, 1, now, {}, flags);
    // ObjectRow was given an empty owner, which would be stored as a present value of length zero;
    // Null leaves the column absent.
    row[Find(objects.def, "Owner")] = Null{};
    db.insertInto(objects, std::move(row), nullptr);
    auto& aces = db.state(3);
    db.insertInto(aces, AceRow(aces.def, static_cast<std::int32_t>(tdef), kAdminsSid, 393216, false), nullptr);
    db.insertInto(aces, AceRow(aces.def, static_cast<std::int32_t>(tdef), kUsersSid, 20, false), nullptr);
  }
}

// Adds the table's row to MSysObjects and then one MSysACEs row for each SID that inherits rights
// from the container. The definition page becomes the object id. A database without MSysACEs gets
// the object row alone.
void AddCatalogEntries(JetDatabase& db, const TableSpec& spec, PageNumber tdef) {
  const std::string& name = spec.name;
  auto& objects = db.state(2);
  const TableDefinition& od = objects.def;
  // Only a fallback: the id that the catalogue gives for the Tables container takes precedence,
  // and the inherited rights below are matched against it.
  std::int32_t tables = kTables;
  for (const auto& e : db.catalog())
    if (e.type == 3 && e.name == "Tables") tables = e.id;
  // The new table belongs to the database's owner (the owner of MSysDb).
  Bytes owner = kAdminsSid;
  {
    // The enclosing braces end the cursor before the insert below changes the table it walks.
    // Without an MSysDb row, or with a Null owner there, the administrators' SID stays.
    TableCursor cur(db, od, ReadUsageMap(db.store(), od.ownedMap));
    std::vector<Value> v;
    std::size_t cName = Find(od, "Name"), cOwner = Find(od, "Owner");
    while (cur.next(v))
      if (auto* s = std::get_if<std::string>(&v[cName]); s && *s == "MSysDb")
        if (auto* b = std::get_if<Bytes>(&v[cOwner])) owner = *b;
  }
  std::vector<Value> row = ObjectRow(od, static_cast<std::int32_t>(tdef), tables, name, 1, NowAsJetDate(), owner, 0);
  std::vector<std::string> required;
  for (const auto& c : spec.columns)
    if (c.notNull) required.push_back(c.name);
  // Without a NOT NULL column LvProp stays Null. The second argument picks the kind of block: 0
  // for Jet 4, the file's code page for Jet 3.
  if (!required.empty())
    row[Find(od, "LvProp")] =
        RequiredColumnsBlock(required, db.store().format().unicode ? 0 : db.store().header().codePage);
  db.insertInto(objects, std::move(row), nullptr);

  // Access entries: what the Tables container passes on, the creator's
  // entry going to the owner.
  PageNumber acesPage = 0;
  // A table's object id doubles as the page of its definition, hence the cast.
  for (const auto& e : db.catalog())
    if (e.type == 1 && e.name == "MSysACEs") acesPage = static_cast<PageNumber>(e.id);
  if (acesPage == 0) return;
  auto& aces = db.state(acesPage);
  const TableDefinition& ad = aces.def;
  std::vector<std::pair<Bytes, std::int64_t>> inherit;
  {
    TableCursor cur(db, ad, ReadUsageMap(db.store(), ad.ownedMap));
    std::vector<Value> v;
    std::size_t cObj = Find(ad, "ObjectId"), cSid = Find(ad, "SID"), cAcm = Find(ad, "ACM"), cInh = Find(ad, "FInheritable");
    while (cur.next(v)) {
      auto* obj = std::get_if<std::int64_t>(&v[cObj]);
      auto* inh = std::get_if<bool>(&v[cInh]);
      auto* sid = std::get_if<Bytes>(&v[cSid]);
      auto* acm = std::get_if<std::int64_t>(&v[cAcm]);
      // Only inheritable entries of the container count. A row with a Null id, SID or rights value
      // is passed over.
      if (!obj || *obj != tables || !inh || !*inh || !sid || !acm) continue;
      // The creator's entry is recognised by its rights value and not by its SID: (kCreatorSid,
      // 983294) becomes (owner, 1048319), while other entries are copied as they are.
      Bytes who = *acm == kCreatorRights ? owner : *sid;
      std::int64_t rights = *acm == kCreatorRights ? kFullTableRights : *acm;
      // The first entry for a SID wins. When the owner is also listed by its own SID, the new
      // table still gets a single row for it, with the rights met first.
      bool seen = false;
      for (auto& [s, _] : inherit) seen = seen || s == who;
      if (!seen) inherit.emplace_back(who, rights);
    }
  }
  // Written after the scan, so the cursor cannot meet the new rows. They are not inheritable, as a
  // table passes nothing on.
  for (const auto& [sid, acm] : inherit)
    db.insertInto(aces, AceRow(ad, static_cast<std::int32_t>(tdef), sid, acm, false), nullptr);
}

// Undoes AddCatalogEntries: first the object's row, then its access entries. The entry must still
// describe the row's present place, because entry.row is used directly as its position.
void RemoveCatalogEntries(JetDatabase& db, const CatalogEntry& entry) {
  auto& objects = db.state(2);
  {
    PageRef p = db.store().get(entry.row.page);
    RowSpan s = FindRow(*p, entry.row.row);
    // A row moved to another page leaves a pointer to it in its place.
    if (s.flags & kRowOverflow) {
      if (s.end - s.start < 4) throw Damage("taşma satırı kısa");
      RowPointer to = RowPointerFrom(U32(*p, s.start));
      // p is replaced along with s, since the span is only meaningful on the page it was found on.
      // One pointer is followed, no chain of them.
      p = db.store().get(to.page);
      if ((*p)[0] != pagetype::Data) throw Damage("taşma satırı bulunamadı");
      s = FindRow(*p, to.row);
    }
    std::vector<Value> v;
    DecodeRow(db.store(), objects.def, p->data() + s.start, s.end - s.start, v);
    // The values come from wherever the row now lies, but the row is deleted by its original
    // position, the one the catalogue knows.
    db.deleteRow(objects, entry.row, v);
  }
  for (const auto& e : db.catalog())
    if (e.type == 1 && e.name == "MSysACEs") {
      auto& aces = db.state(static_cast<PageNumber>(e.id));
      // Matching rows are collected first and deleted after the scan, so that the pages do not
      // change under the cursor. The values are copied because v is filled again for each row.
      std::vector<std::pair<RowPointer, std::vector<Value>>> doomed;
      TableCursor cur(db, aces.def, ReadUsageMap(db.store(), aces.def.ownedMap));
      std::vector<Value> v;
      std::size_t cObj = Find(aces.def, "ObjectId");
      while (cur.next(v))
        if (auto* obj = std::get_if<std::int64_t>(&v[cObj]); obj && *obj == entry.id) doomed.emplace_back(cur.position(), v);
      for (auto& [where, values] : doomed) db.deleteRow(aces, where, values);
    }
}

// Names each relationship in which the table takes part, on either side, in the order first met. A
// database without MSysRelationships gives an empty list, not an error.
std::vector<std::string> RelationshipsOf(JetDatabase& db, std::string_view table) {
  std::vector<std::string> names;
  if (!db.hasTable("MSysRelationships")) return names;
  auto cur = db.scan("MSysRelationships");
  const TableDefinition& def = cur->def();
  const std::size_t cName = Find(def, "szRelationship"), cObject = Find(def, "szObject"),
                    cReferenced = Find(def, "szReferencedObject");
  std::vector<Value> v;
  // Captures v by reference, so each call looks at the row the cursor has just read. A Null name
  // matches no table.
  auto namesTable = [&](std::size_t column) {
    const auto* s = std::get_if<std::string>(&v[column]);
    return s && SameName(*s, table);
  };
  while (cur->next(v)) {
    if (!namesTable(cObject) && !namesTable(cReferenced)) continue;
    const auto* name = std::get_if<std::string>(&v[cName]);
    // A relationship whose name is Null is still reported, as an empty string, and several of them
    // appear as one.
    const std::string shown = name ? *name : std::string();
    // A relationship of several columns has a row for each.
    if (std::find(names.begin(), names.end(), shown) == names.end()) names.push_back(shown);
  }
  return names;
}

}  // namespace tezgah::jet
