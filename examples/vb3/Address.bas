Option Explicit

' Names are kept one per line in the file ADDRESS.DAT
Global Const DATA_FILE = "ADDRESS.DAT"

Sub LoadAddresses ()
    Dim iFile As Integer, sLine As String
    On Error GoTo LoadError
    iFile = FreeFile
    Open App.Path & "\" & DATA_FILE For Input As iFile
    Do While Not EOF(iFile)
        Line Input #iFile, sLine
        frmAddress!lstNames.AddItem sLine
    Loop
    Close iFile
    Exit Sub
LoadError:
    MsgBox "The adress file could not be red.", 48, "Load"
End Sub
