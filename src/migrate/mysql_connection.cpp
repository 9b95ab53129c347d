/*
 * Opens a connection to a MariaDB or MySQL server and runs statements, queries and local data
 * loads on it through the function table from TheMysqlClient. Open sets the options, connects and
 * hands the handle to a MysqlConnection, whose destructor closes it. Query gathers the rows that
 * EachRow streams. LoadLocal feeds LOAD DATA LOCAL from a producer in memory: the client library
 * calls the Feed functions, which share one LocalFeed for the length of the statement.
 */
#include "migrate/mysql_connection.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "migrate/mysql_client.h"

namespace tezgah::migrate {

namespace {

// The state of one LoadLocal while the client library reads from it.
struct LocalFeed {
  const MysqlConnection::Producer* produce;
  std::string buffer;
  std::size_t offset = 0;
  // Set once the producer has said there is no more; bytes still in the buffer are sent first.
  bool done = false;
  Status failure;
};

// The file name in the statement is ignored; the LocalFeed registered by LoadLocal becomes the
// state the other callbacks receive.
int FeedInit(void** state, const char*, void* feed) {
  *state = feed;
  return 0;
}

// Returns the number of bytes copied, 0 at the end and -1 on failure. Ten buffered bytes read with
// a size of 4 go out as 4, 4 and 2 before the producer is asked again. The loop is there because a
// producer may add nothing and still have more to come; a 0 then would end the load early.
int FeedRead(void* state, char* out, unsigned int size) {
  auto& feed = *static_cast<LocalFeed*>(state);
  while (feed.offset == feed.buffer.size() && !feed.done) {
    feed.buffer.clear();
    feed.offset = 0;
    auto more = (*feed.produce)(feed.buffer);
    if (!more) {
      feed.failure = more.status();
      return -1;
    }
    feed.done = !*more;
  }
  const std::size_t n = std::min<std::size_t>(size, feed.buffer.size() - feed.offset);
  std::memcpy(out, feed.buffer.data() + feed.offset, n);
  feed.offset += n;
  return static_cast<int>(n);
}

// Nothing to free: the LocalFeed lives on LoadLocal's stack.
void FeedEnd(void*) {}

int FeedError(void* state, char* message, unsigned int size) {
  const auto& feed = *static_cast<LocalFeed*>(state);
  std::snprintf(message, size, "%s", feed.failure.message.c_str());
  return CR_UNKNOWN_ERROR;
}

// A host beginning with "/" is a socket path. Otherwise the port is shown unless it is 0, as in
// "db:3306 sunucusu".
std::string Where(const ServerLogin& login) {
  if (login.host.starts_with("/")) return login.host + " soketindeki sunucu";
  return login.host + (login.port ? ":" + std::to_string(login.port) : std::string()) + " sunucusu";
}

}  // namespace

Result<std::unique_ptr<MysqlConnection>> MysqlConnection::Open(const ServerLogin& login) {
  auto client = TheMysqlClient();
  if (!client) return client.status();
  const MysqlClient& lib = **client;
  MYSQL* mysql = lib.mysql_init(nullptr);
  if (!mysql) return Status::IoFailure("MariaDB istemci kitaplığı başlatılamadı");
  const unsigned timeout = 10;
  // The options have to be set between mysql_init and mysql_real_connect, as the connection is
  // made with them.
  lib.mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  lib.mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // Only the data our own handler makes (LoadLocal) is sent: no file is read.
  const unsigned localInfile = 1;
  lib.mysql_options(mysql, MYSQL_OPT_LOCAL_INFILE, &localInfile);
  const bool socket = login.host.starts_with("/");
  // For a socket the host must be "localhost" and the path goes in its own argument; the port is
  // then 0.
  if (!lib.mysql_real_connect(mysql, socket ? "localhost" : login.host.c_str(), login.user.c_str(),
                              login.password.c_str(), login.database.c_str(), socket ? 0 : login.port,
                              socket ? login.host.c_str() : nullptr, 0)) {
    // The code and text are copied before mysql_close, which frees the handle they are read from.
    const unsigned code = lib.mysql_errno(mysql);
    const std::string server = lib.mysql_error(mysql);
    lib.mysql_close(mysql);
    std::string why;
    switch (code) {
      case ER_ACCESS_DENIED_ERROR:
        why = "'" + login.user + "' kullanıcısının girişi kabul edilmedi (kullanıcı adı ya da şifre)";
        break;
      case ER_DBACCESS_DENIED_ERROR:
        why = "'" + login.user + "' kullanıcısının '" + login.database + "' veri tabanına erişim izni yok";
        break;
      case ER_BAD_DB_ERROR: why = "'" + login.database + "' veri tabanı sunucuda yok"; break;
      case CR_CONNECTION_ERROR:
      case CR_CONN_HOST_ERROR:
      case CR_UNKNOWN_HOST:
      case CR_SERVER_LOST: why = Where(login) + " ile bağlantı kurulamadı"; break;
      default: why = Where(login) + " bağlantıyı kabul etmedi"; break;
    }
    return Status::Refused(why + " (" + server + ")");
  }
  return std::unique_ptr<MysqlConnection>(new MysqlConnection(lib, mysql, login));
}

MysqlConnection::~MysqlConnection() { lib_.mysql_close(mysql_); }

std::string MysqlConnection::LastError() const { return lib_.mysql_error(mysql_); }

Status MysqlConnection::Failure(std::string_view doing) const {
  return Status::Refused(std::string(doing) + ": " + LastError());
}

Status MysqlConnection::Execute(std::string_view sql) {
  // The length is passed along, so the view need not end in a zero byte.
  if (lib_.mysql_real_query(mysql_, sql.data(), sql.size()) != 0) return Status::Refused(LastError());
  // A statement with a result (none of ours, but a SET may warn) leaves nothing unread.
  if (MYSQL_RES* result = lib_.mysql_store_result(mysql_)) lib_.mysql_free_result(result);
  return Status::Ok();
}

Status MysqlConnection::LoadLocal(std::string_view statement, const Producer& produce) {
  LocalFeed feed{&produce, {}, 0, false, Status::Ok()};
  // The handlers stay on the connection and point at a local variable, so the default ones are put
  // back right after the statement, before `feed` goes away.
  lib_.mysql_set_local_infile_handler(mysql_, FeedInit, FeedRead, FeedEnd, FeedError, &feed);
  const int failed = lib_.mysql_real_query(mysql_, statement.data(), statement.size());
  lib_.mysql_set_local_infile_default(mysql_);
  // The producer's own failure comes first: the server's error would merely be its consequence.
  if (!feed.failure) return feed.failure;
  if (!failed) return Status::Ok();
  const unsigned code = lib_.mysql_errno(mysql_);
  // 1148: the server refuses local files; 3948 and 4166: the same in MySQL 8 and MariaDB words.
  if (code == ER_NOT_ALLOWED_COMMAND || code == 3948 || code == ER_LOAD_INFILE_CAPABILITY_DISABLED)
    return Status::NotSupported(LastError());
  return Status::Refused(LastError());
}

Result<std::vector<MysqlConnection::Row>> MysqlConnection::Query(std::string_view sql) {
  std::vector<Row> rows;
  Status st = EachRow(sql, [&](char** values, const unsigned long* lengths) {
    Row row;
    const unsigned n = lib_.mysql_field_count(mysql_);
    // A NULL becomes nullopt, distinct from an empty string. The lengths are used because a value
    // may contain zero bytes.
    for (unsigned i = 0; i < n; ++i)
      row.push_back(values[i] ? std::optional<std::string>(std::string(values[i], lengths[i])) : std::nullopt);
    rows.push_back(std::move(row));
  });
  if (!st) return st;
  return rows;
}

// Rows are streamed, not stored. The pointers given to `row` hold until the next fetch, and `row`
// must not run another statement on this connection while the result is open.
Status MysqlConnection::EachRow(std::string_view sql,
                                const std::function<void(char** values, const unsigned long* lengths)>& row) {
  if (lib_.mysql_real_query(mysql_, sql.data(), sql.size()) != 0) return Failure("Sorgu çalışmadı");
  MYSQL_RES* result = lib_.mysql_use_result(mysql_);
  // No result is normal for a statement without columns; with columns expected it is an error.
  if (!result) return lib_.mysql_field_count(mysql_) == 0 ? Status::Ok() : Failure("Sonuç okunamadı");
  while (MYSQL_ROW values = lib_.mysql_fetch_row(result)) row(values, lib_.mysql_fetch_lengths(result));
  // mysql_fetch_row returns null both at the end and on an error, and the error number tells them
  // apart. By then `row` may already have seen some rows.
  const bool failed = lib_.mysql_errno(mysql_) != 0;
  Status st = failed ? Failure("Sonuç okunamadı") : Status::Ok();
  lib_.mysql_free_result(result);
  return st;
}

}  // namespace tezgah::migrate
