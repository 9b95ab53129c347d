/*
 * Writes and reads the property block that stores column settings. A block is a four-byte
 * signature followed by chunks, each with its own length and type; one chunk lists property names,
 * and column chunks refer to them by index, so the names must come first. RequiredColumnsBlock
 * builds such a block, while the three readers share one walker and differ only in which entries
 * their callbacks keep. A code page of 0 selects the Jet 4 form throughout, any other value the
 * Jet 3 form.
 */
#include "engine/jet/properties.h"

#include <cstring>

#include "engine/jet/bytes.h"
#include "engine/jet/text_codec.h"

namespace tezgah::jet {

namespace {

constexpr std::uint16_t kNamesChunk = 0x80, kTableChunk = 0x00, kColumnChunk = 0x01;
constexpr std::uint8_t kBooleanType = 0x01, kDdlFlag = 0x01;

void Chunk(ByteWriter& out, std::uint16_t type, const std::vector<std::uint8_t>& body) {
  // The length counts its own four bytes and the two of the type, so an empty body gives 6.
  out.u32(static_cast<std::uint32_t>(6 + body.size()));
  out.u16(type);
  out.raw(body);
}

}  // namespace

namespace {

// Names in a block: UTF-16 (Jet 4), or single bytes in the file's code page (Jet 3).
std::vector<std::uint8_t> EncodeName(const std::string& name, std::uint16_t jet3CodePage) {
  if (jet3CodePage == 0) return EncodeUtf16(name);
  std::vector<std::uint8_t> out;
  if (!EncodeCodePage(name, jet3CodePage, out))
    throw JetError(ErrorKind::InvalidArgument, "'" + name + "' adı veritabanının kod sayfasında yazılamıyor");
  return out;
}

std::string DecodeName(const std::uint8_t* p, std::size_t n, std::uint16_t jet3CodePage) {
  return jet3CodePage == 0 ? DecodeUtf16(p, n) : DecodeCodePage(p, n, jet3CodePage);
}

}  // namespace

// With no columns the result still holds the signature, the names chunk and the table's chunk. A
// name the code page cannot hold throws, so no partial block is returned.
std::vector<std::uint8_t> RequiredColumnsBlock(const std::vector<std::string>& columns, std::uint16_t jet3CodePage) {
  ByteWriter out;
  if (jet3CodePage == 0)
    out.raw({'M', 'R', '2', 0});
  else
    out.raw({'K', 'K', 'D', 0});
  ByteWriter names;
  std::vector<std::uint8_t> required = EncodeName("Required", jet3CodePage);
  // Lengths count encoded bytes, not characters: "Required" is 16 in UTF-16 and 8 in a single-byte
  // code page.
  names.u16(static_cast<std::uint16_t>(required.size()));
  names.raw(required);
  Chunk(out, kNamesChunk, names.bytes);
  ByteWriter table;  // the table's own block, unnamed and empty
  table.u32(6);
  table.u16(0);
  Chunk(out, kTableChunk, table.bytes);
  for (const auto& column : columns) {
    std::vector<std::uint8_t> name = EncodeName(column, jet3CodePage);
    ByteWriter body;
    // This inner length covers itself, the name's length field and the name, but not the entry
    // after it.
    body.u32(static_cast<std::uint32_t>(6 + name.size()));
    body.u16(static_cast<std::uint16_t>(name.size()));
    body.raw(name);
    // Two bytes of length, one flag, one type, two of name index, two of value size and one of
    // value make 9.
    body.u16(9);  // entry length
    body.u8(kDdlFlag);
    body.u8(kBooleanType);
    body.u16(0);  // "Required" in the names chunk
    body.u16(1);
    body.u8(1);   // Yes
    Chunk(out, kColumnChunk, body.bytes);
  }
  return out.bytes;
}

namespace {

// Calls entry(column, property name, value type, value bytes, size) for
// every column entry of a block.
template <typename F>
void EachColumnEntry(const std::vector<std::uint8_t>& b, std::uint16_t jet3CodePage, F&& entry) {
  // Comparing four bytes takes in the literal's closing zero, which is part of the signature.
  if (b.size() < 4 || std::memcmp(b.data(), jet3CodePage == 0 ? "MR2" : "KKD", 4) != 0) return;
  try {
    std::vector<std::string> names;
    std::size_t pos = 4;
    while (pos + 6 <= b.size()) {
      std::uint32_t length = U32(b, pos);
      std::uint16_t type = U16(b, pos + 4);
      // A length under 6 could not cover the chunk's header, and 0 would keep the loop in place.
      // Comparing with the bytes left avoids overflow in pos + length.
      if (length < 6 || length > b.size() - pos) break;
      std::size_t end = pos + length;
      if (type == kNamesChunk) {
        // A later names chunk replaces the list, so indexes refer to the latest one read.
        names.clear();
        for (std::size_t p = pos + 6; p + 2 <= end;) {
          std::uint16_t n = U16(b, p);
          Need(end, p + 2, n, "özellik adı");
          names.push_back(DecodeName(b.data() + p + 2, n, jet3CodePage));
          p += 2 + n;
        }
      } else if (type == kColumnChunk) {
        std::size_t p = pos + 6;
        std::uint16_t nameLength = U16(b, p + 4);
        Need(end, p + 6, nameLength, "özellik bloğu");
        std::string column = DecodeName(b.data() + p + 6, nameLength, jet3CodePage);
        p += 6 + nameLength;
        while (p + 8 <= end) {
          std::uint16_t length = U16(b, p);
          // As with chunks, an entry shorter than its 8-byte header ends the walk of this column,
          // since p might not advance.
          if (length < 8 || length > end - p) break;
          std::uint8_t valueType = b[p + 3];
          std::uint16_t name = U16(b, p + 4);
          std::uint16_t size = U16(b, p + 6);
          // An entry with an unknown name index or a value larger than its room is skipped, and
          // the next one is still read.
          if (name < names.size() && size <= length - 8) entry(column, names[name], valueType, b.data() + p + 8, size);
          p += length;
        }
      }
      pos = end;
    }
  } catch (const JetError&) {
  }
}

}  // namespace

// A column whose entry holds zero is left out just like one with no entry.
std::set<std::string> RequiredColumns(const std::vector<std::uint8_t>& b, std::uint16_t jet3CodePage) {
  std::set<std::string> out;
  EachColumnEntry(b, jet3CodePage, [&](const std::string& column, const std::string& name, std::uint8_t type,
                                       const std::uint8_t* value, std::size_t size) {
    if (type == kBooleanType && name == "Required" && size >= 1 && value[0] != 0) out.insert(column);
  });
  return out;
}

std::map<std::string, std::int64_t> ColumnNumberProperty(const std::vector<std::uint8_t>& b, const std::string& property,
                                                         std::uint16_t jet3CodePage) {
  std::map<std::string, std::int64_t> out;
  EachColumnEntry(b, jet3CodePage, [&](const std::string& column, const std::string& name, std::uint8_t type,
                            const std::uint8_t* value, std::size_t size) {
    if (name != property) return;
    if (type == 0x02 && size >= 1) out[column] = value[0];                                      // byte
    // Values are little-endian and signed here, so FF FF gives -1, whereas a byte value of FF
    // gives 255.
    if (type == 0x03 && size >= 2) out[column] = static_cast<std::int16_t>(value[0] | (value[1] << 8));  // integer
    if (type == 0x04 && size >= 4)
      out[column] = static_cast<std::int32_t>(value[0] | (value[1] << 8) | (value[2] << 16) |
                                              (static_cast<std::uint32_t>(value[3]) << 24));  // long
  });
  return out;
}

std::map<std::string, std::string> ColumnTextProperty(const std::vector<std::uint8_t>& b, const std::string& property,
                                                      std::uint16_t jet3CodePage) {
  std::map<std::string, std::string> out;
  EachColumnEntry(b, jet3CodePage, [&](const std::string& column, const std::string& name, std::uint8_t type,
                                       const std::uint8_t* value, std::size_t size) {
    // The value is decoded like the names, and a repeated entry for a column overwrites the
    // earlier one.
    if (name == property && (type == 0x0A || type == 0x0C)) out[column] = DecodeName(value, size, jet3CodePage);
  });
  return out;
}

}  // namespace tezgah::jet
