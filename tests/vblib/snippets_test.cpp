/*
 * Checks the catalogue of Visual Basic snippets: which names it holds, how they are looked up and
 * sorted, and what text each producer gives. Most checks go through Produce, which finds a row by
 * name and runs its producer with the given inputs, or with default ones. The table kExpected pins
 * line counts and quoted lines for the whole catalogue, and the smaller tests take up what depends
 * on inputs or on relations between lines. A new snippet therefore needs an entry both in the list
 * of names and in kExpected.
 */
#include "vblib/snippets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "base/cp1254.h"

namespace tezgah::vblib {
namespace {

// Fetches a snippet that is meant to succeed. An unknown name or a failing producer is recorded as
// a test failure and gives an empty list, so the caller can carry on with its own checks.
LineList Produce(std::string_view name, SnippetInputs inputs = {}) {
  const SnippetRow* row = FindSnippet(name);
  EXPECT_NE(row, nullptr) << name;
  // EXPECT_NE only records the failure; without this return the next line would call through a
  // null pointer.
  if (!row) return {};
  Result<LineList> lines = row->produce(inputs);
  EXPECT_TRUE(lines.ok()) << name << ": " << lines.status().message;
  return lines ? *lines : LineList{};
}

// The catalogue keeps its own order, which is not alphabetical; the sorted list shown to the user
// comes from SortedSnippetNames and has a test of its own at the end.
TEST(SnippetCatalogue, NamesInTheOrderTheWindowAddsThem) {
  const std::vector<std::string_view> expected = {
      "DEBUG_VAR_VAR", "DEBUG_COL_VAR", "DOSYA_KAYDET", "KLASORLER", "DOSYALAR", "SIRALA", "ARRAY_EKLE",
      "YTLOKU", "DOSYADAN_VARIANT", "HAFIZAYA_AL", "DIZINE_GOZAT1", "DIZINE_GOZAT2", "HTTP_GIT", "FABRIKA.MDB",
      "TEXT_DOSTOWIN", "TEXT_WINTODOS", "UTF8", "FS_DISK_COL", "FS_DISKNO_COL", "FS_DIZIN_COL", "FS_DOSYA_COL",
      "SIRALA_COL1", "SIRALA_VAR1", "ucasetablo", "UCASE_TABLO", "DİZİNSEÇ", "DOSYA_AÇ", "KARAKTERLER",
      "KARAKTER_GECERLI", "DOSYA_KAYDET2", "SQL2005", "SIRALA_COL_VAR", "DEBUG_COL_COL_VAR"};
  std::vector<std::string_view> names;
  for (const SnippetRow& row : SnippetCatalogue()) names.push_back(row.name);
  // Comparing whole vectors pins number, order and spelling together, so a missing, added or moved
  // row fails here.
  EXPECT_EQ(names, expected);
  // Names match exactly: "ucasetablo" and "UCASE_TABLO" are two rows, and
  // no other spelling finds either.
  EXPECT_EQ(FindSnippet("UCASETABLO"), nullptr);
  // An all-lower-case spelling of an existing name finds nothing either, so lookup does not fold
  // case in either direction.
  EXPECT_EQ(FindSnippet("array_ekle"), nullptr);
  // Both rows define a VB function called UCASETABLO, but the second also strips "TEXT(50)" and
  // "NOT NULL PRIMARY KEY" from its argument, so their texts must not be shared.
  EXPECT_NE(Produce("ucasetablo").lines(), Produce("UCASE_TABLO").lines());
}

// What one snippet has to look like: its full length and a selection of its lines. SIRALA, for
// example, has 28 lines, of which 17 are quoted.
struct Expected {
  // Serves as the lookup key and, in the coverage check, as proof that the snippet has an entry.
  std::string_view name;
  // Catches a line added or lost between the quoted places, even where no quoted line would show
  // it.
  std::size_t count;
  // Lines that stand at these 1-based places, exactly.
  std::vector<std::pair<std::size_t, std::string_view>> at;
};

// Every line the library's text quotes, at its place.
const Expected kExpected[] = {
    {"DEBUG_VAR_VAR", 8,
     {{1, "Public Sub DEBUG_VAR_VAR_PRINT(L1)"}, {2, "For R = 1 To UBound(L1)"}, {3, "For C = 0 To UBound(L1(R))"},
      {4, R"~(If C <> UBound(L1(R)) Then Debug.Print L1(R)(C); "|";)~"}, {5, "If C = UBound(L1(R)) Then Debug.Print L1(R)(C)"},
      {6, "Next"}, {7, "Next"}, {8, "End Sub"}}},
    {"DEBUG_COL_VAR", 8,
     {{1, "Public Sub DEBUG_COL_VAR(L1)"}, {2, "For R = 1 To L1.Count"}, {3, "For c = 0 To UBound(L1(R))"},
      {4, R"~(If c <> UBound(L1(R)) Then Debug.Print L1(R)(c); "|";)~"}, {5, "If c = UBound(L1(R)) Then Debug.Print L1(R)(c)"},
      {8, "End Sub"}}},
    {"DEBUG_COL_COL_VAR", 11,
     {{1, "Sub DEBUG_COL_COL_VAR_PRINT(C1)"}, {3, "For s = 1 To C1(R).Count"}, {4, "For C = 0 To UBound(C1(R)(s))"},
      {5, R"~(Debug.Print C1(R)(s)(C); "|";)~"}, {6, "Next C"}, {7, R"~(Debug.Print "")~"}, {8, "Next s"},
      {9, R"~(Debug.Print "")~"}, {10, "Next R"}, {11, "End Sub"}}},
    {"ARRAY_EKLE", 5,
     {{1, "Sub ARRAY_EKLE(LISTE, EKLENECEK_LISTE)"}, {2, R"~(If TypeName(LISTE) = "Empty" Then ReDim LISTE(0))~"},
      {3, "ReDim Preserve LISTE(UBound(LISTE) + 1)"}, {4, "LISTE(UBound(LISTE)) = EKLENECEK_LISTE"}, {5, "End Sub"}}},
    {"SIRALA", 28,
     {{1, "Sub SIRALA(LISTE, Optional SUTUN1 = -1, Optional ARTAN = 1, Optional SUTUN2 = -1, Optional SUTUN3 = -1)"},
      {2, "For K = 1 To UBound(LISTE) - 1"}, {3, "For L = K + 1 To UBound(LISTE)"}, {4, R"~(DEGISECEK = "")~"},
      {5, R"~(OKUNAN = "")~"}, {6, "If SUTUN1 <> -1 Then DEGISECEK = DEGISECEK & LISTE(K)(SUTUN1)"},
      {9, "If SUTUN1 <> -1 Then OKUNAN = OKUNAN & LISTE(L)(SUTUN1)"}, {12, "If ARTAN = 1 Then"},
      {13, "If OKUNAN < DEGISECEK Then"}, {14, "TEMP = LISTE(K)"}, {15, "LISTE(K) = LISTE(L)"}, {16, "LISTE(L) = TEMP"},
      {19, "If ARTAN <> 1 Then"}, {20, "If OKUNAN > DEGISECEK Then"}, {26, "Next L"}, {27, "Next K"}, {28, "End Sub"}}},
    {"SIRALA_VAR1", 11,
     {{1, "Sub SIRALA_VAR1(LISTE)"}, {2, "For k = 1 To UBound(LISTE) - 1"}, {3, "For L = k + 1 To UBound(LISTE)"},
      {4, "If LISTE(L) < LISTE(k) Then"}, {5, "TEMP = LISTE(k)"}, {6, "LISTE(k) = LISTE(L)"}, {7, "LISTE(L) = TEMP"},
      {8, "End If"}, {9, "Next L"}, {10, "Next k"}, {11, "End Sub"}}},
    {"SIRALA_COL1", 10,
     {{1, "Sub SIRALA_COL1(deger As Collection)"}, {2, "For k = 1 To deger.Count - 1"},
      {3, "For L = k + 1 To deger.Count"}, {4, "If deger.Item(L) < deger.Item(k) Then"},
      {5, "deger.Add deger.Item(L), , k"}, {6, "deger.Remove (L + 1)"}, {7, "End If"}, {10, "End Sub"}}},
    {"SIRALA_COL_VAR", 18,
     {{1, "Sub SIRALA_COL_VAR(LISTE, Optional C1 = 1, Optional ARTAN = 1)"}, {2, "For k = 1 To LISTE.Count - 1"},
      {3, "For L = k + 1 To LISTE.Count"}, {4, "If ARTAN = 1 Then"}, {5, "If LISTE(L)(C1) < LISTE(k)(C1) Then"},
      {6, "LISTE.Add LISTE.Item(L), , k"}, {7, "LISTE.Remove (L + 1)"}, {10, "If ARTAN <> 1 Then"},
      {11, "If LISTE(L)(C1) > LISTE(k)(C1) Then"}, {18, "End Sub"}}},
    {"DOSYADAN_VARIANT", 16,
     {{1, "Sub DOSYADAN_VARIANT(LISTE, DOSYAADI, Optional EKLE = 0)"}, {2, "On Error Resume Next"},
      {3, "If EKLE = 0 Then ReDim LISTE(0)"}, {4, R"~(If EKLE <> 0 And TypeName(LISTE) = "Empty" Then ReDim LISTE(0))~"},
      {6, "Open DOSYAADI For Input As #1"}, {7, "Do While Not EOF(1)"}, {8, "Line Input #1, SATIR"},
      {9, "SS = Split(SATIR, Chr(9))"}, {10, "ReDim Preserve LISTE(UBound(LISTE) + 1)"},
      {11, "LISTE(UBound(LISTE)) = SS"}, {12, "Set SS = Nothing"}, {13, R"~(SATIR = "")~"}, {14, "Loop"}, {15, "Close"},
      {16, "End Sub"}}},
    {"KLASORLER", 11,
     {{1, R"~(Sub KLASORLER(LISTE, Optional DIZIN = "", Optional EKLE = 0))~"}, {2, R"~(If DIZIN = "" Then DIZIN = App.Path)~"},
      {5, R"~(Set FS = CreateObject("Scripting.FileSystemObject"))~"}, {6, "Set DC = FS.GETFOLDER(DIZIN)"},
      {7, "For Each D In DC.subfolders"}, {9, R"~(LISTE(UBound(LISTE)) = Split(D, "*"))~"}, {11, "End Sub"}}},
    {"DOSYALAR", 11,
     {{1, R"~(Sub DOSYALAR(LISTE, Optional DIZIN = "", Optional EKLE = 0))~"}, {7, "For Each D In DC.Files"}}},
    {"FS_DISK_COL", 7,
     {{1, "Function FS_suruculer() As Collection"}, {2, "Set FS_suruculer = New Collection"},
      {4, "For Each d In fs.drives"}, {5, "FS_suruculer.Add d"}, {7, "End Function"}}},
    {"FS_DISKNO_COL", 16,
     {{1, R"~(Function fs_diskserial_type(Optional d1 = ""))~"}, {2, "Dim fs, d, s, t"},
      {4, "Set d = fs.GetDrive(fs.GetDriveName(fs.GetAbsolutePathName(d1)))"}, {5, "Select Case d.DriveType"},
      {6, R"~(Case 0: t = "Unknown")~"}, {11, R"~(Case 5: t = "RAM Disk")~"}, {12, "End Select"},
      {13, R"~(Rem s = "Drive " & d.DriveLetter & ": - " & t)~"}, {14, R"~(Rem s = s & vbCrLf & "SN: " & d.SerialNumber)~"},
      {15, "fs_diskserial_type = d.SerialNumber"}, {16, "End Function"}}},
    {"FS_DIZIN_COL", 9,
     {{1, R"~(Function FS_KLASORLER(Optional dizin = "") As Collection)~"}, {3, R"~(If dizin = "" Then dizin = CurDir)~"},
      {6, "For Each d In dc.subfolders"}, {7, "FS_KLASORLER.Add d"}}},
    {"FS_DOSYA_COL", 10,
     {{1, R"~(Function FS_dosyalar(Optional dizin = "") As Collection)~"}, {7, "Rem MsgBox fs.getfilename(d)"},
      {8, "FS_dosyalar.Add fs.getfilename(d)"}, {10, "End Function"}}},
    {"DIZINE_GOZAT1", 12,
     {{1, "Sub DIZINE_GÖZAT(DIZIN)"}, {2, R"~(DIZINLER = Split(DIZIN, "\"))~"},
      {5, R"~(If Dir(OPENDIZIN & "\" & DIZINLER(D), vbDirectory) <> "" Then)~"},
      {6, R"~(If (GetAttr(OPENDIZIN & "\" & DIZINLER(D)) And vbDirectory) = vbDirectory Then)~"},
      {11, R"~(A = Shell("EXPLORER " & OPENDIZIN, vbMaximizedFocus))~"}, {12, "End Sub"}}},
    {"DIZINE_GOZAT2", 1, {{1, R"~(GOZAT = Shell("explorer "&app.path, vbMaximizedFocus))~"}}},
    {"DİZİNSEÇ", 5,
     {{1, "SUB DİZİNSEÇ()"}, {2, "Rem PROJECT-REFERENCE-Shell32.dll"}, {3, "Set shlShell = New Shell32.Shell"},
      {4, R"~(Set shlFolder = shlShell.BrowseForFolder(Me.hWnd, "Select a Folder", BIF_RETURNONLYFSDIRS))~"}, {5, "END SUB"}}},
    {"HTTP_GIT", 1, {{1, R"~(GIT = Shell("explorer " & "https://www.example.com/", vbMaximizedFocus))~"}}},
    {"DOSYA_KAYDET", 14,
     {{1, R"~(Sub DOSYA_KAYDET(Optional TUR = "TXT", Optional DOSYAADI = "ADSIZ", Optional LF = VBA.vbCrLf))~"},
      {2, "Rem PROJECT-COMPONENTS-MICROSOFT COMMON DIALOG CONTROL 6.0"},
      {3, R"~(CommonDialog1.Filter = "*." & TUR & "|*." & TUR)~"}, {7, "CommonDialog1.ShowSave"},
      {8, "If CommonDialog1.Flags = 0 Then Exit Sub"}, {10, "Print #1,Text1.text & chr(9);"},
      {11, "Print #1,Text2.text & chr(9);"}, {12, "Close"},
      {13, R"~(MES = MsgBox(CommonDialog1.FileName & LF & "OLARAK KAYDEDİLDİ", vbInformation))~"}, {14, "End Sub"}}},
    {"DOSYA_AÇ", 16,
     {{1, R"~(Sub DOSYA_AÇ(Optional TUR = "TXT", Optional DOSYAADI = "ADSIZ", Optional LF = VBA.vbCrLf))~"},
      {7, "CommonDialog1.ShowOpen"}, {9, "Open CommonDialog1.FileName For Input As #1"},
      {11, "S1 = Split(SATIR, Chr(9))"}, {12, "TEXT1.TEXT = S1(0)"}, {13, "TEXT2.TEXT = S1(1)"},
      {15, R"~(MES = MsgBox(CommonDialog1.FileName & LF & "YÜKLENDİ", vbInformation))~"}}},
    {"DOSYA_KAYDET2", 14,
     {{1, "ON ERROR RESUME NEXT"}, {3, R"~(DOSYASEC.Combo4 = "DOSYASEC")~"},
      {5, R"~(DOSYASEC.Combo1.AddItem "*.frm(METİN DOSYALARI)")~"}, {6, R"~(DOSYASEC.Combo1.AddItem "*.*(TÜM DOSYALAR)")~"},
      {8, "DOSYASEC.Show 1"}, {9, "If DOSYASEC.DOSYA_TAMAM <> 1 Then"}, {11, "Exit Sub"}, {12, "End If"},
      {13, "Open DOSYASEC.DOSYA_DIZIN_AD_TUR For Output As #1"}, {14, "CLOSE #1"}}},
    {"HAFIZAYA_AL", 2, {{1, "Clipboard.Clear"}, {2, "Clipboard.SetText Text1.Text"}}},
    {"TEXT_DOSTOWIN", 21,
     {{1, "Function TEXT_DOSTOWIN(METIN)"}, {2, "Rem Bu fonksiyon DOS metinlerini WİNDOWS metinlerine çevirir..."},
      {6, R"~(If HARF$ = Chr(166) Then HARF$ = "Ğ")~"}, {11, R"~(If HARF$ = Chr(128) Then HARF$ = "Ç")~"},
      {17, R"~(If HARF$ = Chr(135) Then HARF$ = "ç")~"}, {18, "YENIMETIN = YENIMETIN + HARF$"},
      {20, "TEXT_DOSTOWIN = YENIMETIN"}, {21, "End Function"}}},
    {"TEXT_WINTODOS", 21,
     {{2, "Rem Bu fonksiyon windows metinlerini dos metinlerine çevirir..."},
      {6, R"~(If HARF$ = "Ğ" Then HARF$ = Chr(166))~"}, {15, R"~(If HARF$ = "ı" Then HARF$ = Chr(141))~"},
      {20, "TEXT_WINTODOS = YENIMETIN"}}},
    {"UTF8", 28,
     {{1, "Function utf8_to_turkce2(METIN)"}, {2, "ĞB2 = Chr$(195) & Chr$(144)"}, {11, "IK2 = Chr$(195) & Chr$(189)"},
      {14, R"~(METIN = Replace(METIN, "ï»¿", ""))~"}, {15, R"~(METIN = Replace(METIN, "Ğ", ĞB2))~"},
      {18, R"~(METIN = Replace(METIN, "ğ", ĞK2))~"}, {26, R"~(METIN = Replace(METIN, "ç", ÇK2))~"},
      {27, "utf8_to_turkce2 = METIN"}, {28, "End Function"}}},
    {"ucasetablo", 14,
     {{1, "Public Function UCASETABLO(TABLOADI)"}, {2, R"~(r1 = "ıIğGüUşSiIöOçC _ĞGÜUŞSİIÖOÇC")~"},
      {6, "TABLOADI = UCase(TABLOADI)"}, {10, "If InStr(1, HB, Mid(TABLOADI, R, 1)) < 1 Then _"},
      {11, R"~(TABLOADI = Replace(TABLOADI, Mid(TABLOADI, R, 1), "_"))~"}, {13, "UCASETABLO = TABLOADI"}}},
    {"UCASE_TABLO", 16,
     {{1, "Public Function UCASETABLO(tabloadi)"}, {2, R"~(tabloadi = Replace(tabloadi, "TEXT(50)", ""))~"},
      {3, R"~(tabloadi = Replace(tabloadi, "NOT NULL PRIMARY KEY", ""))~"}, {4, "tabloadi = Trim(UCase(tabloadi))"},
      {5, R"~(r1 = "ıIğGüUşSiIöOçC _ĞGÜUŞSİIÖOÇC")~"}, {15, "UCASETABLO = tabloadi"}, {16, "End Function"}}},
    {"KARAKTER_GECERLI", 9,
     {{1, "Function KARAKTER_GECERLI(METIN)"},
      {2, R"~(METIN_GECERLI = "!#$%&'()+-.,;0123456789=@ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ[]^_`abcçdefgğhıijklmnoöpqrsştuüvwxyz{}")~"},
      {8, "KARAKTER_GECERLI = METIN"}, {9, "End Function"}}},
    {"KARAKTERLER", 1, {}},
    {"FABRIKA.MDB", 17,
     {{1, R"~(Sub fabrika_mdb(Optional mdb = "fabrika.mdb", Optional tablo1 = "ELEMANLAR"))~"},
      {3, R"~(If Dir(mdb) <> "" Then Kill mdb)~"}, {4, ""}, {5, "Dim ENGINE As New DBEngine"},
      {6, R"~(Set ENGINE = CreateObject("DAO.DBEngine.36"))~"},
      {7, R"~(ENGINE.CreateDatabase mdb, ";LANGID=0x0409;CP=1252;COUNTRY=0", 64)~"}, {8, ""}, {9, "Dim DBS As Database"},
      {10, "Set DBS = OpenDatabase(mdb)"},
      {12, R"~(DBS.Execute "CREATE TABLE " & tablo1 & " (ADSOYAD  TEXT(50)NOT NULL PRIMARY KEY,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE)")~"},
      {15, ""}, {16, "DBS.Close"}, {17, "End Sub"}}},
    {"SQL2005", 1,
     {{1, R"~(Provider=SQLOLEDB.1;Password=73925;Persist Security Info=True;User ID=velun;Initial Catalog=master;Data Source=.\SQLEXPRESS)~"}}},
    {"YTLOKU", 53,
     {{1, "Function YTLOKU(R1 As Double)"}, {3, "On Error Resume Next"}, {4, "Dim B(10), O(10), Y(10)"},
      {6, R"~(B(1) = "bir": B(2) = "iki": B(3) = "üç": B(4) = "dört": B(5) = "beş": B(6) = "altı")~"},
      {7, R"~(B(7) = "yedi": B(8) = "sekiz": B(9) = "dokuz")~"},
      {9, R"~(O(7) = "yetmiş": O(8) = "seksen": O(9) = "doksan":)~"}, {12, R"~(textmilyar = "milyar ")~"},
      {15, R"~(D1 = CDbl(Format(R1, "#.##")))~"}, {18, "SAYI = CDbl(D2)"},
      {19, "YMILYAR = Fix(SAYI / 10 ^ 11): kalan = SAYI - YMILYAR * 10 ^ 11"},
      {30, "bir = Fix(kalan / 10 ^ 0): kalan = kalan - bir * 10 ^ 0"},
      {34, "If YMILYAR > 0 Or ONMILYAR > 0 Or milyar > 0 Then OKUNAN = OKUNAN + textmilyar"},
      {39, "If yuzbin > 0 Then OKUNAN = OKUNAN + Y(yuzbin)"},
      {41, R"~(If yuzbin > 0 Or onbin > 0 Then OKUNAN = OKUNAN + B(BIN) + textbin + " ")~"},
      {43, "If BIN = 1 And yuzbin < 1 And onbin < 1 Then OKUNAN = OKUNAN + textbin"},
      {44, R"~(textytl = OKUNAN + Y(yuz) + O(ONN) + B(bir) + " YTL ")~"}, {46, R"~(kalan = Format(KURUS, "#.##"))~"},
      {47, "If IsNumeric(kalan) Then"}, {50, R"~(textkurus = O(ONN) & B(bir) & " Y.kuruş")~"}, {51, "End If"},
      {52, "YTLOKU = textytl & textkurus"}, {53, "End Function"}}},
};

TEST(SnippetCatalogue, EveryQuotedLineAtItsPlace) {
  // A set, so that a name entered twice in the table counts once and cannot hide a missing one.
  std::set<std::string_view> covered;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.name));
    covered.insert(e.name);
    // Produced with default inputs: HTTP_GIT shows its built-in address and KARAKTERLER its full
    // default range.
    const LineList lines = Produce(e.name);
    // ASSERT rather than EXPECT, because the quoted places below are read by index and rely on the
    // list having the expected length.
    ASSERT_EQ(lines.count(), e.count);
    for (const auto& [k, line] : e.at) EXPECT_EQ(lines.line(k), line) << "line " << k;
    for (const std::string& line : lines) {
      // Every line is text the code page holds, with no line end of its own
      // and no indentation.
      EXPECT_TRUE(cp1254::Encode(line).has_value()) << line;
      // A line break inside an entry would count as one line here but become two when the text is
      // pasted.
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      // front() needs a non-empty line, and FABRIKA.MDB has empty ones at 4, 8 and 15. KARAKTERLER
      // is left out because its default text begins with code 32, which is itself a space.
      if (!line.empty() && e.name != "KARAKTERLER") {
        EXPECT_NE(line.front(), ' ') << line;
      }
    }
    // Producing twice gives the same text: nothing accumulates.
    EXPECT_EQ(Produce(e.name).lines(), lines.lines());
  }
  // Each name in the set was found by Produce, so equal sizes mean that no catalogue row lacks an
  // entry in kExpected.
  EXPECT_EQ(covered.size(), SnippetCatalogue().size());
}

TEST(SnippetCatalogue, FabrikaInsertsItsSampleRow) {
  EXPECT_EQ(Produce("FABRIKA.MDB").line(14),
            R"~(DBS.Execute "INSERT INTO " & tablo1 & " (ADSOYAD,SEHIR, TELEFON,YAS,MAAS,GIRIS)VALUES('VELUN ZERVAKOL','ZONGULDAK', '212 67 67','47','600',#06/11/1986#)")~");
}

TEST(SnippetCatalogue, HttpAddressComesFromTheSettingAndIsQuotedSafely) {
  SnippetInputs in;
  // The address holds a quote before the b. In the VB line it has to be doubled, or the string
  // literal would end there and the rest would be read as code.
  in.httpAddress = R"~(http://a/"b)~";
  EXPECT_EQ(Produce("HTTP_GIT", in).line(1), R"~(GIT = Shell("explorer " & "http://a/""b", vbMaximizedFocus))~");
}

// The sort compares fresh keys for every pair (carried-over keys would grow
// across comparisons).
TEST(SnippetCatalogue, SortResetsItsKeysBeforeEachComparison) {
  const LineList lines = Produce("SIRALA");
  // Places start at 1, so 0 stands for not found. A reset line that is missing leaves 0 and fails
  // the comparison with innerLoop, which is 3 in the expected text.
  std::size_t innerLoop = 0, resetK = 0, resetL = 0, firstKey = 0;
  for (std::size_t k = 1; k <= lines.count(); ++k) {
    const std::string& l = lines.line(k);
    if (l == "For L = K + 1 To UBound(LISTE)") innerLoop = k;
    if (l == R"~(DEGISECEK = "")~") resetK = k;
    if (l == R"~(OKUNAN = "")~") resetL = k;
    if (!firstKey && l.find("DEGISECEK = DEGISECEK &") != std::string::npos) firstKey = k;
  }
  // With the expected text the four comparisons read 3 < 4, 3 < 5, 4 < 6 and 5 < 6. Both resets
  // thus stand inside the inner loop and ahead of any key building. Moving one above the inner
  // loop would let the keys of one pair run into those of the next.
  EXPECT_LT(innerLoop, resetK);
  EXPECT_LT(innerLoop, resetL);
  EXPECT_LT(resetK, firstKey);
  EXPECT_LT(resetL, firstKey);
}

// One pair of answers to the two input boxes and the outcome wanted for it.
struct RangeCase {
  // The answers are kept as typed text, so parsing is tested along with the range; an empty
  // optional is a cancelled box, which differs from an empty string.
  std::optional<std::string> first, last;
  std::optional<std::string> line;  // none: the producer fails
};

TEST(SnippetCatalogue, KarakterlerRunsBetweenTheTwoCodes) {
  // Every byte from 32 to 255 in the code page, decoded below for the widest range. The counter is
  // an int because a signed char could not reach 255 and the loop would not end.
  std::string all;
  for (int c = 32; c <= 255; ++c) all += static_cast<char>(c);
  // A reversed range such as 70 to 65 is no error but gives one empty line. Blanks around a number
  // are ignored, and 208 is Ğ in code page 1254. Values outside the byte range (-1, 256) and text
  // that is not a whole number (6x, 7.5, an empty box) make the producer fail.
  const RangeCase cases[] = {
      {"65", "70", "ABCDEF"},
      {"70", "65", ""},
      {"32", "255", cp1254::Decode(all)},
      {" 208 ", "208", "Ğ"},
      {std::nullopt, "70", std::nullopt},  // first box cancelled
      {"65", std::nullopt, std::nullopt},  // second box cancelled
      {"", "70", std::nullopt},
      {"-1", "70", std::nullopt},
      {"65", "256", std::nullopt},
      {"6x", "70", std::nullopt},
      {"65", "7.5", std::nullopt},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.first.value_or("<iptal>") + " " + c.last.value_or("<iptal>"));
    SnippetInputs in;
    // Stands in for the two dialogs. Capturing c by reference is enough because the inputs do not
    // outlive this pass of the loop.
    in.askCharacterRange = [&c] { return CharacterRangeAnswers{c.first, c.last}; };
    // Goes to the row directly, since Produce would report the refusals wanted here as test
    // failures.
    const Result<LineList> lines = FindSnippet("KARAKTERLER")->produce(in);
    if (!c.line) {
      EXPECT_FALSE(lines.ok());
      EXPECT_FALSE(lines.status().message.empty());
      continue;
    }
    ASSERT_TRUE(lines.ok()) << lines.status().message;
    // One line is required even for the reversed range, where that line is empty; nothing to show
    // is not the same as no lines.
    ASSERT_EQ(lines->count(), 1u);
    EXPECT_EQ(lines->line(1), *c.line);
  }
  // The defaults: one line of 224 characters.
  const Result<LineList> defaults = FindSnippet("KARAKTERLER")->produce({});
  ASSERT_TRUE(defaults.ok());
  // Counted after encoding, where each character is one byte: 255 - 32 + 1 = 224. The decoded
  // string is longer, because its Turkish letters take more than one byte each.
  EXPECT_EQ(cp1254::Encode(defaults->line(1))->size(), 224u);
}

TEST(SnippetCatalogue, Utf8PairsAreTheLettersBytesReadAsLatin1) {
  const LineList lines = Produce("UTF8");
  const std::string letters = "ĞÜŞİÖÇğüşıöç";
  // One byte per letter after encoding, so index k is the k-th letter; indexing the string above
  // would land inside multi-byte letters.
  const auto bytes = *cp1254::Encode(letters);
  for (std::size_t k = 0; k < 12; ++k) {
    // Unsigned on purpose: Ğ is 208, but as a signed char it would be -48 and the subtraction
    // below would give -112.
    const unsigned char b = static_cast<unsigned char>(bytes[k]);
    // UTF-8 of U+00xx for b >= 0xC0 is C3, b - 0x40.
    const std::string expected = "Chr$(195) & Chr$(" + std::to_string(b - 0x40) + ")";
    EXPECT_NE(lines.line(2 + k).find(expected), std::string::npos) << lines.line(2 + k);
  }
}

}  // namespace
}  // namespace tezgah::vblib

namespace tezgah::vblib {
namespace {

// The list a Turkish reader calls sorted: case aside, İ with i, the dotless
// I before it, Ç after C; "_" and digits as the collation puts them.
TEST(SnippetList, SortedInTurkishOrderWithoutRegardToCase) {
  const std::vector<std::string> names = SortedSnippetNames();
  // Sorting must neither drop nor merge rows; "ucasetablo" and "UCASE_TABLO" in particular stay
  // separate.
  ASSERT_EQ(names.size(), SnippetCatalogue().size());
  EXPECT_EQ(names.front(), "ARRAY_EKLE");
  // Gives the index of a name, or names.size() if it is absent, so a missing name on the left of a
  // pair below fails the comparison.
  auto at = [&](std::string_view name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  // Pairs that a plain byte comparison gets wrong are among these: it would put "ucasetablo"
  // behind "YTLOKU", because lower-case codes follow upper-case ones, and "DİZİNSEÇ" behind
  // "DOSYA_AÇ", because İ takes bytes above those of O. Only the relative order is checked, not
  // that the names are neighbours.
  const std::pair<const char*, const char*> before[] = {
      {"DIZINE_GOZAT2", "DİZİNSEÇ"}, {"DİZİNSEÇ", "DOSYA_AÇ"},   {"DOSYA_AÇ", "DOSYA_KAYDET"},
      {"TEXT_WINTODOS", "ucasetablo"}, {"ucasetablo", "UCASE_TABLO"}, {"UCASE_TABLO", "UTF8"},
      {"UTF8", "YTLOKU"},
  };
  for (const auto& [first, second] : before) EXPECT_LT(at(first), at(second)) << first << " < " << second;
}

}  // namespace
}  // namespace tezgah::vblib
