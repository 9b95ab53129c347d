#include "gen/php/php_data_file.h"

#include <algorithm>

#include "base/text_file.h"

namespace tezgah::php {
namespace fs = std::filesystem;
namespace {

bool IsPlainFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(file, ec));
}

// A file's records, or -1 when it cannot be read; 0 when it is not there.
std::int64_t RecordsIn(const fs::path& file, std::string& bytes) {
  if (!IsPlainFile(file)) return 0;
  if (!ReadBytesFile(file, bytes)) return -1;
  return CountRecords(bytes);
}

std::string Shown(const fs::path& file) { return PathToUtf8(file); }

}  // namespace

std::string DataFileName(std::string_view dataName) {
  return std::string(dataName) + std::string(kDataFileExtension);
}

std::int64_t CountRecords(std::string_view bytes) {
  const std::string guardLine = std::string(kDataFileGuard) + "\n";
  if (bytes.substr(0, guardLine.size()) == guardLine) bytes.remove_prefix(guardLine.size());
  if (bytes.empty()) return 0;
  std::int64_t records = std::count(bytes.begin(), bytes.end(), '\n');
  if (bytes.back() != '\n') ++records;
  return records;
}

std::optional<HeldRecords> HeldDataRecords(const fs::path& folder, std::string_view dataName) {
  for (auto extension : {kDataFileExtension, kPublicDataFileExtension}) {
    const fs::path file = folder / PathFromUtf8(std::string(dataName) + std::string(extension));
    std::string bytes;
    if (const std::int64_t records = RecordsIn(file, bytes); records != 0) return HeldRecords{file, records};
  }
  return std::nullopt;
}

DataFileOutcome PrepareDataFile(const fs::path& folder, std::string_view dataName, ExistingData existing) {
  DataFileOutcome out;
  const fs::path dataFile = folder / PathFromUtf8(DataFileName(dataName));
  const fs::path publicFile = folder / PathFromUtf8(std::string(dataName) + std::string(kPublicDataFileExtension));
  const std::string guard = std::string(kDataFileGuard) + "\n";
  const bool keep = existing == ExistingData::Keep;

  std::string dataBytes, publicBytes;
  const std::int64_t held = RecordsIn(dataFile, dataBytes);
  const bool hasPublic = IsPlainFile(publicFile);
  const std::int64_t publicHeld = RecordsIn(publicFile, publicBytes);

  if (held != 0 && keep) {
    out.kept = HeldRecords{dataFile, held};
  } else {
    // The records of an earlier save move into a data file that holds none.
    std::string bytes = guard;
    const bool move = hasPublic && publicHeld > 0 && keep;
    if (move) {
      bytes += publicBytes;
      if (bytes.back() != '\n') bytes += '\n';  // the next post starts a line of its own
    }
    // A data file that is as it should be already is left untouched.
    if (held != 0 || dataBytes != bytes) {
      if (!out.Record(WriteBytesFile(dataFile, bytes))) return out;
    }
    out.Wrote(dataFile);
    if (move) out.kept = HeldRecords{dataFile, publicHeld};
  }
  if (!hasPublic) return out;

  // The public file goes once its records are safe: moved, replaced at the
  // user's word, or none. Anything else stays where it is, and is named.
  const bool moved = !out.written().empty() && out.kept.has_value();
  const bool replaced = !keep && held == 0;
  if (publicHeld < 0 || (publicHeld > 0 && !moved && !replaced)) {
    const std::string why = publicHeld < 0 ? "okunamadı"
                            : keep        ? "içindeki kayıtlar " + Shown(dataFile) + " dosyasına taşınmadı, çünkü o da kayıt içeriyor"
                                          : "içindeki kayıtların değiştirilmesi sorulmadı";
    out.notes.push_back(Shown(publicFile) + " yerinde bırakıldı (" + why +
                        "). Sunucu bu dosyayı ziyaretçilere verir: kayıtlarını aktarıp dosyayı silin.");
    return out;
  }
  std::error_code ec;
  if (!fs::remove(publicFile, ec) || ec) {
    out.Record(Status::IoFailure(Shown(publicFile) + " silinemedi: " + ec.message() +
                                 (moved ? " (kayıtları " + Shown(dataFile) + " dosyasına taşındı)" : "")));
    return out;
  }
  out.notes.push_back(moved ? Shown(publicFile) + " içindeki " + std::to_string(publicHeld) + " kayıt " +
                                  Shown(dataFile) + " dosyasına taşındı ve " + Shown(publicFile) + " silindi."
                            : Shown(publicFile) + " silindi; veriler artık " + Shown(dataFile) + " dosyasında.");
  return out;
}

}  // namespace tezgah::php
