#include "textcode/typed_to_code.h"

#include <vector>

#include "textcode/vb_names.h"

namespace tezgah::textcode {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The box breaks lines with CR LF; text typed or piped on this system may
// break them with LF alone, and a lone CR inside a literal would not compile.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// Every non-blank piece, trimmed, as the pieces of its literal (quotes not
// doubled yet); a short line is one piece.
template <typename F>
void ForEachLine(std::string_view source, F&& each) {
  for (std::string_view piece : Pieces(source)) {
    const std::string_view line = TrimBlanks(piece);
    if (!line.empty()) each(LiteralChunksUtf8(line));
  }
}

std::string Literal(std::string_view chunk) { return "\"" + QuoteLiteral(chunk) + "\""; }

// A collection's items, added as `before` + literal + `after`; a line too
// long for one literal is built in SATIR first, as PROGRAM OLUŞTURUCU does.
void AddItems(LineList& out, std::string_view source, std::string_view before, std::string_view after) {
  bool satirDeclared = false;
  ForEachLine(source, [&](const std::vector<std::string_view>& chunks) {
    if (chunks.size() == 1) {
      out.add(std::string(before) + Literal(chunks[0]) + std::string(after));
      return;
    }
    if (!satirDeclared) out.add("DIM SATIR AS STRING");
    satirDeclared = true;
    for (std::size_t k = 0; k < chunks.size(); ++k)
      out.add((k == 0 ? "SATIR = " : "SATIR = SATIR & ") + Literal(chunks[k]));
    out.add(std::string(before) + "SATIR" + std::string(after));
  });
}

}  // namespace

LineList DosyayaYaz(std::string_view source, std::string_view fileName) {
  LineList out;
  out.add("SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"" + QuoteLiteral(fileName) + "\")");
  out.add("OPEN DOSYAADI FOR OUTPUT AS #1");
  // A trailing ";" keeps the next PRINT on the same written line.
  ForEachLine(source, [&](const std::vector<std::string_view>& chunks) {
    for (std::size_t k = 0; k < chunks.size(); ++k)
      out.add("PRINT #1, " + Literal(chunks[k]) + (k + 1 < chunks.size() ? ";" : ""));
  });
  out.add("CLOSE #1");
  out.add("END SUB");
  return out;
}

LineList YeniDizi(std::string_view source) {
  LineList out;
  out.add("SUB DIZI_OLUSTUR(LISTE)");
  out.add("DIM P1 AS NEW COLLECTION");
  AddItems(out, source, "P1.Add ", "");
  out.add("SET LISTE=P1");
  out.add("END SUB");
  return out;
}

LineList EklemeliDizi(std::string_view source) {
  LineList out;
  out.add("SUB DIZIYE_EKLE(P1)");
  AddItems(out, source, "P1.Add ", "");
  out.add("END SUB");
  return out;
}

LineList EklemeliArrayDizi(std::string_view source) {
  LineList out;
  out.add("SUB DIZIYE_EKLE(P1)");
  AddItems(out, source, "P1.Add ARRAY(", ")");
  out.add("END SUB");
  return out;
}

std::string TextBoxFiller(std::string_view source) {
  // TEXT="" would assign to the procedure's own name; the box is emptied.
  std::string text = "SUB TEXT(TEXT1 as textbox)\r\nTEXT1=\"\"\r\n";
  for (std::string_view piece : Pieces(TrimBlanks(source))) {
    if (TrimBlanks(piece).empty()) continue;
    // The piece keeps its blanks; only its last literal ends the line.
    const std::vector<std::string_view> chunks = LiteralChunksUtf8(piece);
    for (std::size_t k = 0; k < chunks.size(); ++k) {
      text += "TEXT1=TEXT1 & " + Literal(chunks[k]);
      text += k + 1 < chunks.size() ? "\r\n" : "& VBA.vbCrLf\r\n";
    }
  }
  text += "END SUB";
  return text;
}

std::string CollectionWriterSnippet() {
  LineList lines;
  for (const char* line : {"Sub DOSYAYA_COL_YAZ(LISTE, DOSYAADI)", "On Error Resume Next",
                           "If InStr(1, DOSYAADI, \"\\\") > 0 Then", "DIZINLER = Split(DOSYAADI, \"\\\")",
                           "DZ = DIZINLER(0)", "If Dir(DZ, vbDirectory) = \"\" Then MkDir DZ",
                           "For D = 1 To UBound(DIZINLER) - 1", "DZ = DZ & \"\\\" & DIZINLER(D)",
                           "If Dir(DZ, vbDirectory) = \"\" Then MkDir DZ", "Next", "End If",
                           "Open DOSYAADI For Output As #1", "For R = 1 To LISTE.Count", "Print #1, LISTE(R)", "Next",
                           "Close", "End Sub"}) {
    lines.add(line);
  }
  return COL_TEXTBOX(lines);
}

}  // namespace tezgah::textcode
