#pragma once
// The outcome of an operation that can fail. No exception crosses an
// operation's boundary: a failure comes back as a Status (or a Result that
// holds a value or a Status), and the caller either handles it, passes it on,
// or ignores it where ignoring is the rule, visibly and in one place.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tezgah {

enum class ErrorKind {
  None,             // success
  NotFound,         // a file, table, column or catalogue entry that is not there
  Damaged,          // a file whose structure is broken
  NotSupported,     // a valid request the program cannot do (yet)
  InvalidArgument,  // an impossible value, a bad statement or name
  IoFailure,        // the system refused a read or write (disk full, permissions)
  Refused,          // a rule said no: a unique key, a lock, a reserved name
};

struct [[nodiscard]] Status {
  bool ok = true;
  ErrorKind kind = ErrorKind::None;
  std::string message;  // Turkish, for the user, when !ok

  static Status Ok() { return {}; }
  static Status Fail(ErrorKind kind, std::string why) { return {false, kind, std::move(why)}; }
  static Status NotFound(std::string why) { return Fail(ErrorKind::NotFound, std::move(why)); }
  static Status Damaged(std::string why) { return Fail(ErrorKind::Damaged, std::move(why)); }
  static Status NotSupported(std::string why) { return Fail(ErrorKind::NotSupported, std::move(why)); }
  static Status Invalid(std::string why) { return Fail(ErrorKind::InvalidArgument, std::move(why)); }
  static Status IoFailure(std::string why) { return Fail(ErrorKind::IoFailure, std::move(why)); }
  static Status Refused(std::string why) { return Fail(ErrorKind::Refused, std::move(why)); }

  explicit operator bool() const { return ok; }
  bool Is(ErrorKind k) const { return kind == k; }

  // The same failure with what was being done put before the reason:
  // "musteri.mdb açılamadı: <reason>". Success stays success.
  Status Within(std::string_view context) const {
    if (ok) return *this;
    return Fail(kind, std::string(context) + ": " + message);
  }
};

// A value, or the Status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts on return
  Result(Status failure) : status_(std::move(failure)) {}  // NOLINT: so does a failure

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return status_; }

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace tezgah
