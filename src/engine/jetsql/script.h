#pragma once
// A file of Jet SQL statements: each ends with a ";" that closes its line
// (blanks may follow it). A ";" inside a quoted text, a [name] or a #date#
// does not end a statement, so a memo value may run over several lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace tezgah::jetsql {

struct ScriptStatement {
  std::string_view text;  // without the closing ";"
  std::size_t line = 0;   // where it begins, counted from 1
};

// The statements one after another, each found as it is asked for, so that
// a long script is gone through once, statement by statement; stretches of
// blanks and empty lines between them are skipped. The last one may go
// without its ";". Only ASCII marks count, so the script may be in
// Windows-1254 as well as in UTF-8.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view script) : s_(script) {}
  // A piece of a longer script whose first line has the number `firstLine`.
  // Unless the piece is `final`, its last line may be cut off and more may
  // follow: only statements whose ";" it holds are given, and where the
  // rest begins is told by resumeAt().
  ScriptReader(std::string_view piece, std::size_t firstLine, bool final)
      : s_(piece), line_(firstLine), final_(final) {}
  // The next statement; false at the end.
  bool next(ScriptStatement& out);
  // After next() gave false on a piece that is not final: the offset and the
  // line number where reading goes on (the start of an unfinished statement,
  // or of the first line not yet gone through).
  std::size_t resumeAt() const { return resume_; }
  std::size_t resumeLine() const { return resumeLine_; }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;   // the start of the next line
  std::size_t line_ = 1;  // its number
  bool final_ = true;
  std::size_t resume_ = 0, resumeLine_ = 1;
  // The mark that closes what we are inside of ('\'', '"', '#' or ']'), or 0.
  // A quote written twice inside a text closes and opens it again, which
  // comes to the same.
  char inside_ = 0;
};

// The statements of a script read from `fd` piece by piece as they are
// asked for, so that memory holds a piece and the statement being read, not
// the whole script. A statement's text is good until the next call.
class StreamedScriptReader {
 public:
  // `skipUtf8Mark`: a UTF-8 byte order mark at the start is no part of the
  // first statement.
  StreamedScriptReader(int fd, bool skipUtf8Mark);
  // The next statement; false at the end or when reading failed (status()).
  bool next(ScriptStatement& out);
  const Status& status() const { return status_; }

 private:
  bool readMore();  // false at the end of the input or on a failure

  int fd_;
  bool skipMark_;
  bool ended_ = false;
  bool started_ = false;
  std::string buffer_;
  ScriptReader reader_{std::string_view(), 1, false};
  Status status_;
};

// All the statements at once.
std::vector<ScriptStatement> SplitScript(std::string_view script);

}  // namespace tezgah::jetsql
