#pragma once
// MSQL04_VERİGİR: index.htm, the entry form of the converted table, which
// posts to ekleform.php.
#include <string_view>

#include "mysql/converter_options.h"
#include "mysql/table_reading.h"
#include "shell/line_list.h"

namespace tezgah::mysql {

// The script of every entry page of the program, <script> to </script>: the
// seven functions (rakamla .. gizli), then kontrol(), which refuses an empty
// box and, with the preview, shows the typed values in a read-only form that
// posts to `action`.
void AddEntryScript(LineList& page, const TabloAlanlari& fields, bool preview, std::string_view action);

// The ScriptFile of index.htm (line 1 its path Base\T\index.htm).
LineList MSQL04_VERİGİR(const TabloAlanlari& alanlar, const ConverterOptions& options);

}  // namespace tezgah::mysql
