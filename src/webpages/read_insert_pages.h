#pragma once
// OKU.ASP and EKLEFORM.ASP for a SQL Server or an Access back end.
#include <string>
#include <string_view>

#include "access/table_reading.h"
#include "base/line_list.h"
#include "webpages/page_inputs.h"

namespace tezgah::webpages {

// The lines that open the database; the last creates the recordset `rs`.
void AddConnectionBlock(LineList& page, Backend backend, const PageInputs& in);

// The read page: a password form until T1 equals the read password, then
// every row of `in.table`.
std::string SERVER_OKU(Backend backend, const PageInputs& in);

// The insert page for the form of INDEX.HTML: one row of the posted fields
// and the timestamp.
std::string SERVER_EKLE_FORM(const TabloAlanlari& al1, Backend backend, const PageInputs& in);

}  // namespace tezgah::webpages
