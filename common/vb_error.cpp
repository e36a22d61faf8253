/*
 * Gives numbered run-time errors their descriptions and formats them for messages and the log.
 * Both constructors end in the two-argument one, which prepares the text for what(), and the free
 * functions build their wording from the number and description alone.
 */
#include "common/vb_error.h"

VbError::VbError(int number) : VbError(number, DescriptionOf(number)) {}

// Members are initialized in their declared order, so m_what can use m_description, while the
// parameter has already been moved from. Keeping the bytes in the object lets what() return a
// pointer without allocating. Number 53 gives "Error 53: File not found".
VbError::VbError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("Error %1: %2").arg(number).arg(m_description).toUtf8()) {}

QString VbError::DescriptionOf(int number) {
    switch (number) {
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 67:
        return QStringLiteral("Too many files");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 32755:
        return QStringLiteral("Cancel was selected.");
    // Any number not listed gets this general text, so a description is never empty.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

QString LoadStyleErrorText(const VbError& e) {
    return QStringLiteral("Error: ") + e.description() + QStringLiteral(" Error #: ") +
           QString::number(e.number());
}

// The CR LF before the hint is the line break that MsgBox expects in a prompt.
QString RunStyleErrorText(const VbError& e) {
    return QStringLiteral("Error:") + QString::number(e.number()) + QStringLiteral(",  ") +
           e.description() +
           QStringLiteral("\r\nSee the Troubleshooting section of the on-line help for possible "
                          "solutions.");
}

// Leaves out the hint and its line break, so that the entry adds no break of its own to the log.
QString RunStyleErrorLogLine(const VbError& e, const QString& routine) {
    return QStringLiteral("Error:") + QString::number(e.number()) + QStringLiteral(",  ") +
           e.description() + QStringLiteral(" occurred in routine: ") + routine +
           QStringLiteral(".");
}
