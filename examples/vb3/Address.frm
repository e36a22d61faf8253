VERSION 2.00
Begin Form frmAddress 
   Caption         =   "Adress Book"
   ClientHeight    =   3480
   ClientLeft      =   1095
   ClientTop       =   1770
   ClientWidth     =   5865
   Height          =   4170
   Left            =   1035
   LinkTopic       =   "Form1"
   ScaleHeight     =   3480
   ScaleWidth      =   5865
   Top             =   1140
   Width           =   5985
   Begin CommandButton cmdFind 
      Caption         =   "&Fnid"
      Default         =   -1  'True
      Height          =   375
      Left            =   4440
      TabIndex        =   2
      Top             =   120
      Width           =   1215
   End
   Begin TextBox txtName 
      Height          =   375
      Left            =   120
      TabIndex        =   1
      Top             =   120
      Width           =   4095
   End
   Begin ListBox lstNames 
      Height          =   2370
      Left            =   120
      Sorted          =   -1  'True
      TabIndex        =   0
      Top             =   720
      Width           =   5535
   End
   Begin Menu mnuHelp 
      Caption         =   "&Help"
      Begin Menu mnuHelpAbout 
         Caption         =   "&About Adress Book..."
      End
   End
End
Option Explicit

Sub cmdFind_Click ()
    Dim i As Integer
    ' Serch the list for the name that the user typed
    For i = 0 To lstNames.ListCount - 1
        If InStr(lstNames.List(i), txtName.Text) = 1 Then
            lstNames.ListIndex = i
            Exit Sub
        End If
    Next i
    MsgBox "No entry was found for that nmae.", 48, "Find"
End Sub

Sub Form_Load ()
    LoadAddresses
End Sub

Sub mnuHelpAbout_Click ()
    frmAbout.Show 1
End Sub
