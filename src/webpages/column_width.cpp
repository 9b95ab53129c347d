/*
 * Turns a field's type, and for Decimal and Text its precision or size, into a character count of
 * at most 255.
 */
#include "webpages/column_width.h"

#include <algorithm>

#include "engine/access_engine.h"

namespace tezgah::webpages {

int ColumnWidth(const AlanKaydi& f) {
  constexpr int kWidest = 255;
  switch (f.type) {
    case dao::Boolean: return 5;    // "False"
    case dao::Byte: return 3;       // 255
    case dao::Integer: return 6;    // -32768
    case dao::Long: return 11;      // -2147483648
    case dao::Currency: return 21;  // -922337203685477.5808
    case dao::Single: return 15;
    case dao::Double: return 24;
    case dao::Date: return 19;      // 31.12.2099 23:59:59
    case dao::Guid: return 38;      // {8-4-4-4-12}
    // Precision 18 gives 20; precision 0 would give 2 and is raised to 3.
    case dao::Decimal: return std::clamp(f.precision + 2, 3, kWidest);  // sign and point
    // 50 stays 50, while 0 and 300 both give 255.
    case dao::Text: return f.size > 0 ? std::min(f.size, kWidest) : kWidest;
    default: return kWidest;  // Memo, binary and anything longer than a box
  }
}

}  // namespace tezgah::webpages
