// YAZDIR.FRM: the print settings dialog and the routines that print a
// form's controls onto the page in millimetres.
#include <string>

#include "vblib/form_writers.h"
#include "vblib/frm_format.h"

namespace tezgah::vblib {
namespace {

// The paper list: an entry's position plus one is the paper-size code the
// written code passes to the printer, so each entry stands at its own code
// (28 is C5, 29 C3, 30 C4).
constexpr std::string_view kPapers[] = {
    "Letter, 8 1/2 x 11 in.",
    "Letter Small, 8 1/2 x 11 in.",
    "Tabloid, 11 x 17 in.",
    "Ledger, 17 x 11 in.",
    "Legal, 8 1/2 x 14 in.",
    "Statement, 5 1/2 x 8 1/2 in.",
    "Executive, 7 1/2 x 10 1/2 in.",
    "A3, 297 x 420 mm",
    "A4, 210 x 297 mm",
    "A4 Small, 210 x 297 mm",
    "A5, 148 x 210 mm",
    "B4, 250 x 354 mm",
    "B5, 182 x 257 mm",
    "Folio, 8 1/2 x 13 in.",
    "Quarto, 215 x 275 mm",
    "10 x 14 in.",
    "11 x 17 in.",
    "Note, 8 1/2 x 11 in.",
    "Envelope #9, 3 7/8 x 8 7/8 in.",
    "Envelope #10, 4 1/8 x 9 1/2 in.",
    "Envelope #11, 4 1/2 x 10 3/8 in.",
    "Envelope #12, 4 1/2 x 11 in.",
    "Envelope #14, 5 x 11 1/2 in.",
    "C size sheet",
    "D size sheet",
    "E size sheet",
    "Envelope DL, 110 x 220 mm",
    "Envelope C5, 162 x 229 mm",
    "Envelope C3, 324 x 458 mm",
    "Envelope C4, 229 x 324 mm",
    "Envelope C6, 114 x 162 mm",
    "Envelope C65, 114 x 229 mm",
    "Envelope B4, 250 x 353 mm",
    "Envelope B5, 176 x 250 mm",
    "Envelope B6, 176 x 125 mm",
    "Envelope, 110 x 230 mm",
    "Envelope Monarch, 3 7/8 x 7 1/2 in.",
    "Envelope, 3 5/8 x 6 1/2 in.",
    "U.S. Standard Fanfold, 14 7/8 x 11 in.",
    "German Standard Fanfold, 8 1/2 x 12 in.",
};

// Copies the first list and appends the second, so the control's own properties come first and the
// shared position follows.
std::vector<FrmProperty> With(std::vector<FrmProperty> a, const std::vector<FrmProperty>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The form's Begin stays open until the last End here, so controls written in between become its
// children. A missing End would nest the next control inside the one before.
void Designer(FrmText& f) {
  f.Line("VERSION 5.00");
  f.Begin("VB.Form", "YAZDIR",
          {Text("Caption", "YAZDIR"), Number("ClientHeight", 3045), Number("ClientLeft", 5220),
           Number("ClientTop", 4695), Number("ClientWidth", 8745), Text("LinkTopic", "Form1"),
           Flag("LockControls", true), Number("ScaleHeight", 3045), Number("ScaleWidth", 8745)});
  // The combos share left edge 3345 and differ only in top and tab order. Each label further down
  // repeats its combo's top (120, 600 or 1080) and ends at 3255, for example 1800 + 1455, which
  // leaves a gap of 90.
  const auto combo = [&](std::string_view name, long top, long tab) {
    f.Begin("VB.ComboBox", name,
            With({Font("MS Sans Serif", "13.5", true), Choice("Style", 2, "Dropdown List"), Number("TabIndex", tab)},
                 Place(3345, top, 4815, 480)));
    f.End();
  };
  const auto button = [&](std::string_view name, std::string_view caption, long left, long width, long tab) {
    f.Begin("VB.CommandButton", name,
            With({Text("Caption", caption), Font("MS Sans Serif", "18", true), Number("TabIndex", tab)},
                 Place(left, 1800, width, 495)));
    f.End();
  };
  combo("Combo3", 1080, 4);
  combo("Combo2", 600, 3);
  // Tab order is independent of the order written here: EVET has TabIndex 0 and so takes the focus
  // first, though HAYIR is written before it.
  button("Command2", "HAYIR", 4800, 1395, 1);
  button("Command1", "EVET", 3000, 1305, 0);
  combo("Combo1", 120, 2);
  // This caption lasts only until the click code of Combo2 or Combo3 replaces it with the
  // printer's page size. The colour is red, as VB keeps red in the low byte.
  f.Begin("VB.Label", "Label4",
          With({Choice("Alignment", 2, "Center"), Text("Caption", "YAZICI"), Font("MS Sans Serif", "13.5", false),
                Prop("ForeColor", "&H000000FF&"), Number("TabIndex", 8)},
               Place(0, 2640, 8655, 315)));
  f.End();
  const auto label = [&](std::string_view name, std::string_view caption, long left, long top, long width, long tab) {
    f.Begin("VB.Label", name,
            With({Choice("Alignment", 1, "Right Justify"), Text("Caption", caption),
                  Font("MS Sans Serif", "18", true), Number("TabIndex", tab)},
                 Place(left, top, width, 480)));
    f.End();
  };
  label("Label3", "YÖNLENDİRME", 120, 1080, 3135, 7);
  label("Label2", "KAĞIT", 1800, 600, 1455, 6);
  label("Label1", "YAZICI", 1800, 120, 1455, 5);
  f.End();
}

// The frame of four lines in colour 0 around a bordered label or text box.
void Frame(FrmText& f, bool bottomToEdge) {
  // The written lines use k, so the routine around them must declare that constant. It pulls the
  // right and bottom edges inwards: Left 10 and Width 50 put the right edge at about 59.58 instead
  // of 60.
  f.Line("If o.BorderStyle = 1 Then");
  f.Line("Printer.Line (o.Left, o.Top)-(o.Left + o.Width - k, o.Top), 0");
  // True lets the bottom line run k further, to the full width. PrintKinds asks for this on labels
  // of the picture variant only.
  f.Line(bottomToEdge ? "Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width, o.Top + o.Height - k), 0"
                      : "Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width - k, o.Top + o.Height - k), 0");
  f.Line("Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height - k), 0");
  f.Line("Printer.Line (o.Left + o.Width - k, o.Top)-(o.Left + o.Width - k, o.Top + o.Height - k), 0");
  f.Line("End If");
}

// Unlike Frame it draws on the full edges without k. It must follow PaintPicture, otherwise the
// picture would cover the lines.
void PictureFrame(FrmText& f) {
  f.Lines({"If o.BorderStyle = 1 Then", "Printer.Line (o.Left, o.Top)-(o.Left + o.Width, o.Top), 0",
           "Printer.Line (o.Left, o.Top + o.Height)-(o.Left + o.Width, o.Top + o.Height), 0",
           "Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height), 0",
           "Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width, o.Top + o.Height), 0", "End If"});
}

// Centres one line of text in height: Top 20, Height 10 and a text height of 4 give 20 + 5 - 2 =
// 23. TextHeight measures in the printer's current font, so the font must be set first.
constexpr std::string_view kMiddleY = "Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight(\"H\") / 2";

// The kinds both routines print; `picture` is YAZDIR_PICTURE's variant.
void PrintKinds(FrmText& f, bool picture) {
  const std::string middle(kMiddleY);
  f.Line("Rem *** labels ***");
  // The picture variant passes over Label31, whose caption reaches the page with the text box
  // BOLUM_ADI_C_14 below when that box is right-aligned.
  f.Line(picture ? "If TypeOf o Is Label And o.Name <> \"Label31\" Then" : "If TypeOf o Is Label Then");
  // The font goes to the printer before the position is worked out, because TextWidth and
  // TextHeight would otherwise measure in the previous control's font.
  f.Line("Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize: "
         "Printer.FontUnderline = o.FontUnderline");
  // Alignment 0 is left, 1 right and 2 centred. In a one-line VB If the statement after the colon
  // also belongs to Then, so CurrentY changes only for the matching alignment. Right-aligned, Left
  // 10, Width 50 and a text 20 wide start at 10 + 50 - 20 - 1 = 39.
  f.Line("If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: " + middle);
  f.Line("If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: "
         "Printer.CurrentY = o.Top + 1");
  f.Line("If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(o.Caption) / 2: " +
         middle);
  f.Line("Printer.Print o.Caption");
  Frame(f, picture);
  f.Line("End If");
  f.Line("Rem *** textbox ***");
  f.Line("If TypeOf o Is TextBox Then");
  f.Line("Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize");
  // METIN holds the text to print, so that the widths below are measured with Label31's caption
  // included when it is appended.
  f.Line("METIN = o.Text");
  f.Line(picture ? "If o.Name = \"BOLUM_ADI_C_14\" And o.Alignment = 1 Then METIN = o.Text & \" \" & F1.Label31.Caption"
                 : "If o.Name = \"BOLUM_ADI_C_14\" Then METIN = o.Text & \" \" & F1.Label31.Caption");
  f.Line("If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: " + middle);
  f.Line("If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(METIN) - 1: " + middle);
  f.Line("If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(METIN) / 2: "
         "Printer.CurrentY = o.Top");
  f.Line("Printer.Print METIN");
  Frame(f, false);
  f.Line("End If");
  // The box is 4 units square and two diagonals mark a value of 1; any other value leaves it
  // empty. With Alignment 0 the caption starts one unit after the box. Otherwise the box stands
  // outside the control's right edge: Left 10 and Width 30 put it from 40 to 44, with the caption
  // ending at 39.
  f.Lines({
      "Rem *** CheckBox ***",
      "If TypeOf o Is CheckBox Then",
      "Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize",
      "If o.Alignment = 0 Then",
      "Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0, B",
      "If o.Value = 1 Then Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0: Printer.Line (o.Left, o.Top + 4)-(o.Left + 4, o.Top), 0",
      "Printer.CurrentX = o.Left + 5: Printer.CurrentY = o.Top + 1",
      "Else",
      "Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0, B",
      "If o.Value = 1 Then Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0: Printer.Line (o.Left + o.Width, o.Top + 4)-(o.Left + o.Width + 4, o.Top), 0",
      "Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: Printer.CurrentY = o.Top + 1",
      "End If",
      "Printer.Print o.Caption",
      "End If",
      "Rem *** Line ***",
      "If TypeOf o Is Line Then",
  });
  // The line's own width applies to this one line; DrawWidth then returns to the 6 set at the head
  // of the routine, or later frames would come out in the wrong thickness.
  if (picture) {
    f.Lines({"Printer.DrawWidth = o.BorderWidth * 3", "Printer.Line (o.X1, o.Y1 - 1)-(o.X2, o.Y2 - 1)",
             "Printer.DrawWidth = 6"});
  } else {
    f.Line("If o.Visible Then Printer.Line (o.X1, o.Y1)-(o.X2, o.Y2), 1");
  }
  f.Line("End If");
  if (picture) {
    f.Lines({"Rem *** PictureBox ***", "If TypeOf o Is PictureBox Then",
             "Printer.PaintPicture o.Image, o.Left, o.Top, o.Width, o.Height"});
    PictureFrame(f);
    f.Lines({"End If", "Rem *** ComboBox ***", "If TypeOf o Is ComboBox Then",
             "Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize",
             "Printer.CurrentX = o.Left: Printer.CurrentY = o.Top", "Printer.Print o.Text", "End If"});
  }
}

// Kept apart from PrintKinds because YAZDIR_SAYFA puts images under a container test of their own,
// while YAZDIR_PICTURE prints both under one.
void ImageKind(FrmText& f) {
  f.Lines({"Rem *** Image ***", "If TypeOf o Is Image Then",
           "Printer.PaintPicture o.Picture, o.Left, o.Top, o.Width, o.Height"});
  PictureFrame(f);
  f.Line("End If");
}

void Code(FrmText& f) {
  // VB accepts module-level declarations only before the first procedure, so this line must stay
  // first. ADI_YAZ carries the dialog's answer: 1 for EVET, 0 for HAYIR, Escape or unloading.
  f.Line("Public ADI_YAZ, ADI_FORM, ADI_PICTURE");
  f.Lines({
      "Private Sub Combo1_Click()",
      "On Error Resume Next",
      "Printer.ScaleMode = 6",
      "For Each P In Printers",
      "If P.DeviceName = Combo1.Text Then",
      "Set Printer = P",
      "Printer.EndDoc",
      "Exit For",
      "End If",
      "Next",
      "End Sub",
  });
  // Both events get the same body, so changing either list applies orientation and paper together.
  // List positions count from 0 and the printer's codes from 1: A4 at position 8 gives 9, YATAY at
  // 1 gives 2. A refused setting puts the paper list back on A4.
  for (std::string_view name : {"Combo2_Click", "Combo3_Click"}) {
    f.Line("Private Sub " + std::string(name) + "()");
    f.Lines({"On Error Resume Next", "Printer.Orientation = Combo3.ListIndex + 1",
             "Printer.PaperSize = Combo2.ListIndex + 1", "If Err <> 0 Then Combo2.ListIndex = 8: Err.Clear",
             R"~(Label4 = Round(Printer.ScaleWidth) & "mm/" & Round(Printer.ScaleHeight) & "mm")~", "End Sub"});
  }
  // The buttons hide the form rather than unload it, so the caller can still read ADI_YAZ.
  // Form_Activate clears Combo1 before filling it, or each activation would repeat the printers.
  // The last lines open YAZDIR_SAYFA and leave its For and three Ifs open for the calls that
  // follow; menus are passed over before Container is read.
  f.Lines({
      "Public Sub Command1_Click()",
      "ADI_YAZ = 1",
      "Me.Hide",
      "End Sub",
      "Private Sub Command2_Click()",
      "ADI_YAZ = 0",
      "Me.Hide",
      "End Sub",
      "Private Sub Form_Activate()",
      "On Error Resume Next",
      "KeyPreview = True",
      "Combo1.Clear",
      "For Each P In Printers",
      "Combo1.AddItem P.DeviceName",
      "If P.DeviceName = Printer.DeviceName Then Combo1.ListIndex = Combo1.NewIndex",
      "Next",
      "Combo2.ListIndex = 8",
      "Combo3.ListIndex = 0",
      "End Sub",
      "Public Sub YAZDIR_SAYFA(F1, P1, Y)",
      "Const k = 0.423280423280423: Printer.ScaleMode = 6: Printer.DrawWidth = 6",
      "P1.ScaleTop = Y",
      "For Each o In F1.Controls",
      "If Not TypeOf o Is Menu Then",
      "If TypeOf o Is Image Then",
      "If o.Container.Name = P1.Name Then",
  });
  ImageKind(f);
  // The End If closes the container test, so ElseIf continues the test for Image. Images are
  // matched by the container's name, other controls by the container object itself.
  f.Lines({"End If", "ElseIf o.Container Is P1 Then"});
  PrintKinds(f, false);
  // The two End Ifs close the Image/ElseIf chain and the Menu test. Form_KeyDown depends on
  // KeyPreview, set in Form_Activate, to see Escape while a list has the focus. YAZDIR_PICTURE
  // then gives the page P1's own scale: with a ScaleWidth of 200, a control at Left 100 lands
  // halfway across the page. Millimetres are set first, as the later scale replaces them.
  f.Lines({
      "End If",
      "End If",
      "Next",
      "End Sub",
      "Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)",
      "If KeyCode = 27 Then Hide: Me.ADI_YAZ = 0",
      "End Sub",
      "Public Sub YAZDIR_PICTURE(F1 As Form, P1 As PictureBox)",
      "If ADI_YAZ <> 1 Then Exit Sub",
      "Const k = 0.423280423280423: Printer.ScaleMode = 6: Printer.DrawWidth = 6",
      "Printer.ScaleHeight = P1.ScaleHeight",
      "Printer.ScaleWidth = P1.ScaleWidth",
      "For Each o In F1.Controls",
      "If Not TypeOf o Is Menu Then",
      "If o.Container.Name = P1.Name Then",
  });
  ImageKind(f);
  PrintKinds(f, true);
  // Closes the container test, the Menu test, the loop and the routine, then opens Form_Load for
  // the paper list.
  f.Lines({"End If", "End If", "Next", "End Sub", "Private Sub Form_Load()"});
  // Entries are added in table order, so a paper's list position equals its index in kPapers.
  // Inserting or sorting entries would shift the code sent to the printer.
  for (std::string_view paper : kPapers) f.Line("Combo2.AddItem " + VbQuoted(paper));
  f.Lines({"Combo2.ListIndex = 8", R"~(Combo3.AddItem "DÜŞEY")~", R"~(Combo3.AddItem "YATAY")~", "Combo3.ListIndex = 0",
           "End Sub", "Private Sub Form_Unload(Cancel As Integer)", "Me.ADI_YAZ = 0", "End Sub"});
}

}  // namespace

// A form file holds the designer block, then the attributes, then the code, so these three calls
// must keep their order.
LineList YazdirFrmLines() {
  FrmText f;
  Designer(f);
  f.Attributes("YAZDIR");
  Code(f);
  return f.lines();
}

Status YAZ_YAZDIR_FRM(const std::filesystem::path& path) { return WriteFrmFile(path, YazdirFrmLines()); }

}  // namespace tezgah::vblib
