/*
 * Holds a fixed table of ready-made Access databases and builds one of them on request. A name is
 * first looked up in the table, and the entry found is then passed with a folder to the maker. The
 * maker checks the target, builds the database under a temporary name and renames it into place as
 * the last step.
 */
#include "mysql/sample_databases.h"

#include <cctype>
#include <system_error>

#include "access/make_mdb.h"
#include "base/private_file.h"
#include "engine/working_files.h"
#include "base/system_error_text.h"
#include "base/workspace_writer.h"

namespace tezgah::mysql {
namespace fs = std::filesystem;

// Entries are filled by position: menu, file, table, columns. The first column of each list is the
// primary key, so a second row with the same value there is refused.
const std::array<SampleDatabase, 4> kSampleDatabases = {{
    {"FABRIKA.MDB", "fabrika.mdb", "ELEMANLAR",
     "(ADSOYAD  TEXT(50)NOT NULL PRIMARY KEY,SEHIR TEXT(50),TELEFON TEXT(50),YAS TEXT(50),MAAS TEXT(50),GIRIS "
     "TEXT(50))"},
    {"KAYIT.MDB", "KAYIT.mdb", "BASVURU",
     " (TCKIMLIK_NO TEXT(11)NOT NULL PRIMARY KEY ,AD_SOYAD TEXT(50) ,CINSIYET TEXT(50) ,OKUL TEXT(100) "
     ",DIGER_OKUL TEXT(100) ,SINIFI TEXT(50) ,TUBITAK TEXT(50) ,DIGER_TUBITAK TEXT(50) ,SAGLIK TEXT(50) "
     ",DIGER_SAGLIK TEXT(50) ,VELI_BILGI TEXT(50) ,VELI_ADI_SOYADI TEXT(50) ,ADRES1 TEXT(100) ,ADRES2 "
     "TEXT(100) ,ADRES3 TEXT(100) ,VELI_TELEFON TEXT(50) ,BILIM_OKULU TEXT(50) ,OGRENCI_TELEFON TEXT(50) "
     ",OGRENCI_MAIL TEXT(50) ,KATILIM_NEDENI1 TEXT(100) ,KATILIM_NEDENI2 TEXT(100) ,KATILIM_NEDENI3 "
     "TEXT(100) ,BOS1 TEXT(50) ,BOS2 TEXT(50) )"},
    {"STAJKAYIT.MDB", "STAJKAYIT.mdb", "STAJ",
     "(TC_KIMLIK_NO TEXT(11)NOT NULL PRIMARY KEY,BOLUM TEXT(50),AD_SOYAD TEXT(50),MAIL "
     "TEXT(50),OGRENCI_TELEFONU TEXT(255),FIRMA_ADI TEXT(50),FIRMA_BOLUM TEXT(50),FIRMA_YETKILI "
     "TEXT(50),FIRMA_TELEFON TEXT(50),FIRMA_IL TEXT(50),STAJ_BASLAMA TEXT(50),STAJ_BITIS "
     "TEXT(50),STAJ_GUN_SAYISI TEXT(50),BILGI_GIRIS_TARIHI TEXT(50))"},
    {"MESAJ.MDB", "MESAJ.mdb", "ZIYARET",
     "( AD_SOYAD TEXT(50) NOT NULL PRIMARY KEY,BOLUM TEXT(50) ,SORU1 TEXT(50),SORU2 TEXT(50),TALEP "
     "TEXT(50),MAIL TEXT(50),TARIH TEXT(50))"},
}};

namespace {
// Compares byte by byte; the equal-length check keeps b[i] in range, and the unsigned char cast
// keeps toupper defined for bytes above 0x7F.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::optional<SampleDatabase> FindSampleDatabase(std::string_view name) {
  for (const SampleDatabase& s : kSampleDatabases) {
    // The part before the dot counts as a name too: "fabrika.mdb" gives "fabrika", so "Fabrika"
    // finds the first entry. An empty name matches nothing.
    const std::string_view stem = s.file.substr(0, s.file.find('.'));
    if (SameNoCase(name, s.menu) || SameNoCase(name, s.file) || SameNoCase(name, stem)) return s;
  }
  return std::nullopt;
}

Status MakeSampleDatabase(const fs::path& folder, const SampleDatabase& sample) {
  const fs::path target = folder / std::string(sample.file);
  // Comes before the cleanup and the build, so a refused target stops the command before either
  // starts.
  if (Status placed = CheckTargetBelow(folder, target); !placed) return placed;
  // Built under a name of its own beside the target, as the sample rows are;
  // what a killed run left there goes first.
  RemoveLeftoversBeside(target);
  const fs::path temporary = PrivateFileName(folder, SampleRowsStem(target));
  std::error_code ec;
  const std::string what = std::string(sample.file) + " oluşturulamadı";
  if (Status made = MAKE_MDB(temporary, sample.table, sample.columns); !made) {
    // The result of this removal is ignored, so the caller gets the build's own error.
    fs::remove(temporary, ec);
    made.message = NamingTarget(made.message, temporary, target);
    return made.Within(what);
  }
  // A build that reports success but left no file counts as a failure; so does an error while
  // looking, since exists then returns false.
  if (!fs::exists(temporary, ec)) return Status::IoFailure("dosya yazılamadı").Within(what);
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Status::IoFailure(SystemErrorText(ec.value())).Within(what);
  }
  return Status::Ok();
}

}  // namespace tezgah::mysql
