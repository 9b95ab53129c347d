// The data browsing form of the database project: a toolbar of symbol
// buttons over an ADO 2.0 data grid on one table.
#include <string>

#include "vblib/form_writers.h"
#include "vblib/frm_format.h"

namespace tezgah::vblib {
namespace {

// left and tab become the Left and TabIndex properties. An empty caption writes no Caption, except
// for Command16, which Designer picks out by name.
struct ToolButton {
  std::string_view name;
  std::string_view caption;  // empty: none
  std::string_view face;
  std::string_view size;
  bool bold;
  std::string_view tip;
  long left, tab;
};

// Code 144 of the symbol font: the bin of Webdings.
const std::string kBin = "\xC2\x90";

// Rows stand in writing order; the place on screen comes from left, which starts at 60 and rises
// by about the button width of 1320. Tab numbers 1 to 6 and 9 to 13 leave 0 to the grid, 7 to
// Picture1 and 8 to Label1, so a new button needs an unused one. Names must match the Click
// procedures in Code, since VB6 ties events to controls by name, ignoring case. Command19 gets its
// caption in Form_Load.
const ToolButton kButtons[] = {
    {"Command20", "q", "Webdings", "36", true, "YENİLE", 13290, 13},
    {"Command19", "", "Wingdings", "36", true, "ÇIKIŞ", 11940, 12},
    {"Command10", "1", "Wingdings", "36", true, "VERİ DEĞİŞTİR", 60, 11},
    {"Command18", "Ê", "Webdings", "36", true, "YAZDIR", 10650, 10},
    {"Command17", "L", "Webdings", "36", true, "KAYIT ARA", 9330, 9},
    {"Command16", "", "Webdings", "36", false, "KAYIT SİL", 8010, 6},  // caption: kBin
    {"Command15", "+", "Arial", "48", false, "KAYIT EKLE", 6660, 5},
    {"Command14", ":", "Webdings", "36", false, "SONKAYIT", 5340, 4},
    {"Command13", "4", "Webdings", "36", false, "SONRAKİ KAYIT", 4020, 3},
    {"Command12", "3", "Webdings", "36", false, "ÖNCEKİ KAYIT", 2730, 2},
    {"Command11", "9", "Webdings", "36", false, "İLK KAYIT", 1380, 1},
};

// Writes the grid as one block: BeginInOrder leaves it open for the property groups that follow,
// and End closes it. The generated code refers to grdDataGrid, so the name can't change here
// alone.
void Grid(FrmText& f) {
  const std::string fontClass = "{0BE35203-8F91-11CE-9DE3-00AA004BB851}";
  // ColumnCount must agree with the groups written below: two column groups, and the same two
  // names inside Split0.
  std::vector<FrmProperty> p = {
      Choice("Align", 3, "Align Left"), Number("Height", 7875), Number("Left", 0), Number("TabIndex", 0),
      Number("Top", 1215), Number("Width", 14175), Number("_ExtentX", 25003), Number("_ExtentY", 13891),
      Number("_Version", 393216), Flag("AllowUpdate", true), Number("HeadLines", 1), Number("RowHeight", 19),
      Flag("AllowAddNew", true), Flag("AllowDelete", true),
      FontGroup("BeginProperty HeadFont " + fontClass, "MS Sans Serif", "8.25", false),
      FontGroup("BeginProperty Font " + fontClass, "Arial", "9.75", true), Number("ColumnCount", 2)};
  f.BeginInOrder("MSDataGridLib.DataGrid", "grdDataGrid", p);
  for (std::string_view column : {"Column00", "Column01"}) {
    f.Line("BeginProperty " + std::string(column));
    f.Line(PropertyLine("DataField", "\"\""));
    f.Line(PropertyLine("Caption", "\"\""));
    f.Line("BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED}");
    f.Line(PropertyLine("Type", "0"));
    f.Line(PropertyLine("Format", "\"\""));
    f.Line(PropertyLine("HaveTrueFalseNull", "0"));
    f.Line(PropertyLine("FirstDayOfWeek", "0"));
    f.Line(PropertyLine("FirstWeekOfYear", "0"));
    f.Line(PropertyLine("LCID", "1055"));
    f.Line(PropertyLine("SubFormatType", "0"));
    f.Line("EndProperty");
    f.Line("EndProperty");
  }
  f.Line(PropertyLine("SplitCount", "1"));
  f.Lines({"BeginProperty Split0", "BeginProperty Column00", "EndProperty", "BeginProperty Column01", "EndProperty",
           "EndProperty"});
  f.End();
}

// VB6 expects the version and Object lines ahead of the form block; the Object line names the
// control file the grid comes from. The form holds Picture1, which holds the buttons and Label1,
// and the grid is a second child of the form. KeyPreview lets Form_KeyDown see Esc even while the
// grid has the focus.
void Designer(FrmText& f, std::string_view form) {
  f.Line("VERSION 5.00");
  f.Line(R"~(Object = "{CDE57A40-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; "MSDATGRD.OCX")~");
  f.Begin("VB.Form", form,
          {Text("Caption", "VERI TABANI BAĞLANTISI"), Number("ClientHeight", 9090), Number("ClientLeft", -15),
           Number("ClientTop", 825), Number("ClientWidth", 14460), Flag("KeyPreview", true), Text("LinkTopic", "Form1"),
           Number("ScaleHeight", 9090), Number("ScaleWidth", 14460), Choice("WindowState", 2, "Maximized")});
  f.Begin("VB.PictureBox", "Picture1",
          {Choice("Align", 1, "Align Top"), Choice("Appearance", 0, "Flat"), Flag("AutoRedraw", true),
           Prop("BackColor", "&H80000005&"), Choice("BorderStyle", 0, "None"), Prop("ForeColor", "&H80000008&"),
           Number("Height", 1215), Number("Left", 0), Number("ScaleHeight", 1215), Number("ScaleWidth", 14460),
           Number("TabIndex", 7), Number("Top", 0), Number("Width", 14460)});
  // Left and Top count from Picture1, as the buttons are written inside it. Command15, the one
  // Arial button, gets 162 as the last Font argument, Left 6660, TabIndex 5 and Caption +; the
  // symbol faces get 2.
  for (const ToolButton& b : kButtons) {
    std::vector<FrmProperty> p = {Prop("BackColor", "&H00C0C0C0&"),
                                  Font(b.face, b.size, b.bold, b.face == "Arial" ? 162 : 2),
                                  Number("Height", 825),
                                  Number("Left", b.left),
                                  Choice("Style", 1, "Graphical"),
                                  Number("TabIndex", b.tab),
                                  Text("ToolTipText", b.tip),
                                  Number("Top", 330),
                                  Number("Width", 1320)};
    // Tested by name before the empty check, because this row's caption is empty and the real one
    // is kBin.
    if (b.name == "Command16") {
      p.push_back(Text("Caption", kBin));
    } else if (!b.caption.empty()) {
      p.push_back(Text("Caption", b.caption));
    }
    f.Begin("VB.CommandButton", b.name, std::move(p));
    f.End();
  }
  f.Begin("VB.Label", "Label1",
          {Choice("Appearance", 0, "Flat"), Prop("BackColor", "&H00FFFF00&"), Font("Arial", "15.75", false),
           Prop("ForeColor", "&H80000008&"), Number("Height", 405), Number("Left", 0), Number("TabIndex", 8),
           Number("Top", 0), Number("Width", 13215)});
  f.End();
  // Closes Picture1, so that the grid lands in the form and not in the toolbar.
  f.End();
  Grid(f);
  f.End();
}

// Rewrites Label1, for example as KAYIT SAYISI: 3/12 on the third of twelve records. Nothing binds
// the label to the recordset, so the generated procedures repeat this line after a move.
constexpr std::string_view kCounter =
    R"~(Label1 = "KAYIT SAYISI: " & rs.AbsolutePosition & "/" & rs.RecordCount)~";

// Emits statements without a Sub around them, so a procedure must be open, with DOSYA_PROVIDER and
// DOSYA_TABLO already set. CursorLocation comes before Open so that the recordset gets a client
// cursor, which can give a real RecordCount. The count is tested because MoveLast fails on an
// empty recordset.
void OpenTable(FrmText& f) {
  f.Lines({"Set db = New Connection", "db.CursorLocation = adUseClient", "db.Open DOSYA_PROVIDER",
           "Set rs = New Recordset", R"~(rs.Open "select * from [" & DOSYA_TABLO & "]", db, adOpenStatic, adLockOptimistic)~",
           "Set grdDataGrid.DataSource = rs", "If rs.RecordCount > 0 Then rs.MoveLast"});
  f.Line(std::string(kCounter));
}

// The generated module uses names such as ARAMA, C and SAYFA undeclared, so adding Option Explicit
// would stop it from compiling. The project must also contain the forms YAZDIR and MDBSEC, which
// two of the buttons show.
void Code(FrmText& f, std::string_view databaseFile, std::string_view table) {
  const std::string counter(kCounter);
  // VB wants module variables ahead of the first procedure. Here they keep the connection and the
  // recordset alive between events.
  f.Lines({"Dim db As Connection", "Dim rs As Recordset", "Dim DOSYA_MDB, DOSYA_TABLO, DOSYA_PROVIDER As String"});
  // KAYIT_ARAMA searches the grid's current column by prefix: * becomes %, single quotes are
  // doubled and a % is added, so AL gives like 'AL%' and *AN gives like '%AN%'. An empty or
  // cancelled box keeps the present records. Next wraps from the last record to the first,
  // Previous the other way. Printing puts values at Tab(30 + A * 35), so 30, 65 and 100 for three
  // fields; the headings step TB by 35 to land on the same columns.
  f.Lines({
      "Sub KAYIT_ARAMA()",
      "On Error Resume Next",
      "ARANANSUTUN = rs.Fields(Me.grdDataGrid.Col).Name",
      R"~(ARAMA = Trim(InputBox(ARANANSUTUN & VBA.vbCrLf & "ALANINDA ARANACAK", "UYARI(TÜMÜ=%)", grdDataGrid.Text)))~",
      R"~(ARAMA = Replace(ARAMA, "*", "%"))~",
      R"~(If ARAMA = "" Then Exit Sub)~",
      "Set db = New Connection",
      "db.CursorLocation = adUseClient",
      "db.Open DOSYA_PROVIDER",
      "Set rs = New Recordset",
      R"~(rs.Open "select * from [" & DOSYA_TABLO & "] where [" & ARANANSUTUN & "] like '" & Replace(ARAMA, "'", "''") & "%'", db, adOpenStatic, adLockOptimistic)~",
      "Set grdDataGrid.DataSource = rs",
      "If rs.RecordCount > 0 Then rs.MoveLast",
      counter,
      "grdDataGrid.SetFocus",
      "End Sub",
      "Sub KAYIT_SILME()",
      "On Error Resume Next",
      R"~(C = MsgBox(rs.Fields(0).Value & VBA.vbCrLf & "ADLI KAYIT SİLİNECEKTİR!", vbYesNo, "UYARI"))~",
      "If C <> 6 Then Exit Sub",
      "rs.Delete",
      "rs.MoveNext",
      "If rs.EOF Then rs.MoveLast",
      counter,
      "End Sub",
      "Private Sub COMMAND14_Click()",
      "On Error Resume Next",
      "rs.MoveLast",
      counter,
      "End Sub",
      "Private Sub COMMAND11_Click()",
      "On Error Resume Next",
      "If rs.RecordCount > 0 Then rs.MoveFirst",
      counter,
      "End Sub",
      "Private Sub Command13_Click()",
      "On Error Resume Next",
      "rs.MoveNext",
      "If rs.EOF And rs.RecordCount > 0 Then rs.MoveFirst",
      counter,
      "End Sub",
      "Private Sub Command12_Click()",
      "On Error Resume Next",
      "rs.MovePrevious",
      "If rs.BOF And rs.RecordCount > 0 Then rs.MoveLast",
      counter,
      "End Sub",
      "Private Sub Command15_Click()",
      "On Error Resume Next",
      R"~(C = MsgBox("YENİ KAYIT EKLENECEKTİR" & vbCrLf & "ANAHTAR ALAN BOŞ BIRAKILAMAZ!", vbYesNo, "UYARI"))~",
      "If C <> 6 Then Exit Sub",
      "rs.AddNew",
      "grdDataGrid.SetFocus",
      counter,
      "End Sub",
      "Private Sub Command16_Click()",
      "KAYIT_SILME",
      "End Sub",
      "Private Sub Command17_Click()",
      "KAYIT_ARAMA",
      "End Sub",
      "Private Sub Command18_Click()",
      "YAZDIR.Show 1",
      "If YAZDIR.ADI_YAZ <> 1 Then Exit Sub",
      "If rs.RecordCount < 1 Then Exit Sub",
      "rs.MoveFirst",
      "SAYFA = 0",
      "Do While Not rs.EOF",
      "TB = 30",
      "Printer.CurrentY = Printer.CurrentY + 1",
      "Printer.FontSize = 9",
      "YENI = 0",
      "If Printer.CurrentY > Printer.ScaleHeight - 20 Then Printer.NewPage: YENI = 1",
      "If YENI = 1 Or Printer.CurrentY < 20 Then",
      "SAYFA = SAYFA + 1",
      "Printer.CurrentX = Printer.ScaleWidth / 2: Printer.CurrentY = 15",
      R"~(Printer.Print "Sayfa " & SAYFA;)~",
      "For A = 0 To rs.Fields.Count - 1",
      "Printer.CurrentY = 15",
      "Printer.Print Tab(TB); rs.Fields(A).Name;",
      "TB = TB + 35",
      "Next",
      "Printer.CurrentY = 20",
      "End If",
      "For A = 0 To rs.Fields.Count - 1",
      "Printer.Print Tab(30 + A * 35); rs.Fields(A).Value;",
      "Next",
      "Printer.Print",
      "rs.MoveNext",
      "Loop",
      "Printer.EndDoc",
      "End Sub",
      "Private Sub Command10_Click()",
      "On Error Resume Next",
      "MDBSEC.GOSTER_AÇ",
      "MDBSEC.Combo4 = DOSYA_MDB",
      "MDBSEC.Combo1.Clear",
      R"~(MDBSEC.Combo1.AddItem "*.MDB(VERI TABANI DOSYALARI)")~",
      R"~(MDBSEC.Combo1.AddItem "*.*(TÜM DOSYALAR)")~",
      "MDBSEC.Combo1.ListIndex = 0",
      "MDBSEC.Show 1",
      "If MDBSEC.DOSYA_TAMAM <> 1 Then",
      "Unload MDBSEC",
      "Exit Sub",
      "End If",
      "DOSYA_MDB = MDBSEC.DOSYA_DIZIN_AD_TUR",
      R"~(DOSYA_PROVIDER = "PROVIDER = Microsoft.Jet.OLEDB.4.0;Data Source=" & DOSYA_MDB)~",
      R"~(If MDBSEC.Combo3.Text <> "" Then DOSYA_TABLO = MDBSEC.Combo3.Text)~",
  });
  // Still inside Command10_Click, whose End Sub is the next line written. DOSYA_PROVIDER already
  // names the new file; DOSYA_TABLO has changed only if Combo3 held a name, else the former table
  // is looked for there.
  OpenTable(f);
  // Leaves Form_Load open for the assignments, the second OpenTable call and the Command19
  // caption. On Error Resume Next lets the form appear even when the database can't be opened.
  f.Lines({"End Sub", "Private Sub Command19_Click()", "Unload Me", "End Sub", "Private Sub Command20_Click()",
           "On Error Resume Next", "rs.Requery", "End Sub",
           "Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)", "If KeyCode = 27 Then Unload Me",
           "End Sub", "Private Sub Form_Load()",
           "Rem Projects-Reference-Microsoft activex data objects 2.0 Library (TANITILMALIDIR)",
           "On Error Resume Next"});
  // Both names become VB string literals, hence VbQuoted. DOSYA_MDB has to be set before
  // DOSYA_PROVIDER, which is joined from it at run time.
  f.Line("DOSYA_MDB = " + VbQuoted(databaseFile));
  f.Line("DOSYA_TABLO = " + VbQuoted(table));
  f.Lines({
      R"~(DOSYA_PROVIDER = "PROVIDER = Microsoft.Jet.OLEDB.4.0;Data Source=" & DOSYA_MDB)~",
      R"~(Rem DOSYA_PROVIDER="Provider=SQLOLEDB.1;Password=73925;Persist Security Info=True;User ID=velun;Initial Catalog=master;Data Source=.\SQLEXPRESS")~",
  });
  OpenTable(f);
  // Finishes Form_Load, then adds the grid's events: Enter goes one record on through
  // AbsolutePosition, and RowColChange renews the counter when the user moves within the grid.
  f.Lines({
      R"~(Command19.Caption = "ÿ")~",
      "End Sub",
      "Private Sub grdDataGrid_KeyDown(KeyCode As Integer, Shift As Integer)",
      "On Error Resume Next",
      "If KeyCode = 13 Then rs.AbsolutePosition = rs.AbsolutePosition + 1",
      "End Sub",
      "Private Sub grdDataGrid_RowColChange(LastRow As Variant, ByVal LastCol As Integer)",
      "On Error Resume Next",
      counter,
      "End Sub",
  });
}

}  // namespace

// A form file is read in this order: designer block, attributes, code. The form name goes to both
// Designer and Attributes, because the block's name and the module's name have to agree.
LineList VerilerFrmLines(std::string_view formName, std::string_view databaseFile, std::string_view table) {
  FrmText f;
  Designer(f, formName);
  f.Attributes(formName);
  Code(f, databaseFile, table);
  return f.lines();
}

Status YAZ_VERILER_FRM(const std::filesystem::path& path, std::string_view formName, std::string_view databaseFile,
                       std::string_view table) {
  return WriteFrmFile(path, VerilerFrmLines(formName, databaseFile, table));
}

}  // namespace tezgah::vblib
