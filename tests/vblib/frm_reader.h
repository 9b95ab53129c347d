/*
 * Turns the bytes of a form file into a tree of blocks plus its code, and collects the faults it
 * meets as text instead of throwing. ReadFrm splits and decodes the lines, then lets a recursive
 * parser walk the form with one shared line index; the attribute lines are matched next, and what
 * remains is checked as code with a stack of open blocks. Faults inside the form or the code do
 * not stop the reading. A wrong first line, a missing form or a wrong attribute line does, and the
 * fields not yet filled then stay empty.
 */
#pragma once
// A small reader of Visual Basic 6 form files for the tests: it checks the
// layout a VB6 installation expects (CR LF, Begin/End nesting, padded
// property lines, property order, the attribute lines) and that every
// procedure and statement block of the code section opens and closes.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp1254.h"

namespace tezgah::test {

struct FrmBlock {
  std::string kind, name;
  // Property name and value; a group ("BeginProperty Font") is one entry
  // whose value is its inner lines joined by "|".
  std::vector<std::pair<std::string, std::string>> properties;
  std::vector<FrmBlock> children;

  // Returns a copy of the first match, compared by case. An absent property gives nullopt, which
  // differs from one with an empty value.
  std::optional<std::string> Prop(std::string_view key) const {
    for (const auto& [k, v] : properties) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
  // Searches the direct children, not deeper levels. The pointer leads into this block's vector,
  // so it is valid as long as the block lives and its children do not change.
  const FrmBlock* Child(std::string_view childName) const {
    for (const FrmBlock& c : children) {
      if (c.name == childName) return &c;
    }
    return nullptr;
  }
  std::vector<std::string> ChildNames() const {
    std::vector<std::string> out;
    for (const FrmBlock& c : children) out.push_back(c.name);
    return out;
  }
};

struct FrmFile {
  std::vector<std::string> lines;   // UTF-8, without line ends
  std::vector<std::string> objects; // "Object = ..." lines
  FrmBlock form;
  std::vector<std::string> code;        // the lines after the attributes
  std::vector<std::string> procedures;  // names, in order
  std::vector<std::string> errors;      // empty: the file reads cleanly

  bool ok() const { return errors.empty(); }
  std::string Errors() const {
    std::string out;
    for (const std::string& e : errors) out += e + "\n";
    return out;
  }
  // The body lines of a procedure, header and end excluded.
  std::vector<std::string> Body(std::string_view procedure) const {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : code) {
      if (!in) {
        // The bracket keeps a name from matching a longer one that begins with it. The test of the
        // line's first word keeps a call inside another procedure from being taken for the header.
        const auto p = line.find(std::string(procedure) + "(");
        in = p != std::string::npos && (line.rfind("Sub ", 0) == 0 || line.rfind("Function ", 0) == 0 ||
                                        line.rfind("Public ", 0) == 0 || line.rfind("Private ", 0) == 0);
        continue;
      }
      if (line == "End Sub" || line == "End Function") break;
      out.push_back(line);
    }
    return out;
  }
};

namespace frm_detail {

inline std::string Lower(std::string s) {
  // tolower is undefined for negative values, which bytes of UTF-8 letters can be where char is
  // signed, so they pass through unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

inline bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The index k is shared by the methods below. Block and Group start on their opening line and
// return with k on the closing one, so the caller's own increment moves past it.
struct Parser {
  FrmFile& f;
  std::size_t k = 0;

  void Error(const std::string& why) { f.errors.push_back("line " + std::to_string(k + 1) + ": " + why); }

  // One property line: "Name" padded to 16, "=", three blanks, the value.
  bool Property(const std::string& line, std::string& name, std::string& value) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    // The name ends at the first blank or at the equals sign, whichever comes first. Without a
    // blank, find gives npos, which is greater than eq, so eq is taken.
    name = line.substr(0, line.find(' ') < eq ? line.find(' ') : eq);
    // The index where the equals sign must stand: 16 for Caption, 17 for the 17 letters of
    // HaveTrueFalseNull.
    const std::size_t at = std::max<std::size_t>(16, name.size());
    // The length test comes first, so that line[at] and compare stay inside the line. An empty
    // value passes, since at + 4 is the length up to the third blank.
    if (line.size() < at + 4 || line[at] != '=' || line.compare(at + 1, 3, "   ") != 0 ||
        line.substr(0, at) != name + std::string(at - name.size(), ' ')) {
      Error("property line not laid out as name padded to 16, \"=\", three blanks: " + line);
      return false;
    }
    value = line.substr(at + 4);
    return true;
  }

  std::string Group() {  // at a BeginProperty line; returns its inner text
    std::string joined;
    ++k;
    while (k < f.lines.size()) {
      const std::string& line = f.lines[k];
      if (line == "EndProperty") return joined;
      if (StartsWith(line, "BeginProperty ")) {
        // A nested group becomes {name:inner}| in the joined text. The inner call moves k, but
        // line still refers to the header of the nested group, because f.lines does not change.
        joined += "{" + line.substr(14) + ":" + Group() + "}|";
      } else {
        std::string n, v;
        if (Property(line, n, v)) joined += n + "=" + v + "|";
      }
      ++k;
    }
    Error("BeginProperty without EndProperty");
    return joined;
  }

  void Block(FrmBlock& b) {  // at the "Begin" line
    const std::string& head = f.lines[k];
    // For Begin VB.Form F the blanks are at 5 and 13, which gives the kind VB.Form and the name F.
    const auto s1 = head.find(' '), s2 = head.find(' ', s1 + 1);
    if (s2 == std::string::npos) Error("Begin line without kind and name: " + head);
    b.kind = head.substr(s1 + 1, s2 - s1 - 1);
    b.name = s2 == std::string::npos ? "" : head.substr(s2 + 1);
    bool childrenStarted = false;
    for (++k; k < f.lines.size(); ++k) {
      const std::string& line = f.lines[k];
      if (line == "End") {
        if (b.kind != "MSDataGridLib.DataGrid") {
          // Comparing neighbours is enough to prove the whole order, and starting at 1 covers a
          // block without properties. Case is ignored and equal names pass; the data grid is left
          // out because it has an order of its own.
          for (std::size_t i = 1; i < b.properties.size(); ++i) {
            if (Lower(b.properties[i - 1].first) > Lower(b.properties[i].first)) {
              Error(b.name + ": " + b.properties[i].first + " stands after " + b.properties[i - 1].first);
            }
          }
        }
        return;
      }
      if (StartsWith(line, "Begin ")) {
        childrenStarted = true;
        b.children.emplace_back();
        // The child is added first and filled in place. The reference stays valid because the
        // inner call adds to the child's own vector, not to this one.
        Block(b.children.back());
        continue;
      }
      if (childrenStarted) Error(b.name + ": a property after a child block: " + line);
      if (StartsWith(line, "BeginProperty ")) {
        const auto sp = line.find(' ', 14);
        // The name ends at the next blank, so whatever follows it on the BeginProperty line is
        // left out.
        const std::string name = line.substr(14, sp == std::string::npos ? std::string::npos : sp - 14);
        const std::string value = Group();
        b.properties.push_back({name, value});
        continue;
      }
      std::string n, v;
      if (Property(line, n, v)) b.properties.push_back({n, v});
    }
    Error(b.name + ": Begin without End");
  }
};

// Opening and closing words of the statement blocks of the code.
inline void CheckCode(FrmFile& f) {
  // The stack holds the blocks open at the current line, innermost last. A closing word must match
  // the last entry, so crossed blocks are found as well as unclosed ones.
  std::vector<std::string> open;  // "proc", "If", "For", "Do", "Select", "Enum"
  // These numbers count from the first line after the attributes, unlike those of the parser,
  // which count from the top of the file.
  const auto err = [&](std::size_t n, const std::string& why) {
    f.errors.push_back("code line " + std::to_string(n + 1) + ": " + why);
  };
  for (std::size_t n = 0; n < f.code.size(); ++n) {
    std::string line = f.code[n];
    // Comments are skipped, so a block word in one neither opens nor closes anything.
    if (StartsWith(line, "Rem ") || StartsWith(line, "'")) continue;
    std::string head = line;
    for (std::string_view p : {"Public ", "Private "}) {
      if (StartsWith(head, p)) head = head.substr(p.size());
    }
    const bool proc = (StartsWith(head, "Sub ") || StartsWith(head, "Function ")) && head.find('(') != std::string::npos;
    const auto close = [&](const std::string& what) {
      if (open.empty() || open.back() != what) {
        // On a mismatch the stack is left alone, so a missing End If also makes the End Sub after
        // it an error.
        err(n, "\"" + line + "\" closes no open " + what);
      } else {
        open.pop_back();
      }
    };
    if (proc) {
      if (!open.empty()) err(n, "procedure opened inside another block: " + line);
      // Starts afresh, so that one unclosed block is not reported again at each later procedure.
      open.clear();
      open.push_back("proc");
      const std::string rest = head.substr(head.find(' ') + 1);
      f.procedures.push_back(rest.substr(0, rest.find('(')));
    } else if (line == "End Sub" || line == "End Function") {
      close("proc");
    } else if (StartsWith(line, "If ") && line.size() >= 5 && line.compare(line.size() - 5, 5, " Then") == 0) {
      // Reached when Then ends the line. An If with its statement on the same line, such as If X
      // Then Exit Sub, needs no End If and opens nothing.
      open.push_back("If");
    } else if (line == "End If") {
      close("If");
    } else if (StartsWith(line, "For ")) {
      open.push_back("For");
    } else if (line == "Next" || StartsWith(line, "Next ")) {
      close("For");
    } else if (line == "Do" || StartsWith(line, "Do ")) {
      open.push_back("Do");
    } else if (line == "Loop" || StartsWith(line, "Loop ")) {
      close("Do");
    } else if (StartsWith(line, "Select Case ")) {
      open.push_back("Select");
    } else if (line == "End Select") {
      close("Select");
    } else if (StartsWith(line, "Enum ")) {
      open.push_back("Enum");
    } else if (line == "End Enum") {
      close("Enum");
    } else if (open.empty() && !line.empty() && !StartsWith(line, "Dim ") && !StartsWith(line, "Public ")) {
      err(n, "a statement outside every procedure: " + line);
    }
  }
  if (!open.empty()) f.errors.push_back("the code ends inside an open " + open.back());
}

}  // namespace frm_detail

inline FrmFile ReadFrm(std::string_view bytes) {
  FrmFile f;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto cr = bytes.find("\r\n", start);
    if (cr == std::string_view::npos) {
      f.errors.push_back("the last line has no CR LF");
      // The unfinished last line is kept, so the checks below still cover it.
      f.lines.push_back(cp1254::Decode(bytes.substr(start)));
      break;
    }
    const std::string_view raw = bytes.substr(start, cr - start);
    // The text was split at the CR LF pairs, so a CR or LF still inside a piece stands alone.
    if (raw.find_first_of("\r\n") != std::string_view::npos) f.errors.push_back("a bare CR or LF in a line");
    f.lines.push_back(cp1254::Decode(raw));
    start = cr + 2;
  }
  frm_detail::Parser p{f};
  if (f.lines.empty() || f.lines[0] != "VERSION 5.00") {
    f.errors.push_back("the first line is not VERSION 5.00");
    return f;
  }
  for (const std::string& line : f.lines) {
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) f.errors.push_back("indented: " + line);
  }
  // Visual Basic 6 reads at most 1023 characters of a line.
  std::size_t start2 = 0;
  // Lengths are taken from the raw bytes, where one byte is one character. The decoded lines would
  // count Turkish letters double. A line of 1023 passes without its CR LF.
  for (std::size_t cr = bytes.find("\r\n"); cr != std::string_view::npos; cr = bytes.find("\r\n", start2)) {
    if (cr - start2 > 1023) f.errors.push_back("a line longer than 1023 characters");
    start2 = cr + 2;
  }
  p.k = 1;
  while (p.k < f.lines.size() && frm_detail::StartsWith(f.lines[p.k], "Object = ")) f.objects.push_back(f.lines[p.k++]);
  if (p.k >= f.lines.size() || !frm_detail::StartsWith(f.lines[p.k], "Begin VB.Form ")) {
    f.errors.push_back("no Begin VB.Form");
    return f;
  }
  p.Block(f.form);
  // Block leaves k on the End of the form, or past the last line if that End is missing; the
  // bounds test in the loop below covers the second case.
  ++p.k;
  // Built after the form is parsed, because the first attribute must repeat its name. The five
  // lines have to follow in this order with nothing between them.
  const std::vector<std::string> attributes = {
      "Attribute VB_Name = \"" + f.form.name + "\"", "Attribute VB_GlobalNameSpace = False",
      "Attribute VB_Creatable = False", "Attribute VB_PredeclaredId = True", "Attribute VB_Exposed = False"};
  for (const std::string& a : attributes) {
    if (p.k >= f.lines.size() || f.lines[p.k] != a) {
      f.errors.push_back("expected \"" + a + "\" at line " + std::to_string(p.k + 1));
      return f;
    }
    ++p.k;
  }
  // The loop above has kept k within the file, so the range is valid; a file that ends with its
  // attributes gives an empty code section.
  f.code.assign(f.lines.begin() + static_cast<std::ptrdiff_t>(p.k), f.lines.end());
  frm_detail::CheckCode(f);
  return f;
}

}  // namespace tezgah::test
