#pragma once
// One connection to a MariaDB or MySQL server through its client library
// (libmariadb, loaded at the first connection), in utf8mb4, for the direct load and the verification.
// Every failure comes back as a Status with a Turkish message.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "migrate/server_login.h"

struct st_mysql;

namespace tezgah::migrate {

struct MysqlClient;

class MysqlConnection {
 public:
  static Result<std::unique_ptr<MysqlConnection>> Open(const ServerLogin& login);
  ~MysqlConnection();
  // One more connection to the same database as the same user, for work
  // done alongside this one's.
  Result<std::unique_ptr<MysqlConnection>> OpenAnother() const { return Open(login_); }

  Status Execute(std::string_view sql);
  // The rows of a query, Null as none; meant for small results.
  using Row = std::vector<std::optional<std::string>>;
  Result<std::vector<Row>> Query(std::string_view sql);
  // A query's rows one at a time without holding them all (value, length;
  // a null pointer for Null).
  Status EachRow(std::string_view sql, const std::function<void(char** values, const unsigned long* lengths)>& row);
  // A LOAD DATA LOCAL INFILE statement whose file is made as the server
  // reads it: `produce` appends the next lines to its buffer and returns
  // false at the end, or fails (and the statement with it, with that
  // failure). A server that does not allow local files fails with
  // ErrorKind::NotSupported.
  using Producer = std::function<Result<bool>(std::string& buffer)>;
  Status LoadLocal(std::string_view statement, const Producer& produce);
  // The server's own words for the last failure.
  std::string LastError() const;

 private:
  MysqlConnection(const MysqlClient& lib, st_mysql* mysql, ServerLogin login)
      : lib_(lib), mysql_(mysql), login_(std::move(login)) {}
  Status Failure(std::string_view doing) const;
  const MysqlClient& lib_;  // libmariadb's functions
  st_mysql* mysql_;
  ServerLogin login_;
};

}  // namespace tezgah::migrate
