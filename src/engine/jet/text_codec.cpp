/*
 * Converts between the UTF-8 used in memory and the text forms stored in the file: UTF-16LE, the
 * compressed form that starts with FF FE, and single-byte code pages. Decoders of UTF-16 pass
 * through AppendUnits whenever surrogates may occur, and DecodeJetTextInto adds shortcuts for the
 * common cases before falling back to them. Encoders choose the compressed form only when the
 * whole text fits it. Code page text goes through a table built once per page, and the encoder for
 * it can refuse a text that the page cannot hold.
 */
#include "engine/jet/text_codec.h"

#include "base/cp1254.h"
#include "base/utf8.h"

namespace tezgah::jet {

namespace {

// A high surrogate followed by a low one becomes one character: D83D DE00 gives 0x10000 + (0x3D <<
// 10) + 0x200 = U+1F600. A surrogate without its partner becomes U+FFFD, since UTF-8 has no valid
// form for it.
void AppendUnits(std::string& out, const std::u16string& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    utf8::Append(out, c);
  }
}

}  // namespace

std::string DecodeUtf16(const std::uint8_t* data, std::size_t length) {
  std::u16string units;
  units.reserve(length / 2);
  // Low byte first; an odd byte left at the end is ignored.
  for (std::size_t i = 0; i + 1 < length; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  std::string out;
  out.reserve(units.size());
  AppendUnits(out, units);
  return out;
}

std::string DecodeJetText(const std::uint8_t* data, std::size_t length) {
  if (length >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    std::u16string units;
    units.reserve(length);
    // Text after the marker starts in one-byte mode, and a zero byte switches between one and two
    // bytes per unit. FF FE 41 00 5F 01 00 42 reads as A, a switch, U+015F, a switch back, then B.
    bool compressed = true;
    std::size_t i = 2;
    while (i < length) {
      // Tested only where a unit starts, so the zero high byte of a two-byte unit is not taken for
      // a switch.
      if (data[i] == 0) {
        compressed = !compressed;
        ++i;
      } else if (compressed) {
        units.push_back(data[i]);
        ++i;
      } else {
        // A two-byte unit cut off by the end of the data is dropped.
        if (i + 1 >= length) break;
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        i += 2;
      }
    }
    std::string out;
    out.reserve(units.size());
    AppendUnits(out, units);
    return out;
  }
  return DecodeUtf16(data, length);
}

// Gives the same text as DecodeJetText but reuses the buffer of `out`, whose former content is
// lost.
void DecodeJetTextInto(const std::uint8_t* data, std::size_t length, std::string& out) {
  out.clear();
  if (length >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    // With no zero byte there is no mode switch, and bytes below 0x80 are already UTF-8, so the
    // text can be copied as it stands.
    bool plain = true;
    for (std::size_t i = 2; i < length; ++i)
      if (data[i] == 0 || data[i] >= 0x80) {
        plain = false;
        break;
      }
    if (plain) {
      out.assign(reinterpret_cast<const char*>(data + 2), length - 2);
      return;
    }
    out = DecodeJetText(data, length);
    return;
  }
  // UTF-16 straight to UTF-8; surrogate pairs take the general path.
  out.resize(length / 2 * 3);
  // The buffer allows three bytes per unit, the most a unit outside the surrogates needs, so the
  // writes below stay inside it. U+015F takes two of them, C5 9F.
  char* o = out.data();
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    unsigned u = data[i] | (data[i + 1] << 8);
    if (u < 0x80) {
      *o++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *o++ = static_cast<char>(0xC0 | (u >> 6));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u < 0xE000) {
      // Starts over from the first byte; what was written so far is replaced.
      out = DecodeUtf16(data, length);
      return;
    } else {
      *o++ = static_cast<char>(0xE0 | (u >> 12));
      *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  // Cuts the buffer back to the bytes really written.
  out.resize(static_cast<std::size_t>(o - out.data()));
}

// Appends to `out` and returns the number of bytes added. The form chosen is the one EncodeJetText
// would choose, without building a UTF-16 copy first.
std::size_t AppendJetText(std::string_view utf8text, bool allowCompression, std::vector<std::uint8_t>& out) {
  std::size_t start = out.size();
  bool ascii = true;
  // Zero is excluded along with non-ASCII bytes because in the compressed form it would read back
  // as a mode switch.
  for (char c : utf8text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == 0) {
      ascii = false;
      break;
    }
  if (ascii) {
    // An empty text gets no marker and adds no bytes. "A" becomes FF FE 41 when compression is
    // allowed, otherwise 41 00.
    if (allowCompression && !utf8text.empty()) {
      out.push_back(0xFF);
      out.push_back(0xFE);
      out.insert(out.end(), utf8text.begin(), utf8text.end());
    } else {
      for (char c : utf8text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
      }
    }
    return out.size() - start;
  }
  // Any character outside one byte keeps the plain form; encode it directly.
  bool oneByte = allowCompression;
  std::size_t pos = 0;
  if (oneByte) {
    while (pos < utf8text.size()) {
      char32_t c = utf8::Next(utf8text, pos);
      // Characters up to U+00FF fit one byte after the marker; a single one beyond that sends the
      // whole text to the two-byte form, as the modes are not mixed when writing.
      if (c == 0 || c > 0xFF) {
        oneByte = false;
        break;
      }
    }
    // The scan moved `pos`, so both encoding loops need it back at the start.
    pos = 0;
  }
  if (oneByte) {
    out.push_back(0xFF);
    out.push_back(0xFE);
    while (pos < utf8text.size()) out.push_back(static_cast<std::uint8_t>(utf8::Next(utf8text, pos)));
    return out.size() - start;
  }
  while (pos < utf8text.size()) {
    char32_t c = utf8::Next(utf8text, pos);
    // U+1F600 leaves 0xF600, which splits into D83D and DE00 and is stored as 3D D8 00 DE.
    if (c >= 0x10000) {
      c -= 0x10000;
      char16_t hi = static_cast<char16_t>(0xD800 + (c >> 10)), lo = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      out.push_back(static_cast<std::uint8_t>(hi));
      out.push_back(static_cast<std::uint8_t>(hi >> 8));
      out.push_back(static_cast<std::uint8_t>(lo));
      out.push_back(static_cast<std::uint8_t>(lo >> 8));
    } else {
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  return out.size() - start;
}

std::u16string ToUtf16(std::string_view utf8text) {
  std::u16string units;
  // Enough for valid UTF-8, where a character takes at least as many bytes as it has UTF-16 units.
  units.reserve(utf8text.size());
  std::size_t pos = 0;
  while (pos < utf8text.size()) {
    char32_t c = utf8::Next(utf8text, pos);
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  return units;
}

// Two bytes per unit, low byte first, with no marker and no compression.
std::vector<std::uint8_t> EncodeUtf16(std::string_view utf8text) {
  std::vector<std::uint8_t> out;
  for (char16_t u : ToUtf16(utf8text)) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

std::vector<std::uint8_t> EncodeJetText(std::string_view utf8text, bool allowCompression) {
  std::u16string units = ToUtf16(utf8text);
  bool compressible = allowCompression && !units.empty();
  // The same two limits as in AppendJetText: zero is the mode switch, and anything above 0xFF
  // needs two bytes.
  for (char16_t u : units)
    if (u == 0 || u > 0xFF) {
      compressible = false;
      break;
    }
  std::vector<std::uint8_t> out;
  if (compressible) {
    out.reserve(units.size() + 2);
    out.push_back(0xFF);
    out.push_back(0xFE);
    for (char16_t u : units) out.push_back(static_cast<std::uint8_t>(u));
    return out;
  }
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest is Latin-1. The five unassigned
// bytes stand for the C1 control of the same number, as Windows maps them.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The one code page with its own mapping here; any other number is treated as 1252.
constexpr std::uint16_t kTurkish = 1254;

}  // namespace

char32_t CodePageChar(std::uint8_t byte, std::uint16_t codePage) {
  if (byte < 0x80) return byte;
  if (codePage == kTurkish) return cp1254::ToUnicode(byte);
  if (byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

namespace {

// The UTF-8 form of every byte of a code page, made once: the hot path of
// reading Access 97 tables.
struct CodePageTable {
  // Bytes past the matching length are left unset, so an entry must be read together with
  // `lengths`. In 1252, byte 0x80 is U+20AC and is held as E2 82 AC with length 3.
  char bytes[256][4];
  std::uint8_t lengths[256];
  explicit CodePageTable(std::uint16_t codePage) {
    for (int b = 0; b < 256; ++b) {
      std::string one;
      utf8::Append(one, CodePageChar(static_cast<std::uint8_t>(b), codePage));
      lengths[b] = static_cast<std::uint8_t>(one.size());
      for (std::size_t k = 0; k < one.size() && k < 4; ++k) bytes[b][k] = one[k];
    }
  }
};

const CodePageTable& TableFor(std::uint16_t codePage) {
  // Both tables are built on the first call, and the language guarantees a single initialisation
  // even when several threads arrive at once. Afterwards they are only read.
  static const CodePageTable turkish(kTurkish), western(1252);
  return codePage == kTurkish ? turkish : western;
}

}  // namespace

void DecodeCodePageInto(const std::uint8_t* data, std::size_t length, std::uint16_t codePage, std::string& out) {
  out.clear();
  const CodePageTable& t = TableFor(codePage);
  // Runs of ASCII go over whole; each other byte through the table.
  for (std::size_t i = 0; i < length;) {
    std::size_t j = i;
    while (j < length && data[j] < 0x80) ++j;
    // The run may be empty, when two bytes above 0x7F follow each other. In 1252, 41 80 42 appends
    // "A", the three bytes of the euro sign, then "B".
    out.append(reinterpret_cast<const char*>(data + i), j - i);
    if (j < length) {
      out.append(t.bytes[data[j]], t.lengths[data[j]]);
      ++j;
    }
    i = j;
  }
}

std::string DecodeCodePage(const std::uint8_t* data, std::size_t length, std::uint16_t codePage) {
  std::string out;
  DecodeCodePageInto(data, length, codePage, out);
  return out;
}

// All or nothing: on a character the page lacks, `out` is cut back to its former length and the
// result is false, so a caller never sees half a text.
bool EncodeCodePage(std::string_view utf8text, std::uint16_t codePage, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  for (char32_t c : utf8::ToU32(utf8text)) {
    if (c < 0x80) {
      out.push_back(static_cast<std::uint8_t>(c));
      continue;
    }
    std::optional<unsigned char> b;
    if (codePage == kTurkish) {
      b = cp1254::FromUnicode(c);
    } else if (c >= 0xA0 && c <= 0xFF) {
      b = static_cast<unsigned char>(c);
    } else {
      // The entries are distinct, so at most one matches: U+0160 is entry 10 and becomes 0x8A. A
      // C1 control missing from the table, such as U+0085, makes the encoding fail.
      for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c) b = static_cast<unsigned char>(0x80 + i);
    }
    if (!b) {
      out.resize(start);
      return false;
    }
    out.push_back(*b);
  }
  return true;
}

}  // namespace tezgah::jet
