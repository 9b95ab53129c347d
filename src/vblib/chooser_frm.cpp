// DOSYASEC.FRM and MDBSEC.FRM: one chooser form in two variants; MDBSEC
// also lists the tables of the chosen Access file.
#include <string>

#include "vblib/form_writers.h"
#include "vblib/frm_format.h"

namespace tezgah::vblib {
namespace {

// What sets the two forms apart. Designer and Code both read it, so the controls written and the
// handlers that use them stay in step.
struct ChooserVariant {
  std::string form;         // the form's name
  bool databases = false;   // MDBSEC: the table box and DOSYA_DIZIN_AD
  // Must differ from the other combo boxes of the form: MDBSEC already uses Combo3 for its tables,
  // so its folder box is Combo5.
  std::string folderBox;    // the new folder's name box
};

// Appends to its own copy of `a`, so the properties of `b` come last and the caller's lists stay
// as they were.
std::vector<FrmProperty> With(std::vector<FrmProperty> a, const std::vector<FrmProperty>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes the control tree; every Begin needs its End, since nesting decides which frame a control
// belongs to. The TabIndex values run without a gap, 0 to 13 in MDBSEC and 0 to 12 in DOSYASEC, so
// a control added or removed in one variant shifts the numbers there.
void Designer(FrmText& f, const ChooserVariant& v) {
  const bool m = v.databases;
  f.Line("VERSION 5.00");
  f.Begin("VB.Form", v.form,
          {Text("Caption", "DOSYA SEÇİMİ"), Number("ClientHeight", 7110), Number("ClientLeft", m ? 2790 : 2760),
           Number("ClientTop", m ? 2745 : 2205), Number("ClientWidth", m ? 10005 : 9990), Text("LinkTopic", "Form1"),
           Number("ScaleHeight", 7110), Number("ScaleWidth", m ? 10005 : 9990)});
  // The new-folder panel.
  f.Begin("VB.Frame", "Frame1",
          With({Choice("Appearance", 0, "Flat"), Prop("BackColor", "&H80000005&"), Text("Caption", "YENİ KLASÖR ADI"),
                Font("Arial", "15.75", true), Prop("ForeColor", "&H000000FF&"), Number("TabIndex", m ? 10 : 9),
                Flag("Visible", false)},
               Place(m ? 3480 : 3420, m ? 1680 : 2160, 5535, 1575)));
  // The three controls of the new-folder panel are the same in both variants but for the tab index
  // and the box name, so each is written by a lambda that takes the index.
  const auto folderBox = [&](long tab) {
    f.Begin("VB.ComboBox", v.folderBox,
            With({Choice("Appearance", 0, "Flat"), Font("Arial", "12", true), Choice("Style", 1, "Simple Combo"),
                  Number("TabIndex", tab)},
                 Place(120, 480, 5295, 405)));
    f.End();
  };
  const auto command3 = [&](long tab) {
    f.Begin("VB.CommandButton", "Command3",
            With({Text("Caption", "İPTAL"), Font("Arial", "15.75", true), Number("TabIndex", tab)},
                 Place(1140, 960, 1215, 375)));
    f.End();
  };
  const auto command4 = [&](long tab) {
    f.Begin("VB.CommandButton", "Command4",
            With({Text("Caption", "TAMAM"), Font("Arial", "15.75", true), Number("TabIndex", tab)},
                 Place(2355, 960, 1695, 375)));
    f.End();
  };
  // Both branches write the controls from the highest tab index down, but the controls get their
  // numbers in opposite order.
  if (m) {
    command4(13);
    command3(12);
    folderBox(11);
  } else {
    folderBox(12);
    command3(11);
    command4(10);
  }
  f.End();
  // Holds all the controls outside the new-folder panel, so the generated code can block them
  // together with one Frame2.Enabled = False while that panel is open.
  f.Begin("VB.Frame", "Frame2",
          With({Choice("BorderStyle", 0, "None"), Text("Caption", "Frame2"), Number("TabIndex", 0)},
               Place(m ? 30 : 0, 0, 9735, 6855)));
  if (m) {
    f.Begin("VB.ComboBox", "Combo3",
            With({Font("Arial", "12", true), Choice("Style", 2, "Dropdown List"), Number("TabIndex", 9)},
                 Place(3150, 3840, 6495, 405)));
    f.End();
  }
  f.Begin("VB.ComboBox", "Combo4",
          With({Font("Arial", "12", true), Choice("Style", 1, "Simple Combo"), Number("TabIndex", 8)},
               Place(1200, 5400, 8415, 405)));
  f.End();
  f.Begin("VB.DirListBox", "Dir1", With({Font("Arial", "9.75", true), Number("TabIndex", 7)}, Place(0, 480, 3135, 4680)));
  f.End();
  f.Begin("VB.CommandButton", "COMMAND1",
          With({Text("Caption", "TAMAM"), Font("Arial", "15.75", true), Number("TabIndex", 6)},
               Place(5160, 6240, 1695, 375)));
  f.End();
  // Cancel makes Esc act as a click here, which ends in Command2_Click. The capitals in the name
  // do not matter, as Visual Basic ignores case when it ties a handler to its control.
  f.Begin("VB.CommandButton", "COMMAND2",
          With({Flag("Cancel", true), Text("Caption", "İPTAL"), Font("Arial", "15.75", true), Number("TabIndex", 5)},
               Place(3600, 6240, 1215, 375)));
  f.End();
  f.Begin("VB.TextBox", "Text1",
          With({Choice("Appearance", 0, "Flat"), Prop("BackColor", "&H00FFFFFF&"), Font("Arial", "9.75", true),
                Flag("Locked", true), Flag("MultiLine", true), Number("TabIndex", 4)},
               Place(3120, 0, 6495, 720)));
  f.End();
  f.Begin("VB.ComboBox", "Combo1",
          With({Font("Arial", "12", true), Choice("Style", 2, "Dropdown List"), Number("TabIndex", 3)},
               Place(1200, 5760, 8415, 405)));
  f.End();
  f.Begin("VB.ComboBox", "Combo2",
          With({Font("Arial", "14.25", true), Choice("Style", 2, "Dropdown List"), Number("TabIndex", 2)},
               Place(0, 0, 3135, 450)));
  f.End();
  // The list is shorter in MDBSEC to leave room for the table box: it ends at 720 + 2940 = 3660,
  // above Combo3 at 3840. In DOSYASEC it ends at 5085, above Combo4 at 5400.
  f.Begin("VB.FileListBox", "File1",
          With({Font("Arial", "12", true), Number("TabIndex", 1)}, Place(3135, 720, 6495, m ? 2940 : 4365)));
  f.End();
  f.End();
  // The menus.
  f.Begin("VB.Menu", "FARE", {Text("Caption", "KOMUTLAR")});
  f.MenuItem("AÇ", "AÇ");
  f.MenuItem("YENİLE", "YENİLE");
  if (!m) f.MenuItem("YENİKLASÖR", "YENİ DİZİN");
  f.MenuItem("DİZİNEGÖZAT", "DİZİNE GÖZAT");
  f.MenuItem("DOSYASİL", "DOSYA SİL");
  f.MenuItem("DİZİNSİL", "DİZİN SİL");
  f.End();
  f.MenuItem("MASAÜSTÜ", "MASAÜSTÜ");
  f.MenuItem("BELGELER", "BELGELER");
  f.MenuItem("PROGRAMDIZINI", "PROGRAM DIZINI");
  // In MDBSEC this item sits on the menu bar instead of under FARE; the click handler is the same
  // for both places.
  if (m) f.MenuItem("YENİKLASÖR", "YENİ DİZİN");
  f.End();
}

// Writes the code that follows the designer part. Visual Basic binds a handler to its control by
// name alone, so renaming a control in Designer means renaming its Sub and its uses here. Several
// procedures are spread over more than one call, with variant lines put between, so the order of
// the calls is the order of the statements.
void Code(FrmText& f, const ChooserVariant& v) {
  const bool m = v.databases;
  const std::string& F = v.form;
  // These values go into DOSYA_YONTEM. A form shown without a GOSTER_ call has it Empty, which
  // Visual Basic takes as equal to 0, so the form then opens files.
  f.Lines({"Enum GOSTER", "DOSYA_AÇ = 0", "DOSYA_KAYDET = 1", "DOSYA_KLASÖR_SEÇ = 2", "End Enum"});
  f.Line(m ? "Public DOSYA_YONTEM, DOSYA_TAMAM, DOSYA_DIZIN, DOSYA_DIZIN_AD_TUR, DOSYA_DIZIN_AD, DOSYA_AD_TUR, DOSYA_AD"
           : "Public DOSYA_YONTEM, DOSYA_TAMAM, DOSYA_DIZIN_AD_TUR, DOSYA_AD_TUR, DOSYA_AD, DOSYA_DIZIN");
  f.Lines({"Public Sub GOSTER_AÇ()", "DOSYA_YONTEM = DOSYA_AÇ", "End Sub", "Public Sub GOSTER_KAYDET()",
           "DOSYA_YONTEM = DOSYA_KAYDET", "End Sub", "Public Sub GOSTER_KLASÖR_ŞEÇ()", "DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ",
           "Me.Combo4.Visible = False"});
  // Still inside the folder-choosing Sub, whose End Sub is the first line of the next block.
  // MDBSEC hides the pattern box there, while DOSYASEC keeps it and gets the line as a remark.
  f.Line(m ? "Me.Combo1.Visible = False" : "Rem Me.Combo1.Visible = False");
  // Combo2_Click walks the drives after setting the path, so if a drive cannot be read the box
  // returns to the drive Dir1 is still on; the ListIndex test stops the click event from firing
  // itself again. Command1_Click removes "*.*" before "*.", or the all-files filter would leave a
  // "*" as extension. The "(" and "." added before Split make sure element 0 exists for empty
  // text. With "*.TXT (Metin Dosyaları)" and "rapor.doc", TUR is "TXT", KISA is "rapor" and the
  // result ends in "rapor.TXT".
  f.Lines({
      "End Sub",
      "Private Sub AÇ_Click()",
      R"~(If File1.FileName = "" Then Exit Sub)~",
      R"~(AÇ = Shell("explorer " & Replace(File1.Path & "\" & File1.FileName, "\\", "\"), vbMaximizedFocus))~",
      "End Sub",
      "Private Sub BELGELER_Click()",
      "On Error Resume Next",
      R"~(Dir1.Path = CreateObject("WScript.Shell").Specialfolders(16))~",
      "End Sub",
      "Private Sub Combo1_Click()",
      "On Error Resume Next",
      R"~(File1.Pattern = Split(Combo1.Text, "(")(0))~",
      "File1.Pattern = Trim(File1.Pattern)",
      "End Sub",
      "Private Sub Combo2_Click()",
      "On Error Resume Next",
      R"~(Dir1.Path = Split(Combo2.Text, "(")(0))~",
      "For i = 0 To Combo2.ListCount - 1",
      "If UCase(Left(Combo2.List(i), 2)) = UCase(Left(Dir1.Path, 2)) Then",
      "If Combo2.ListIndex <> i Then Combo2.ListIndex = i",
      "Exit For",
      "End If",
      "Next",
      "End Sub",
      "Private Sub Combo4_KeyUp(KeyCode As Integer, Shift As Integer)",
      "Combo4.Text = KARAKTER_GECERLI(Combo4.Text)",
      "Combo4.SelStart = Len(Combo4.Text)",
      "Combo4.SelLength = 0",
      "End Sub",
      "Private Sub Combo4_LostFocus()",
      "Combo4.Text = KARAKTER_GECERLI(Combo4.Text)",
      "End Sub",
      "Function KARAKTER_GECERLI(METIN)",
      R"~(METIN_GECERLI = "!#$%&'()+-.,;0123456789=@ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ[]^_`abcçdefgğhıijklmnoöpqrsştuüvwxyz{}")~",
      "For i = Len(METIN) To 1 Step -1",
      "If InStr(1, METIN_GECERLI, Mid(METIN, i, 1), vbBinaryCompare) = 0 Then",
      R"~(METIN = Replace(METIN, Mid(METIN, i, 1), "", 1, -1, vbBinaryCompare))~",
      "End If",
      "Next",
      "KARAKTER_GECERLI = METIN",
      "End Function",
      "Private Sub Command1_Click()",
      "On Error Resume Next",
      R"~(TUR = Replace(Combo1.Text, "*.*", ""))~",
      R"~(TUR = Replace(TUR, "*.", ""))~",
      R"~(TUR = Trim(Split(TUR & "(", "(")(0)))~",
      "AD = Combo4.Text",
      R"~(KISA = Split(AD & ".", ".")(0))~",
      "DIZIN = File1.Path",
      R"~(If TUR <> "" Then)~",
      R"~(DOSYA_DIZIN_AD_TUR = DIZIN & "\" & KISA & "." & TUR)~",
      R"~(DOSYA_AD_TUR = KISA & "." & TUR)~",
      "DOSYA_AD = KISA",
      "Else",
      R"~(DOSYA_DIZIN_AD_TUR = DIZIN & "\" & Trim(AD))~",
      "DOSYA_AD_TUR = KISA",
      "DOSYA_AD = Trim(AD)",
      "End If",
  });
  if (m) f.Line(R"~(DOSYA_DIZIN_AD = DIZIN & "\" & KISA)~");
  // A drive root already ends in a backslash, so joining gives "C:\\rapor.TXT"; the replacement
  // brings it back to "C:\rapor.TXT". DOSYA_DIZIN always ends in one backslash this way.
  f.Lines({
      R"~(DOSYA_DIZIN = Replace(DIZIN & "\", "\\", "\"))~",
      R"~(DOSYA_DIZIN_AD_TUR = Replace(DOSYA_DIZIN_AD_TUR, "\\", "\"))~",
  });
  // The form's own name stands for Visual Basic's default instance. The mode is read and the
  // result set there, so callers have to show the form through that name as well.
  f.Line("If " + F + ".DOSYA_YONTEM = DOSYA_AÇ Then");
  f.Lines({
      R"~(If Dir(DOSYA_DIZIN_AD_TUR) = "" Or DOSYA_AD_TUR = "" Then)~",
      R"~(MsgBox "GEÇERLİ BİR DOSYA SEÇİLMEDİ!", vbCritical, "BEKLENMEYEN HATA!")~",
      "Exit Sub",
      "End If",
      "End If",
  });
  f.Line("If " + F + ".DOSYA_YONTEM = DOSYA_KAYDET Then");
  // 6 is the value of vbYes. Any other answer leaves the Sub before DOSYA_TAMAM is set, and the
  // form stays open for another name.
  f.Lines({
      R"~(If Dir(DOSYA_DIZIN_AD_TUR) <> "" Then)~",
      R"~(C = MsgBox(DOSYA_AD_TUR & vbCrLf & "DOSYASI ZATEN VAR!" & vbCrLf & vbCrLf & "ÜZERİNE YAZILSIN MI?", vbYesNo + vbCritical, "ÖNEMLİ UYARI!"))~",
      "If C <> 6 Then Exit Sub",
      "End If",
      "End If",
  });
  f.Line("If " + F + ".DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ Then");
  f.Lines({
      R"~(If Dir(DOSYA_DIZIN, vbDirectory) = "" Then)~",
      R"~(C = MsgBox(DOSYA_AD_TUR & vbCrLf & "GEÇERLİ BİR KLASÖR SEÇİLMEDİ!", vbYesNo + vbCritical, "ÖNEMLİ UYARI!"))~",
      "If C <> 6 Then Exit Sub",
      "End If",
      "End If",
  });
  // Reached only when the checks of the chosen mode let the call through. The form is hidden, not
  // unloaded, so the caller can still read the public variables.
  f.Line(F + ".DOSYA_TAMAM = 1");
  f.Line(F + ".Hide");
  // Cancelling resets only DOSYA_TAMAM; the paths of an earlier choice remain, so a caller must
  // test DOSYA_TAMAM before using them. Command3 and Command4 both give Frame2 back before
  // anything else can fail.
  f.Lines({"End Sub", "Private Sub Command2_Click()", "DOSYA_TAMAM = 0", "Me.Hide", "End Sub",
           "Private Sub Command3_Click()", "Frame2.Enabled = True", "Frame1.Visible = False", "End Sub",
           "Private Sub Command4_Click()", "On Error Resume Next", "Frame2.Enabled = True", "Frame1.Visible = False"});
  // The new folder goes below the entry selected in Dir1; when none is selected, ListIndex is -1,
  // which in a DirListBox means the current folder.
  f.Line("YENI = Dir1.List(Dir1.ListIndex) & \"\\\" & " + v.folderBox + ".Text");
  // If MkDir fails because the folder exists, setting Dir1.Path still moves into it. Deleting a
  // folder notes the RmDir error in HATA at once, since Err is cleared and used again by the walk
  // after it. That walk rebuilds the path from the drive down and adds only the parts that still
  // exist: after C:\A\B is removed it ends at C:\A, and Dir1 never points to the deleted folder.
  f.Lines({
      "MkDir YENI",
      "Dir1.Path = YENI",
      "Dir1.Refresh",
      "End Sub",
      "Private Sub Dir1_Change()",
      "Text1.Text = Dir1.Path",
      "File1.Path = Dir1.Path",
      "End Sub",
      "Private Sub Dir1_Click()",
      "On Error Resume Next",
      R"~(File1.Path = Dir1.List(Dir1.ListIndex) & "\")~",
      "Dir1.Path = File1.Path",
      "Text1.Text = File1.Path",
      "File1.Refresh",
      "End Sub",
      "Private Sub Dir1_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)",
      "If Button = 2 Then PopupMenu FARE",
      "End Sub",
      "Private Sub File1_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)",
      "If Button = 2 Then PopupMenu FARE",
      "End Sub",
      "Private Sub DİZİNEGÖZAT_Click()",
      R"~(gozat = Shell("explorer " & File1.Path, vbMaximizedFocus))~",
      "End Sub",
      "Private Sub DİZİNSİL_Click()",
      "On Error Resume Next",
      "Err.Clear",
      "SILINECEK = Dir1.List(Dir1.ListIndex)",
      R"~(C = MsgBox(SILINECEK & vbCrLf & "ADLI DİZİN SİLİNECEKTİR!", vbYesNo + vbCritical, "UYARI"))~",
      "If C <> 6 Then Exit Sub",
      "HATA = 0",
      "RmDir SILINECEK",
      "If Err <> 0 Then HATA = 1: Err.Clear",
      R"~(DIZINLER = Split(SILINECEK, "\"))~",
      "OPENDIZIN = DIZINLER(0)",
      "For D = 1 To UBound(DIZINLER)",
      R"~(If Dir(OPENDIZIN & "\" & DIZINLER(D), vbDirectory) <> "" Then)~",
      R"~(If (GetAttr(OPENDIZIN & "\" & DIZINLER(D)) And vbDirectory) = vbDirectory Then)~",
      R"~(OPENDIZIN = OPENDIZIN & "\" & DIZINLER(D))~",
      "End If",
      "End If",
      "Next",
      R"~(Dir1.Path = OPENDIZIN & "\")~",
      "If Err <> 0 Then HATA = 1",
      "Dir1.Refresh",
      R"~(If HATA <> 0 Then MsgBox "BOŞ OLMAYAN DİZİNLER SİLİNEMEZ!", vbCritical)~",
      "End Sub",
      "Private Sub DOSYASİL_Click()",
      "On Error Resume Next",
      R"~(If File1.FileName = "" Then Exit Sub)~",
      R"~(C = MsgBox(File1.FileName & vbCrLf & "ADLI DOSYA SİLİNECEKTİR!", vbYesNo + vbCritical, "UYARI"))~",
      "If C <> 6 Then Exit Sub",
      R"~(Kill File1.Path & "\" & File1.FileName)~",
      "File1.Refresh",
      "End Sub",
      "Private Sub File1_Click()",
      "Combo4.Text = File1.FileName",
      "Text1.Text = File1.Path",
  });
  // Continues File1_Click, whose End Sub comes with the next block. Combo3 is cleared before the
  // connection is tried, so a file that cannot be opened as an Access database leaves no tables of
  // the previous one. Tables starting with "MSys" belong to Access itself and are left out.
  if (m) {
    f.Lines({
        "On Error Resume Next",
        "Combo3.Clear",
        "Set Conn = CreateObject(\"ADODB.Connection\")",
        R"~(Conn.Open "Driver={Microsoft Access Driver (*.mdb)}; DBQ=" & File1.Path & "\" & File1.FileName)~",
        "If Err <> 0 Then Err.Clear: Exit Sub",
        "Set TablesSchema = Conn.OpenSchema(adSchemaTables)",
        "Do While Not TablesSchema.EOF",
        R"~(If Left(TablesSchema!TABLE_NAME, 4) <> "MSys" Then Combo3.AddItem TablesSchema!TABLE_NAME)~",
        "TablesSchema.MoveNext",
        "Loop",
        "TablesSchema.Close",
        "If Combo3.ListCount > 0 Then Combo3.ListIndex = 0",
        "Conn.Close",
    });
  }
  // A double click can confirm directly because its first click has already put the name into
  // Combo4. Drives are listed as "C:(HARD DİSK)", and Combo2_Click relies on that form when it
  // cuts the text at "(". A type outside 1 to 5 gives empty brackets.
  f.Lines({
      "End Sub",
      "Private Sub File1_DblClick()",
      "Command1_Click",
      "End Sub",
      "Sub FS_suruculer(List1)",
      "On Error Resume Next",
      "List1.Clear",
      R"~(Set FS = CreateObject("Scripting.FileSystemObject"))~",
      "For Each D In FS.Drives",
      R"~(TIP = "")~",
      "Select Case D.DriveType",
      R"~(Case 1: TIP = "ÇIKARILABİLİR DİSK")~",
      R"~(Case 2: TIP = "HARD DİSK")~",
      R"~(Case 3: TIP = "NETWORK")~",
      R"~(Case 4: TIP = "CD-ROM")~",
      R"~(Case 5: TIP = "RAM DİSK")~",
      "End Select",
      R"~(List1.AddItem D & "(" & TIP & ")")~",
      "Next",
      "If List1.ListCount > 0 Then List1.ListIndex = 0",
      "End Sub",
      "Private Sub Form_Activate()",
  });
  // Set on activation and not on load: the form is only hidden between uses, so Form_Load does not
  // run again when the mode changes.
  f.Line(m ? R"~(If DOSYA_YONTEM = DOSYA_AÇ Then Me.Caption = "VERI DOSYASI AÇ")~"
           : R"~(If DOSYA_YONTEM = DOSYA_AÇ Then Me.Caption = "DOSYA AÇ")~");
  f.Lines({
      R"~(If DOSYA_YONTEM = DOSYA_KAYDET Then Me.Caption = "DOSYA KAYDET")~",
      R"~(If DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ Then Me.Caption = "KLASÖR SEÇ")~",
      "On Error Resume Next",
      "File1.Refresh",
  });
  // Selects the first file at once, so the table box is filled before the user clicks anything.
  if (m) f.Line("If File1.ListCount > 0 Then File1.ListIndex = 0: File1_Click");
  // FS_suruculer has to run before Dir1.Path = App.Path, because selecting the first drive fires
  // Combo2_Click and moves Dir1 there. The raw strings need the ~ delimiter, as text like "(Tüm
  // Dosyalar)" holds the )" that would end a plain one.
  f.Lines({
      "End Sub",
      "Private Sub Form_Load()",
      "On Error Resume Next",
      "Text1.Text = Dir1.Path",
      "FS_suruculer Combo2",
      R"~(Combo1.AddItem "*.TXT (Metin Dosyaları)")~",
      R"~(Combo1.AddItem "*.* (Tüm Dosyalar)")~",
      "Combo1.ListIndex = 1",
      "Dir1.Path = App.Path",
      "For i = 0 To Combo2.ListCount - 1",
      "If UCase(Left(Combo2.List(i), 2)) = UCase(Left(Dir1.Path, 2)) Then Combo2.ListIndex = i: Exit For",
      "Next",
      "File1.Refresh",
      "End Sub",
      "Private Sub MASAÜSTÜ_Click()",
      "On Error Resume Next",
      R"~(Dir1.Path = CreateObject("WScript.Shell").Specialfolders(10))~",
      "End Sub",
      "Private Sub PROGRAMDIZINI_Click()",
      "Dir1.Path = App.Path",
      "End Sub",
      "Private Sub YENİKLASÖR_Click()",
      "Frame2.Enabled = False",
      "Frame1.Visible = True",
  });
  // Must follow Frame1.Visible = True, since Visual Basic raises an error when a control that is
  // not visible gets the focus.
  f.Line(v.folderBox + ".SetFocus");
  f.Lines({"End Sub", "Private Sub YENİLE_Click()", "On Error Resume Next", "File1.Refresh", "End Sub"});
}

// The order is that of a .frm file: the controls, then the Attribute lines, then the code.
LineList ChooserLines(const ChooserVariant& v) {
  FrmText f;
  Designer(f, v);
  f.Attributes(v.form);
  Code(f, v);
  return f.lines();
}

}  // namespace

LineList DosyasecFrmLines() { return ChooserLines({"DOSYASEC", false, "Combo3"}); }
LineList MdbsecFrmLines() { return ChooserLines({"MDBSEC", true, "Combo5"}); }

// The lines are built anew on each call, and the outcome of the writing goes back to the caller
// unchanged.
Status YAZ_DOSYASEC(const std::filesystem::path& path) { return WriteFrmFile(path, DosyasecFrmLines()); }
Status YAZ_MDBSEC_FRM(const std::filesystem::path& path) { return WriteFrmFile(path, MdbsecFrmLines()); }

}  // namespace tezgah::vblib
