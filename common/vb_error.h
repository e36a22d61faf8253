#pragma once

#include <QString>

#include <exception>

// Error numbers that the program's messages quote, as users of the original platform know them.
enum VbErrorNumber : int {
    ErrInvalidCall = 5,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrDialogCancelled = 32755,
};

// A run-time error: a number and a description. Every failure of the file layer and of Qt that a
// routine may trap is turned into one where it happens.
class VbError : public std::exception {
public:
    explicit VbError(int number);
    VbError(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    // The platform's standard description of an error number ("File not found" for 53).
    static QString DescriptionOf(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// The message text of the loading and printing routines: "Error: <description> Error #: <number>".
QString LoadStyleErrorText(const VbError& e);

// The message text of the routines of a run: "Error:<number>,  <description>" and the help hint.
QString RunStyleErrorText(const VbError& e);

// The log line of the routines of a run: "Error:<number>,  <description> occurred in routine: X."
QString RunStyleErrorLogLine(const VbError& e, const QString& routine);
