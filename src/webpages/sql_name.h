#pragma once
// The names the pages write as code: a table name as a statement needs it,
// and the check that every typed or read name can stand where it goes.
#include <string>
#include <string_view>

#include "access/table_reading.h"
#include "base/status.h"
#include "webpages/page_inputs.h"

namespace tezgah::webpages {

// A table name as a statement needs it: in brackets when it holds anything
// but letters, digits and "_" (a blank would end the name), else unchanged.
std::string SqlName(std::string_view name);

// Ok, or a Turkish message naming the box and the text, for the names the
// pages of `backend` write:
// - TABLO (a bracketed SQL name inside a VBScript literal): not empty, no
//   "[", "]" or control character;
// - VERİ TABANI: for Access a file beside the pages (not empty, no control
//   character, "/", "\" or ".."); for SQL Server, like SERVER ADI and
//   KULLANICI ADI, a value of the connection text (no ";", quote or control
//   character, which would end or change it);
// - the fields of `fields`, when given (form field names, JavaScript
//   properties and bare SQL columns): identifiers.
Status CheckPageNames(Backend backend, const PageInputs& in, const TabloAlanlari* fields = nullptr);

}  // namespace tezgah::webpages
