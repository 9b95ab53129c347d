#pragma once
// A stream that passes each whole line written to it on to another stream
// in the program's language (LocalizedLines), so that a command's messages
// read in English wherever they are put together.
#include <ostream>
#include <streambuf>
#include <string>

namespace tezgah {

class LocalizedLineBuffer : public std::streambuf {
 public:
  explicit LocalizedLineBuffer(std::ostream& target) : target_(target) {}
  ~LocalizedLineBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;  // a line not yet ended goes out as it is so far

 private:
  void PassCompleteLines();
  std::ostream& target_;
  std::string pending_;
};

class LocalizedStream : public std::ostream {
 public:
  explicit LocalizedStream(std::ostream& target) : std::ostream(&buffer_), buffer_(target) {}

 private:
  LocalizedLineBuffer buffer_;
};

}  // namespace tezgah
