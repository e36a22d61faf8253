#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz program needs before its first input: a core application object and an
// application folder of its own (a temporary folder, removed when the program ends).
void StartFuzzing();

// The scratch folder, ending with "/".
QString ScratchFolder();
// Writes bytes to a file of that name in the scratch folder and returns its path; aborts when it
// cannot be written (a fault of the machine, not of the input).
QString ScratchFile(const QString& sName, const QByteArray& bytes);

// The input as bytes, without copying.
QByteArray InputBytes(const std::uint8_t* data, std::size_t size);

// Stops the program with a message: a property of the code did not hold for this input.
[[noreturn]] void PropertyFailed(const char* what);
