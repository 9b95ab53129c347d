/*
 * Opens a libpq session, runs statements, reads query results and streams COPY data both ways,
 * turning failures into a Status. A COPY goes through three stages: start it, move its data, then
 * drain the results that tell how it ended. Execute relies on the same drain, because PQsendQuery
 * cannot be called again until PQgetResult has returned null. Results belong to a smart pointer
 * that clears them, and the connection object closes the session when it is destroyed.
 */
#include "migrate/postgres_connection.h"

#include "migrate/postgres_client.h"

namespace tezgah::migrate {
namespace {

std::string Where(const ServerLogin& login) {
  // libpq takes a host that begins with a slash as the directory of a Unix socket. Otherwise a
  // port of 0 is left out: host "db" with port 5433 is named "db:5433", with port 0 just "db".
  if (login.host.starts_with("/")) return login.host + " klasöründeki soketteki PostgreSQL sunucusu";
  return login.host + (login.port ? ":" + std::to_string(login.port) : std::string()) + " PostgreSQL sunucusu";
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The server's message with its detail and where it happened (COPY names
// the line, which is the table's row).
std::string ResultWords(const PostgresClient& lib, const PGresult* result) {
  auto field = [&](int code) {
    // libpq returns null for a field the result does not carry, and a std::string must not be
    // built from null.
    const char* text = lib.PQresultErrorField(result, code);
    return text ? std::string(text) : std::string();
  };
  std::string words = field(PG_DIAG_MESSAGE_PRIMARY);
  // An error raised by libpq itself may carry no separate fields, so its whole message stands in.
  if (words.empty()) return Trimmed(lib.PQresultErrorMessage(result));
  for (int code : {PG_DIAG_MESSAGE_DETAIL, PG_DIAG_CONTEXT})
    if (std::string more = field(code); !more.empty()) words += " (" + Trimmed(more) + ")";
  return words;
}

// Keeps only a pointer to the function table, which must outlive every result it clears.
struct ResultDeleter {
  const PostgresClient* lib;
  void operator()(PGresult* r) const { lib->PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

ResultPtr Owned(const PostgresClient& lib, PGresult* r) { return ResultPtr(r, ResultDeleter{&lib}); }

// What every result left after the last one says; a COPY or a query
// leaves one that tells how it ended.
Status Drain(const PostgresClient& lib, pg_conn* conn) {
  Status st;
  // Reads on after a failure, since stopping before the null result would leave the connection
  // busy for the next command.
  while (ResultPtr r = Owned(lib, lib.PQgetResult(conn))) {
    const auto status = lib.PQresultStatus(r.get());
    // Only the first failure is kept; later results are still read and cleared.
    if (st && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) st = Status::Refused(ResultWords(lib, r.get()));
  }
  return st;
}

}  // namespace

Result<std::unique_ptr<PostgresConnection>> PostgresConnection::Open(const ServerLogin& login) {
  auto client = ThePostgresClient();
  if (!client) return client.status();
  const PostgresClient& lib = **client;
  const std::string port = login.port ? std::to_string(login.port) : std::string();
  std::vector<const char*> keys = {"host", "user", "dbname", "client_encoding", "connect_timeout", "application_name"};
  std::vector<const char*> values = {login.host.c_str(), login.user.c_str(), login.database.c_str(), "UTF8", "10",
                                     "tezgah"};
  // Port and password are passed only when given, which leaves libpq to its own defaults for them.
  // The arrays hold bare pointers into login and port, so both must live until the connect call
  // returns.
  if (!port.empty()) keys.push_back("port"), values.push_back(port.c_str());
  if (!login.password.empty()) keys.push_back("password"), values.push_back(login.password.c_str());
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The final 0 makes libpq take dbname literally, even when it looks like a connection string.
  pg_conn* conn = lib.PQconnectdbParams(keys.data(), values.data(), 0);
  if (!conn) return Status::IoFailure("PostgreSQL istemci kitaplığı başlatılamadı");
  if (lib.PQstatus(conn) != CONNECTION_OK) {
    // The message is copied before PQfinish, which frees the memory it lies in; a failed
    // connection still has to be finished.
    const std::string server = Trimmed(lib.PQerrorMessage(conn));
    lib.PQfinish(conn);
    // Known phrases in the server's message choose the Turkish explanation, and anything unmatched
    // gets the general one. The server's own words follow in either case.
    auto says = [&](std::string_view words) { return server.find(words) != std::string::npos; };
    std::string why;
    if (says("password authentication failed") || says("no password supplied") || says("authentication failed") ||
        says("role \"" + login.user + "\" does not exist"))
      why = "'" + login.user + "' kullanıcısının girişi kabul edilmedi (kullanıcı adı ya da şifre)";
    else if (says("database \"" + login.database + "\" does not exist"))
      why = "'" + login.database + "' veri tabanı sunucuda yok";
    else if (says("permission denied for database"))
      why = "'" + login.user + "' kullanıcısının '" + login.database + "' veri tabanına erişim izni yok";
    else
      why = Where(login) + " ile bağlantı kurulamadı";
    return Status::Refused(why + " (" + server + ")");
  }
  // From here the object owns conn, so a refusal of the session settings closes it through the
  // destructor.
  auto connection = std::unique_ptr<PostgresConnection>(new PostgresConnection(lib, conn));
  // Values come back in the forms the verification reads: dates year
  // first, floating-point numbers in texts that read back as the same bits.
  if (Status st = connection->Execute("SET DateStyle = 'ISO, YMD'; SET extra_float_digits = 3; SET bytea_output = 'hex'");
      !st)
    return st.Within(Where(login) + " oturum ayarlarını kabul etmedi");
  return connection;
}

PostgresConnection::~PostgresConnection() { lib_.PQfinish(conn_); }

Status PostgresConnection::Execute(std::string_view sql) {
  // libpq needs a terminating NUL, which a string_view does not promise.
  const std::string text(sql);
  if (!lib_.PQsendQuery(conn_, text.c_str())) return Status::Refused(Trimmed(lib_.PQerrorMessage(conn_)));
  return Drain(lib_, conn_);
}

void PostgresConnection::Rollback() {
  // Anything but idle counts, including a failed transaction, in which the server refuses further
  // work until it is ended. The outcome of the ROLLBACK itself is dropped.
  if (lib_.PQtransactionStatus(conn_) != PQTRANS_IDLE) (void)Execute("ROLLBACK");
}

Result<std::vector<PostgresConnection::Row>> PostgresConnection::Query(std::string_view sql) {
  const std::string text(sql);
  ResultPtr r = Owned(lib_, lib_.PQexec(conn_, text.c_str()));
  if (!r) return Status::Refused(Trimmed(lib_.PQerrorMessage(conn_)));
  if (lib_.PQresultStatus(r.get()) != PGRES_TUPLES_OK) return Status::Refused(ResultWords(lib_, r.get()));
  std::vector<Row> rows;
  for (int i = 0; i < lib_.PQntuples(r.get()); ++i) {
    Row row;
    // Null is asked for separately because PQgetvalue gives an empty string for it, the same as
    // for an empty text.
    for (int k = 0; k < lib_.PQnfields(r.get()); ++k)
      row.push_back(lib_.PQgetisnull(r.get(), i, k)
                        ? std::nullopt
                        : std::optional<std::string>(
                              std::string(lib_.PQgetvalue(r.get(), i, k),
                                          static_cast<std::size_t>(lib_.PQgetlength(r.get(), i, k)))));
    rows.push_back(std::move(row));
  }
  return rows;
}

Status PostgresConnection::CopyIn(std::string_view statement, const Producer& produce) {
  const std::string text(statement);
  {
    // A successful start puts the connection in copy mode; the block clears this result before any
    // data moves.
    ResultPtr r = Owned(lib_, lib_.PQexec(conn_, text.c_str()));
    if (!r) return Status::Refused(Trimmed(lib_.PQerrorMessage(conn_)));
    if (lib_.PQresultStatus(r.get()) != PGRES_COPY_IN) {
      Status st = Status::Refused(ResultWords(lib_, r.get()));
      (void)Drain(lib_, conn_);
      return st;
    }
  }
  std::string buffer;
  Status ours;  // a failure of our side ends the COPY with its message
  for (;;) {
    // The producer appends, so without this each piece would be sent again with the next.
    buffer.clear();
    auto more = produce(buffer);
    if (!more) {
      ours = more.status();
      break;
    }
    // The piece is sent before the end flag is looked at, since the last call may add lines and
    // return false together. A failed send only leaves the loop; the drain below fetches the
    // server's reason.
    if (!buffer.empty() && lib_.PQputCopyData(conn_, buffer.data(), static_cast<int>(buffer.size())) != 1) break;
    if (!*more) break;
  }
  // Null ends the COPY normally, while a text makes the server fail it, so that rows already sent
  // are not kept.
  lib_.PQputCopyEnd(conn_, ours ? nullptr : "tezgah: kayıtlar kesildi");
  const Status server = Drain(lib_, conn_);
  // When our side failed, the server merely reports the COPY we broke off, so our own message
  // wins.
  return ours ? server : ours;
}

Status PostgresConnection::CopyOut(std::string_view statement, const std::function<void(std::string_view line)>& line) {
  const std::string text(statement);
  {
    ResultPtr r = Owned(lib_, lib_.PQexec(conn_, text.c_str()));
    if (!r) return Status::Refused(Trimmed(lib_.PQerrorMessage(conn_)));
    if (lib_.PQresultStatus(r.get()) != PGRES_COPY_OUT) {
      Status st = Status::Refused(ResultWords(lib_, r.get()));
      (void)Drain(lib_, conn_);
      return st;
    }
  }
  char* data = nullptr;
  int size;
  // With 0 as its last argument the call waits for a whole row. It returns the length, -1 at the
  // end or -2 on an error.
  while ((size = lib_.PQgetCopyData(conn_, &data, 0)) > 0) {
    line(std::string_view(data, static_cast<std::size_t>(size)));
    // The line's memory goes back to libpq here, so the callback must copy whatever it wants to
    // keep.
    lib_.PQfreemem(data);
  }
  if (size == -2) return Status::Refused(Trimmed(lib_.PQerrorMessage(conn_)));
  return Drain(lib_, conn_);
}

}  // namespace tezgah::migrate
