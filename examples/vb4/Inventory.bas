Attribute VB_Name = "Inventory"
Option Explicit

' Shared inventroy data for every form of the program.
Declare Function GetPrivateProfileString Lib "Kernel32" Alias "GetPrivateProfileStringA" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long
Declare Function mciSendString Lib "winmm" Alias "mciSendStringA" (ByVal lpstrCommand As String, ByVal lpstrReturnString As String, ByVal uReturnLength As Long, ByVal hwndCallback As Long) As Long

Public Items() As CItem
Public ItemCount As Integer

Public Sub AddItem(sDescription As String, iQuantity As Integer)
    ItemCount = ItemCount + 1
    ReDim Preserve Items(1 To ItemCount)
    Set Items(ItemCount) = New CItem
    Items(ItemCount).Description = sDescription
    Items(ItemCount).Quantity = iQuantity
End Sub

Public Function LoadInventory(sFile As String) As Boolean
    Dim iFile As Integer, sLine As String
    ' Retrun False when the stock file is missing
    On Error GoTo LoadFailed
    iFile = FreeFile
    Open sFile For Input As iFile
    Do While Not EOF(iFile)
        Line Input #iFile, sLine
        AddItem sLine, 1
    Loop
    Close iFile
    LoadInventory = True
    Exit Function
LoadFailed:
    MsgBox "Unable to open the stock file.  It may have been moved or deleteed.", vbExclamation, "Load"
End Function

Public Sub RemoveItem(sDescription As String)
    Dim i As Integer
    For i = 1 To ItemCount
        If Items(i).Description = sDescription Then Items(i).Quantity = 0
    Next i
End Sub

Public Function SaveInventory(sFile As String) As Boolean
    Dim iFile As Integer, i As Integer
    iFile = FreeFile
    Open sFile For Output As iFile
    For i = 1 To ItemCount
        Print #iFile, Items(i).Description
    Next i
    Close iFile
    SaveInventory = True
End Function

Public Function StockLevel(iQuantity As Integer) As String
    Select Case iQuantity
        Case 0
            StockLevel = "Out of stcok"
        Case 1 To 5
            StockLevel = "Runing low"
        Case Else
            StockLevel = "In stock"
    End Select
End Function

Public Function UnitName(sCode As String) As String
    ' The unit codes come from the supplier's price list
    Select Case LCase$(sCode)
        Case "ea"
            UnitName = "each"
        Case "bx", "bxs"
            UnitName = "box"
        Case "pkg"
            UnitName = "pakage"
        Case Else
            UnitName = "unkown unit"
    End Select
End Function
