VERSION 2.00
Begin Form frmAbout 
   BorderStyle     =   3  'Fixed Double
   Caption         =   "Abuot Address Book"
   ClientHeight    =   1830
   ClientLeft      =   2310
   ClientTop       =   2280
   ClientWidth     =   4410
   Height          =   2235
   Left            =   2250
   LinkTopic       =   "Form1"
   ScaleHeight     =   1830
   ScaleWidth      =   4410
   Top             =   1935
   Width           =   4530
   Begin CommandButton cmdOK 
      Caption         =   "OK"
      Height          =   375
      Left            =   3120
      TabIndex        =   1
      Top             =   1320
      Width           =   1095
   End
   Begin Label lblTitle 
      Caption         =   "Names && Adresses, versoin 1.0"
      Height          =   615
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   4095
   End
End
Option Explicit

Sub cmdOK_Click ()
    Unload frmAbout
End Sub
