VERSION 5.00
Begin VB.Form DOSYASEC
Caption         =   "DOSYA SEÇÝMÝ"
ClientHeight    =   7110
ClientLeft      =   2760
ClientTop       =   2205
ClientWidth     =   9990
LinkTopic       =   "Form1"
ScaleHeight     =   7110
ScaleWidth      =   9990
Begin VB.Frame Frame1
Appearance      =   0  'Flat
BackColor       =   &H80000005&
Caption         =   "YENÝ KLASÖR ADI"
BeginProperty Font
Name            =   "Arial"
Size            =   15.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
ForeColor       =   &H000000FF&
Height          =   1575
Left            =   3420
TabIndex        =   9
Top             =   2160
Visible         =   0   'False
Width           =   5535
Begin VB.ComboBox Combo3
Appearance      =   0  'Flat
BeginProperty Font
Name            =   "Arial"
Size            =   12
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   405
Left            =   120
Style           =   1  'Simple Combo
TabIndex        =   12
Top             =   480
Width           =   5295
End
Begin VB.CommandButton Command3
Caption         =   "ÝPTAL"
BeginProperty Font
Name            =   "Arial"
Size            =   15.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   375
Left            =   1140
TabIndex        =   11
Top             =   960
Width           =   1215
End
Begin VB.CommandButton Command4
Caption         =   "TAMAM"
BeginProperty Font
Name            =   "Arial"
Size            =   15.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   375
Left            =   2355
TabIndex        =   10
Top             =   960
Width           =   1695
End
End
Begin VB.Frame Frame2
BorderStyle     =   0  'None
Caption         =   "Frame2"
Height          =   6855
Left            =   0
TabIndex        =   0
Top             =   0
Width           =   9735
Begin VB.ComboBox Combo4
BeginProperty Font
Name            =   "Arial"
Size            =   12
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   405
Left            =   1200
Style           =   1  'Simple Combo
TabIndex        =   8
Top             =   5400
Width           =   8415
End
Begin VB.DirListBox Dir1
BeginProperty Font
Name            =   "Arial"
Size            =   9.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   4680
Left            =   0
TabIndex        =   7
Top             =   480
Width           =   3135
End
Begin VB.CommandButton COMMAND1
Caption         =   "TAMAM"
BeginProperty Font
Name            =   "Arial"
Size            =   15.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   375
Left            =   5160
TabIndex        =   6
Top             =   6240
Width           =   1695
End
Begin VB.CommandButton COMMAND2
Cancel          =   -1  'True
Caption         =   "ÝPTAL"
BeginProperty Font
Name            =   "Arial"
Size            =   15.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   375
Left            =   3600
TabIndex        =   5
Top             =   6240
Width           =   1215
End
Begin VB.TextBox Text1
Appearance      =   0  'Flat
BackColor       =   &H00FFFFFF&
BeginProperty Font
Name            =   "Arial"
Size            =   9.75
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   720
Left            =   3120
Locked          =   -1  'True
MultiLine       =   -1  'True
TabIndex        =   4
Top             =   0
Width           =   6495
End
Begin VB.ComboBox Combo1
BeginProperty Font
Name            =   "Arial"
Size            =   12
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   405
Left            =   1200
Style           =   2  'Dropdown List
TabIndex        =   3
Top             =   5760
Width           =   8415
End
Begin VB.ComboBox Combo2
BeginProperty Font
Name            =   "Arial"
Size            =   14.25
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   450
Left            =   0
Style           =   2  'Dropdown List
TabIndex        =   2
Top             =   0
Width           =   3135
End
Begin VB.FileListBox File1
BeginProperty Font
Name            =   "Arial"
Size            =   12
Charset         =   162
Weight          =   700
Underline       =   0   'False
Italic          =   0   'False
Strikethrough   =   0   'False
EndProperty
Height          =   4365
Left            =   3135
TabIndex        =   1
Top             =   720
Width           =   6495
End
End
Begin VB.Menu FARE
Caption         =   "KOMUTLAR"
Begin VB.Menu AÇ
Caption         =   "AÇ"
End
Begin VB.Menu YENÝLE
Caption         =   "YENÝLE"
End
Begin VB.Menu YENÝKLASÖR
Caption         =   "YENÝ DÝZÝN"
End
Begin VB.Menu DÝZÝNEGÖZAT
Caption         =   "DÝZÝNE GÖZAT"
End
Begin VB.Menu DOSYASÝL
Caption         =   "DOSYA SÝL"
End
Begin VB.Menu DÝZÝNSÝL
Caption         =   "DÝZÝN SÝL"
End
End
Begin VB.Menu MASAÜSTÜ
Caption         =   "MASAÜSTÜ"
End
Begin VB.Menu BELGELER
Caption         =   "BELGELER"
End
Begin VB.Menu PROGRAMDIZINI
Caption         =   "PROGRAM DIZINI"
End
End
Attribute VB_Name = "DOSYASEC"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Enum GOSTER
DOSYA_AÇ = 0
DOSYA_KAYDET = 1
DOSYA_KLASÖR_SEÇ = 2
End Enum
Public DOSYA_YONTEM, DOSYA_TAMAM, DOSYA_DIZIN_AD_TUR, DOSYA_AD_TUR, DOSYA_AD, DOSYA_DIZIN
Public Sub GOSTER_AÇ()
DOSYA_YONTEM = DOSYA_AÇ
End Sub
Public Sub GOSTER_KAYDET()
DOSYA_YONTEM = DOSYA_KAYDET
End Sub
Public Sub GOSTER_KLASÖR_ÞEÇ()
DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ
Me.Combo4.Visible = False
Rem Me.Combo1.Visible = False
End Sub
Private Sub AÇ_Click()
If File1.FileName = "" Then Exit Sub
AÇ = Shell("explorer " & Replace(File1.Path & "\" & File1.FileName, "\\", "\"), vbMaximizedFocus)
End Sub
Private Sub BELGELER_Click()
On Error Resume Next
Dir1.Path = CreateObject("WScript.Shell").Specialfolders(16)
End Sub
Private Sub Combo1_Click()
On Error Resume Next
File1.Pattern = Split(Combo1.Text, "(")(0)
File1.Pattern = Trim(File1.Pattern)
End Sub
Private Sub Combo2_Click()
On Error Resume Next
Dir1.Path = Split(Combo2.Text, "(")(0)
For i = 0 To Combo2.ListCount - 1
If UCase(Left(Combo2.List(i), 2)) = UCase(Left(Dir1.Path, 2)) Then
If Combo2.ListIndex <> i Then Combo2.ListIndex = i
Exit For
End If
Next
End Sub
Private Sub Combo4_KeyUp(KeyCode As Integer, Shift As Integer)
Combo4.Text = KARAKTER_GECERLI(Combo4.Text)
Combo4.SelStart = Len(Combo4.Text)
Combo4.SelLength = 0
End Sub
Private Sub Combo4_LostFocus()
Combo4.Text = KARAKTER_GECERLI(Combo4.Text)
End Sub
Function KARAKTER_GECERLI(METIN)
METIN_GECERLI = "!#$%&'()+-.,;0123456789=@ABCÇDEFGÐHIÝJKLMNOÖPQRSÞTUÜVWXYZ[]^_`abcçdefgðhýijklmnoöpqrsþtuüvwxyz{}"
For i = Len(METIN) To 1 Step -1
If InStr(1, METIN_GECERLI, Mid(METIN, i, 1), vbBinaryCompare) = 0 Then
METIN = Replace(METIN, Mid(METIN, i, 1), "", 1, -1, vbBinaryCompare)
End If
Next
KARAKTER_GECERLI = METIN
End Function
Private Sub Command1_Click()
On Error Resume Next
TUR = Replace(Combo1.Text, "*.*", "")
TUR = Replace(TUR, "*.", "")
TUR = Trim(Split(TUR & "(", "(")(0))
AD = Combo4.Text
KISA = Split(AD & ".", ".")(0)
DIZIN = File1.Path
If TUR <> "" Then
DOSYA_DIZIN_AD_TUR = DIZIN & "\" & KISA & "." & TUR
DOSYA_AD_TUR = KISA & "." & TUR
DOSYA_AD = KISA
Else
DOSYA_DIZIN_AD_TUR = DIZIN & "\" & Trim(AD)
DOSYA_AD_TUR = KISA
DOSYA_AD = Trim(AD)
End If
DOSYA_DIZIN = Replace(DIZIN & "\", "\\", "\")
DOSYA_DIZIN_AD_TUR = Replace(DOSYA_DIZIN_AD_TUR, "\\", "\")
If DOSYASEC.DOSYA_YONTEM = DOSYA_AÇ Then
If Dir(DOSYA_DIZIN_AD_TUR) = "" Or DOSYA_AD_TUR = "" Then
MsgBox "GEÇERLÝ BÝR DOSYA SEÇÝLMEDÝ!", vbCritical, "BEKLENMEYEN HATA!"
Exit Sub
End If
End If
If DOSYASEC.DOSYA_YONTEM = DOSYA_KAYDET Then
If Dir(DOSYA_DIZIN_AD_TUR) <> "" Then
C = MsgBox(DOSYA_AD_TUR & vbCrLf & "DOSYASI ZATEN VAR!" & vbCrLf & vbCrLf & "ÜZERÝNE YAZILSIN MI?", vbYesNo + vbCritical, "ÖNEMLÝ UYARI!")
If C <> 6 Then Exit Sub
End If
End If
If DOSYASEC.DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ Then
If Dir(DOSYA_DIZIN, vbDirectory) = "" Then
C = MsgBox(DOSYA_AD_TUR & vbCrLf & "GEÇERLÝ BÝR KLASÖR SEÇÝLMEDÝ!", vbYesNo + vbCritical, "ÖNEMLÝ UYARI!")
If C <> 6 Then Exit Sub
End If
End If
DOSYASEC.DOSYA_TAMAM = 1
DOSYASEC.Hide
End Sub
Private Sub Command2_Click()
DOSYA_TAMAM = 0
Me.Hide
End Sub
Private Sub Command3_Click()
Frame2.Enabled = True
Frame1.Visible = False
End Sub
Private Sub Command4_Click()
On Error Resume Next
Frame2.Enabled = True
Frame1.Visible = False
YENI = Dir1.List(Dir1.ListIndex) & "\" & Combo3.Text
MkDir YENI
Dir1.Path = YENI
Dir1.Refresh
End Sub
Private Sub Dir1_Change()
Text1.Text = Dir1.Path
File1.Path = Dir1.Path
End Sub
Private Sub Dir1_Click()
On Error Resume Next
File1.Path = Dir1.List(Dir1.ListIndex) & "\"
Dir1.Path = File1.Path
Text1.Text = File1.Path
File1.Refresh
End Sub
Private Sub Dir1_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)
If Button = 2 Then PopupMenu FARE
End Sub
Private Sub File1_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)
If Button = 2 Then PopupMenu FARE
End Sub
Private Sub DÝZÝNEGÖZAT_Click()
gozat = Shell("explorer " & File1.Path, vbMaximizedFocus)
End Sub
Private Sub DÝZÝNSÝL_Click()
On Error Resume Next
Err.Clear
SILINECEK = Dir1.List(Dir1.ListIndex)
C = MsgBox(SILINECEK & vbCrLf & "ADLI DÝZÝN SÝLÝNECEKTÝR!", vbYesNo + vbCritical, "UYARI")
If C <> 6 Then Exit Sub
HATA = 0
RmDir SILINECEK
If Err <> 0 Then HATA = 1: Err.Clear
DIZINLER = Split(SILINECEK, "\")
OPENDIZIN = DIZINLER(0)
For D = 1 To UBound(DIZINLER)
If Dir(OPENDIZIN & "\" & DIZINLER(D), vbDirectory) <> "" Then
If (GetAttr(OPENDIZIN & "\" & DIZINLER(D)) And vbDirectory) = vbDirectory Then
OPENDIZIN = OPENDIZIN & "\" & DIZINLER(D)
End If
End If
Next
Dir1.Path = OPENDIZIN & "\"
If Err <> 0 Then HATA = 1
Dir1.Refresh
If HATA <> 0 Then MsgBox "BOÞ OLMAYAN DÝZÝNLER SÝLÝNEMEZ!", vbCritical
End Sub
Private Sub DOSYASÝL_Click()
On Error Resume Next
If File1.FileName = "" Then Exit Sub
C = MsgBox(File1.FileName & vbCrLf & "ADLI DOSYA SÝLÝNECEKTÝR!", vbYesNo + vbCritical, "UYARI")
If C <> 6 Then Exit Sub
Kill File1.Path & "\" & File1.FileName
File1.Refresh
End Sub
Private Sub File1_Click()
Combo4.Text = File1.FileName
Text1.Text = File1.Path
End Sub
Private Sub File1_DblClick()
Command1_Click
End Sub
Sub FS_suruculer(List1)
On Error Resume Next
List1.Clear
Set FS = CreateObject("Scripting.FileSystemObject")
For Each D In FS.Drives
TIP = ""
Select Case D.DriveType
Case 1: TIP = "ÇIKARILABÝLÝR DÝSK"
Case 2: TIP = "HARD DÝSK"
Case 3: TIP = "NETWORK"
Case 4: TIP = "CD-ROM"
Case 5: TIP = "RAM DÝSK"
End Select
List1.AddItem D & "(" & TIP & ")"
Next
If List1.ListCount > 0 Then List1.ListIndex = 0
End Sub
Private Sub Form_Activate()
If DOSYA_YONTEM = DOSYA_AÇ Then Me.Caption = "DOSYA AÇ"
If DOSYA_YONTEM = DOSYA_KAYDET Then Me.Caption = "DOSYA KAYDET"
If DOSYA_YONTEM = DOSYA_KLASÖR_SEÇ Then Me.Caption = "KLASÖR SEÇ"
On Error Resume Next
File1.Refresh
End Sub
Private Sub Form_Load()
On Error Resume Next
Text1.Text = Dir1.Path
FS_suruculer Combo2
Combo1.AddItem "*.TXT (Metin Dosyalarý)"
Combo1.AddItem "*.* (Tüm Dosyalar)"
Combo1.ListIndex = 1
Dir1.Path = App.Path
For i = 0 To Combo2.ListCount - 1
If UCase(Left(Combo2.List(i), 2)) = UCase(Left(Dir1.Path, 2)) Then Combo2.ListIndex = i: Exit For
Next
File1.Refresh
End Sub
Private Sub MASAÜSTÜ_Click()
On Error Resume Next
Dir1.Path = CreateObject("WScript.Shell").Specialfolders(10)
End Sub
Private Sub PROGRAMDIZINI_Click()
Dir1.Path = App.Path
End Sub
Private Sub YENÝKLASÖR_Click()
Frame2.Enabled = False
Frame1.Visible = True
Combo3.SetFocus
End Sub
Private Sub YENÝLE_Click()
On Error Resume Next
File1.Refresh
End Sub
