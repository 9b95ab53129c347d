#pragma once
// The rules of the file and folder chooser, without its window: the name
// filter, the type list entries, the result fields a caller reads, the
// checks of a confirmation, and the few file operations it offers.
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace tezgah {

// The characters a typed file name may hold (no blank, no path separator).
inline constexpr std::u32string_view kValidNameCharacters =
    U"!#$%&'()+-.,;0123456789=@ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ[]^_`"
    U"abcçdefgğhıijklmnoöpqrsştuüvwxyz{}";

// METIN without the characters outside the valid set, in one pass.
std::string KARAKTER_GECERLI(std::string_view METIN);

// Type list entries are "*." + type + "(" + description + ")". They stay
// Turkish in either language: the pattern and the type are read out of the
// entry's text, and the Visual Basic forms the program writes fill their own
// chooser with the same entries.
// The file pattern: the text before the first "(", trimmed ("*.SF1").
std::string PatternOfTypeEntry(std::string_view entry);
// The type a confirmation appends: "*.*" and "*." removed, cut before the
// first "(" and trimmed ("SF1"; empty for "*.*(TÜM DOSYALAR)").
std::string TypeOfTypeEntry(std::string_view entry);

// Two file names that differ only in the case of their letters (Turkish
// dotted and dotless i included) are the same name to the user.
bool SameFileName(std::string_view a, std::string_view b);

// Whether a file name matches a pattern of * and ? wildcards, several
// patterns separated by ";"; letters match regardless of case, as the file
// lists of the system this program comes from do.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// The chooser's modes.
inline constexpr int kModeOpen = 0, kModeSave = 1, kModeFolder = 2;

// What a confirmation does once the result fields are written.
enum class ConfirmStep {
  Accept,         // DOSYA_TAMAM = 1 and the dialog closes
  NoValidFile,    // open mode: error message, the dialog stays
  AskOverwrite,   // save mode, the file exists: yes accepts
  AskNotAFolder,  // folder mode, no such folder: yes accepts
  NoName,         // save mode, nothing before the type: the dialog stays
  IsAFolder,      // save mode, the name is a folder's: the dialog stays
};

// The public fields of the chooser and what a confirmation writes into them.
struct ChooserFields {
  int DOSYA_YONTEM = kModeOpen;
  int DOSYA_TAMAM = 0;
  std::string DOSYA_DIZIN;         // folder + "/"
  std::string DOSYA_DIZIN_AD;      // folder + "/" + name without type
  std::string DOSYA_DIZIN_AD_TUR;  // the full path
  std::string DOSYA_AD_TUR;
  std::string DOSYA_AD;

  // Writes the result fields from the file list's folder, the name box and
  // the selected type entry, then says what the mode's check requires. The
  // fields stay written even when the check keeps the dialog open. In the
  // file modes a file there whose name differs only in case is the one
  // meant: the fields take its name, so that it is asked about and kept.
  ConfirmStep Confirm(std::string_view folder, std::string_view name, std::string_view typeEntry);
  void Accept() { DOSYA_TAMAM = 1; }
  void Cancel() { DOSYA_TAMAM = 0; }

 private:
  void takeExistingName(std::string_view folder, std::string_view typedName, bool withType);
};

// The texts of the confirmation's messages (CR LF between lines).
namespace chooser_text {
inline constexpr std::string_view kNoValidFile = "GEÇERLİ BİR DOSYA SEÇİLMEDİ!";
inline constexpr std::string_view kUnexpectedError = "BEKLENMEYEN HATA!";
inline constexpr std::string_view kImportantWarning = "ÖNEMLİ UYARI!";
inline constexpr std::string_view kWarning = "UYARI";
inline constexpr std::string_view kFolderNotEmpty = "BOŞ OLMAYAN DİZİNLER SİLİNEMEZ!";
inline constexpr std::string_view kNoName = "DOSYA ADI BOŞ OLAMAZ!\r\nKAYDETMEK İÇİN BİR DOSYA ADI YAZINIZ.";
std::string Overwrite(std::string_view DOSYA_AD_TUR);
// `what`: the folder in folder mode (the name box is hidden there).
std::string NotAFolder(std::string_view what);
std::string IsAFolder(std::string_view DOSYA_AD_TUR);
std::string CannotDeleteFile(std::string_view fileName, std::string_view reason);
std::string CannotCreateFolder(std::string_view name, std::string_view reason);
// A special folder (`which`: "MASAÜSTÜ", "BELGELER", "PROGRAM") not there.
std::string SpecialFolderMissing(std::string_view which, std::string_view path);
std::string DeleteFile(std::string_view fileName);
std::string DeleteFolder(std::string_view folder);
}  // namespace chooser_text

// Folder paths are absolute, without a trailing "/" except the root.
std::string JoinFolder(std::string_view folder, std::string_view name);
std::string ParentFolder(std::string_view folder);

// What a folder shows: its sub-folders and its files matching the pattern,
// each in Turkish alphabetical order; hidden entries (".name") left out.
struct FolderListing {
  std::vector<std::string> folders, files;
};
FolderListing ListFolder(std::string_view folder, std::string_view pattern);

// Deletes exactly one file, never a folder.
Status DeleteOneFile(std::string_view path);
// Removes one folder if it is empty; a folder with anything in it stays.
Status RemoveEmptyFolder(std::string_view folder);
// The longest leading part of `folder` that still exists as a folder.
std::string ExistingPartOf(std::string_view folder);
// Creates the folder `name` inside `parent`. A name with a "/" or that is
// empty, "." or ".." is refused, so the new folder is always a child.
Status CreateFolderIn(std::string_view parent, std::string_view name, std::string* created);

}  // namespace tezgah
