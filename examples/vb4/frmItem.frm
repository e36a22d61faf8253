VERSION 4.00
Begin VB.Form frmItem 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Item Detials"
   ClientHeight    =   2085
   ClientLeft      =   1815
   ClientTop       =   2160
   ClientWidth     =   4575
   Height          =   2490
   Left            =   1755
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   2085
   ScaleWidth      =   4575
   Top             =   1815
   Width           =   4695
   Begin VB.TextBox txtQuantity 
      Height          =   315
      Left            =   1440
      TabIndex        =   3
      Text            =   "1"
      Top             =   600
      Width           =   975
   End
   Begin VB.TextBox txtDescription 
      Height          =   315
      Left            =   1440
      TabIndex        =   1
      Top             =   120
      Width           =   3015
   End
   Begin VB.CommandButton cmdRemove 
      Caption         =   "Re&vmoe"
      Height          =   375
      Left            =   120
      TabIndex        =   6
      Top             =   1560
      Width           =   1095
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   3360
      TabIndex        =   5
      Top             =   1560
      Width           =   1095
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "&OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   2160
      TabIndex        =   4
      Top             =   1560
      Width           =   1095
   End
   Begin VB.Label lblQuantity 
      Caption         =   "Qu&ntity:"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   660
      Width           =   1215
   End
   Begin VB.Label lblDescription 
      Caption         =   "Desc&ripton:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   180
      Width           =   1215
   End
End
Attribute VB_Name = "frmItem"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdCancel_Click()
    Unload Me
End Sub

Private Sub cmdOK_Click()
    If Len(Trim$(txtDescription.Text)) = 0 Then
        MsgBox "Plese enter a description for this item.", vbExclamation, "Item"
        txtDescription.SetFocus
        Exit Sub
    End If
    If Not IsNumeric(txtQuantity.Text) Then
        MsgBox "The quantity must be a nummber.", vbExclamation, "Item"
        Exit Sub
    End If
    AddItem txtDescription.Text, CInt(txtQuantity.Text)
    Unload Me
End Sub

Private Sub cmdRemove_Click()
    ' Ask befor the item is removed for good
    If MsgBox("Remove this item from the inventory?", vbQuestion + vbYesNo, "Remove") = vbYes Then
        RemoveItem txtDescription.Text
        Unload Me
    End If
End Sub
