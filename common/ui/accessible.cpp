#include "common/ui/accessible.h"

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

void SetLabelFor(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // Item views and text boxes take no name from their buddy: it is given here. A label in rich
    // text gives its plain words.
    QString name = label->text();
    if (Qt::mightBeRichText(name)) {
        QTextDocument document;
        document.setHtml(name);
        name = document.toPlainText();
    }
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
