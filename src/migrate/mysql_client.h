#pragma once
// The functions of MariaDB's client library the connection calls, looked up
// in libmariadb at the first connection (base/shared_library.h). Each is named
// and typed as the library's own header declares it.
#include <mysql.h>

#include "base/status.h"

namespace tezgah::migrate {

inline constexpr const char* kMysqlClientFile = "libmariadb.so.3";

struct MysqlClient {
  decltype(&::mysql_init) mysql_init;
  decltype(&::mysql_options) mysql_options;
  decltype(&::mysql_real_connect) mysql_real_connect;
  decltype(&::mysql_errno) mysql_errno;
  decltype(&::mysql_error) mysql_error;
  decltype(&::mysql_close) mysql_close;
  decltype(&::mysql_real_query) mysql_real_query;
  decltype(&::mysql_store_result) mysql_store_result;
  decltype(&::mysql_use_result) mysql_use_result;
  decltype(&::mysql_free_result) mysql_free_result;
  decltype(&::mysql_field_count) mysql_field_count;
  decltype(&::mysql_fetch_row) mysql_fetch_row;
  decltype(&::mysql_fetch_lengths) mysql_fetch_lengths;
  decltype(&::mysql_set_local_infile_handler) mysql_set_local_infile_handler;
  decltype(&::mysql_set_local_infile_default) mysql_set_local_infile_default;
};

// The functions of the library in `file`, looked up anew.
Result<MysqlClient> LoadMysqlClient(const char* file);
// The program's: libmariadb, loaded at the first call and kept.
Result<const MysqlClient*> TheMysqlClient();

}  // namespace tezgah::migrate
