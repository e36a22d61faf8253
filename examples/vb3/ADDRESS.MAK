ADDRESS.FRM
ABOUT.FRM
ADDRESS.BAS
C:\VB\GRID.VBX
ProjWinSize=152,402,248,215
ProjWinShow=2
IconForm="frmAddress"
Title="Address Book"
ExeName="ADDRESS.EXE"
