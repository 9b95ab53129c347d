#include "gen/common/php_charset.h"

#include <string>

namespace tezgah {

LineList StartInWindows1254(const LineList& page) {
  LineList out;
  for (std::size_t k = 1; k <= page.count(); ++k) {
    const std::string& line = page.line(k);
    if (k > 1) {
      out.add(line);
    } else if (line == "<?php") {
      out.add("<?php " + std::string(kWindows1254Header));
    } else {
      out.add("<?php " + std::string(kWindows1254Header) + " ?>" + line);
    }
  }
  if (page.empty()) out.add("<?php " + std::string(kWindows1254Header) + " ?>");
  return out;
}

}  // namespace tezgah
