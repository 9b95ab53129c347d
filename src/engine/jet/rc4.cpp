/*
 * Both entry points change the buffer in place; the page variant only builds a four-byte key and
 * hands over to the general one.
 */
#include "engine/jet/rc4.h"

#include <utility>

namespace tezgah::jet {

void Rc4Apply(const std::uint8_t* key, std::size_t keyLength, std::uint8_t* data, std::size_t length) {
  std::uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    // The key index wraps at keyLength, which therefore must not be zero.
    j = static_cast<std::uint8_t>(j + s[i] + key[i % keyLength]);
    std::swap(s[i], s[j]);
  }
  std::uint8_t a = 0, b = 0;
  for (std::size_t n = 0; n < length; ++n) {
    a = static_cast<std::uint8_t>(a + 1);
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    data[n] ^= s[static_cast<std::uint8_t>(s[a] + s[b])];
  }
}

void Rc4ApplyPage(std::uint32_t databaseKey, std::uint32_t page, std::uint8_t* data, std::size_t length) {
  std::uint32_t k = databaseKey ^ page;
  // Least significant byte first: 0x00012345 gives the key bytes 45 23 01 00.
  std::uint8_t key[4] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8),
                         static_cast<std::uint8_t>(k >> 16), static_cast<std::uint8_t>(k >> 24)};
  Rc4Apply(key, 4, data, length);
}

}  // namespace tezgah::jet
