#pragma once
// Index keys of text in Access 97 (Jet 3) files: the legacy "General"
// order. Each character gives one or two weight bytes (case-blind); marked
// letters (accents, cedilla, ring, caron) add a one-digit mark code to a
// section after the weights, in which every significant character (digit
// or letter) between two marked ones stands as 2. The section starts and
// ends with a 0 digit; without marks the weights end with one 00 byte.
#include <string>

#include "engine/jet/value.h"

namespace tezgah::jet {

// Appends the key bytes of `text` (after the column's start byte), inverted
// for a descending column. Characters the order has no weight for leave no
// trace, as in Access.
void AppendJet3TextKey(const std::string& text, bool ascending, Bytes& out);

}  // namespace tezgah::jet
