#pragma once
// How wide the varchar column and the form box of a field are.
#include "access/table_reading.h"

namespace tezgah::webpages {

// Text keeps its size; every other type gets the width its values need as
// text (a Long up to "-2147483648", a date "31.12.2099 23:59:59"). Memo and
// binary fields, which report 0, get 255: the widest varchar both SQL Server
// and Access accept for one form box.
int ColumnWidth(const AlanKaydi& field);

}  // namespace tezgah::webpages
