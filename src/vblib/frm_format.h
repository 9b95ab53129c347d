#pragma once
// The text of a Visual Basic 6 form file as the library's writers produce
// it: unindented lines, property names padded to 16 columns, properties of
// a block in alphabetical order, fonts as seven-line groups.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_list.h"
#include "base/status.h"
#include "base/workspace_writer.h"

namespace tezgah::vblib {

// One property of a block: usually one line; a font is a group of lines.
struct FrmProperty {
  std::string name;
  std::vector<std::string> lines;
};

// "Caption         =   ..." : the name padded to 16 characters.
std::string PropertyLine(std::string_view name, std::string_view value);

// A Visual Basic string literal: in double quotes, inner quotes doubled.
std::string VbQuoted(std::string_view text);

FrmProperty Prop(std::string name, std::string value);               // the value as it stands
FrmProperty Text(std::string name, std::string_view text);            // a quoted string
FrmProperty Flag(std::string name, bool value);                       // "0   'False" / "-1  'True"
FrmProperty Choice(std::string name, int value, std::string_view label);  // "2  'Dropdown List"
FrmProperty Number(std::string name, long value);
// "BeginProperty Font" ... "EndProperty"; the size as it is written ("15.75").
FrmProperty Font(std::string_view face, std::string_view size, bool bold, int charset = 162);
// The font group under another property name and class id (the data grid's).
FrmProperty FontGroup(std::string_view header, std::string_view face, std::string_view size, bool bold,
                      int charset = 162);
// Height, Left, Top and Width.
std::vector<FrmProperty> Place(long left, long top, long width, long height);

// Builds the lines of a form file.
class FrmText {
 public:
  void Line(std::string line) { lines_.add(std::move(line)); }
  void Lines(std::initializer_list<std::string_view> lines);
  // "Begin KIND NAME" and the properties, sorted by name (case-insensitive).
  void Begin(std::string_view kind, std::string_view name, std::vector<FrmProperty> properties);
  // The same with the properties in the order given.
  void BeginInOrder(std::string_view kind, std::string_view name, const std::vector<FrmProperty>& properties);
  void End() { lines_.add("End"); }
  // A menu item (no children): Begin VB.Menu NAME / Caption / End.
  void MenuItem(std::string_view name, std::string_view caption);
  // The five attribute lines.
  void Attributes(std::string_view formName);

  const LineList& lines() const { return lines_; }

 private:
  void Properties(const std::vector<FrmProperty>& properties);
  LineList lines_;
};

// The library's file writer: the lines in Windows-1254, each followed by
// CR LF, through a WorkspaceWriter guarding GuardedFolderFor(workingFolder,
// path) (the file's own folder without one); missing folders are made. A
// failure names the file and why; a character without a byte in the code
// page writes nothing.
Status WriteFrmFile(const std::filesystem::path& path, const LineList& lines,
                    const std::filesystem::path& workingFolder = {});
// The same file as one of a set.
Status AddFrmFile(WorkspaceWriter& set, const std::filesystem::path& path, const LineList& lines);

}  // namespace tezgah::vblib
