#pragma once
// MSQL04_VERIGIR: index.htm, the entry form of the converted table, which
// posts to ekleform.php.
#include <string_view>

#include "mysql/converter_options.h"
#include "access/table_reading.h"
#include "base/line_list.h"

namespace tezgah::mysql {

// Where the preview shows the typed values: written over the whole page
// (its back button is history.back()), or in the page in place of the form,
// whose back button shows the form again with what was typed.
enum class PreviewPlace { NewPage, InPage };

// The script of every entry page of the program, <script> to </script>: the
// seven functions (rakamla .. gizli), then kontrol(), which refuses an empty
// box and, with the preview, shows the typed values in a read-only form that
// posts to `action` (in the page: and duzenle(), the way back to the form).
void AddEntryScript(LineList& page, const TabloAlanlari& fields, bool preview, std::string_view action,
                    PreviewPlace place = PreviewPlace::NewPage);

// The ScriptFile of index.htm (line 1 its path Base\T\index.htm).
LineList MSQL04_VERIGIR(const TabloAlanlari& alanlar, const ConverterOptions& options);

}  // namespace tezgah::mysql
