#pragma once
// The converter's two PHP pages: ekleform.php inserts the posted form as
// one row, oku.php lists every row behind a read password. They talk to
// MySQL through mysqli (the mysql_ functions are gone since PHP 7).
#include <string>
#include <string_view>

#include "mysql/converter_options.h"
#include "access/table_reading.h"
#include "base/line_list.h"

namespace tezgah::mysql {

// sifrele: a value for a PHP expression. Plain, a double-quoted PHP string
// that means exactly `deger` (\ " and $ escaped); hidden (GIZLI 1), the
// chain chr(97).chr(98) of its Windows-1254 codes, empty for an empty value.
std::string sifrele(std::string_view deger, int GIZLI);

// MSQL05_EKLE_FORM: the ScriptFile of ekleform.php (line 1 Base\T\ekleform.php).
LineList MSQL05_EKLE_FORM(const TabloAlanlari& alanlar, const ConverterOptions& options);

// MSQL06_OKU: the ScriptFile of oku.php (line 1 Base\T\oku.php).
LineList MSQL06_OKU(const TabloAlanlari& alanlar, const ConverterOptions& options);

}  // namespace tezgah::mysql
