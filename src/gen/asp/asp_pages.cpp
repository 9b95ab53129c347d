/*
 * Turns a page index from 0 to 8 into a file name and into the lines of that page. A caller lets
 * ApplyAspFallbacks fill the empty boxes first, then passes the same index and boxes to
 * GenerateAspPage. The order of the name list, the AspPage values and the switch cases must agree,
 * or a page is saved under the name of another.
 */
#include "gen/asp/asp_pages.h"

namespace tezgah::asp {

const std::vector<std::string>& AspPageNames() {
  static const std::vector<std::string> names = {
      "ekle.asp",   "oku.asp",     "del.asp",   "form.asp",      "kontrol.asp",
      "update.asp", "default.asp", "anket.asp", "ekle_anket.asp"};
  return names;
}

std::optional<int> AspPageIndex(std::string_view name) {
  const auto& names = AspPageNames();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k] == name) return static_cast<int>(k);
  }
  return std::nullopt;
}

std::vector<AspBox> ApplyAspFallbacks(int pageIndex, AspParams& params) {
  std::vector<AspBox> written;
  if (pageIndex != kEkle && pageIndex != kEkleAnket) return written;
  auto fill = [&](std::string& box, const char* fallback, AspBox which) {
    // Only a truly empty box is filled; a single space stays. With prefix "", first "3" and last
    // "", the boxes become "T", "3" and "15", and Prefix and Last are returned. A second run
    // changes nothing.
    if (!box.empty()) return;
    box = fallback;
    written.push_back(which);
  };
  fill(params.prefix, "T", AspBox::Prefix);
  fill(params.first, "1", AspBox::First);
  fill(params.last, "15", AspBox::Last);
  return written;
}

std::string DbFileForPrefix(std::string_view prefix) { return std::string(prefix) + ".mdb"; }

std::string TableName(std::string_view dbFile) {
  // Without a dot, find gives npos, which substr takes as "up to the end".
  return std::string(dbFile.substr(0, dbFile.find('.')));
}

AspPageResult GenerateAspPage(int pageIndex, const AspParams& params) {
  switch (pageIndex) {
    case kEkle: return EKLE(params);
    case kOku: return oku(params);
    case kDel: return del(params);
    case kForm: return Form(params);
    case kKontrol: return denetim(params);
    case kUpdate: return update(params);
    case kDefault: return default_asp(params);
    case kAnket: return indexanket(params);
    case kEkleAnket: return ekle_anket(params);
    default: return Status::Invalid("Böyle bir ASP sayfası yok: " + std::to_string(pageIndex));
  }
}

}  // namespace tezgah::asp
