#pragma once
// Where a direct load goes and as whom: the same for every server.
#include <string>

namespace tezgah::migrate {

struct ServerLogin {
  // A name, an address, or a Unix socket's path (MariaDB) or folder
  // (PostgreSQL), beginning with "/".
  std::string host = "localhost";
  unsigned port = 0;  // 0: the server's usual one
  std::string user, password, database;
};

}  // namespace tezgah::migrate
