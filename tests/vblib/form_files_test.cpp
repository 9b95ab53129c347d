/*
 * Checks the Visual Basic form files that the writers produce, both as bytes on disk and as parsed
 * structure. One test runs each writer of a table and compares its file with a golden copy; the
 * layout tests skip the disk, turning the lines of a form into Windows-1254 bytes and handing them
 * to the form reader. What comes back is a tree of blocks, a list of procedures and their bodies,
 * which the tests compare with expected names and values. The last tests turn to the reader, which
 * must reject damaged input, and to the writers, which must report failures.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"
#include "vblib/form_writers.h"
#include "vblib/frm_format.h"
#include "vblib/frm_reader.h"
#include "vblib/project.h"

namespace tezgah::vblib {
namespace {

namespace fs = std::filesystem;

// Gives the bytes a file of these lines would have, each line ended with CR LF, the last one
// included, as the reader demands. The lines must fit Windows-1254, because the encoded result is
// dereferenced without a test.
std::string Bytes(const LineList& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return *cp1254::Encode(text);
}

// Faults the reader finds fail the calling test but do not stop it, and the file is returned all
// the same. EXPECT is used because gtest's fatal ASSERT macros need a function that returns void.
test::FrmFile Read(const LineList& lines) {
  test::FrmFile f = test::ReadFrm(Bytes(lines));
  EXPECT_TRUE(f.ok()) << f.Errors();
  return f;
}

// One row of the writer table. The golden name serves twice, as the name of the file to write and
// as that of the golden file to compare with.
struct Writer {
  std::string_view golden;
  Status (*write)(const fs::path&);
};

// Binds the three names so that this writer fits the function pointer of the table. They must be
// the ones the golden VERILER.FRM was made with, or the byte comparison fails.
Status WriteVeriler(const fs::path& p) { return YAZ_VERILER_FRM(p, "VERILER", "VERILER.MDB", "ELEMANLAR"); }

const Writer kWriters[] = {
    {"DOSYASEC.frm", YAZ_DOSYASEC},
    {"YAZDIR.frm", YAZ_YAZDIR_FRM},
    {"MDBSEC.FRM", YAZ_MDBSEC_FRM},
    {"VERILER.FRM", WriteVeriler},
};

// Each writer makes the missing folders of its path, writes what the
// golden file holds (Windows-1254, CR LF) and the file reads as a form.
TEST(FormFiles, EveryWriterMatchesItsGoldenFileAndReadsAsAForm) {
  const fs::path dir = test::FreshTempDir("vb_forms");
  for (const Writer& w : kWriters) {
    // Adds the file name to each failure message inside the loop, which would otherwise not tell
    // the writers apart.
    SCOPED_TRACE(std::string(w.golden));
    // The folders a and b do not exist when the first writer runs, so it has to create them; the
    // later ones find them in place.
    const fs::path target = dir / "a" / "b" / std::string(w.golden);
    // Fatal, since reading a file that was not written would just add misleading failures. It also
    // ends the loop for the writers that follow.
    ASSERT_TRUE(w.write(target).ok);
    const std::string written = test::ReadFileBytes(target);
    EXPECT_EQ(written, test::ReadFileBytes(test::SourceDir() / "tests/vblib/golden" / std::string(w.golden)));
    const test::FrmFile f = test::ReadFrm(written);
    EXPECT_TRUE(f.ok()) << f.Errors();
    // The reader adds no empty line after the final CR LF, so the last entry is the last real line
    // of the code.
    EXPECT_EQ(f.lines.back(), "End Sub");
  }
}

TEST(FormFiles, ChooserLayout) {
  const test::FrmFile f = Read(DosyasecFrmLines());
  EXPECT_EQ(f.form.name, "DOSYASEC");
  // Values are compared raw: the reader returns what follows the equals sign and its three blanks,
  // so the quotes of a string and the 'False remark after a number belong to the value.
  EXPECT_EQ(f.form.Prop("Caption"), "\"DOSYA SEÇİMİ\"");
  EXPECT_EQ(f.form.Prop("ClientLeft"), "2760");
  EXPECT_EQ(f.form.ChildNames(), (std::vector<std::string>{"Frame1", "Frame2", "FARE", "MASAÜSTÜ", "BELGELER",
                                                            "PROGRAMDIZINI"}));
  // Taking the frames by index relies on the child order checked just above: 0 is Frame1 and 1 is
  // Frame2.
  const test::FrmBlock& frame1 = f.form.children[0];
  EXPECT_EQ(frame1.Prop("Visible"), "0   'False");
  // A property group is one value, its inner lines joined in file order with a bar after each, the
  // last one included.
  EXPECT_EQ(frame1.Prop("Font"), "Name=\"Arial\"|Size=15.75|Charset=162|Weight=700|Underline=0   'False|"
                                 "Italic=0   'False|Strikethrough=0   'False|");
  EXPECT_EQ(frame1.ChildNames(), (std::vector<std::string>{"Combo3", "Command3", "Command4"}));
  EXPECT_EQ(frame1.Child("Combo3")->Prop("Style"), "1  'Simple Combo");
  const test::FrmBlock& frame2 = f.form.children[1];
  EXPECT_EQ(frame2.ChildNames(), (std::vector<std::string>{"Combo4", "Dir1", "COMMAND1", "COMMAND2", "Text1", "Combo1",
                                                            "Combo2", "File1"}));
  EXPECT_EQ(frame2.Child("COMMAND2")->Prop("Cancel"), "-1  'True");
  EXPECT_EQ(frame2.Child("File1")->Prop("Height"), "4365");
  EXPECT_EQ(f.form.Child("FARE")->ChildNames(),
            (std::vector<std::string>{"AÇ", "YENİLE", "YENİKLASÖR", "DİZİNEGÖZAT", "DOSYASİL", "DİZİNSİL"}));
  EXPECT_EQ(f.form.Child("PROGRAMDIZINI")->Prop("Caption"), "\"PROGRAM DIZINI\"");
  // Index 5 is the sixth line after the attributes, so a line added before the declarations moves
  // it and fails here.
  EXPECT_EQ(f.code[5], "Public DOSYA_YONTEM, DOSYA_TAMAM, DOSYA_DIZIN_AD_TUR, DOSYA_AD_TUR, DOSYA_AD, DOSYA_DIZIN");
  // The names come in file order without Sub or Function and without arguments. A procedure added,
  // dropped or moved in the form has to be changed here too.
  EXPECT_EQ(f.procedures,
            (std::vector<std::string>{"GOSTER_AÇ", "GOSTER_KAYDET", "GOSTER_KLASÖR_ŞEÇ", "AÇ_Click", "BELGELER_Click",
                                      "Combo1_Click", "Combo2_Click", "Combo4_KeyUp", "Combo4_LostFocus",
                                      "KARAKTER_GECERLI", "Command1_Click", "Command2_Click", "Command3_Click",
                                      "Command4_Click", "Dir1_Change", "Dir1_Click", "Dir1_MouseDown",
                                      "File1_MouseDown", "DİZİNEGÖZAT_Click", "DİZİNSİL_Click", "DOSYASİL_Click",
                                      "File1_Click", "File1_DblClick", "FS_suruculer", "Form_Activate", "Form_Load",
                                      "MASAÜSTÜ_Click", "PROGRAMDIZINI_Click", "YENİKLASÖR_Click", "YENİLE_Click"}));
  // The whole body is compared, including the Rem line, because the reader keeps comments in a
  // body.
  const auto klasor = f.Body("GOSTER_KLASÖR_ŞEÇ");
  EXPECT_EQ(klasor, (std::vector<std::string>{"DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ", "Me.Combo4.Visible = False",
                                              "Rem Me.Combo1.Visible = False"}));
}

// Every "=" of a property line in column 17 unless the name is longer.
TEST(FormFiles, PropertyLinesAreSeventeenColumnsWide) {
  // Caption has 7 letters and gets 9 blanks, FirstWeekOfYear has 15 and gets one.
  // HaveTrueFalseNull has 17, so it gets none and its equals sign moves to column 18.
  EXPECT_EQ(PropertyLine("Caption", "\"X\""), "Caption         =   \"X\"");
  EXPECT_EQ(PropertyLine("HaveTrueFalseNull", "0"), "HaveTrueFalseNull=   0");
  EXPECT_EQ(PropertyLine("FirstWeekOfYear", "0"), "FirstWeekOfYear =   0");
  // A quote inside the text is doubled and the whole is put in quotes, so a\"b with its one inner
  // quote comes out with two.
  EXPECT_EQ(VbQuoted("a\"b"), "\"a\"\"b\"");
}

// The two choosers share most control names but not their places. Combo3 is a simple combo in
// Frame1 of DOSYASEC and a dropdown list at the head of Frame2 here, and File1 is 2940 high
// instead of 4365.
TEST(FormFiles, DatabaseChooserDiffersFromTheChooserWhereItMust) {
  const test::FrmFile f = Read(MdbsecFrmLines());
  EXPECT_EQ(f.form.name, "MDBSEC");
  EXPECT_EQ(f.form.Prop("ClientWidth"), "10005");
  const test::FrmBlock& frame1 = f.form.children[0];
  EXPECT_EQ(frame1.Prop("Left"), "3480");
  EXPECT_EQ(frame1.Prop("TabIndex"), "10");
  EXPECT_EQ(frame1.ChildNames(), (std::vector<std::string>{"Command4", "Command3", "Combo5"}));
  const test::FrmBlock& frame2 = f.form.children[1];
  EXPECT_EQ(frame2.Prop("Left"), "30");
  EXPECT_EQ(frame2.ChildNames().front(), "Combo3");
  EXPECT_EQ(frame2.Child("Combo3")->Prop("Style"), "2  'Dropdown List");
  EXPECT_EQ(frame2.Child("File1")->Prop("Height"), "2940");
  // YENİKLASÖR is a direct child of the form here; in DOSYASEC it is an entry of FARE, which is
  // why the FARE list below is one shorter.
  EXPECT_EQ(f.form.ChildNames(),
            (std::vector<std::string>{"Frame1", "Frame2", "FARE", "MASAÜSTÜ", "BELGELER", "PROGRAMDIZINI", "YENİKLASÖR"}));
  EXPECT_EQ(f.form.Child("FARE")->ChildNames(),
            (std::vector<std::string>{"AÇ", "YENİLE", "DİZİNEGÖZAT", "DOSYASİL", "DİZİNSİL"}));
  EXPECT_NE(std::find(f.code.begin(), f.code.end(),
                      "Public DOSYA_YONTEM, DOSYA_TAMAM, DOSYA_DIZIN, DOSYA_DIZIN_AD_TUR, DOSYA_DIZIN_AD, DOSYA_AD_TUR, "
                      "DOSYA_AD"),
            f.code.end());
  // Finds the line by full equality. It fills Combo3 with the table names of the chosen database
  // and leaves out those that begin with MSys, the prefix of Access system tables.
  const auto file1 = f.Body("File1_Click");
  EXPECT_NE(std::find(file1.begin(), file1.end(),
                      R"~(If Left(TablesSchema!TABLE_NAME, 4) <> "MSys" Then Combo3.AddItem TablesSchema!TABLE_NAME)~"),
            file1.end());
  // The name of a new folder is taken from Combo5 in this form. The raw string lets the quotes and
  // the backslash stand as they do in the form file.
  const auto folder = f.Body("Command4_Click");
  EXPECT_NE(std::find(folder.begin(), folder.end(), R"~(YENI = Dir1.List(Dir1.ListIndex) & "\" & Combo5.Text)~"),
            folder.end());
}

TEST(FormFiles, PrintDialogPaperEntriesStandAtTheirOwnCodes) {
  const test::FrmFile f = Read(YazdirFrmLines());
  EXPECT_EQ(f.form.ChildNames(), (std::vector<std::string>{"Combo3", "Combo2", "Command2", "Command1", "Combo1",
                                                            "Label4", "Label3", "Label2", "Label1"}));
  EXPECT_EQ(f.form.Prop("LockControls"), "-1  'True");
  std::vector<std::string> papers;
  // Collects the paper names in the order in which the form adds them. The prefix with its blank
  // is 15 characters long, so substr(15) leaves the quoted name.
  for (const std::string& line : f.Body("Form_Load")) {
    if (line.rfind("Combo2.AddItem ", 0) == 0) papers.push_back(line.substr(15));
  }
  // Fatal, because the checks below index up to 39. The count also catches an entry lost or
  // doubled, which would shift the codes of those after it.
  ASSERT_EQ(papers.size(), 40u);
  // Index + 1 is the code: 9 A4, 27 DL, 28 C5, 29 C3, 30 C4, 31 C6.
  EXPECT_EQ(papers[8], "\"A4, 210 x 297 mm\"");
  EXPECT_EQ(papers[26], "\"Envelope DL, 110 x 220 mm\"");
  EXPECT_EQ(papers[27], "\"Envelope C5, 162 x 229 mm\"");
  EXPECT_EQ(papers[28], "\"Envelope C3, 324 x 458 mm\"");
  EXPECT_EQ(papers[29], "\"Envelope C4, 229 x 324 mm\"");
  EXPECT_EQ(papers[30], "\"Envelope C6, 114 x 162 mm\"");
  EXPECT_EQ(papers[39], "\"German Standard Fanfold, 8 1/2 x 12 in.\"");
  // A second activation does not double the printer list.
  const auto activate = f.Body("Form_Activate");
  const auto clear = std::find(activate.begin(), activate.end(), "Combo1.Clear");
  const auto add = std::find(activate.begin(), activate.end(), "Combo1.AddItem P.DeviceName");
  // The list has to be emptied before it is filled. If the Clear line were missing, find would
  // return the end, which is not less than the position of the add, so the check fails in that
  // case too.
  EXPECT_LT(clear, add);
  const auto picture = f.Body("YAZDIR_PICTURE");
  // Fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture.front(), "If ADI_YAZ <> 1 Then Exit Sub");
}

TEST(FormFiles, DataFormNamesItsTableAndFileQuotedAndBracketsItsSql) {
  // The table name carries quotes and blanks on purpose, to show what the writer does with names
  // that cannot stand in Visual Basic code as they are.
  const test::FrmFile f = Read(VerilerFrmLines("KISILER", "KISILER.MDB", "AD \"X\" Y"));
  EXPECT_EQ(f.objects, (std::vector<std::string>{
                           R"~(Object = "{CDE57A40-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; "MSDATGRD.OCX")~"}));
  EXPECT_EQ(f.form.name, "KISILER");
  EXPECT_EQ(f.form.Prop("WindowState"), "2  'Maximized");
  const test::FrmBlock* toolbar = f.form.Child("Picture1");
  // Fatal here and for the grid below, because Child returns a null pointer for a missing name and
  // the next lines follow the pointer.
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->ChildNames(),
            (std::vector<std::string>{"Command20", "Command19", "Command10", "Command18", "Command17", "Command16",
                                      "Command15", "Command14", "Command13", "Command12", "Command11", "Label1"}));
  // Command19 has no Caption in the layout; the last line of Form_Load sets it at run time, which
  // is checked further down.
  EXPECT_EQ(toolbar->Child("Command19")->Prop("Caption"), std::nullopt);
  // The two bytes are the UTF-8 form of the one character U+0090, since the reader hands out
  // decoded text.
  EXPECT_EQ(toolbar->Child("Command16")->Prop("Caption"), "\"\xC2\x90\"");
  EXPECT_NE(toolbar->Child("Command15")->Prop("Font")->find("Charset=162"), std::string::npos);
  EXPECT_NE(toolbar->Child("Command14")->Prop("Font")->find("Charset=2"), std::string::npos);
  const test::FrmBlock* grid = f.form.Child("grdDataGrid");
  ASSERT_NE(grid, nullptr);
  // The reader does not check the property order of a data grid, so the order is spelled out here.
  // It is not alphabetical: AllowAddNew stands after RowHeight.
  std::vector<std::string> order;
  for (const auto& [name, value] : grid->properties) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Align", "Height", "Left", "TabIndex", "Top", "Width", "_ExtentX",
                                             "_ExtentY", "_Version", "AllowUpdate", "HeadLines", "RowHeight",
                                             "AllowAddNew", "AllowDelete", "HeadFont", "Font", "ColumnCount",
                                             "Column00", "Column01", "SplitCount", "Split0"}));
  const auto load = f.Body("Form_Load");
  EXPECT_NE(std::find(load.begin(), load.end(), "DOSYA_MDB = \"KISILER.MDB\""), load.end());
  // Each quote in the table name is doubled, so AD \"X\" Y stays one string literal in the
  // generated code.
  EXPECT_NE(std::find(load.begin(), load.end(), "DOSYA_TABLO = \"AD \"\"X\"\" Y\""), load.end());
  EXPECT_EQ(load.back(), "Command19.Caption = \"ÿ\"");
  // The search text must have its single quotes doubled before it goes into SQL, or a name with an
  // apostrophe would end the SQL string early. A part of a line is enough here, whatever stands
  // around the call.
  const auto search = f.Body("KAYIT_ARAMA");
  bool doubled = false;
  for (const std::string& l : search) doubled = doubled || l.find(R"~(Replace(ARAMA, "'", "''"))~") != std::string::npos;
  EXPECT_TRUE(doubled);
}

// The reader itself finds the faults it is there for.
TEST(FormFiles, ReaderFindsBrokenFiles) {
  // The pieces form a minimal valid file around which each broken variant is built. The tail
  // starts with the End that closes the form, and the form name F has to agree with VB_Name.
  const std::string head = "VERSION 5.00\r\nBegin VB.Form F\r\n";
  const std::string tail =
      "End\r\nAttribute VB_Name = \"F\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = "
      "False\r\nAttribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n";
  const std::string good = head + "Caption         =   \"A\"\r\n" + tail + "Sub A()\r\nEnd Sub\r\n";
  // The sound file must pass first; otherwise the variants below could be rejected for a fault
  // they all share.
  ASSERT_TRUE(test::ReadFrm(good).ok()) << test::ReadFrm(good).Errors();
  // Each entry departs from the sound file in one respect. The one without a remark at its end
  // names G in VB_Name while the form is called F; it cuts the tail at the second attribute to
  // replace the first.
  const std::string broken[] = {
      head + "Caption         =   \"A\"\n" + tail + "Sub A()\r\nEnd Sub\r\n",                 // bare LF
      head + "Caption        =   \"A\"\r\n" + tail + "Sub A()\r\nEnd Sub\r\n",                // "=" in column 16
      head + "Width           =   1\r\nCaption         =   \"A\"\r\n" + tail + "Sub A()\r\nEnd Sub\r\n",  // order
      head + "Begin VB.Label L\r\n" + tail + "Sub A()\r\nEnd Sub\r\n",                        // Begin without End
      head + tail + "Sub A()\r\nIf X Then\r\nEnd Sub\r\n",                                     // open If
      head + tail + "Sub A()\r\nFor i = 1 To 2\r\nEnd Sub\r\n",                                // open For
      head + tail + "Sub A()\r\n",                                                              // open procedure
      head + tail + "Sub A()\r\nEnd Sub\r\nEnd Sub\r\n",                                      // closes nothing
      head + "End\r\nAttribute VB_Name = \"G\"\r\n" + tail.substr(tail.find("Attribute VB_Global")) + "Sub A()\r\nEnd Sub\r\n",
      head + "Caption         =   \"A\"\r\n" + tail + "Sub A()\r\nEnd Sub",                    // no last CR LF
      head + "Caption         =   \"" + std::string(1100, 'A') + "\"\r\n" + tail + "Sub A()\r\nEnd Sub\r\n",  // too long
  };
  // Shows that a fault is reported, not which one. EXPECT lets the loop try the remaining variants
  // after a miss, and the printed text tells which one slipped through.
  for (const std::string& b : broken) EXPECT_FALSE(test::ReadFrm(b).ok()) << b;
}

TEST(FormFiles, WriterFailuresAreReported) {
  const fs::path dir = test::FreshTempDir("vb_form_failures");
  // The temporary stream closes at the end of the statement, so the file exists before the writer
  // tries to use its path as a folder.
  std::ofstream(dir / "file") << "x";
  // A folder of the path is a file: nothing can be written there.
  const Status blocked = YAZ_DOSYASEC(dir / "file" / "DOSYASEC.frm");
  EXPECT_FALSE(blocked.ok);
  EXPECT_FALSE(blocked.message.empty());
  // A character the code page cannot hold writes nothing.
  const Status unencodable = YAZ_VERILER_FRM(dir / "V.FRM", "V", "V.MDB", "日本");
  // Windows-1254 has no bytes for these characters, so the encoding fails, and the missing file
  // shows that no partial form is left behind.
  EXPECT_FALSE(unencodable.ok);
  EXPECT_FALSE(fs::exists(dir / "V.FRM"));
}

}  // namespace
}  // namespace tezgah::vblib
