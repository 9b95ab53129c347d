/*
 * Turns a form's blocks and properties into the plain text lines of a Visual Basic form file and
 * puts them on disk. Small makers such as Text, Flag and Place return FrmProperty values, FrmText
 * appends them to its line list in call order, and AddFrmFile encodes the finished list into a
 * WorkspaceWriter. FrmText keeps no nesting depth, so the caller must match a Begin or
 * BeginInOrder with its own End; MenuItem closes itself.
 */
#include "vblib/frm_format.h"

#include <algorithm>
#include <cctype>

#include "base/cp1254.h"
#include "base/text_file.h"

namespace tezgah::vblib {

std::string PropertyLine(std::string_view name, std::string_view value) {
  std::string line(name);
  // A name of 16 bytes or more is neither cut nor padded. "Caption" has 7, so nine blanks follow
  // before the equals sign.
  if (line.size() < 16) line.append(16 - line.size(), ' ');
  line += "=   ";
  line += value;
  return line;
}

std::string VbQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    // Doubling after the copy turns a"b into "a""b". Going byte by byte suits UTF-8, where a quote
    // byte never occurs inside a longer character.
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

FrmProperty Prop(std::string name, std::string value) {
  // Made before the move below, which may leave name empty.
  std::string line = PropertyLine(name, value);
  return {std::move(name), {std::move(line)}};
}

FrmProperty Text(std::string name, std::string_view text) { return Prop(std::move(name), VbQuoted(text)); }

FrmProperty Flag(std::string name, bool value) { return Prop(std::move(name), value ? "-1  'True" : "0   'False"); }

FrmProperty Choice(std::string name, int value, std::string_view label) {
  return Prop(std::move(name), std::to_string(value) + "  '" + std::string(label));
}

FrmProperty Number(std::string name, long value) { return Prop(std::move(name), std::to_string(value)); }

FrmProperty FontGroup(std::string_view header, std::string_view face, std::string_view size, bool bold,
                      int charset) {
  // The group is named Font whatever header it carries, so Begin sorts it among the F names and
  // keeps its lines together.
  return {"Font",
          {std::string(header), PropertyLine("Name", VbQuoted(face)), PropertyLine("Size", size),
           PropertyLine("Charset", std::to_string(charset)), PropertyLine("Weight", bold ? "700" : "400"),
           PropertyLine("Underline", "0   'False"), PropertyLine("Italic", "0   'False"),
           PropertyLine("Strikethrough", "0   'False"), "EndProperty"}};
}

FrmProperty Font(std::string_view face, std::string_view size, bool bold, int charset) {
  return FontGroup("BeginProperty Font", face, size, bold, charset);
}

std::vector<FrmProperty> Place(long left, long top, long width, long height) {
  return {Number("Height", height), Number("Left", left), Number("Top", top), Number("Width", width)};
}

void FrmText::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) lines_.add(std::string(line));
}

void FrmText::Properties(const std::vector<FrmProperty>& properties) {
  for (const FrmProperty& p : properties) {
    for (const std::string& line : p.lines) lines_.add(line);
  }
}

void FrmText::Begin(std::string_view kind, std::string_view name, std::vector<FrmProperty> properties) {
  const auto lower = [](const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  // Names that differ only in case count as equal, and the stable sort leaves them in the caller's
  // order.
  std::stable_sort(properties.begin(), properties.end(),
                   [&](const FrmProperty& a, const FrmProperty& b) { return lower(a.name) < lower(b.name); });
  BeginInOrder(kind, name, properties);
}

void FrmText::BeginInOrder(std::string_view kind, std::string_view name, const std::vector<FrmProperty>& properties) {
  lines_.add("Begin " + std::string(kind) + " " + std::string(name));
  Properties(properties);
}

void FrmText::MenuItem(std::string_view name, std::string_view caption) {
  Begin("VB.Menu", name, {Text("Caption", caption)});
  End();
}

void FrmText::Attributes(std::string_view formName) {
  lines_.add("Attribute VB_Name = " + VbQuoted(formName));
  Lines({"Attribute VB_GlobalNameSpace = False", "Attribute VB_Creatable = False", "Attribute VB_PredeclaredId = True",
         "Attribute VB_Exposed = False"});
}

Status AddFrmFile(WorkspaceWriter& set, const std::filesystem::path& path, const LineList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  cp1254::Unencodable problem;
  // The whole text is encoded before the set receives it, so one character missing from the code
  // page keeps this file out of the set entirely.
  auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) return Status::Invalid(PathToUtf8(path) + " dosyası yazılamadı: " + problem.describe());
  return set.AddBytes(path, std::move(*bytes));
}

Status WriteFrmFile(const std::filesystem::path& path, const LineList& lines,
                    const std::filesystem::path& workingFolder) {
  WorkspaceWriter writer(GuardedFolderFor(workingFolder, path));
  // A set of one file: a failure here returns before Commit, the step that would write it.
  if (Status added = AddFrmFile(writer, path, lines); !added) return added;
  return writer.Commit();
}

}  // namespace tezgah::vblib
