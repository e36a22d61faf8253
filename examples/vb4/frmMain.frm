VERSION 4.00
Begin VB.Form frmMain 
   Caption         =   "Inventroy Manager"
   ClientHeight    =   3195
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   6690
   Height          =   3600
   Left            =   1080
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   6690
   Top             =   1170
   Width           =   6810
   Begin VB.CommandButton cmdExit 
      Caption         =   "E&xit"
      Height          =   375
      Left            =   4800
      TabIndex        =   3
      Top             =   2640
      Width           =   1695
   End
   Begin VB.CommandButton cmdSave 
      Caption         =   "Sa&ev"
      Height          =   375
      Left            =   4800
      TabIndex        =   2
      Top             =   2160
      Width           =   1695
   End
   Begin VB.CommandButton cmdAdd 
      Caption         =   "&Add Itme..."
      Height          =   375
      Left            =   4800
      TabIndex        =   1
      Top             =   1680
      Width           =   1695
   End
   Begin VB.ListBox lstItems 
      Height          =   2010
      Left            =   120
      TabIndex        =   0
      Top             =   480
      Width           =   4455
   End
   Begin VB.Label lblCount 
      Caption         =   "Nmuber of items in stock:"
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   120
      Width           =   4455
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileOpen 
         Caption         =   "&Open Invetory..."
      End
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdAdd_Click()
    ' Show the item form so the user can entr a new item
    frmItem.Show 1
    RefreshList
End Sub

Private Sub cmdExit_Click()
    Unload Me
End Sub

Private Sub cmdSave_Click()
    If SaveInventory(App.Path & "\stock.dat") Then
        MsgBox "The inventory was saved sucessfully.", vbInformation, "Save"
    End If
End Sub

Private Sub Form_Load()
    If Not LoadInventory(App.Path & "\stock.dat") Then
        MsgBox "No stock file was found.  Starting with an emtpy list.", vbInformation, "Inventory"
    End If
    RefreshList
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub

Private Sub RefreshList()
    Dim i As Integer
    lstItems.Clear
    For i = 1 To ItemCount
        lstItems.AddItem Items(i).Summary
    Next i
    lblCount.Caption = "Nmuber of items in stock: " & ItemCount
End Sub
