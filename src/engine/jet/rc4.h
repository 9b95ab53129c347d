#pragma once
// RC4 as Jet uses it: to mask the database header and, in encoded
// databases, every page (keyed by the database key xor the page number).
#include <cstddef>
#include <cstdint>

namespace tezgah::jet {

// XORs data with the RC4 key stream of key; applying it twice restores data.
void Rc4Apply(const std::uint8_t* key, std::size_t keyLength, std::uint8_t* data, std::size_t length);

// The page key of an encoded database: database key xor the page number.
void Rc4ApplyPage(std::uint32_t databaseKey, std::uint32_t page, std::uint8_t* data, std::size_t length);

}  // namespace tezgah::jet
