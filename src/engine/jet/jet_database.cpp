/*
 * Reads and changes a Jet or ACE database through a FileStore: it finds tables through the
 * catalogue, keeps their decoded definitions in states_, scans their rows, and inserts rows,
 * creates tables and drops them. A lookup by name goes from tableEntries through stateOf to state,
 * which reads and checks a definition once and caches it until forget. insertRow, createTable and
 * dropTable run inside statement, which commits the page changes or rolls them back along with the
 * table counters. Row counts and AutoNumber values stay in memory until writeCounters, so flush or
 * close has to follow the changes.
 */
#include "engine/jet/jet_database.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <set>

#include "engine/jet/bytes.h"
#include "engine/jet/data_page.h"
#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/properties.h"
#include "engine/jet/row_codec.h"
#include "engine/jet/table_rows.h"
#include "engine/jet/system_tables.h"
#include "base/private_file.h"
#include "base/system_error_text.h"

namespace tezgah::jet {

namespace {

// The catalogue is itself a table and this page holds its definition. Steps that would need the
// catalogue to describe a table are skipped for this page number.
constexpr PageNumber kCatalogPage = 2;
// Fallback parent id, used when the catalogue has no type 3 entry named Tables to take the id
// from.
constexpr std::int32_t kTablesContainer = 0x0F000001;
constexpr std::size_t kSpillAfterPages = 4096;  // 16 MB of changed pages held in memory

// Anything but an integer, Null included, reads as 0. A table entry without an Id thus gets id 0,
// which tableEntries refuses.
std::int64_t IntOf(const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return 0;
}

std::size_t ColumnIndex(const TableDefinition& def, std::string_view name) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (SameName(def.columns[i].name, name)) return i;
  throw JetError(ErrorKind::Damaged, "Sistem tablosunda '" + std::string(name) + "' sütunu yok");
}

// Index definitions name columns by number, while def.columns and a row's values are addressed by
// position. The two are not assumed to agree, so the number is searched for and not used as a
// subscript.
std::size_t ColumnByNumber(const TableDefinition& def, std::uint16_t number) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (def.columns[i].number == number) return i;
  throw Damage("dizin, olmayan bir sütunu gösteriyor");
}

// The page store an index tree writes through: its pages are recorded in
// the index's usage map, as Access keeps them.
class IndexPages : public PageStore {
 public:
  // A map of 0 means the index has no usage map, and its pages pass to the FileStore unrecorded.
  // The store is held by reference and must outlive this object, as this object must outlive the
  // IndexTree built on it.
  IndexPages(FileStore& store, std::uint32_t map) : store_(store), map_(map) {}
  std::uint32_t pageSize() const override { return store_.pageSize(); }
  bool read(PageNumber page, std::vector<std::uint8_t>& bytes) override { return store_.read(page, bytes); }
  void write(PageNumber page, const std::vector<std::uint8_t>& bytes) override { store_.write(page, bytes); }
  PageNumber allocate(PageNumber owner) override {
    PageNumber p = store_.allocate(owner);
    if (map_) UsageMapSet(store_, map_, p, true);
    return p;
  }
  // The page leaves the index's map before the store gets it back, so the map does not go on
  // listing a page that may be handed to another owner.
  void release(PageNumber page) override {
    if (map_) UsageMapSet(store_, map_, page, false);
    store_.release(page);
  }

 private:
  FileStore& store_;
  std::uint32_t map_;
};

// What one index needs for one row: the key to store and whether a duplicate of it is refused.
// index points into the realIndexes of the definition given to IndexKeys, so that vector must stay
// alive and unchanged while the list is used.
struct IndexUse {
  const RealIndexDef* index;
  std::vector<IndexColumn> cols;
  std::vector<Value> keyValues;
  Bytes key;
  bool unique;
};

// Rows whose values Access makes itself: a calculated column's result is
// its expression's, and a complex column's values (attachments,
// multi-valued fields, a memo's version history) live in a hidden table
// tied to the row by a key Access hands out.
void RefuseRowsAccessKeeps(const TableDefinition& def, std::string_view table) {
  for (const auto& c : def.columns) {
    if (c.calculated())
      throw JetError(ErrorKind::NotSupported, "'" + std::string(table) + "' tablosunun '" + c.name +
                                                  "' sütunu hesaplanan bir alan; değerini Access hesaplar, bu program "
                                                  "bu tabloya kayıt eklemez");
    if (c.type == ColumnType::Complex)
      throw JetError(ErrorKind::NotSupported, "'" + std::string(table) + "' tablosunun '" + c.name +
                                                  "' sütunu bir ek ya da çok değerli alan; bu program bu tabloya kayıt "
                                                  "eklemez");
  }
}

// A complex column's hidden table and its catalogue entries would outlive
// the table.
void RefuseDropOfComplexColumns(const TableDefinition& def, std::string_view table) {
  for (const auto& c : def.columns)
    if (c.type == ColumnType::Complex)
      throw JetError(ErrorKind::NotSupported, "'" + std::string(table) + "' tablosunun '" + c.name +
                                                  "' sütunu bir ek ya da çok değerli alan; böyle bir tabloyu Access'te "
                                                  "silin");
}

// values must stand in the order of def.columns. insertInto and deleteRow both build their keys
// here, so a row is removed under the same rules it was added with. An index that takes no entry
// for the row is left out, so the result can be shorter than def.realIndexes.
std::vector<IndexUse> IndexKeys(const TableDefinition& def, const std::vector<Value>& values) {
  std::vector<IndexUse> uses;
  for (const auto& ri : def.realIndexes) {
    IndexUse u{&ri, {}, {}, {}, (ri.flags & idxflag::Unique) != 0};
    bool anyNull = false;
    for (const auto& kc : ri.columns) {
      std::size_t ci = ColumnByNumber(def, kc.columnNumber);
      const ColumnDef& c = def.columns[ci];
      u.cols.push_back({c.type, kc.ascending, c.scale, c.sortOrder, c.sortVersion, !def.format->unicode,
                        def.format->legacyNumericIndexKeys});
      u.keyValues.push_back(values[ci]);
      anyNull = anyNull || IsNull(values[ci]);
    }
    // Tested before the IgnoreNulls rule, so a required index refuses a Null in any of its
    // columns. For the key (5, Null) a required index throws, while one that only ignores nulls
    // still stores the entry, since just the all-null key is skipped.
    if ((ri.flags & idxflag::Required) && anyNull)
      throw JetError(ErrorKind::Refused, "Birincil anahtar ya da zorunlu dizin sütunu boş (Null) olamaz");
    if ((ri.flags & idxflag::IgnoreNulls) && anyNull && IsAllNullKey(u.keyValues, u.cols)) continue;
    u.key = EncodeIndexKey(u.keyValues, u.cols);
    // The uniqueness check is turned off for this row alone: with two columns, (Null, Null) may
    // repeat while (Null, 5) may not.
    if (IsAllNullKey(u.keyValues, u.cols)) u.unique = false;
    uses.push_back(std::move(u));
  }
  return uses;
}

}  // namespace

// Returns the local wall-clock time as days with a fraction, 1970-01-01 being day 25569. timegm
// reads the local fields as if they were UTC, which carries the zone offset into the number. A
// local time of 1970-01-02 12:00 gives 129600 / 86400 + 25569 = 25570.5.
double NowAsJetDate() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  std::time_t asUtc = timegm(&local);
  return static_cast<double>(asUtc) / 86400.0 + 25569.0;
}

// ---- cursor ---------------------------------------------------------------

TableCursor::TableCursor(JetDatabase& db, TableDefinition def, std::vector<PageNumber> pages)
    : db_(db), def_(std::move(def)), pages_(std::move(pages)) {}

// Steps through pages_ and through the slots of each page, keeping its place in pageIndex_, page_
// and row_ between calls. Returns false once the pages run out, and then leaves values untouched.
bool TableCursor::next(std::vector<Value>& values) {
  FileStore& store = *db_.store_;
  while (pageIndex_ < pages_.size()) {
    if (!page_) {
      PageNumber p = pages_[pageIndex_];
      if (p >= store.pageCount()) throw Damage("tablonun bir sayfası dosyanın dışında");
      // Asked before get brings the page in; afterwards releasePage could not tell the pages this
      // scan loaded from those already in the cache.
      pageLoaded_ = !store.cached(p);
      page_ = store.get(p);
      row_ = 0;
      CheckTablePage(def_, p, *page_);
    }
    const PageBuffer& pg = *page_;
    std::uint16_t rows = RowCount(pg);
    while (row_ < rows) {
      // Advanced before the slot is looked at, so a skipped slot, or one whose decoding throws, is
      // not visited again by the next call.
      std::size_t r = row_++;
      PageRef other;
      const std::uint8_t* bytes = nullptr;
      std::size_t length = 0;
      if (!StoredRow(store, def_, pg, r, other, bytes, length)) continue;
      // The position is the slot on the page being scanned, even when the row's bytes came from
      // another page. deleteRow expects this slot and follows the link from it itself.
      current_ = {pages_[pageIndex_], static_cast<std::uint8_t>(r)};
      DecodeRow(store, def_, bytes, length, values);
      return true;
    }
    releasePage();
  }
  return false;
}

FileStore& TableCursor::store() { return *db_.store_; }

// Hands the unread part of the scan to the caller and ends this cursor. With pages 10, 11 and 12
// and row_ at 4 on page 11, the result is pages 11 and 12 with firstRow 4. The list is copied
// before releasePage moves pageIndex_ on.
RowsLeft TableCursor::rest() {
  RowsLeft left;
  if (pageIndex_ < pages_.size()) {
    left.pages.assign(pages_.begin() + static_cast<std::ptrdiff_t>(pageIndex_), pages_.end());
    // Without a loaded page, row_ may still hold the count from the page before, so it is used
    // only when page_ is set.
    left.firstRow = page_ ? row_ : 0;
  }
  if (page_) releasePage();
  pageIndex_ = pages_.size();
  return left;
}

// The cursor drops its own reference before telling the store it is done, and the page number is
// read before the index moves. row_ is set back to 0 only when the next page loads.
void TableCursor::releasePage() {
  page_.reset();
  // A page only this scan brought in is not kept in the cache.
  if (pageLoaded_) db_.store_->doneWith(pages_[pageIndex_]);
  ++pageIndex_;
}

// ---- opening ---------------------------------------------------------------

JetDatabase::JetDatabase(std::unique_ptr<FileStore> store) : store_(std::move(store)) {}
// Calls neither flush nor close, so counters still marked dirty in states_ are dropped with the
// object.
JetDatabase::~JetDatabase() = default;

// Of the catalogue only the type byte of its definition page is checked here. Its rows are read at
// first use, so damage in them shows at the first lookup and not at opening.
std::unique_ptr<JetDatabase> JetDatabase::Open(const std::filesystem::path& path, bool writable) {
  auto store = FileStore::Open(path, writable);
  if ((*store->get(kCatalogPage))[0] != pagetype::TableDefinition) throw Damage("sistem kataloğu bulunamadı");
  return std::unique_ptr<JetDatabase>(new JetDatabase(std::move(store)));
}

// Reads the whole catalogue once and keeps it until catalogLoaded_ is cleared. A reload refills
// the same vector, so a caller that changes the catalogue while it still needs the list has to
// work on a copy, as dropTable does.
const std::vector<CatalogEntry>& JetDatabase::catalog() {
  if (catalogLoaded_) return catalog_;
  catalog_.clear();
  // tables_ is derived from this list and must be rebuilt after each reload. That is why forget
  // can leave tablesKnown_ alone.
  tablesKnown_ = false;
  TableState& objects = state(kCatalogPage);
  const TableDefinition& def = objects.def;
  std::size_t cId = ColumnIndex(def, "Id"), cParent = ColumnIndex(def, "ParentId"), cName = ColumnIndex(def, "Name"),
              cType = ColumnIndex(def, "Type"), cFlags = ColumnIndex(def, "Flags");
  const ColumnDef* lvProp = def.column("LvProp");
  // Without an LvProp column the index becomes the column count, which the bounds test in the loop
  // turns into empty properties.
  std::size_t cProp = lvProp ? static_cast<std::size_t>(lvProp - def.columns.data()) : def.columns.size();
  TableCursor cur(*this, def, ReadUsageMap(*store_, def.ownedMap));
  std::vector<Value> v;
  while (cur.next(v)) {
    CatalogEntry e;
    if (auto* s = std::get_if<std::string>(&v[cName])) e.name = *s;
    e.id = static_cast<std::int32_t>(IntOf(v[cId]));
    e.parentId = static_cast<std::int32_t>(IntOf(v[cParent]));
    e.type = static_cast<std::int32_t>(IntOf(v[cType]));
    e.flags = static_cast<std::int32_t>(IntOf(v[cFlags]));
    if (cProp < v.size())
      if (auto* b = std::get_if<Bytes>(&v[cProp])) e.properties = std::move(*b);
    e.row = cur.position();
    catalog_.push_back(std::move(e));
  }
  // Set after the last row only, so a read that throws part way leaves the catalogue unloaded and
  // the next call starts from an empty list.
  catalogLoaded_ = true;
  return catalog_;
}

std::vector<CatalogEntry> JetDatabase::tables() { return tableEntries(); }

// Keeps the type 1 entries whose parent is the Tables container. catalog() has to be called before
// tablesKnown_ is tested, since a reload there clears the flag.
const std::vector<CatalogEntry>& JetDatabase::tableEntries() {
  const std::vector<CatalogEntry>& all = catalog();
  if (tablesKnown_) return tables_;
  std::int32_t container = kTablesContainer;
  for (const auto& e : all)
    if (e.type == 3 && e.name == "Tables") container = e.id;
  tables_.clear();
  for (const auto& e : all)
    if (e.type == 1 && e.parentId == container) {
      // An entry's id doubles as the page number of its definition, so it must lie inside the file
      // before state reads that page. One bad id fails the whole list.
      if (e.id <= 0 || static_cast<std::uint32_t>(e.id) >= store_->pageCount())
        throw Damage("'" + e.name + "' tablosunun tanım sayfası dosyanın dışında");
      tables_.push_back(e);
    }
  tablesKnown_ = true;
  return tables_;
}

std::vector<std::string> JetDatabase::linkedTables() {
  std::int32_t container = kTablesContainer;
  for (const auto& e : catalog())
    if (e.type == 3 && e.name == "Tables") container = e.id;
  std::vector<std::string> out;
  for (const auto& e : catalog())
    if ((e.type == 4 || e.type == 6) && e.parentId == container) out.push_back(e.name);
  return out;
}

bool JetDatabase::hasTable(std::string_view name) {
  for (const auto& e : tables())
    if (SameName(e.name, name)) return true;
  return false;
}

// Gives calculated columns the type of their result, from the ResultType property in the table's
// catalogue entry; ids are matched by their low 24 bits. A column without the property, or with a
// code that is not accepted, keeps the resultType it had.
void JetDatabase::SetResultTypes(TableDefinition& def) {
  bool any = false;
  for (const auto& c : def.columns) any = any || c.calculated();
  if (!any) return;
  for (const auto& e : catalog()) {
    if (e.type != 1 || static_cast<PageNumber>(e.id & 0x00FFFFFF) != def.page) continue;
    const auto types = ColumnNumberProperty(e.properties, "ResultType");
    for (auto& c : def.columns) {
      if (!c.calculated()) continue;
      auto it = types.find(c.name);
      if (it == types.end()) continue;
      // The column type code of the expression's result.
      const auto code = static_cast<ColumnType>(it->second);
      // The range is tested first, so FixedSize sees only codes from 1 to 31.
      if (it->second > 0 && it->second < 0x20 && (FixedSize(code) > 0 || code == ColumnType::Boolean ||
                                                    code == ColumnType::Text || code == ColumnType::Memo))
        c.resultType = code;
    }
    return;
  }
}

// A definition enters states_ only after its checks pass, so one that fails is not remembered.
// Callers hold the returned reference while states of other tables are added, so states_ has to
// keep its elements in place on insertion. forget ends the reference's life.
JetDatabase::TableState& JetDatabase::state(PageNumber tdef) {
  auto it = states_.find(tdef);
  if (it != states_.end()) return it->second;
  TableState st;
  st.def = ReadTableDefinition(*store_, tdef);
  // The catalogue's own columns compute nothing; reading their properties
  // would need the catalogue being read.
  if (store_->format().ace() && tdef != kCatalogPage) SetResultTypes(st.def);
  // A definition that is another table's (a page moved or misdirected) lists
  // rows and index pages that are not its own: the first of each tells.
  auto ownPage = [&](PageNumber page, std::initializer_list<std::uint8_t> types) {
    if (page >= store_->pageCount()) throw Damage("tablonun bir sayfası dosyanın dışında");
    const PageBuffer& p = *store_->get(page);
    bool typed = false;
    for (std::uint8_t t : types) typed = typed || p[0] == t;
    // The four bytes at offset 4 of a data or index page name the definition page of the table
    // that owns it.
    if (!typed || U32(p, 4) != tdef)
      throw Damage(std::to_string(tdef) + ". sayfadaki tablo tanımının sayfaları başka bir tablonun");
  };
  // Only the first owned page and the first index root are looked at here; a scan runs
  // CheckTablePage on each data page as it reaches it. An empty table without indexes passes with
  // nothing to compare.
  const std::vector<PageNumber> owned = ReadUsageMap(*store_, st.def.ownedMap);
  if (!owned.empty()) ownPage(owned.front(), {0x01});
  if (!st.def.realIndexes.empty()) ownPage(st.def.realIndexes.front().rootPage, {0x03, 0x04});
  return states_.emplace(tdef, std::move(st)).first->second;
}

// The shortcut works only while the catalogue is loaded, so after a catalogue change the name is
// looked up in the fresh list. lastLookup_ is set after stateOf has accepted the entry, which lets
// the shortcut go to state directly.
JetDatabase::TableState& JetDatabase::stateByName(std::string_view name) {
  // The last table asked for is usually asked for again (a run of INSERTs).
  if (catalogLoaded_ && lastLookup_ != 0 && SameName(lastLookupName_, name)) return state(lastLookup_);
  for (const auto& e : tableEntries())
    if (SameName(e.name, name)) {
      TableState& found = stateOf(e);
      lastLookup_ = static_cast<PageNumber>(e.id);
      lastLookupName_ = e.name;
      return found;
    }
  throw JetError(ErrorKind::NotFound, "'" + std::string(name) + "' adında bir tablo yok");
}

JetDatabase::TableState& JetDatabase::stateOf(const CatalogEntry& e) {
  TableState& found = state(static_cast<PageNumber>(e.id));
  // Access gives some system tables a user table's definition, never a
  // user table a system one: that is the definition of another table.
  if (!(e.flags & static_cast<std::int32_t>(kSystemObjectFlags)) && found.def.tableType == kSystemTable)
    throw Damage("'" + e.name + "' tablosunun tanım sayfasında bir sistem tablosunun tanımı var");
  return found;
}

// Returns a copy, which stays usable after forget; the reference that definition returns does not.
TableDefinition JetDatabase::table(std::string_view name) { return stateByName(name).def; }

std::string RowsUnreadable(std::string_view table) {
  return "'" + std::string(table) + "' tablosunun kayıtları sonuna kadar okunamadı";
}

// Also proves that each logical index points at an existing real index: in a table with two real
// indexes, a realIndex of 2 is refused.
const TableDefinition& JetDatabase::listedDefinition(const CatalogEntry& entry) {
  // The entry's own definition: looking it up by name again would go
  // through the whole list once for every table in it.
  const TableDefinition& def = stateOf(entry).def;
  for (const auto& li : def.indexes)
    if (li.realIndex >= def.realIndexes.size())
      throw Damage("'" + entry.name + "' tablosunun bir dizini olmayan bir dizin kaydını gösteriyor");
  return def;
}

// Reads the definition of every listed table, so damage in one table stops a change to another.
// The flag is set only when all of them pass.
void JetDatabase::checkTableList() {
  if (tableListChecked_) return;
  for (const auto& e : tableEntries()) listedDefinition(e);
  tableListChecked_ = true;
}

// Decodes every row and throws the values away, so that an unreadable row is found before a change
// starts writing. A table that passes is not scanned again until rowsChecked_ is cleared. The
// error keeps its kind and gains the table's name.
void JetDatabase::checkRows(PageNumber tdef, std::string_view name) {
  if (rowsChecked_.count(tdef)) return;
  TableState& t = state(tdef);
  try {
    TableCursor cur(*this, t.def, ReadUsageMap(*store_, t.def.ownedMap));
    std::vector<Value> values;
    while (cur.next(values)) {
    }
  } catch (const JetError& e) {
    throw JetError(e.kind(), RowsUnreadable(name) + ": " + e.what());
  }
  rowsChecked_.insert(tdef);
}

const TableDefinition& JetDatabase::definition(std::string_view name) { return stateByName(name).def; }

std::unique_ptr<TableCursor> JetDatabase::scan(std::string_view name) {
  TableState& t = stateByName(name);
  return std::make_unique<TableCursor>(*this, t.def, ReadUsageMap(*store_, t.def.ownedMap));
}

// Ends the life of every reference into states_, and dirty counters go with the states; statement
// therefore writes them out before calling this on its error path.
void JetDatabase::forget() {
  lastLookup_ = 0;
  states_.clear();
  catalogLoaded_ = false;
  catalog_.clear();
}

// Must run before rowCount or nextAutoNumber changes. The first call for a table in a statement
// saves the old values and later calls keep that record: if a statement takes rowCount from 10 to
// 11 and then 12, the saved value stays 10.
void JetDatabase::touchCounters(TableState& t) {
  bool seen = false;
  for (const auto& u : counterUndo_) seen = seen || u.tdef == t.def.page;
  if (!seen) counterUndo_.push_back({t.def.page, t.def.rowCount, t.def.nextAutoNumber, t.countersDirty});
  t.countersDirty = true;
}

// Each flag is cleared after its own table is written, so a throw leaves the tables not yet
// written still marked.
void JetDatabase::writeCounters() {
  for (auto& [page, t] : states_)
    if (t.countersDirty) {
      WriteTableCounters(*store_, t.def);
      t.countersDirty = false;
    }
}

// When lockForChange returns true, all cached state is thrown away, as it may date from before
// another writer's commit. When it returns false, the caches and their unwritten counters are
// kept.
bool JetDatabase::beginChange() {
  if (!store_->writable()) throw JetError(ErrorKind::Refused, "Veritabanı salt okunur açıldı");
  if (!store_->lockForChange()) return false;
  forget();
  // Another writer's commit: what was checked is checked again.
  tableListChecked_ = false;
  rowsChecked_.clear();
  return true;
}

// Runs body as one unit; body signals failure by throwing, and the error is passed on after the
// undo. Counters need an undo of their own because they live in states_ and not in pages, where
// rollbackStatement would reach them.
template <typename F>
void JetDatabase::statement(F&& body) {
  beginChange();
  store_->beginStatement();
  counterUndo_.clear();
  try {
    body();
    store_->commitStatement();
  } catch (...) {
    store_->rollbackStatement();
    // Counters of earlier statements still belong in the file.
    for (const auto& u : counterUndo_)
      if (auto it = states_.find(u.tdef); it != states_.end()) {
        it->second.def.rowCount = u.rowCount;
        it->second.def.nextAutoNumber = u.nextAutoNumber;
        // A table whose counters were clean before the statement becomes clean again, so
        // writeCounters writes only what earlier statements left.
        it->second.countersDirty = u.wasDirty;
      }
    counterUndo_.clear();
    try {
      writeCounters();
    } catch (const JetError& e) {
      // Earlier statements' counters are lost with the table states below:
      // their rows must not reach the file with wrong counts.
      lostCounters_ = e.status();
    }
    // Comes after writeCounters, which needs the states. Cached definitions may describe pages
    // that were just rolled back, so none is kept.
    forget();
    throw;
  }
  counterUndo_.clear();
  // Done after the commit, so the pages spilled belong to finished statements.
  if (store_->changedPages() > kSpillAfterPages) store_->spill();
}

// Counters are written into their pages before the store is flushed, so they go out with the rows
// they count. Lost counters stop the flush before that.
void JetDatabase::flush() {
  if (!lostCounters_)
    throw JetError(lostCounters_.kind, "Tablo sayaçları yazılamadı; değişiklikler yazılmadı: " + lostCounters_.message);
  writeCounters();
  store_->flush();
}

void JetDatabase::close() {
  if (store_ && store_->writable()) flush();
}

// ---- inserting ---------------------------------------------------------------

void JetDatabase::insertInto(TableState& t, std::vector<Value> values, RowPointer* where) {
  // The order matters: required values and AutoNumbers, then the unique check of every index, then
  // long values and the row, and last the index entries, which need the row's position. A failure
  // after the first write relies on the caller's statement to roll the pages back.
  TableDefinition& def = t.def;
  if (values.size() != def.columns.size()) throw JetError(ErrorKind::InvalidArgument, "Sütun sayısı ile değer sayısı uyuşmuyor");
  touchCounters(t);
  // Worked out once per cached state from the table's catalogue properties. For the catalogue
  // itself the lookup is skipped, so none of its columns counts as required.
  if (!t.requiredKnown) {
    t.required.assign(def.columns.size(), false);
    if (def.page != kCatalogPage)
      for (const auto& e : catalog())
        if (e.type == 1 && static_cast<PageNumber>(e.id) == def.page) {
          std::set<std::string> names =
              RequiredColumns(e.properties, store_->format().unicode ? 0 : store_->header().codePage);
          for (std::size_t i = 0; i < def.columns.size(); ++i) t.required[i] = names.count(def.columns[i].name) > 0;
        }
    t.requiredKnown = true;
  }
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    if (t.required[i] && !c.autoNumber() && c.type != ColumnType::Boolean && IsNull(values[i]))
      throw JetError(ErrorKind::Refused, "'" + c.name + "' alanı boş (Null) bırakılamaz");
    if (!c.autoNumber()) continue;
    // With nextAutoNumber at 7, a Null becomes 8 and the counter moves to 8. A given 20 moves the
    // counter to 20, so the next Null becomes 21. A given 5 is stored and leaves the counter
    // alone.
    if (IsNull(values[i])) {
      if (def.nextAutoNumber >= 0x7FFFFFFF) throw JetError(ErrorKind::Refused, "Sayaç sütunu en büyük değerine ulaştı");
      values[i] = static_cast<std::int64_t>(++def.nextAutoNumber);
    } else if (IntOf(values[i]) > static_cast<std::int64_t>(def.nextAutoNumber)) {
      def.nextAutoNumber = static_cast<std::uint32_t>(IntOf(values[i]));
    }
  }
  // Built after the AutoNumber values are filled in, or an index on such a column would get a Null
  // key.
  std::vector<IndexUse> keys = IndexKeys(def, values);
  for (auto& k : keys) {
    IndexPages pages(*store_, k.index->usageMap);
    IndexTree tree(pages, def.page, k.index->rootPage);
    // Every index is asked before one is changed, so a duplicate in the last index is found while
    // no page has been written for this row.
    tree.CheckInsert(k.key, k.unique);
  }
  // EncodeRow calls back with a long-value column's data. The map is found by column number, not
  // by position. A missing map is accepted while the data is no larger than inlineLongValueMax;
  // beyond that it counts as damage.
  std::vector<std::uint8_t> row = EncodeRow(def, values, store_->header().codePage, [&](std::size_t index, const std::vector<std::uint8_t>& data) {
    std::uint16_t number = def.columns[index].number;
    std::uint32_t map = 0;
    for (const auto& m : def.longValueMaps)
      if (m.columnNumber == number) map = m.ownedMap;
    if (map == 0 && data.size() > store_->format().inlineLongValueMax) throw Damage("uzun değer sütununun haritası yok");
    return WriteLongValue(*store_, data, map, &t.lastLval[number]);
  });
  // Searches once, from the end of the owned map, for a data page that names this table as its
  // owner. The owner test keeps rows out of a page that the map still lists but another table
  // uses. A lastPage of 0 means none was found.
  if (!t.pagesKnown) {
    std::vector<PageNumber> owned = ReadUsageMap(*store_, def.ownedMap);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
      if (*it >= store_->pageCount()) continue;
      PageRef p = store_->get(*it);
      if ((*p)[0] == pagetype::Data && DataPageOwner(*p) == def.page) {
        t.lastPage = *it;
        break;
      }
    }
    t.pagesKnown = true;
  }
  std::uint8_t rowNumber = 0;
  bool placed = false;
  // Only the last page is tried. If the row does not fit, a new page is added and becomes the last
  // one; a row that does not fit there either is refused.
  if (t.lastPage != 0) placed = AddRow(store_->modify(t.lastPage), row.data(), row.size(), &rowNumber);
  if (!placed) {
    PageNumber np = store_->allocate(def.page);
    InitDataPage(store_->modify(np), def.page);
    // Scans find a table's rows only through the owned map, so a page missing from it would hide
    // its rows.
    UsageMapSet(*store_, def.ownedMap, np, true);
    t.lastPage = np;
    if (!AddRow(store_->modify(np), row.data(), row.size(), &rowNumber)) throw JetError(ErrorKind::InvalidArgument, "Satır sayfaya sığmadı");
  }
  RowPointer at{t.lastPage, rowNumber};
  for (auto& k : keys) {
    IndexPages pages(*store_, k.index->usageMap);
    IndexTree tree(pages, def.page, k.index->rootPage);
    tree.Insert(k.key, at, k.unique);
  }
  ++def.rowCount;
  if (def.page == kCatalogPage) catalogLoaded_ = false;
  if (where) *where = at;
}

// The name is refused before a statement begins. The full scan in checkRows is paid for by the
// first insert into a table; a run of inserts does not repeat it while rowsChecked_ is kept.
void JetDatabase::insertRow(std::string_view table, const std::vector<Value>& values) {
  if (IsSystemTableName(table)) throw JetError(ErrorKind::Refused, SystemTableRefusal(table));
  statement([&] {
    // The table's own definition first, so that damage there is refused
    // with the words a reading of the table says; then the rest of the list.
    TableState& t = stateByName(table);
    checkTableList();
    RefuseRowsAccessKeeps(t.def, lastLookupName_);
    checkRows(t.def.page, lastLookupName_);
    insertInto(t, values, nullptr);
  });
}

// values must be the row's stored values, since the index keys are worked out from them, and where
// is its slot as a cursor reports it. The slot is marked and not removed, so other rows on the
// page keep their numbers and the index entries naming them stay right.
void JetDatabase::deleteRow(TableState& t, RowPointer where, const std::vector<Value>& values) {
  for (auto& k : IndexKeys(t.def, values)) {
    IndexPages pages(*store_, k.index->usageMap);
    IndexTree tree(pages, t.def.page, k.index->rootPage);
    tree.Remove(k.key, where);
  }
  PageBuffer& p = store_->modify(where.page);
  if (where.row >= RowCount(p)) throw Damage("silinecek satır yok");
  const std::size_t table = store_->format().data.rowTableOffset;
  // Each slot takes 2 bytes, so row 3 has its slot 6 bytes into the row table.
  const std::size_t slot = table + 2 * where.row;
  std::uint16_t raw = U16(p, slot);
  Put16(p.data() + slot, static_cast<std::uint16_t>(raw | kRowDeleted | kRowOverflow));
  // A row moved to another page goes too: readers that scan pages (mdbtools
  // among them) would still find it there.
  if ((raw & (kRowDeleted | kRowOverflow)) == kRowOverflow) {
    // For a moved row the slot leads to a 4-byte row pointer in place of the row. raw holds the
    // flags from before the marking, so a slot that was already deleted does not lead to another
    // page.
    const std::size_t at = raw & kRowOffsetMask;
    RowPointer to = RowPointerFrom(U32(p, at));
    // A pointer beyond the file or back to this page is not followed, and the target must be a
    // data page that has such a row; otherwise only the first slot is marked.
    if (to.page < store_->pageCount() && to.page != where.page) {
      PageBuffer& q = store_->modify(to.page);
      if (q[0] == pagetype::Data && to.row < RowCount(q)) {
        const std::size_t toSlot = table + 2 * to.row;
        Put16(q.data() + toSlot, static_cast<std::uint16_t>(U16(q, toSlot) | kRowDeleted | kRowOverflow));
      }
    }
  }
  touchCounters(t);
  if (t.def.rowCount > 0) --t.def.rowCount;
  if (t.def.page == kCatalogPage) catalogLoaded_ = false;
}

// ---- creating ---------------------------------------------------------------

void JetDatabase::createTableAt(const TableSpec& spec, PageNumber tdef, bool system) {
  // Lays out a table on a definition page the caller has allocated; adding the catalogue entry is
  // also left to the caller. Columns come first, then the maps, then the index roots, and the
  // definition is written last, when all the page numbers it records are known.
  FileStore& s = *store_;
  TableDefinition def;
  def.page = tdef;
  def.chain = {tdef};
  def.format = &s.format();
  def.tableType = system ? kSystemTable : kUserTable;
  std::uint16_t fixedOffset = 0, varIndex = 0;
  for (std::size_t i = 0; i < spec.columns.size(); ++i) {
    const ColumnSpec& cs = spec.columns[i];
    ColumnDef c;
    c.name = cs.name;
    c.type = cs.type;
    c.number = static_cast<std::uint16_t>(i);
    // Access numbers the columns of its own tables all 0.
    c.id = system ? 0 : static_cast<std::uint16_t>(i);
    std::uint16_t fixed = FixedSize(cs.type);
    bool isFixed = fixed > 0 || cs.type == ColumnType::Boolean;
    c.flags = static_cast<std::uint8_t>(colflag::Updatable | (isFixed ? colflag::Fixed : 0));
    if (cs.autoNumber) c.flags |= colflag::AutoLong;
    if (system) c.flags |= colflag::Hidden;
    if (system && cs.type == ColumnType::Binary && (cs.name == "Owner" || cs.name == "SID")) c.flags |= 0x20;
    // The file's sort order stands in every column but a Numeric one, as
    // Access writes it: a file of Access 2010's General order keeps its new
    // columns in that order too.
    if (cs.type != ColumnType::Numeric) {
      c.sortOrder = s.header().sortOrder;
      if (cs.type == ColumnType::Text || cs.type == ColumnType::Memo) c.sortVersion = s.header().sortVersion;
    }
    if (cs.type == ColumnType::Numeric) {
      c.precision = cs.precision;
      c.scale = cs.scale;
    }
    // For a 4-byte column, a Text, another 4-byte column and a second Text, the fixed ones get
    // offsets 0 and 4 with varIndex 0 and 1, the Texts get varIndex 0 and 1, and variableColumns
    // ends at 2.
    if (isFixed) {
      // A fixed column records how many variable ones precede it; a Yes/No
      // column lives in the null mask and has no offset.
      c.varIndex = varIndex;
      c.fixedOffset = cs.type == ColumnType::Boolean ? 0 : fixedOffset;
      c.length = cs.type == ColumnType::Boolean ? 1 : fixed;
      fixedOffset = static_cast<std::uint16_t>(fixedOffset + fixed);
    } else {
      c.varIndex = varIndex++;
      // The length is twice the given size: 50 becomes 100, and a Text without a size gets 2 * 255
      // = 510.
      if (cs.type == ColumnType::Text) c.length = static_cast<std::uint16_t>(2 * (cs.size > 0 ? cs.size : 255));  // as Jet 4 counts
      if (cs.type == ColumnType::Binary) c.length = static_cast<std::uint16_t>(cs.size > 0 ? cs.size : 255);
    }
    def.columns.push_back(c);
  }
  def.maxColumns = static_cast<std::uint16_t>(def.columns.size());
  def.variableColumns = varIndex;

  // The usage maps: owned pages, free-space pages, one per index, two per
  // long-value column, on a page of their own.
  PageNumber mapPage = s.allocate(tdef);
  PageBuffer& mp = s.modify(mapPage);
  InitDataPage(mp, 0);
  std::uint8_t next = 0;
  // Adds one map row and returns its packed pointer for the definition. mapPage is captured by
  // reference, so once a page is full the later maps follow to the new page; dropTable therefore
  // expects the maps of one table on several pages.
  auto addMap = [&](const std::vector<std::uint8_t>& row) {
    std::uint8_t r = 0;
    if (!AddRow(s.modify(mapPage), row.data(), row.size(), &r)) {
      // A 2 KiB page holds 14 maps: the rest go on a page of their own.
      mapPage = s.allocate(tdef);
      InitDataPage(s.modify(mapPage), 0);
      if (!AddRow(s.modify(mapPage), row.data(), row.size(), &r))
        throw JetError(ErrorKind::NotSupported, "Tablo tanımı çok büyük");
    }
    ++next;
    return RawRowPointer({mapPage, r});
  };
  const JetFormat& f = s.format();
  def.ownedMap = addMap(system ? InlineMapRow(f, 0) : ReferenceMapRow(f));
  def.freeMap = addMap(InlineMapRow(f, 0));
  std::vector<std::uint32_t> indexMaps;
  // The index maps must exist before the loop that makes the roots, because IndexPages marks each
  // root in its map as it is allocated.
  for (std::size_t i = 0; i < spec.indexes.size(); ++i) indexMaps.push_back(addMap(InlineMapRow(f, s.pageCount())));
  for (const auto& c : def.columns)
    if (c.longValue()) {
      LongValueMaps m;
      m.columnNumber = c.number;
      m.ownedMap = addMap(InlineMapRow(f, 0));
      m.freeMap = addMap(InlineMapRow(f, 0));
      def.longValueMaps.push_back(m);
    }

  for (std::size_t i = 0; i < spec.indexes.size(); ++i) {
    const IndexSpec& is = spec.indexes[i];
    RealIndexDef ri;
    for (const auto& name : is.columns) {
      const ColumnDef* c = def.column(name);
      if (!c) throw JetError(ErrorKind::InvalidArgument, "Dizin sütunu tabloda yok: " + name);
      // Large Number keys are not known (see EncodeIndexKey): an index on one
      // would leave a table that takes no row.
      if (c->type == ColumnType::OLE || c->type == ColumnType::Memo || c->type == ColumnType::BigInt ||
          (c->type == ColumnType::Binary && !system))
        throw JetError(ErrorKind::InvalidArgument, "'" + c->name + "' sütununun türü dizinlenemez");
      ri.columns.push_back({c->number, true});
    }
    if (ri.columns.empty() || ri.columns.size() > 10) throw JetError(ErrorKind::InvalidArgument, "Dizin 1 ile 10 arasında sütun içermeli");
    ri.flags = s.format().unicode ? idxflag::Modern : 0;
    if (is.primaryKey || is.unique) ri.flags |= idxflag::Unique;
    if (is.primaryKey && !system) ri.flags |= idxflag::Required;
    if (system) ri.flags = SystemIndexFlags(spec.name, is, ri.flags);
    ri.usageMap = indexMaps[i];
    IndexPages pages(s, ri.usageMap);
    ri.rootPage = IndexTree::CreateEmpty(pages, tdef);
    if (ri.rootPage == 0) throw JetError(ErrorKind::IoFailure, "Dizin sayfası ayrılamadı");
    def.realIndexes.push_back(ri);
    LogicalIndexDef li;
    li.name = is.name;
    li.number = static_cast<std::uint32_t>(i);
    li.realIndex = static_cast<std::uint32_t>(i);
    li.indexType = is.primaryKey ? 1 : 0;
    li.cascadeUpdates = li.cascadeDeletes = kNoRelationshipCascade;
    def.indexes.push_back(li);
  }
  // Sorts by name without regard to ASCII case. Only the logical indexes move; realIndex was set
  // before and still leads to the right real index. PK and Ad, given in that order, end as Ad with
  // realIndex 1 and PK with realIndex 0.
  std::stable_sort(def.indexes.begin(), def.indexes.end(), [](const LogicalIndexDef& a, const LogicalIndexDef& b) {
    std::string x = a.name, y = b.name;
    for (auto& ch : x) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& ch : y) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return x < y;
  });
  WriteTableDefinition(s, def);
  states_.erase(tdef);
  catalogLoaded_ = false;
}

// What the spec and the file format alone can fail is refused before a statement starts. Names and
// damage are checked inside it, against the catalogue as it stands then.
void JetDatabase::createTable(const TableSpec& spec) {
  if (IsSystemTableName(spec.name)) throw JetError(ErrorKind::Refused, SystemTableRefusal(spec.name));
  ValidateTableSpec(spec);
  if (!store_->format().unicode)
    for (const auto& c : spec.columns)
      if (c.type == ColumnType::Numeric)
        throw JetError(ErrorKind::NotSupported, "Access 97 (Jet 3) dosyalarında ondalık (DECIMAL) sütun yok: " + c.name);
  // Large Number and extended date/time came with Access 2016 and 2019; a
  // Jet file has no type code for them, and its readers would misread one.
  if (!store_->format().ace())
    for (const auto& c : spec.columns)
      if (c.type == ColumnType::BigInt)
        throw JetError(ErrorKind::NotSupported,
                       "Access 97 ve Access 2000-2003 dosyalarında büyük sayı (BIGINT) sütunu yok; yalnız .accdb dosyalarında olur: " + c.name);
      else if (c.type == ColumnType::DateTimeExtended)
        throw JetError(ErrorKind::NotSupported,
                       "Access 97 ve Access 2000-2003 dosyalarında genişletilmiş tarih/saat (DATETIME2) sütunu yok; yalnız .accdb dosyalarında olur: " + c.name);
  statement([&] {
    checkTableList();
    if (hasTable(spec.name)) throw JetError(ErrorKind::Refused, "'" + spec.name + "' adında bir tablo zaten var");
    // hasTable sees only tables in the Tables container; this also refuses the name of a type 1
    // entry kept elsewhere.
    for (const auto& e : catalog())
      if (e.type == 1 && SameName(e.name, spec.name)) throw JetError(ErrorKind::Refused, "'" + spec.name + "' adında bir tablo zaten var");
    checkSystemRows();
    // The definition page comes first because its number becomes the owner of the pages allocated
    // after it.
    PageNumber tdef = store_->allocate(0);
    createTableAt(spec, tdef, false);
    AddCatalogEntries(*this, spec, tdef);
    rowsChecked_.insert(tdef);  // empty, and made here
  });
}

void JetDatabase::dropTable(std::string_view name) {
  if (IsSystemTableName(name)) throw JetError(ErrorKind::Refused, SystemTableRefusal(name));
  statement([&] {
    // A copy, because the catalogue entries are removed further down while this list is still
    // needed to find the other tables' maps.
    std::vector<CatalogEntry> all = tables();
    auto it = std::find_if(all.begin(), all.end(), [&](const CatalogEntry& e) { return SameName(e.name, name); });
    if (it == all.end()) throw JetError(ErrorKind::NotFound, "'" + std::string(name) + "' adında bir tablo yok");
    if (it->flags & static_cast<std::int32_t>(kSystemObjectFlags)) throw JetError(ErrorKind::Refused, "Sistem tabloları silinemez");
    CatalogEntry victim = *it;
    PageNumber tdef = static_cast<PageNumber>(victim.id);
    // Its rows are let go, not read or changed: a page is freed only when
    // its header names the table.
    checkTableList();
    checkSystemRows();
    refuseIfRelated(victim, all);
    TableDefinition def = state(tdef).def;
    RefuseDropOfComplexColumns(def, victim.name);

    std::set<PageNumber> pages;
    std::set<PageNumber> mapPages;
    // Gathers the pages a map lists and remembers the page the map row itself lies on; a pointer
    // of 0 means no map. What lands in pages is only a candidate, and ownedByTable decides at the
    // end.
    auto collect = [&](std::uint32_t map) {
      if (map == 0) return;
      RowPointer rp = RowPointerFrom(map);
      mapPages.insert(rp.page);
      for (PageNumber p : ReadUsageMap(*store_, map)) pages.insert(p);
      PageRef mp = store_->get(rp.page);
      RowSpan sp = FindRow(*mp, rp.row);
      if ((*mp)[sp.start] == kReferenceMapType)
        for (std::size_t o = sp.start + 1; o + 4 <= sp.end; o += 4)
          if (PageNumber ref = U32(*mp, o)) pages.insert(ref);
    };
    collect(def.ownedMap);
    collect(def.freeMap);
    for (const auto& ri : def.realIndexes) {
      collect(ri.usageMap);
      pages.insert(ri.rootPage);
    }
    for (const auto& m : def.longValueMaps) {
      collect(m.ownedMap);
      collect(m.freeMap);
    }
    for (PageNumber p : def.chain) pages.insert(p);
    // A map page goes only when every row on it is one of this table's maps.
    for (PageNumber mp : mapPages) {
      PageRef pg = store_->get(mp);
      // A table with one index and one long-value column has 2 + 1 + 2 = 5 maps. If the page holds
      // 5 rows it may go; with 6, a row of something else would be lost, so it stays.
      std::size_t mine = 0;
      auto count = [&](std::uint32_t m) { mine += m && RowPointerFrom(m).page == mp ? 1 : 0; };
      count(def.ownedMap);
      count(def.freeMap);
      for (const auto& ri : def.realIndexes) count(ri.usageMap);
      for (const auto& m : def.longValueMaps) {
        count(m.ownedMap);
        count(m.freeMap);
      }
      if (RowCount(*pg) == mine && DataPageOwner(*pg) == 0) pages.insert(mp);
    }

    // A usage map may still list a page that another table owns now (Access
    // leaves such entries); only the table's own pages are freed, or
    // dropping it would wipe rows of another table. Long-value pages do not
    // name their table: they go when no other table's maps list them.
    const std::set<PageNumber> chain(def.chain.begin(), def.chain.end());
    std::set<PageNumber> othersLongValuePages;
    bool othersKnown = false, othersUnreadable = false;
    // Reads the other tables' long-value maps at most once, and only when a long-value page comes
    // up. If one table cannot be read, the answer is yes for every page, which leaves pages unused
    // but frees none still in use.
    auto listedByAnotherTable = [&](PageNumber p) {
      if (!othersKnown) {
        for (const auto& e : all) {
          if (static_cast<PageNumber>(e.id) == tdef) continue;
          try {
            for (const auto& m : state(static_cast<PageNumber>(e.id)).def.longValueMaps)
              for (std::uint32_t map : {m.ownedMap, m.freeMap})
                if (map != 0)
                  for (PageNumber q : ReadUsageMap(*store_, map)) othersLongValuePages.insert(q);
          } catch (const JetError&) {
            othersUnreadable = true;  // it might list any page: keep them all
          }
        }
        othersKnown = true;
      }
      return othersUnreadable || othersLongValuePages.count(p) > 0;
    };
    // Goes by the page's own header and not by the map that listed it. Definition pages are
    // accepted first, as their type is not among those tested below. A data page with owner 0
    // passes only if one of this table's maps lies on it.
    auto ownedByTable = [&](PageNumber p) {
      if (chain.count(p)) return true;
      const PageBuffer& pg = *store_->get(p);
      if (pg[0] == pagetype::Data && DataPageOwner(pg) == 0) return mapPages.count(p) > 0;  // the map rows' own page
      if (pg[0] == pagetype::Data && DataPageOwner(pg) == kLvalOwner) return !listedByAnotherTable(p);
      return (pg[0] == pagetype::Data || pg[0] == pagetype::IndexNode || pg[0] == pagetype::IndexLeaf) &&
             DataPageOwner(pg) == tdef;
    };
    RemoveCatalogEntries(*this, victim);
    // Pages below 6 or beyond the end of the file are left alone whatever the maps say. The bounds
    // are tested first because ownedByTable may read the page.
    for (PageNumber p : pages)
      if (p >= 6 && p < store_->pageCount() && ownedByTable(p)) store_->release(p);
    // The page number can be given to a new table later, so nothing remembered under it may stay.
    states_.erase(tdef);
    rowsChecked_.erase(tdef);
    catalogLoaded_ = false;
  });
}

// Run before a table is created or dropped, so unreadable MSysACEs rows stop the change early. A
// file that lists no such table passes.
void JetDatabase::checkSystemRows() {
  // The catalogue's own rows are read whole with the catalogue.
  for (const auto& e : tables())
    if (SameName(e.name, "MSysACEs")) checkRows(static_cast<PageNumber>(e.id), e.name);
}

// The names from RelationshipsOf come first. The other tables' definitions are a second source,
// used only when it gave none, and then the first foreign-key index found is enough to refuse.
// Each definition still goes through listedDefinition, which throws on a damaged one.
void JetDatabase::refuseIfRelated(const CatalogEntry& victim, const std::vector<CatalogEntry>& all) {
  // Access refuses to drop a table in a relationship until the relationship
  // is deleted: its rows in MSysRelationships and the foreign-key index in
  // the other table's definition would be left naming a table that is gone.
  std::vector<std::string> named = RelationshipsOf(*this, victim.name);
  const PageNumber tdef = static_cast<PageNumber>(victim.id);
  for (const auto& e : all) {
    if (e.id == victim.id) continue;
    for (const auto& li : listedDefinition(e).indexes)
      if (li.indexType == kForeignKeyIndex && (li.relTablePage & 0x00FFFFFF) == tdef && named.empty())
        named.push_back("'" + e.name + "' tablosunun '" + li.name + "' dizini");
  }
  if (named.empty()) return;
  std::string list;
  for (const auto& n : named) list += (list.empty() ? "" : ", ") + n;
  throw JetError(ErrorKind::Refused,
                 "'" + victim.name + "' tablosu bir ilişkide yer alıyor (" + list + "); önce ilişkiyi silin");
}

void JetDatabase::Create(const std::filesystem::path& path, const NewDatabaseOptions& options) {
  FileSystem& files = EngineFileSystem();
  struct stat existing {};
  // An early refusal only. A file that appears at path later makes the link fail, as a POSIX link
  // does not replace an existing name.
  if (files.stat(path, existing) == 0) throw JetError(ErrorKind::Refused, "Dosya zaten var: " + path.string());
  // Built under a name of its own and linked into place whole, so two
  // creations never share a file and the path never names a half-made one.
  const std::filesystem::path folder = path.parent_path();
  files.removeLeftovers(folder, {CreationStem(path)});
  const std::filesystem::path tmp = PrivateFileName(folder, CreationStem(path));
  try {
    WriteEmptyFile(tmp, options);
    auto db = Open(tmp, true);
    // statement is not used here: on a failure the whole temporary file is removed, so there is no
    // earlier state to return to.
    db->beginChange();
    db->store_->beginStatement();
    BuildSystemTables(*db);
    db->store_->commitStatement();
    db->flush();
    // The database object is let go before the link, so path is not given to a file this function
    // still holds open.
    db.reset();
    if (files.link(tmp, path) != 0)
      throw JetError(ErrorKind::IoFailure, std::string("Access dosyası oluşturulamadı: ") + path.string() + ": " + SystemErrorText(errno));
  } catch (...) {
    files.remove(tmp);
    throw;
  }
  // The link gave the file a second name, so removing the temporary one leaves it in place under
  // path.
  files.remove(tmp);
}

}  // namespace tezgah::jet
