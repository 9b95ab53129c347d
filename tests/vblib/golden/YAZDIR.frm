VERSION 5.00
Begin VB.Form YAZDIR
Caption         =   "YAZDIR"
ClientHeight    =   3045
ClientLeft      =   5220
ClientTop       =   4695
ClientWidth     =   8745
LinkTopic       =   "Form1"
LockControls    =   -1  'True
ScaleHeight     =   3045
ScaleWidth      =   8745
Begin VB.ComboBox Combo3
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   13.5
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   3345
Style           =   2  'Dropdown List
TabIndex        =   4
Top             =   1080
Width           =   4815
End
Begin VB.ComboBox Combo2
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   13.5
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   3345
Style           =   2  'Dropdown List
TabIndex        =   3
Top             =   600
Width           =   4815
End
Begin VB.CommandButton Command2
Caption         =   "HAYIR"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   18
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   495
Left            =   4800
TabIndex        =   1
Top             =   1800
Width           =   1395
End
Begin VB.CommandButton Command1
Caption         =   "EVET"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   18
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   495
Left            =   3000
TabIndex        =   0
Top             =   1800
Width           =   1305
End
Begin VB.ComboBox Combo1
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   13.5
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   3345
Style           =   2  'Dropdown List
TabIndex        =   2
Top             =   120
Width           =   4815
End
Begin VB.Label Label4
Alignment       =   2  'Center
Caption         =   "YAZICI"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   13.5
Charset         =   162
Weight          =   400
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
ForeColor       =   &H000000FF&
Height          =   315
Left            =   0
TabIndex        =   8
Top             =   2640
Width           =   8655
End
Begin VB.Label Label3
Alignment       =   1  'Right Justify
Caption         =   "YÖNLENDÝRME"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   18
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   120
TabIndex        =   7
Top             =   1080
Width           =   3135
End
Begin VB.Label Label2
Alignment       =   1  'Right Justify
Caption         =   "KAÐIT"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   18
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   1800
TabIndex        =   6
Top             =   600
Width           =   1455
End
Begin VB.Label Label1
Alignment       =   1  'Right Justify
Caption         =   "YAZICI"
BeginProperty Font
Name            =   "MS Sans Serif"
Size            =   18
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   480
Left            =   1800
TabIndex        =   5
Top             =   120
Width           =   1455
End
End
Attribute VB_Name = "YAZDIR"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Public ADI_YAZ, ADI_FORM, ADI_PICTURE
Private Sub Combo1_Click()
On Error Resume Next
Printer.ScaleMode = 6
For Each P In Printers
If P.DeviceName = Combo1.Text Then
Set Printer = P
Printer.EndDoc
Exit For
End If
Next
End Sub
Private Sub Combo2_Click()
On Error Resume Next
Printer.Orientation = Combo3.ListIndex + 1
Printer.PaperSize = Combo2.ListIndex + 1
If Err <> 0 Then Combo2.ListIndex = 8: Err.Clear
Label4 = Round(Printer.ScaleWidth) & "mm/" & Round(Printer.ScaleHeight) & "mm"
End Sub
Private Sub Combo3_Click()
On Error Resume Next
Printer.Orientation = Combo3.ListIndex + 1
Printer.PaperSize = Combo2.ListIndex + 1
If Err <> 0 Then Combo2.ListIndex = 8: Err.Clear
Label4 = Round(Printer.ScaleWidth) & "mm/" & Round(Printer.ScaleHeight) & "mm"
End Sub
Public Sub Command1_Click()
ADI_YAZ = 1
Me.Hide
End Sub
Private Sub Command2_Click()
ADI_YAZ = 0
Me.Hide
End Sub
Private Sub Form_Activate()
On Error Resume Next
KeyPreview = True
Combo1.Clear
For Each P In Printers
Combo1.AddItem P.DeviceName
If P.DeviceName = Printer.DeviceName Then Combo1.ListIndex = Combo1.NewIndex
Next
Combo2.ListIndex = 8
Combo3.ListIndex = 0
End Sub
Public Sub YAZDIR_SAYFA(F1, P1, Y)
Const k = 0.423280423280423: Printer.ScaleMode = 6: Printer.DrawWidth = 6
P1.ScaleTop = Y
For Each o In F1.Controls
If Not TypeOf o Is Menu Then
If TypeOf o Is Image Then
If o.Container.Name = P1.Name Then
Rem *** Image ***
If TypeOf o Is Image Then
Printer.PaintPicture o.Picture, o.Left, o.Top, o.Width, o.Height
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height)-(o.Left + o.Width, o.Top + o.Height), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height), 0
Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width, o.Top + o.Height), 0
End If
End If
End If
ElseIf o.Container Is P1 Then
Rem *** labels ***
If TypeOf o Is Label Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize: Printer.FontUnderline = o.FontUnderline
If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: Printer.CurrentY = o.Top + 1
If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(o.Caption) / 2: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
Printer.Print o.Caption
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width - k, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height - k), 0
Printer.Line (o.Left + o.Width - k, o.Top)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
End If
End If
Rem *** textbox ***
If TypeOf o Is TextBox Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize
METIN = o.Text
If o.Name = "BOLUM_ADI_C_14" Then METIN = o.Text & " " & F1.Label31.Caption
If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(METIN) - 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(METIN) / 2: Printer.CurrentY = o.Top
Printer.Print METIN
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width - k, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height - k), 0
Printer.Line (o.Left + o.Width - k, o.Top)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
End If
End If
Rem *** CheckBox ***
If TypeOf o Is CheckBox Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize
If o.Alignment = 0 Then
Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0, B
If o.Value = 1 Then Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0: Printer.Line (o.Left, o.Top + 4)-(o.Left + 4, o.Top), 0
Printer.CurrentX = o.Left + 5: Printer.CurrentY = o.Top + 1
Else
Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0, B
If o.Value = 1 Then Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0: Printer.Line (o.Left + o.Width, o.Top + 4)-(o.Left + o.Width + 4, o.Top), 0
Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: Printer.CurrentY = o.Top + 1
End If
Printer.Print o.Caption
End If
Rem *** Line ***
If TypeOf o Is Line Then
If o.Visible Then Printer.Line (o.X1, o.Y1)-(o.X2, o.Y2), 1
End If
End If
End If
Next
End Sub
Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)
If KeyCode = 27 Then Hide: Me.ADI_YAZ = 0
End Sub
Public Sub YAZDIR_PICTURE(F1 As Form, P1 As PictureBox)
If ADI_YAZ <> 1 Then Exit Sub
Const k = 0.423280423280423: Printer.ScaleMode = 6: Printer.DrawWidth = 6
Printer.ScaleHeight = P1.ScaleHeight
Printer.ScaleWidth = P1.ScaleWidth
For Each o In F1.Controls
If Not TypeOf o Is Menu Then
If o.Container.Name = P1.Name Then
Rem *** Image ***
If TypeOf o Is Image Then
Printer.PaintPicture o.Picture, o.Left, o.Top, o.Width, o.Height
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height)-(o.Left + o.Width, o.Top + o.Height), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height), 0
Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width, o.Top + o.Height), 0
End If
End If
Rem *** labels ***
If TypeOf o Is Label And o.Name <> "Label31" Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize: Printer.FontUnderline = o.FontUnderline
If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: Printer.CurrentY = o.Top + 1
If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(o.Caption) / 2: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
Printer.Print o.Caption
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width - k, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width, o.Top + o.Height - k), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height - k), 0
Printer.Line (o.Left + o.Width - k, o.Top)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
End If
End If
Rem *** textbox ***
If TypeOf o Is TextBox Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize
METIN = o.Text
If o.Name = "BOLUM_ADI_C_14" And o.Alignment = 1 Then METIN = o.Text & " " & F1.Label31.Caption
If o.Alignment = 0 Then Printer.CurrentX = o.Left + 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 1 Then Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(METIN) - 1: Printer.CurrentY = o.Top + o.Height / 2 - Printer.TextHeight("H") / 2
If o.Alignment = 2 Then Printer.CurrentX = o.Left + o.Width / 2 - Printer.TextWidth(METIN) / 2: Printer.CurrentY = o.Top
Printer.Print METIN
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width - k, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height - k)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height - k), 0
Printer.Line (o.Left + o.Width - k, o.Top)-(o.Left + o.Width - k, o.Top + o.Height - k), 0
End If
End If
Rem *** CheckBox ***
If TypeOf o Is CheckBox Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize
If o.Alignment = 0 Then
Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0, B
If o.Value = 1 Then Printer.Line (o.Left, o.Top)-(o.Left + 4, o.Top + 4), 0: Printer.Line (o.Left, o.Top + 4)-(o.Left + 4, o.Top), 0
Printer.CurrentX = o.Left + 5: Printer.CurrentY = o.Top + 1
Else
Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0, B
If o.Value = 1 Then Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width + 4, o.Top + 4), 0: Printer.Line (o.Left + o.Width, o.Top + 4)-(o.Left + o.Width + 4, o.Top), 0
Printer.CurrentX = o.Left + o.Width - Printer.TextWidth(o.Caption) - 1: Printer.CurrentY = o.Top + 1
End If
Printer.Print o.Caption
End If
Rem *** Line ***
If TypeOf o Is Line Then
Printer.DrawWidth = o.BorderWidth * 3
Printer.Line (o.X1, o.Y1 - 1)-(o.X2, o.Y2 - 1)
Printer.DrawWidth = 6
End If
Rem *** PictureBox ***
If TypeOf o Is PictureBox Then
Printer.PaintPicture o.Image, o.Left, o.Top, o.Width, o.Height
If o.BorderStyle = 1 Then
Printer.Line (o.Left, o.Top)-(o.Left + o.Width, o.Top), 0
Printer.Line (o.Left, o.Top + o.Height)-(o.Left + o.Width, o.Top + o.Height), 0
Printer.Line (o.Left, o.Top)-(o.Left, o.Top + o.Height), 0
Printer.Line (o.Left + o.Width, o.Top)-(o.Left + o.Width, o.Top + o.Height), 0
End If
End If
Rem *** ComboBox ***
If TypeOf o Is ComboBox Then
Printer.FontBold = o.FontBold: Printer.FontItalic = o.FontItalic: Printer.FontSize = o.FontSize
Printer.CurrentX = o.Left: Printer.CurrentY = o.Top
Printer.Print o.Text
End If
End If
End If
Next
End Sub
Private Sub Form_Load()
Combo2.AddItem "Letter, 8 1/2 x 11 in."
Combo2.AddItem "Letter Small, 8 1/2 x 11 in."
Combo2.AddItem "Tabloid, 11 x 17 in."
Combo2.AddItem "Ledger, 17 x 11 in."
Combo2.AddItem "Legal, 8 1/2 x 14 in."
Combo2.AddItem "Statement, 5 1/2 x 8 1/2 in."
Combo2.AddItem "Executive, 7 1/2 x 10 1/2 in."
Combo2.AddItem "A3, 297 x 420 mm"
Combo2.AddItem "A4, 210 x 297 mm"
Combo2.AddItem "A4 Small, 210 x 297 mm"
Combo2.AddItem "A5, 148 x 210 mm"
Combo2.AddItem "B4, 250 x 354 mm"
Combo2.AddItem "B5, 182 x 257 mm"
Combo2.AddItem "Folio, 8 1/2 x 13 in."
Combo2.AddItem "Quarto, 215 x 275 mm"
Combo2.AddItem "10 x 14 in."
Combo2.AddItem "11 x 17 in."
Combo2.AddItem "Note, 8 1/2 x 11 in."
Combo2.AddItem "Envelope #9, 3 7/8 x 8 7/8 in."
Combo2.AddItem "Envelope #10, 4 1/8 x 9 1/2 in."
Combo2.AddItem "Envelope #11, 4 1/2 x 10 3/8 in."
Combo2.AddItem "Envelope #12, 4 1/2 x 11 in."
Combo2.AddItem "Envelope #14, 5 x 11 1/2 in."
Combo2.AddItem "C size sheet"
Combo2.AddItem "D size sheet"
Combo2.AddItem "E size sheet"
Combo2.AddItem "Envelope DL, 110 x 220 mm"
Combo2.AddItem "Envelope C5, 162 x 229 mm"
Combo2.AddItem "Envelope C3, 324 x 458 mm"
Combo2.AddItem "Envelope C4, 229 x 324 mm"
Combo2.AddItem "Envelope C6, 114 x 162 mm"
Combo2.AddItem "Envelope C65, 114 x 229 mm"
Combo2.AddItem "Envelope B4, 250 x 353 mm"
Combo2.AddItem "Envelope B5, 176 x 250 mm"
Combo2.AddItem "Envelope B6, 176 x 125 mm"
Combo2.AddItem "Envelope, 110 x 230 mm"
Combo2.AddItem "Envelope Monarch, 3 7/8 x 7 1/2 in."
Combo2.AddItem "Envelope, 3 5/8 x 6 1/2 in."
Combo2.AddItem "U.S. Standard Fanfold, 14 7/8 x 11 in."
Combo2.AddItem "German Standard Fanfold, 8 1/2 x 12 in."
Combo2.ListIndex = 8
Combo3.AddItem "DÜÞEY"
Combo3.AddItem "YATAY"
Combo3.ListIndex = 0
End Sub
Private Sub Form_Unload(Cancel As Integer)
Me.ADI_YAZ = 0
End Sub
