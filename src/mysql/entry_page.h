#pragma once
// MSQL04_VERİGİR: index.htm, the entry form of the converted table, which
// posts to ekleform.php.
#include "mysql/converter_options.h"
#include "mysql/table_reading.h"
#include "shell/line_list.h"

namespace tezgah::mysql {

// The ScriptFile of index.htm (line 1 its path Base\T\index.htm).
LineList MSQL04_VERİGİR(const TabloAlanlari& alanlar, const ConverterOptions& options);

}  // namespace tezgah::mysql
