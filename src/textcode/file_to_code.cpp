/*
 * Turns Windows-1254 text files into Visual Basic source that rebuilds their lines, or into the
 * plain lines, as UTF-8. ConvertTextLines is the core: it splits the bytes, trims and quotes each
 * line and hands every output line to a sink at once. ConvertText collects those lines,
 * ConvertListedFileLines reads the file first, and CopyAllText runs over a whole list behind a
 * common block of code. A sink that returns false stops the work. Apart from this, the last two
 * functions write a fixed Visual Basic function to a file.
 */
#include "textcode/file_to_code.h"

#include <system_error>

#include "dialogs/file_chooser.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah::textcode {
namespace {

// Visual Basic's Trim: blanks only, tabs stay.
std::string_view TrimBlanks(std::string_view s) {
  // Blanks alone give an empty view, which forEachWritten takes for a blank line; a line holding a
  // tab is not blank.
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Calls `each` for every line of the bytes, as Line Input reads them; a
// lone LF or CR also ends a line (a break inside a literal would not compile).
// Ends early once `stop` is set.
template <typename F>
void ForEachLine(std::string_view bytes, F&& each, const bool& stop) {
  // The views passed on leave out the line end and point into bytes. For "a\r\nb" start moves from
  // 0 to 3, past both characters; "a\r\n" gives one line, with no empty one after it.
  std::size_t start = 0;
  while (start < bytes.size() && !stop) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      each(bytes.substr(start));
      return;
    }
    each(bytes.substr(start, end - start));
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
}

// Decodes one piece into a buffer kept between calls, which saves allocations. The returned
// reference holds good until the next call, so an output line can use only one result at a time.
class LineMaker {
 public:
  // The trimmed line in UTF-8, its quotes doubled when `doubled`.
  const std::string& text(std::string_view raw, bool doubled) { return literal(TrimBlanks(raw), doubled); }
  const std::string& literal(std::string_view bytes, bool doubled = true) {
    cp1254::DecodeInto(bytes, decoded_);
    // The search spares a copy when there is no quote to double.
    if (doubled && decoded_.find('"') != std::string::npos) decoded_ = QuoteLiteral(decoded_);
    return decoded_;
  }

 private:
  std::string decoded_;
};

// A long file line becomes several literals (see kLiteralChars); the file's
// bytes are Windows-1254, one character each.
constexpr std::size_t kLiteralBytes = kLiteralChars;

// Cuts before decoding and quoting. One byte is one character here, so none is split, and quotes
// are doubled later within each piece, so a pair cannot fall apart between two literals. A line
// one byte over the limit gives two pieces.
std::vector<std::string_view> Chunks(std::string_view line) {
  std::vector<std::string_view> chunks;
  for (std::size_t at = 0; at < line.size(); at += kLiteralBytes) chunks.push_back(line.substr(at, kLiteralBytes));
  return chunks;
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (auto p : pieces) size += p.size();
  std::string s;
  s.reserve(size);
  for (auto p : pieces) s.append(p);
  return s;
}

}  // namespace

// Returns false if the sink stopped the work. A line handed to the sink may live only for that
// call, so a sink that keeps it must copy it.
bool ConvertTextLines(Conversion conversion, std::string_view name, const ProcedureNames& names,
                      std::string_view bytes, const LineSink& sink) {
  bool stopped = false;
  // The sink in the place of a LineList: every line goes to it as it is made.
  struct Output {
    const LineSink& sink;
    bool& stopped;
    void add(std::string_view line) {
      // Once stopped is set, the remaining add calls do nothing and ForEachLine ends before its
      // next line, so the cases below need no checks of their own.
      if (!stopped && !sink(line)) stopped = true;
    }
  } out{sink, stopped};
  LineMaker maker;
  const std::string item = QuoteLiteral(names.listItem);
  // Every non-blank line, trimmed, as the chunks of its literal.
  auto forEachWritten = [&](auto&& each) {
    ForEachLine(bytes, [&](std::string_view raw) {
      const std::string_view line = TrimBlanks(raw);
      if (!line.empty()) each(Chunks(line));
    }, stopped);
  };
  // A collection's item; a long one is built in SATIR first.
  bool satirDeclared = false;
  // A line of three pieces gives one plain assignment to SATIR, two that append to it and then
  // p1.add SATIR, so it still becomes a single item.
  auto addItems = [&] {
    forEachWritten([&](const std::vector<std::string_view>& chunks) {
      if (chunks.size() == 1) {
        out.add(Joined({"p1.add \"", maker.literal(chunks[0]), "\""}));
        return;
      }
      if (!satirDeclared) out.add("dim SATIR as string");
      satirDeclared = true;
      for (std::size_t k = 0; k < chunks.size(); ++k) {
        out.add(Joined({k == 0 ? "SATIR = \"" : "SATIR = SATIR & \"", maker.literal(chunks[k]), "\""}));
      }
      out.add("p1.add SATIR");
    });
  };
  switch (conversion) {
    case Conversion::Writer:
      // A name without a dot still gets its header, or the procedure would not compile.
      out.add(Joined({"SUB ", names.writer, "(OPTIONAL DOSYAADI=\"", QuoteLiteral(name), "\")"}));
      // The generated loop makes missing folders from the top down. For C:\a\b\x.txt Split gives
      // four parts and D runs from 1 to 2, so C:\a comes before C:\a\b and the file name is left
      // out.
      for (const char* line : {"ON ERROR RESUME NEXT", "dd = Split(DOSYAADI, \"\\\")", "D1 = dd(0)",
                               "For D = 1 To UBound(dd)-1", "D1 = D1 & \"\\\" & dd(D)",
                               "If Dir(D1, vbDirectory) = \"\" Then MkDir D1", "Next",
                               "OPEN DOSYAADI FOR OUTPUT AS #1"}) {
        out.add(line);
      }
      // A trailing ";" keeps the next PRINT on the same written line.
      forEachWritten([&](const std::vector<std::string_view>& chunks) {
        for (std::size_t k = 0; k < chunks.size(); ++k) {
          out.add(Joined({"PRINT #1,\"", maker.literal(chunks[k]), k + 1 < chunks.size() ? "\";" : "\""}));
        }
      });
      out.add("CLOSE #1");
      out.add("END SUB");
      break;
    case Conversion::Collection:
      out.add(Joined({"sub ", names.collection, "(LISTE)"}));
      out.add("dim p1 as new collection");
      addItems();
      // Visual Basic ignores case, so P1 is the p1 declared above. LISTE is passed by reference by
      // default, and the caller gets the collection through it.
      out.add("SET LISTE=P1");
      out.add("end sub");
      break;
    case Conversion::Hooks:
      out.add(Joined({"sub ", names.hooks, "(LISTE)"}));
      out.add(Joined({"REM LIST1.ADDITEM \"", item, "\""}));
      out.add(Joined({"REM IF LIST1.TEXT =\"", item, "\" THEN ", names.hooks, " P1:COL_TEXTBOX P1 , TEXT1"}));
      out.add("");
      out.add("dim p1 as new collection");
      addItems();
      out.add("SET LISTE=P1");
      out.add("end sub");
      break;
    // The braces give first its own scope: without them the jump to the Content label would cross
    // its initialization, which C++ refuses.
    case Conversion::TextBox: {
      out.add(Joined({"sub ", names.textBox, "(Text1 as textbox)"}));
      out.add(Joined({"REM IF LIST1.TEXT =\"", item, "\" THEN ", names.textBox, "(Text1)"}));
      out.add("");
      // The first written line assigns, so the box never keeps its old text.
      bool first = true;
      forEachWritten([&](const std::vector<std::string_view>& chunks) {
        for (std::size_t k = 0; k < chunks.size(); ++k) {
          // The line break follows the last piece alone, so a line in several pieces stays one
          // line in the box.
          out.add(Joined({first ? "Text1 =\"" : "Text1 = Text1 &\"", maker.literal(chunks[k]),
                          k + 1 < chunks.size() ? "\"" : "\"&vba.vbcrlf"}));
          first = false;
        }
      });
      if (first) out.add("Text1 =\"\"");
      out.add("end sub");
      break;
    }
    case Conversion::Content:
      // The result is text, not code: blank lines stay, as empty lines, and quotes are not
      // doubled.
      ForEachLine(bytes, [&](std::string_view raw) { out.add(maker.text(raw, false)); }, stopped);
      break;
  }
  return !stopped;
}

LineList ConvertText(Conversion conversion, std::string_view name, const ProcedureNames& names,
                     std::string_view bytes) {
  LineList out;
  ConvertTextLines(conversion, name, names, bytes, [&out](std::string_view line) {
    out.add(std::string(line));
    return true;
  });
  return out;
}

std::vector<std::string> ListedFiles(const std::filesystem::path& folder, std::string_view pattern) {
  return ListFolder(PathToUtf8(folder), pattern).files;
}

Status ConvertListedFileLines(Conversion conversion, const std::filesystem::path& folder,
                              const std::vector<std::string>& listed, std::size_t index, const LineSink& sink) {
  if (index >= listed.size()) return Status::NotFound("Dönüştürülecek dosya seçilmedi.");
  std::string bytes;
  const Status read = ReadBytesFile(folder / PathFromUtf8(listed[index]), bytes);
  if (!read) return read.Within(listed[index] + " dosyası okunamadı");
  // The names are made from the whole list, so they agree with those CopyAllText uses for the same
  // list. The file is already read in full, so a read error comes before the sink gets any line.
  if (!ConvertTextLines(conversion, listed[index], NamesOfListedFiles(listed)[index], bytes, sink))
    return Status::Refused(std::string(kConversionStopped));
  return Status::Ok();
}

Result<LineList> ConvertListedFile(Conversion conversion, const std::filesystem::path& folder,
                                   const std::vector<std::string>& listed, std::size_t index) {
  LineList out;
  const Status done = ConvertListedFileLines(conversion, folder, listed, index, [&out](std::string_view line) {
    out.add(std::string(line));
    return true;
  });
  if (!done) return done;
  return out;
}

// Builds the common block, reserves room, then appends each file's lines. A file that cannot be
// read or a progress call that returns false ends everything, and no partial text is returned.
Result<std::string> CopyAllText(Conversion conversion, const std::filesystem::path& folder,
                                const std::vector<std::string>& listed, std::string_view prefix,
                                const CopyProgress& progress) {
  const std::vector<ProcedureNames> names = NamesOfListedFiles(listed);
  LineList fixed;
  for (const char* line : {"Sub COL_TEXTBOX(LISTE, TEXTBOX)", "TEXTBOX.Text = \"\"", "For k = 1 To LISTE.Count",
                           "TEXTBOX.Text = TEXTBOX.Text & LISTE.Item(k) & Chr(13) & Chr(10)", "Next", "End Sub", ""}) {
    fixed.add(line);
  }
  if (conversion == Conversion::Writer) {
    // The run block writes every file below the program's folder, in `prefix`.
    std::string folderPart(prefix);
    while (!folderPart.empty() && (folderPart.back() == '\\' || folderPart.back() == '/')) folderPart.pop_back();
    // For the prefix data/ and the file a.txt the argument becomes App.Path & "\data\a.txt"; an
    // empty prefix, or one of slashes alone, gives App.Path & "\a.txt".
    if (!folderPart.empty()) folderPart += '\\';
    fixed = LineList();
    fixed.add("SUB YAZ_RUN");
    for (std::size_t i = 0; i < listed.size(); ++i) {
      fixed.add(names[i].writer + " App.Path & \"\\" + QuoteLiteral(folderPart + listed[i]) + "\"");
    }
    fixed.add("END SUB");
    fixed.add("");
  } else if (conversion == Conversion::Collection) {
    fixed.add("SUB FORM_LOAD()");
    for (const auto& n : names) fixed.add("LIST1.ADDITEM \"" + QuoteLiteral(n.listItem) + "\"");
    // Setting ListIndex raises Click in Visual Basic, so LIST1_CLICK runs for the first file when
    // the form loads. The items have to be added before this.
    fixed.add("LIST1.LISTINDEX=0");
    fixed.add("END SUB");
    fixed.add("");
    fixed.add("SUB LIST1_CLICK()");
    for (const auto& n : names) {
      // Visual Basic counts both statements after THEN as the branch: the first fills P1, the
      // second shows it.
      fixed.add("IF LIST1.TEXT =\"" + QuoteLiteral(n.listItem) + "\" THEN " + n.collection +
                " P1:COL_TEXTBOX P1 , TEXT1");
    }
    fixed.add("END SUB");
    fixed.add("");
  }
  std::string text = COL_TEXTBOX(fixed);
  {
    // Room for the whole text at once: growing by doubling would hold the
    // old and the new copy of a large text side by side.
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const std::string& name : listed) {
      const std::uintmax_t size = std::filesystem::file_size(folder / PathFromUtf8(name), ec);
      if (!ec) total += size;
    }
    // Files of 1,000,000 bytes in all, four of them, reserve 1,000,000 + 250,000 + 256 bytes
    // beyond the common block. This is an estimate; the string still grows if the code around the
    // lines needs more.
    text.reserve(text.size() + total + total / 4 + 64 * listed.size());
  }
  std::size_t lines = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (progress && !progress(i, lines)) return Status::Refused(std::string(kCopyStopped));
    std::string bytes;
    const Status read = ReadBytesFile(folder / PathFromUtf8(listed[i]), bytes);
    if (!read) return read.Within(listed[i] + " dosyası okunamadı");
    // Each line straight into the text, as the box would show it.
    const bool whole = ConvertTextLines(conversion, listed[i], names[i], bytes, [&](std::string_view line) {
      text.append(line);
      text.append("\r\n");
      // Read from left to right: without progress nothing is counted; with it, every
      // kProgressLines-th line, counted across the files, calls progress, whose false stops the
      // conversion.
      return !progress || ++lines % kProgressLines != 0 || progress(i, lines);
    });
    if (!whole) return Status::Refused(std::string(kCopyStopped));
    text += "\r\n\r\n";
  }
  return text;
}

// The replacements insert codes 195 and 135 to 190, while the single letters they look for have
// Windows-1254 codes from 199 up. So no Replace touches what an earlier one wrote, and a new pair
// should keep to this.
LineList Utf8FunctionLines() {
  LineList lines;
  for (const char* line : {
           "Function utf8_to_turkce2(metin)",
           "ĞB2 = Chr$(195) & Chr$(144)",
           "ÜB2 = Chr$(195) & Chr$(156)",
           "ŞB2 = Chr$(195) & Chr$(158)",
           "İB2 = Chr$(195) & Chr$(157)",
           "ÖB2 = Chr$(195) & Chr$(150)",
           "ÇB2 = Chr$(195) & Chr$(135)",
           "ĞK2 = Chr$(195) & Chr$(176)",
           "ÜK2 = Chr$(195) & Chr$(188)",
           "ŞK2 = Chr$(195) & Chr$(190)",
           "IK2 = Chr$(195) & Chr$(189)",
           "ÖK2 = Chr$(195) & Chr$(182)",
           "ÇK2 = Chr$(195) & Chr$(167)",
           "metin = Replace(metin, \"ï»¿\", \"\")",
           "metin = Replace(metin, \"Ğ\", ĞB2)",
           "metin = Replace(metin, \"Ş\", ŞB2)",
           "metin = Replace(metin, \"İ\", İB2)",
           "metin = Replace(metin, \"ğ\", ĞK2)",
           "metin = Replace(metin, \"ş\", ŞK2)",
           "metin = Replace(metin, \"ı\", IK2)",
           "metin = Replace(metin, \"Ç\", ÇB2)",
           "metin = Replace(metin, \"Ö\", ÖB2)",
           "metin = Replace(metin, \"Ü\", ÜB2)",
           "metin = Replace(metin, \"ü\", ÜK2)",
           "metin = Replace(metin, \"ö\", ÖK2)",
           "metin = Replace(metin, \"ç\", ÇK2)",
           "utf8_to_turkce2 = metin",
           "End Function",
       }) {
    lines.add(line);
  }
  return lines;
}

Status WriteUtf8File(const std::filesystem::path& folder, const std::filesystem::path& workingFolder) {
  // Every character of the function has a Windows-1254 byte.
  const auto bytes = cp1254::Encode(COL_TEXTBOX(Utf8FunctionLines()));
  // Reached if a line added to the function holds a character outside the code page; no file is
  // written then.
  if (!bytes) return Status::Invalid("UTF8.TXT Windows-1254 ile yazılamıyor.");
  const std::filesystem::path file = folder / std::string(kUtf8FileName);
  return WriteBytesBelow(GuardedFolderFor(workingFolder, file), file, std::move(*bytes)).Within("UTF8.TXT yazılamadı");
}

}  // namespace tezgah::textcode
