#pragma once

#include <QString>

class QLabel;
class QWidget;

// Makes the label name the control: its access key moves the focus there, and a screen reader
// reads the label's words (without the "&") as the control's name, whatever kind of control it is.
void SetLabelFor(QLabel* label, QWidget* control);

// Names a control that no label stands beside, for screen readers, and says what it holds.
void SetAccessibleText(QWidget* control, const QString& sName, const QString& sDescription = {});
