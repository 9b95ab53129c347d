#pragma once
// The PHP page set's data file on disk. It lies in the published folder
// beside the pages, so it is a PHP file that stops at its first line: every
// server that runs PHP runs it instead of handing it out, and the compiler
// halts before the records, which are never parsed or sent. The records
// follow that line, one a line, LF-ended.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/common/kept_data.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah::php {

// Text6 shows this beside Text5.
inline constexpr std::string_view kDataFileExtension = ".txt.php";
// The first line of every data file (followed by LF).
inline constexpr std::string_view kDataFileGuard = "<?php __halt_compiler();";
// What sets saved before kept their records in: served as it is.
inline constexpr std::string_view kPublicDataFileExtension = ".txt";

// dataName + ".txt.php", the file the pages append to and read.
std::string DataFileName(std::string_view dataName);

// The records in a data file's bytes: every line but the guard, a last one
// without its LF included.
std::int64_t CountRecords(std::string_view bytes);

// The data file, when it is a plain file that holds records; else the
// public data file of an earlier save, when that one holds records (the
// records a save-all would keep or replace).
std::optional<HeldRecords> HeldDataRecords(const std::filesystem::path& folder, std::string_view dataName);

// Written: the data file, when this left it as it should be (the guard
// alone, or the moved records).
struct DataFileOutcome : Outcome {
  std::optional<HeldRecords> kept;  // the data file kept for its records
  std::vector<std::string> notes;   // what was done with a public data file (Turkish)
};

// Leaves `folder`'s data file holding the guard line and no record, unless
// it holds records and `existing` says Keep. A public data file of an
// earlier save is then taken away: its records go into a data file that is
// not there yet (with Keep), and it is removed once they are safe; when a
// data file is there already it is left alone and a note says so.
DataFileOutcome PrepareDataFile(const std::filesystem::path& folder, std::string_view dataName,
                                ExistingData existing);

}  // namespace tezgah::php
