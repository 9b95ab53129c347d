#pragma once
// Little-endian field access on page buffers, with bounds checks that turn a
// damaged file into a JetError instead of a read past the buffer.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/status.h"

namespace tezgah::jet {

// Every fault the engine detects. It never leaves the engine: the DAO layer
// turns it into a Status of the same kind and message.
class JetError : public std::runtime_error {
 public:
  JetError(ErrorKind kind, const std::string& why) : std::runtime_error(why), kind_(kind) {}
  ErrorKind kind() const { return kind_; }
  Status status() const { return Status::Fail(kind_, what()); }

 private:
  ErrorKind kind_;
};

// A fault in the file's structure: "Bozuk Access dosyası: <what>".
inline JetError Damage(const std::string& what) { return JetError(ErrorKind::Damaged, "Bozuk Access dosyası: " + what); }

inline void Need(std::size_t size, std::size_t offset, std::size_t length, const char* what) {
  if (offset > size || length > size - offset)
    throw Damage(std::string(what) + " sayfanın dışına taşıyor");
}

inline std::uint8_t U8(const std::uint8_t* p, std::size_t size, std::size_t off) {
  Need(size, off, 1, "alan");
  return p[off];
}
inline std::uint16_t U16(const std::uint8_t* p, std::size_t size, std::size_t off) {
  Need(size, off, 2, "alan");
  return static_cast<std::uint16_t>(p[off] | (p[off + 1] << 8));
}
inline std::uint32_t U24(const std::uint8_t* p, std::size_t size, std::size_t off) {
  Need(size, off, 3, "alan");
  return p[off] | (p[off + 1] << 8) | (static_cast<std::uint32_t>(p[off + 2]) << 16);
}
inline std::uint32_t U32(const std::uint8_t* p, std::size_t size, std::size_t off) {
  Need(size, off, 4, "alan");
  return p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) | (static_cast<std::uint32_t>(p[off + 3]) << 24);
}
inline std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t off) { return U16(b.data(), b.size(), off); }
inline std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t off) { return U32(b.data(), b.size(), off); }
inline std::uint8_t U8(const std::vector<std::uint8_t>& b, std::size_t off) { return U8(b.data(), b.size(), off); }

inline void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put24(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Appending writer for building table definitions and rows.
class ByteWriter {
 public:
  std::vector<std::uint8_t> bytes;
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u16(std::uint16_t v) { u8(static_cast<std::uint8_t>(v)); u8(static_cast<std::uint8_t>(v >> 8)); }
  void u24(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)); u8(static_cast<std::uint8_t>(v >> 16)); }
  void u32(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)); u16(static_cast<std::uint16_t>(v >> 16)); }
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  void raw(const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
  std::size_t size() const { return bytes.size(); }
};

}  // namespace tezgah::jet
