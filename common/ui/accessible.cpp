#include "common/ui/accessible.h"

#include <QLabel>
#include <QWidget>

void SetLabelFor(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // Item views and text boxes take no name from their buddy: it is given here.
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    control->setAccessibleName(name);
}

void SetAccessibleText(QWidget* control, const QString& sName, const QString& sDescription) {
    control->setAccessibleName(sName);
    if (!sDescription.isEmpty())
        control->setAccessibleDescription(sDescription);
}
