#pragma once
// The one way the program writes files below a folder the user gave it: the
// working folder, a project folder, the folder of a file chosen in a dialog.
//
// A command adds the files of its set one by one; each is checked as it is
// added, so a refusal comes before anything is written:
//  - it lies below the folder (the folder itself may be a symbolic link);
//  - no name below the folder holds a control character (a line break, a
//    tab, ...);
//  - nothing below the folder on the way to it, nor the file itself, is a
//    symbolic link, which would carry the write out of the folder;
//  - no two files of the set are one file or differ only in letter case:
//    on a server that ignores case (Windows, where the pages often go) one
//    would overwrite the other, and the pages name each other, so the set
//    is refused rather than renamed;
//  - no folder stands where the file goes, no file where a folder is needed.
// Commit then writes each file into a temporary file beside it and, once
// every one is complete, renames them into place (a file that already
// holds the same bytes is left as it is). A failed write (a full
// disk, a file-size limit, a read-only folder) changes no file and leaves
// nothing behind, not even the folders it made. Folders are opened one by
// one without following links, so a link put in place after the checks is
// not followed either.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace tezgah {

class WorkspaceWriter {
 public:
  explicit WorkspaceWriter(std::filesystem::path root);
  ~WorkspaceWriter();  // whatever was not put in place is removed
  WorkspaceWriter(const WorkspaceWriter&) = delete;
  WorkspaceWriter& operator=(const WorkspaceWriter&) = delete;

  // A file of the set with the bytes it gets.
  Status AddBytes(const std::filesystem::path& target, std::string bytes);
  // Windows-1254 text and one more CR LF, as a text box is saved; a
  // character the code page has no byte for is refused, naming it and where.
  Status AddText(const std::filesystem::path& target, std::string_view utf8);
  // A file another step writes after Commit (a database the engine makes):
  // checked like the others; Commit makes its folder.
  Status AddReserved(const std::filesystem::path& target);
  // A file another step builds before Commit (a database the engine
  // makes) at the path returned, beside its place; Commit puts it there with
  // the others, and leaves the place alone when nothing was built.
  Result<std::filesystem::path> AddBuilt(const std::filesystem::path& target);
  // A file whose bytes arrive in pieces through Append; its folder and its
  // temporary file are made at once.
  Status AddStreamed(const std::filesystem::path& target);
  Status Append(std::string_view bytes);  // to the streamed file

  Status Commit();

  const std::filesystem::path& root() const { return root_; }

 private:
  struct Entry;
  Status Claim(const std::filesystem::path& target, std::filesystem::path& below);
  Status OpenFolderOf(Entry& entry);
  Status OpenTemporary(Entry& entry);
  void RemoveLeftoversOf(const Entry& entry);
  Status Flush(Entry& entry);
  void Discard();

  std::filesystem::path root_;
  std::vector<Entry> entries_;
  std::map<std::string, std::filesystem::path> claimedFolded_;  // case-folded name -> path
  std::map<std::filesystem::path, int> folders_;                // opened folders below root
  std::vector<std::filesystem::path> madeFolders_;              // in the order made
  std::set<std::filesystem::path> cleaned_;                     // folders looked through for leftovers
  bool committed_ = false;
};

// Checks one path by the rules, writing nothing.
Status CheckTargetBelow(const std::filesystem::path& root, const std::filesystem::path& target);

// One file written by the rules (a page saved with F12, a form file).
Status WriteBytesBelow(const std::filesystem::path& root, const std::filesystem::path& target, std::string bytes);
Status WriteTextBelow(const std::filesystem::path& root, const std::filesystem::path& target, std::string_view utf8);

// A file chosen in a dialog or named on the command line, into a folder
// that is there: guarded from GuardedFolderFor(workingFolder, file).
Status WriteChosenFile(const std::filesystem::path& workingFolder, const std::filesystem::path& file, std::string bytes);
Status WriteChosenTextFile(const std::filesystem::path& workingFolder, const std::filesystem::path& file,
                           std::string_view utf8);

// The folder whose inside is guarded for a file the user named or chose:
// the working folder when the file lies below it, else the file's own
// folder (which the user chose, links and all).
std::filesystem::path GuardedFolderFor(const std::filesystem::path& workingFolder, const std::filesystem::path& file);
// The same for a file named on the command line, whose working folder is
// the current one.
std::filesystem::path GuardedFolderForCommandLine(const std::filesystem::path& file);

}  // namespace tezgah
