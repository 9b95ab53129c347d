#pragma once
// One connection to a PostgreSQL server through its client library (libpq,
// loaded at the first connection), in UTF-8, for the direct load and the
// verification. Every failure comes back as a Status with a Turkish message
// and the server's own words.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "migrate/server_login.h"

struct pg_conn;

namespace tezgah::migrate {

struct PostgresClient;

class PostgresConnection {
 public:
  static Result<std::unique_ptr<PostgresConnection>> Open(const ServerLogin& login);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // One or more statements; the server's words when it refuses one.
  Status Execute(std::string_view sql);
  // Ends the transaction that is open, if one is, without its changes.
  void Rollback();
  // The rows of a query as texts, Null as none; meant for small results.
  using Row = std::vector<std::optional<std::string>>;
  Result<std::vector<Row>> Query(std::string_view sql);
  // COPY ... FROM STDIN: `produce` appends the next lines to its buffer and
  // returns false at the end, or fails, and the COPY with it.
  using Producer = std::function<Result<bool>(std::string& buffer)>;
  Status CopyIn(std::string_view statement, const Producer& produce);
  // COPY ... TO STDOUT: each line as the server sends it, its line break
  // included.
  Status CopyOut(std::string_view statement, const std::function<void(std::string_view line)>& line);

 private:
  PostgresConnection(const PostgresClient& lib, pg_conn* conn) : lib_(lib), conn_(conn) {}
  const PostgresClient& lib_;  // libpq's functions
  pg_conn* conn_;
};

}  // namespace tezgah::migrate
