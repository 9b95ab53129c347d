/*
 * Produces ready-made Visual Basic code as line lists, one function per snippet. SnippetCatalogue
 * ties each name to its function, SortedSnippetNames gives the names in order, and FindSnippet
 * leads from a name to the row whose function is called with a SnippetInputs. Fixed text goes
 * straight through Lines, while the DOS, UTF-8 and amount-in-words snippets are assembled in loops
 * from small tables. HTTP_GIT and KARAKTERLER take values from the inputs. Several snippets share
 * one list form: an array whose slot 0 stays unused, with rows from 1, each row an array of cells
 * from 0.
 */
#include "vblib/snippets.h"

#include <charconv>
#include <initializer_list>

#include "base/cp1254.h"
#include "base/turkish_collation.h"
#include "vblib/frm_format.h"

namespace tezgah::vblib {
namespace {

LineList Lines(std::initializer_list<std::string_view> lines) {
  LineList list;
  // Each view is copied into a string, so the list owns its text.
  for (std::string_view line : lines) list.add(std::string(line));
  return list;
}

Result<LineList> DEBUG_VAR_VAR(const SnippetInputs&) {
  // Rows start at 1 because slot 0 holds no row in these lists. The trailing semicolon keeps
  // Debug.Print on the same line, and the last cell is printed without it to end the line: cells
  // a, b, c come out as a|b|c.
  return Lines({R"~(Public Sub DEBUG_VAR_VAR_PRINT(L1))~", R"~(For R = 1 To UBound(L1))~",
                R"~(For C = 0 To UBound(L1(R)))~", R"~(If C <> UBound(L1(R)) Then Debug.Print L1(R)(C); "|";)~",
                R"~(If C = UBound(L1(R)) Then Debug.Print L1(R)(C))~", "Next", "Next", "End Sub"});
}

Result<LineList> DEBUG_COL_PRINT(const SnippetInputs&) {
  // The outer level is a Collection, which counts from 1 to Count, while the rows inside are still
  // arrays with cells from 0.
  return Lines({R"~(Public Sub DEBUG_COL_VAR(L1))~", R"~(For R = 1 To L1.Count)~", R"~(For c = 0 To UBound(L1(R)))~",
                R"~(If c <> UBound(L1(R)) Then Debug.Print L1(R)(c); "|";)~",
                R"~(If c = UBound(L1(R)) Then Debug.Print L1(R)(c))~", "Next", "Next", "End Sub"});
}

Result<LineList> COL_DEBUG_COL_COL_VAR(const SnippetInputs&) {
  // Three levels: a Collection of Collections of arrays. Each cell is followed by a bar and the
  // line stays open, so the first empty Debug.Print ends a row; the second leaves a blank line
  // between the outer entries.
  return Lines({R"~(Sub DEBUG_COL_COL_VAR_PRINT(C1))~", R"~(For R = 1 To C1.Count)~", R"~(For s = 1 To C1(R).Count)~",
                R"~(For C = 0 To UBound(C1(R)(s)))~", R"~(Debug.Print C1(R)(s)(C); "|";)~", "Next C",
                R"~(Debug.Print "")~", "Next s", R"~(Debug.Print "")~", "Next R", "End Sub"});
}

Result<LineList> ARRAY_EKLE(const SnippetInputs&) {
  // An array never dimensioned has the type name Empty, and UBound would fail on it, so it first
  // becomes LISTE(0). The first item then lands in slot 1, which is where the sorting and printing
  // snippets begin.
  return Lines({R"~(Sub ARRAY_EKLE(LISTE, EKLENECEK_LISTE))~", R"~(If TypeName(LISTE) = "Empty" Then ReDim LISTE(0))~",
                R"~(ReDim Preserve LISTE(UBound(LISTE) + 1))~", R"~(LISTE(UBound(LISTE)) = EKLENECEK_LISTE)~",
                "End Sub"});
}

// The keys are built afresh for every pair: carried over, they would grow
// from one comparison to the next and the order would be wrong.
Result<LineList> SIRALA(const SnippetInputs&) {
  // Up to three columns are joined into one text key per row; -1 leaves a column out. With SUTUN1
  // = 0 and SUTUN2 = 1, the row ("ali", "x") has the key alix. Whole rows are exchanged, so their
  // cells stay together, and equal keys cause no exchange.
  return Lines({
      R"~(Sub SIRALA(LISTE, Optional SUTUN1 = -1, Optional ARTAN = 1, Optional SUTUN2 = -1, Optional SUTUN3 = -1))~",
      R"~(For K = 1 To UBound(LISTE) - 1)~",
      R"~(For L = K + 1 To UBound(LISTE))~",
      R"~(DEGISECEK = "")~",
      R"~(OKUNAN = "")~",
      R"~(If SUTUN1 <> -1 Then DEGISECEK = DEGISECEK & LISTE(K)(SUTUN1))~",
      R"~(If SUTUN2 <> -1 Then DEGISECEK = DEGISECEK & LISTE(K)(SUTUN2))~",
      R"~(If SUTUN3 <> -1 Then DEGISECEK = DEGISECEK & LISTE(K)(SUTUN3))~",
      R"~(If SUTUN1 <> -1 Then OKUNAN = OKUNAN & LISTE(L)(SUTUN1))~",
      R"~(If SUTUN2 <> -1 Then OKUNAN = OKUNAN & LISTE(L)(SUTUN2))~",
      R"~(If SUTUN3 <> -1 Then OKUNAN = OKUNAN & LISTE(L)(SUTUN3))~",
      "If ARTAN = 1 Then",
      "If OKUNAN < DEGISECEK Then",
      "TEMP = LISTE(K)",
      "LISTE(K) = LISTE(L)",
      "LISTE(L) = TEMP",
      "End If",
      "End If",
      "If ARTAN <> 1 Then",
      "If OKUNAN > DEGISECEK Then",
      "TEMP = LISTE(K)",
      "LISTE(K) = LISTE(L)",
      "LISTE(L) = TEMP",
      "End If",
      "End If",
      "Next L",
      "Next K",
      "End Sub",
  });
}

Result<LineList> COL_SIRALA_VAR1(const SnippetInputs&) {
  // Compares whole elements, not cells, and only upwards. For 3, 1, 2 the first round exchanges 3
  // and 1 to give 1, 3, 2, and the second exchanges 3 and 2 to give 1, 2, 3.
  return Lines({"Sub SIRALA_VAR1(LISTE)", "For k = 1 To UBound(LISTE) - 1", "For L = k + 1 To UBound(LISTE)",
                "If LISTE(L) < LISTE(k) Then", "TEMP = LISTE(k)", "LISTE(k) = LISTE(L)", "LISTE(L) = TEMP", "End If",
                "Next L", "Next k", "End Sub"});
}

Result<LineList> COL_SIRALA_COL1(const SnippetInputs&) {
  // A Collection item cannot be assigned to, so the smaller item is inserted before k and its old
  // copy removed. The insertion moves that copy from L to L + 1: 3, 1 becomes 1, 3, 1 and then 1,
  // 3. Removing first would lose the item.
  return Lines({"Sub SIRALA_COL1(deger As Collection)", "For k = 1 To deger.Count - 1", "For L = k + 1 To deger.Count",
                "If deger.Item(L) < deger.Item(k) Then", "deger.Add deger.Item(L), , k", "deger.Remove (L + 1)",
                "End If", "Next", "Next", "End Sub"});
}

Result<LineList> COL_SIRALA_COL_VAR(const SnippetInputs&) {
  // The same insert-then-remove exchange, decided by cell C1 of each row. Cells count from 0, so
  // the default 1 means the second one. ARTAN = 1 sorts upwards, any other value downwards.
  return Lines({"Sub SIRALA_COL_VAR(LISTE, Optional C1 = 1, Optional ARTAN = 1)", "For k = 1 To LISTE.Count - 1",
                "For L = k + 1 To LISTE.Count", "If ARTAN = 1 Then", "If LISTE(L)(C1) < LISTE(k)(C1) Then",
                "LISTE.Add LISTE.Item(L), , k", "LISTE.Remove (L + 1)", "End If", "End If", "If ARTAN <> 1 Then",
                "If LISTE(L)(C1) > LISTE(k)(C1) Then", "LISTE.Add LISTE.Item(L), , k", "LISTE.Remove (L + 1)",
                "End If", "End If", "Next", "Next", "End Sub"});
}

Result<LineList> DOSYADAN_VARIANT(const SnippetInputs&) {
  // EKLE = 0 starts a new list; any other value appends, and then the list is made only if it was
  // never dimensioned. Each file line becomes a row of cells split at the tabs, the first line
  // going to LISTE(1) of a new list. The missing-file test comes after the list is prepared, so
  // the caller then still has a usable, possibly empty, list.
  return Lines({R"~(Sub DOSYADAN_VARIANT(LISTE, DOSYAADI, Optional EKLE = 0))~", "On Error Resume Next",
                "If EKLE = 0 Then ReDim LISTE(0)", R"~(If EKLE <> 0 And TypeName(LISTE) = "Empty" Then ReDim LISTE(0))~",
                R"~(If Dir(DOSYAADI) = "" Then MsgBox "DOSYA YOK": Exit Sub)~", "Open DOSYAADI For Input As #1",
                "Do While Not EOF(1)", "Line Input #1, SATIR", "SS = Split(SATIR, Chr(9))",
                "ReDim Preserve LISTE(UBound(LISTE) + 1)", "LISTE(UBound(LISTE)) = SS", "Set SS = Nothing",
                R"~(SATIR = "")~", "Loop", "Close", "End Sub"});
}

LineList FolderWalk(std::string_view header, std::string_view loop) {
  // The shared body uses LISTE, DIZIN, EKLE and D, so a header must declare the first three and a
  // loop line must name its variable D. Split at "*" serves to wrap the path in a one-cell array,
  // since Windows paths cannot hold that character; the entries so have the same row form as the
  // other lists.
  return Lines({header, R"~(If DIZIN = "" Then DIZIN = App.Path)~", "If EKLE = 0 Then ReDim LISTE(0)",
                R"~(If EKLE <> 0 And TypeName(LISTE) = "Empty" Then ReDim LISTE(0))~",
                R"~(Set FS = CreateObject("Scripting.FileSystemObject"))~", "Set DC = FS.GETFOLDER(DIZIN)", loop,
                "ReDim Preserve LISTE(UBound(LISTE) + 1)", R"~(LISTE(UBound(LISTE)) = Split(D, "*"))~", "Next",
                "End Sub"});
}

Result<LineList> KLASORLER(const SnippetInputs&) {
  // Differs from DOSYALAR only in the procedure name and in the collection it walks, subfolders
  // instead of Files.
  return FolderWalk(R"~(Sub KLASORLER(LISTE, Optional DIZIN = "", Optional EKLE = 0))~", "For Each D In DC.subfolders");
}

Result<LineList> DOSYALAR(const SnippetInputs&) {
  return FolderWalk(R"~(Sub DOSYALAR(LISTE, Optional DIZIN = "", Optional EKLE = 0))~", "For Each D In DC.Files");
}

Result<LineList> COL_FS_DISK_COL(const SnippetInputs&) {
  // The function's own name serves as the result variable, so it must be set to a New Collection
  // before the first Add. The entries are the drive objects themselves, not their letters.
  return Lines({"Function FS_suruculer() As Collection", "Set FS_suruculer = New Collection",
                R"~(Set fs = CreateObject("Scripting.FileSystemObject"))~", "For Each d In fs.drives",
                "FS_suruculer.Add d", "Next", "End Function"});
}

Result<LineList> COL_FS_DISKNO_COL(const SnippetInputs&) {
  // The argument is made absolute and then cut down to its drive name, so a folder path works as
  // well as a drive letter. What comes back is the serial number.
  return Lines({R"~(Function fs_diskserial_type(Optional d1 = ""))~", "Dim fs, d, s, t",
                R"~(Set fs = CreateObject("Scripting.FileSystemObject"))~",
                "Set d = fs.GetDrive(fs.GetDriveName(fs.GetAbsolutePathName(d1)))", "Select Case d.DriveType",
                R"~(Case 0: t = "Unknown")~", R"~(Case 1: t = "Removable")~", R"~(Case 2: t = "Fixed")~",
                R"~(Case 3: t = "Network")~", R"~(Case 4: t = "CD-ROM")~", R"~(Case 5: t = "RAM Disk")~",
                "End Select", R"~(Rem s = "Drive " & d.DriveLetter & ": - " & t)~",
                R"~(Rem s = s & vbCrLf & "SN: " & d.SerialNumber)~", "fs_diskserial_type = d.SerialNumber",
                "End Function"});
}

Result<LineList> COL_FS_DIZIN_COL(const SnippetInputs&) {
  // An empty dizin means the current folder here, whereas KLASORLER falls back on App.Path. The
  // entries are folder objects in a Collection.
  return Lines({R"~(Function FS_KLASORLER(Optional dizin = "") As Collection)~", "Set FS_KLASORLER = New Collection",
                R"~(If dizin = "" Then dizin = CurDir)~", R"~(Set fs = CreateObject("Scripting.FileSystemObject"))~",
                "Set dc = fs.GETFOLDER(dizin)", "For Each d In dc.subfolders", "FS_KLASORLER.Add d", "Next",
                "End Function"});
}

Result<LineList> COL_FS_DOSYA_COL(const SnippetInputs&) {
  // Unlike FS_KLASORLER, which adds the objects, this adds bare file names: C:\A\b.txt is stored
  // as b.txt, so the caller must remember the folder.
  return Lines({R"~(Function FS_dosyalar(Optional dizin = "") As Collection)~", "Set FS_dosyalar = New Collection",
                R"~(If dizin = "" Then dizin = CurDir)~", R"~(Set fs = CreateObject("Scripting.FileSystemObject"))~",
                "Set dc = fs.GETFOLDER(dizin)", "For Each d In dc.Files", "Rem MsgBox fs.getfilename(d)",
                "FS_dosyalar.Add fs.getfilename(d)", "Next", "End Function"});
}

Result<LineList> DIZINE_GOZAT(const SnippetInputs&) {
  // The path is rebuilt part by part from the drive, and a part is joined only if it exists and is
  // a directory. For C:\A\B without a B, Explorer opens C:\A; a file name at the end is left off
  // in the same way.
  return Lines({"Sub DIZINE_GÖZAT(DIZIN)", R"~(DIZINLER = Split(DIZIN, "\"))~", "OPENDIZIN = DIZINLER(0)",
                "For D = 1 To UBound(DIZINLER)", R"~(If Dir(OPENDIZIN & "\" & DIZINLER(D), vbDirectory) <> "" Then)~",
                R"~(If (GetAttr(OPENDIZIN & "\" & DIZINLER(D)) And vbDirectory) = vbDirectory Then)~",
                R"~(OPENDIZIN = OPENDIZIN & "\" & DIZINLER(D))~", "End If", "End If", "Next",
                R"~(A = Shell("EXPLORER " & OPENDIZIN, vbMaximizedFocus))~", "End Sub"});
}

Result<LineList> GOZAT_APP(const SnippetInputs&) {
  // A single statement with no Sub around it, meant to stand inside a procedure; it opens the
  // program's own folder.
  return Lines({R"~(GOZAT = Shell("explorer "&app.path, vbMaximizedFocus))~"});
}

Result<LineList> COL_DIZINSEC(const SnippetInputs&) {
  // Shell32.Shell is a typed name, so the project must have the reference that the Rem line gives.
  // Me.hWnd needs the code to sit in a form.
  return Lines({"SUB DİZİNSEÇ()", "Rem PROJECT-REFERENCE-Shell32.dll", "Set shlShell = New Shell32.Shell",
                R"~(Set shlFolder = shlShell.BrowseForFolder(Me.hWnd, "Select a Folder", BIF_RETURNONLYFSDIRS))~",
                "END SUB"});
}

Result<LineList> HTTP_GIT(const SnippetInputs& in) {
  LineList list;
  // VbQuoted keeps the configured address one Visual Basic literal even when it contains a quote.
  list.add("GIT = Shell(\"explorer \" & " + VbQuoted(in.httpAddress) + ", vbMaximizedFocus)");
  return list;
}

Result<LineList> DOSYA_KAYDET(const SnippetInputs&) {
  // Flags is set to 0 before the dialog and tested after it; still 0 is taken as a cancelled
  // dialog and nothing is written. The semicolons after both Print statements keep the two texts
  // on one line, each followed by a tab, which is the form DOSYA_AÇ reads back.
  return Lines({R"~(Sub DOSYA_KAYDET(Optional TUR = "TXT", Optional DOSYAADI = "ADSIZ", Optional LF = VBA.vbCrLf))~",
                "Rem PROJECT-COMPONENTS-MICROSOFT COMMON DIALOG CONTROL 6.0",
                R"~(CommonDialog1.Filter = "*." & TUR & "|*." & TUR)~", "CommonDialog1.InitDir = App.Path",
                "CommonDialog1.FileName = DOSYAADI", "CommonDialog1.Flags = 0", "CommonDialog1.ShowSave",
                "If CommonDialog1.Flags = 0 Then Exit Sub", "Open CommonDialog1.FileName For Output As #1",
                "Print #1,Text1.text & chr(9);", "Print #1,Text2.text & chr(9);", "Close",
                R"~(MES = MsgBox(CommonDialog1.FileName & LF & "OLARAK KAYDEDİLDİ", vbInformation))~", "End Sub"});
}

Result<LineList> COL_DOSYA_AC(const SnippetInputs&) {
  // The counterpart of DOSYA_KAYDET: one line is read and split at the tabs, so cell 0 is the
  // first text box and cell 1 the second. Both must agree on that order.
  return Lines({R"~(Sub DOSYA_AÇ(Optional TUR = "TXT", Optional DOSYAADI = "ADSIZ", Optional LF = VBA.vbCrLf))~",
                "Rem PROJECT-COMPONENTS-MICROSOFT COMMON DIALOG CONTROL 6.0",
                R"~(CommonDialog1.Filter = "*." & TUR & "|*." & TUR)~", "CommonDialog1.InitDir = App.Path",
                "CommonDialog1.FileName = DOSYAADI", "CommonDialog1.Flags = 0", "CommonDialog1.ShowOpen",
                "If CommonDialog1.Flags = 0 Then Exit Sub", "Open CommonDialog1.FileName For Input As #1",
                "Line Input #1, SATIR", "S1 = Split(SATIR, Chr(9))", "TEXT1.TEXT = S1(0)", "TEXT2.TEXT = S1(1)",
                "Close", R"~(MES = MsgBox(CommonDialog1.FileName & LF & "YÜKLENDİ", vbInformation))~", "End Sub"});
}

Result<LineList> COL_DOSYAKAYDET2(const SnippetInputs&) {
  // The file type list is filled before Show 1, because a modal form holds the caller until it
  // closes. DOSYA_TAMAM and the chosen path are read from the form afterwards, and the form is
  // unloaded when the choice was not completed.
  return Lines({"ON ERROR RESUME NEXT", "DOSYASEC.GOSTER_KAYDET", R"~(DOSYASEC.Combo4 = "DOSYASEC")~",
                "DOSYASEC.Combo1.Clear", R"~(DOSYASEC.Combo1.AddItem "*.frm(METİN DOSYALARI)")~",
                R"~(DOSYASEC.Combo1.AddItem "*.*(TÜM DOSYALAR)")~", "DOSYASEC.Combo1.ListIndex = 0", "DOSYASEC.Show 1",
                "If DOSYASEC.DOSYA_TAMAM <> 1 Then", "Unload DOSYASEC", "Exit Sub", "End If",
                "Open DOSYASEC.DOSYA_DIZIN_AD_TUR For Output As #1", "CLOSE #1"});
}

Result<LineList> HAFIZAYA_AL(const SnippetInputs&) {
  // Clear comes first so that no other content stays on the clipboard beside the new text.
  return Lines({"Clipboard.Clear", "Clipboard.SetText Text1.Text"});
}

struct DosLetter {
  std::string_view letter;
  int dosCode;
};
// One table serves both directions, so a letter added here is converted by both functions.
constexpr DosLetter kDosLetters[] = {{"Ğ", 166}, {"Ü", 154}, {"Ş", 158}, {"İ", 152}, {"Ö", 153}, {"Ç", 128},
                                     {"ğ", 167}, {"ü", 129}, {"ş", 159}, {"ı", 141}, {"ö", 148}, {"ç", 135}};

// Writes the same loop for both directions and swaps only the two sides of each If. The tests
// follow one another without Else, so a converted character meets the remaining ones too. It is
// not changed twice, because these letters lie at 199 or above in Windows-1254 while the DOS codes
// here end at 167.
LineList DosConversion(bool toWindows) {
  LineList list;
  const std::string name = toWindows ? "TEXT_DOSTOWIN" : "TEXT_WINTODOS";
  list.add("Function " + name + "(METIN)");
  list.add(toWindows ? "Rem Bu fonksiyon DOS metinlerini WİNDOWS metinlerine çevirir..."
                     : "Rem Bu fonksiyon windows metinlerini dos metinlerine çevirir...");
  list.add("YENIMETIN = \"\"");
  list.add("For i = 1 To Len(METIN)");
  list.add("HARF$ = Mid$(METIN, i, 1)");
  for (const DosLetter& l : kDosLetters) {
    const std::string code = "Chr(" + std::to_string(l.dosCode) + ")";
    const std::string letter = "\"" + std::string(l.letter) + "\"";
    list.add(toWindows ? "If HARF$ = " + code + " Then HARF$ = " + letter
                       : "If HARF$ = " + letter + " Then HARF$ = " + code);
  }
  list.add("YENIMETIN = YENIMETIN + HARF$");
  list.add("Next");
  // Visual Basic returns what is assigned to the function's name, so this must be the same name as
  // in the header line.
  list.add(name + " = YENIMETIN");
  list.add("End Function");
  return list;
}

Result<LineList> COL_TEXT_DOSTOWIN(const SnippetInputs&) { return DosConversion(true); }
Result<LineList> COL_TEXT_WINTODOS(const SnippetInputs&) { return DosConversion(false); }

Result<LineList> COL_UTF8(const SnippetInputs&) {
  struct Pair {
    std::string_view letter, name;
    int second;
  };
  // kOrder refers to these entries by position: its second value, 2, is the Ş row. A new pair
  // belongs at the end, with its index added to kOrder, or the existing indexes point to other
  // letters.
  static constexpr Pair kPairs[] = {{"Ğ", "ĞB2", 144}, {"Ü", "ÜB2", 156}, {"Ş", "ŞB2", 158}, {"İ", "İB2", 157},
                                    {"Ö", "ÖB2", 150}, {"Ç", "ÇB2", 135}, {"ğ", "ĞK2", 176}, {"ü", "ÜK2", 188},
                                    {"ş", "ŞK2", 190}, {"ı", "IK2", 189}, {"ö", "ÖK2", 182}, {"ç", "ÇK2", 167}};
  // The order the replacements run in (indexes into kPairs).
  static constexpr int kOrder[] = {0, 2, 3, 6, 8, 9, 5, 4, 1, 7, 10, 11};
  LineList list;
  list.add("Function utf8_to_turkce2(METIN)");
  // The variables are assigned before the Replace lines that read them.
  for (const Pair& p : kPairs) {
    list.add(std::string(p.name) + " = Chr$(195) & Chr$(" + std::to_string(p.second) + ")");
  }
  list.add("METIN = Replace(METIN, \"ï»¿\", \"\")");
  for (int k : kOrder) {
    list.add("METIN = Replace(METIN, \"" + std::string(kPairs[k].letter) + "\", " + std::string(kPairs[k].name) + ")");
  }
  list.add("utf8_to_turkce2 = METIN");
  list.add("End Function");
  return list;
}

Result<LineList> COL_ucasetablo(const SnippetInputs&) {
  // r1 is read in pairs, the character to find and the one to put in its place, so its length must
  // stay even. Whatever is still outside HB after UCase becomes an underscore: "müşteri no" turns
  // into mUSterI_no and then MUSTERI_NO.
  return Lines({"Public Function UCASETABLO(TABLOADI)", R"~(r1 = "ıIğGüUşSiIöOçC _ĞGÜUŞSİIÖOÇC")~",
                "For R = 1 To Len(r1) Step 2", "TABLOADI = Replace(TABLOADI, Mid(r1, R, 1), Mid(r1, R + 1, 1))",
                "Next", "TABLOADI = UCase(TABLOADI)", R"~(HK = "abcdefghijklmnopqrstuvwxyz")~",
                R"~(HB = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")~", "For R = 1 To Len(TABLOADI)",
                "If InStr(1, HB, Mid(TABLOADI, R, 1)) < 1 Then _",
                R"~(TABLOADI = Replace(TABLOADI, Mid(TABLOADI, R, 1), "_"))~", "Next", "UCASETABLO = TABLOADI",
                "End Function"});
}

Result<LineList> COL_UCASE_TABLO(const SnippetInputs&) {
  // Takes a column definition as well as a bare name: "SEHIR TEXT(50)" loses its type and becomes
  // SEHIR. Trim has to run before the pairs, or the blank left behind would become an underscore.
  // It declares the same function name as the ucasetablo snippet, so one module can hold only one
  // of them.
  return Lines({"Public Function UCASETABLO(tabloadi)", R"~(tabloadi = Replace(tabloadi, "TEXT(50)", ""))~",
                R"~(tabloadi = Replace(tabloadi, "NOT NULL PRIMARY KEY", ""))~", "tabloadi = Trim(UCase(tabloadi))",
                R"~(r1 = "ıIğGüUşSiIöOçC _ĞGÜUŞSİIÖOÇC")~", "For R = 1 To Len(r1) Step 2",
                "tabloadi = Replace(tabloadi, Mid(r1, R, 1), Mid(r1, R + 1, 1))", "Next",
                R"~(HK = "abcdefghijklmnopqrstuvwxyz")~", R"~(HB = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")~",
                "For R = 1 To Len(tabloadi)", "If InStr(1, HB, Mid(tabloadi, R, 1)) < 1 Then _",
                R"~(tabloadi = Replace(tabloadi, Mid(tabloadi, R, 1), "_"))~", "Next", "UCASETABLO = tabloadi",
                "End Function"});
}

// From the end backwards, so that removing every copy of a character never
// skips the one that moves into its place.
Result<LineList> COL_KARAKTER_GECERLI(const SnippetInputs&) {
  return Lines(
      {"Function KARAKTER_GECERLI(METIN)",
       R"~(METIN_GECERLI = "!#$%&'()+-.,;0123456789=@ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ[]^_`abcçdefgğhıijklmnoöpqrsştuüvwxyz{}")~",
       "For i = Len(METIN) To 1 Step -1",
       "If InStr(1, METIN_GECERLI, Mid(METIN, i, 1), vbBinaryCompare) = 0 Then",
       R"~(METIN = Replace(METIN, Mid(METIN, i, 1), "", 1, -1, vbBinaryCompare))~", "End If", "Next",
       "KARAKTER_GECERLI = METIN", "End Function"});
}

Result<LineList> COL_KARAKTERLER(const SnippetInputs& in) {
  // With no question function set, the range is 32 to 255. Both answers are texts and are checked
  // in turn, so a bad first one is reported before the last is looked at.
  const CharacterRangeAnswers answers =
      in.askCharacterRange ? in.askCharacterRange() : CharacterRangeAnswers{"32", "255"};
  const Result<int> first = CharacterCode(answers.first, "İLK KARAKTER");
  if (!first) return first.status();
  const Result<int> last = CharacterCode(answers.last, "SON KARAKTER");
  if (!last) return last.status();
  // Not const, so that the text can be moved into the list below.
  Result<std::string> run = CharacterRun(*first, *last);
  if (!run) return run.status();
  LineList list;
  list.add(std::move(*run));
  return list;
}

Result<LineList> COL_fabrikayap(const SnippetInputs&) {
  // An old file is deleted first because CreateDatabase fails on a file that exists. Unlike
  // ProjectTableSql, this table gives age, pay and entry date types of their own, and the INSERT
  // names its columns so that the values do not depend on their order in the table.
  return Lines({
      R"~(Sub fabrika_mdb(Optional mdb = "fabrika.mdb", Optional tablo1 = "ELEMANLAR"))~",
      "On Error Resume Next",
      R"~(If Dir(mdb) <> "" Then Kill mdb)~",
      "",
      "Dim ENGINE As New DBEngine",
      R"~(Set ENGINE = CreateObject("DAO.DBEngine.36"))~",
      R"~(ENGINE.CreateDatabase mdb, ";LANGID=0x0409;CP=1252;COUNTRY=0", 64)~",
      "",
      "Dim DBS As Database",
      "Set DBS = OpenDatabase(mdb)",
      "",
      R"~(DBS.Execute "CREATE TABLE " & tablo1 & " (ADSOYAD  TEXT(50)NOT NULL PRIMARY KEY,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE)")~",
      "",
      R"~(DBS.Execute "INSERT INTO " & tablo1 & " (ADSOYAD,SEHIR, TELEFON,YAS,MAAS,GIRIS)VALUES('VELUN ZERVAKOL','ZONGULDAK', '212 67 67','47','600',#06/11/1986#)")~",
      "",
      "DBS.Close",
      "End Sub",
  });
}

Result<LineList> COL_SQL2005(const SnippetInputs&) {
  // A bare ADO connection string without a procedure around it; nothing from the inputs goes in.
  return Lines({R"~(Provider=SQLOLEDB.1;Password=73925;Persist Security Info=True;User ID=velun;Initial Catalog=master;Data Source=.\SQLEXPRESS)~"});
}

Result<LineList> YTLOKU(const SnippetInputs&) {
  // The generated function rounds the amount to two decimals and splits it into whole lira and
  // kuruş. The lira are cut into twelve digits, which are then turned into words from the highest
  // group down. For 1234,50 it gives "bin ikiyüzotuzdört YTL elli Y.kuruş".
  LineList list = Lines({
      "Function YTLOKU(R1 As Double)",
      "rem Tezgah kod kitaplığından: tutarı Türkçe yazıya çevirir",
      "On Error Resume Next",
      "Dim B(10), O(10), Y(10)",
      R"~(OKUNAN = "")~",
      R"~(B(1) = "bir": B(2) = "iki": B(3) = "üç": B(4) = "dört": B(5) = "beş": B(6) = "altı")~",
      R"~(B(7) = "yedi": B(8) = "sekiz": B(9) = "dokuz")~",
      R"~(O(1) = "on": O(2) = "yirmi": O(3) = "otuz": O(4) = "kırk": O(5) = "elli": O(6) = "altmış")~",
      R"~(O(7) = "yetmiş": O(8) = "seksen": O(9) = "doksan":)~",
      R"~(Y(1) = "yüz": Y(2) = "ikiyüz": Y(3) = "üçyüz": Y(4) = "dörtyüz": Y(5) = "beşyüz": Y(6) = "altıyüz")~",
      R"~(Y(7) = "yediyüz": Y(8) = "sekizyüz": Y(9) = "dokuzyüz": Y(10) = "bin")~",
      R"~(textmilyar = "milyar ")~",
      R"~(textmilyon = "milyon ")~",
      R"~(textbin = "bin ")~",
      R"~(D1 = CDbl(Format(R1, "#.##")))~",
      "D2 = Fix(D1)",
      "KURUS = (D1 - D2) * 100",
      "SAYI = CDbl(D2)",
  });
  // These become variable names in the generated code and must match those used in the group calls
  // and the closing lines. Visual Basic ignores case in names, so the mixed spelling makes no
  // difference.
  static constexpr std::string_view kDigits[] = {"YMILYAR", "ONMILYAR", "milyar", "ymilyon", "onmilyon", "milyon",
                                                 "yuzbin",  "onbin",    "BIN",    "yuz",     "ONN",      "bir"};
  // The powers run from 10 ^ 11 down to 10 ^ 0, so amounts below 10 ^ 12 fit one digit per name.
  // Only the first line starts from SAYI; the others use what the one before left. For 1234, BIN =
  // 1 leaves 234, then yuz = 2 leaves 34.
  for (int k = 0; k < 12; ++k) {
    const std::string d(kDigits[k]);
    const std::string power = "10 ^ " + std::to_string(11 - k);
    const std::string from = k == 0 ? "SAYI" : "kalan";
    list.add(d + " = Fix(" + from + " / " + power + "): kalan = " + from + " - " + d + " * " + power);
  }
  // Writes the words for three digits and then the group word once, if any of the three is not
  // zero. Digits 0, 1, 2 in the first group give "oniki" and "milyar "; three zeros add nothing.
  const auto group = [&list](std::string_view y, std::string_view o, std::string_view b, std::string_view word) {
    const std::string Y(y), O(o), B(b);
    list.add("If " + Y + " > 0 Then OKUNAN = OKUNAN + Y(" + Y + ")");
    list.add("If " + O + " > 0 Then OKUNAN = OKUNAN + O(" + O + ")");
    list.add("If " + B + " > 0 Then OKUNAN = OKUNAN + B(" + B + ")");
    list.add("If " + Y + " > 0 Or " + O + " > 0 Or " + B + " > 0 Then OKUNAN = OKUNAN + " + std::string(word));
  };
  group("YMILYAR", "ONMILYAR", "milyar", "textmilyar");
  group("ymilyon", "onmilyon", "milyon", "textmilyon");
  // Thousands cannot use group, because Turkish says "bin" and not "birbin" for 1000: the three
  // tests separate 21000, 5000 and 1000. Slot 0 of the word arrays is never filled, so a zero
  // digit adds nothing and the last three digits need no tests. With no kuruş, Format shows no
  // digit, IsNumeric fails and that part is left out.
  for (std::string_view line : {
           "If yuzbin > 0 Then OKUNAN = OKUNAN + Y(yuzbin)",
           "If onbin > 0 Then OKUNAN = OKUNAN + O(onbin)",
           R"~(If yuzbin > 0 Or onbin > 0 Then OKUNAN = OKUNAN + B(BIN) + textbin + " ")~",
           R"~(If BIN > 1 And yuzbin < 1 And onbin < 1 Then OKUNAN = OKUNAN + B(BIN) & textbin + " ")~",
           "If BIN = 1 And yuzbin < 1 And onbin < 1 Then OKUNAN = OKUNAN + textbin",
           R"~(textytl = OKUNAN + Y(yuz) + O(ONN) + B(bir) + " YTL ")~",
           R"~(textkurus = "")~",
           R"~(kalan = Format(KURUS, "#.##"))~",
           "If IsNumeric(kalan) Then",
           "ONN = Fix(kalan / 10 ^ 1): kalan = kalan - ONN * 10 ^ 1",
           "bir = Fix(kalan / 10 ^ 0): kalan = kalan - bir * 10 ^ 0",
           R"~(textkurus = O(ONN) & B(bir) & " Y.kuruş")~",
           "End If",
           "YTLOKU = textytl & textkurus",
           "End Function",
       }) {
    list.add(std::string(line));
  }
  return list;
}

}  // namespace

Result<int> CharacterCode(const std::optional<std::string>& answer, std::string_view which) {
  // A missing answer and an empty one are treated alike, as a refusal and not as a wrong number.
  if (!answer || answer->empty()) return Status::Refused(std::string(which) + " girilmedi; kod üretilmedi");
  std::string_view text = *answer;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = -1;
  // from_chars takes no leading blanks, hence the trimming above. It stops at the first character
  // that is not a digit, so the end must be compared too: " 65 " gives 65, "12a" is turned down.
  // An answer of blanks only is caught by the empty test, and "-5" parses but fails the range.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 255) {
    return Status::Invalid(std::string(which) + " 0 ile 255 arasında bir sayı olmalı: " + *answer);
  }
  return value;
}

Result<std::string> CharacterRun(int first, int last) {
  // Checked again here because the function can be called without CharacterCode.
  if (first < 0 || first > 255 || last < 0 || last > 255) {
    return Status::Invalid("karakter kodları 0 ile 255 arasında olmalı");
  }
  std::string bytes;
  // An int counter can pass 255 and end the loop; an unsigned char would wrap to 0. A first
  // greater than last gives an empty run. The bytes are Windows-1254 codes, so 65 to 67 become ABC
  // and 208 becomes Ğ.
  for (int c = first; c <= last; ++c) bytes += static_cast<char>(c);
  return cp1254::Decode(bytes);
}

const std::vector<SnippetRow>& SnippetCatalogue() {
  // Built once, at the first call, and never changed, so pointers to its rows stay valid. The
  // names are what users see and may differ from the function's: DIZINE_GOZAT2 leads to GOZAT_APP.
  // A new snippet cannot be found until it has a row here.
  static const std::vector<SnippetRow> rows = {
      {"DEBUG_VAR_VAR", DEBUG_VAR_VAR},
      {"DEBUG_COL_VAR", DEBUG_COL_PRINT},
      {"DOSYA_KAYDET", DOSYA_KAYDET},
      {"KLASORLER", KLASORLER},
      {"DOSYALAR", DOSYALAR},
      {"SIRALA", SIRALA},
      {"ARRAY_EKLE", ARRAY_EKLE},
      {"YTLOKU", YTLOKU},
      {"DOSYADAN_VARIANT", DOSYADAN_VARIANT},
      {"HAFIZAYA_AL", HAFIZAYA_AL},
      {"DIZINE_GOZAT1", DIZINE_GOZAT},
      {"DIZINE_GOZAT2", GOZAT_APP},
      {"HTTP_GIT", HTTP_GIT},
      {"FABRIKA.MDB", COL_fabrikayap},
      {"TEXT_DOSTOWIN", COL_TEXT_DOSTOWIN},
      {"TEXT_WINTODOS", COL_TEXT_WINTODOS},
      {"UTF8", COL_UTF8},
      {"FS_DISK_COL", COL_FS_DISK_COL},
      {"FS_DISKNO_COL", COL_FS_DISKNO_COL},
      {"FS_DIZIN_COL", COL_FS_DIZIN_COL},
      {"FS_DOSYA_COL", COL_FS_DOSYA_COL},
      {"SIRALA_COL1", COL_SIRALA_COL1},
      {"SIRALA_VAR1", COL_SIRALA_VAR1},
      {"ucasetablo", COL_ucasetablo},
      {"UCASE_TABLO", COL_UCASE_TABLO},
      {"DİZİNSEÇ", COL_DIZINSEC},
      {"DOSYA_AÇ", COL_DOSYA_AC},
      {"KARAKTERLER", COL_KARAKTERLER},
      {"KARAKTER_GECERLI", COL_KARAKTER_GECERLI},
      {"DOSYA_KAYDET2", COL_DOSYAKAYDET2},
      {"SQL2005", COL_SQL2005},
      {"SIRALA_COL_VAR", COL_SIRALA_COL_VAR},
      {"DEBUG_COL_COL_VAR", COL_DEBUG_COL_COL_VAR},
  };
  return rows;
}

std::vector<std::string> SortedSnippetNames() {
  std::vector<std::string> names;
  for (const SnippetRow& row : SnippetCatalogue()) names.emplace_back(row.name);
  // Sorts copies of the names, so the catalogue keeps its own order. TurkishLess decides instead
  // of byte order, which would put Ç after Z.
  std::stable_sort(names.begin(), names.end(), TurkishLess);
  return names;
}

const SnippetRow* FindSnippet(std::string_view name) {
  for (const SnippetRow& row : SnippetCatalogue()) {
    // The match is exact, including case. The returned pointer belongs to the static catalogue and
    // must not be freed; null means there is no such name.
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace tezgah::vblib
