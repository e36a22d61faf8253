#pragma once

#include <QString>

#include <functional>

// True when the text of a remark parses as Visual Basic statements (commented-out code such as
// "Dim x As Long", "x = y + 1", "Call Foo(a, b)", "If a > b Then", several joined by ":"), so
// that it is passed over; prose that merely holds "If" or "=" does not parse.
bool LooksLikeVbStatement(const QString& sText);

// True when a word of a remark or string is written as code: a name followed at once by "(",
// standing against an operator ("x=1", "i+1", "a<>b"), a placeholder between "#" ("#date#"), or
// the name of a markup tag ("<td>", "</b>").
bool WrittenAsCode(const QString& sWord, int offset, const QString& sPiece);

// True when the line sets a property whose text is a key or a name for the program, not words
// for a reader: Key, Tag, Name, DataField, DataMember, DataSource, RecordSource, DatabaseName,
// Connect, ConnectionString ("Key = "cblock"", as forms and code write them).
bool SetsCodeProperty(const QString& sLine);

// True when the string of one word that starts at `start` in the line (after its opening quote)
// is compared in a condition: If x = "cmp" Then, ElseIf s <> "msys", Loop Until k = "done". Such
// a string is a key the program looks for, not words for a reader.
bool ComparedAsKey(const QString& sLine, qsizetype start, const QString& sPiece);

// True when the word at `offset` is a name or keyword of an SQL statement the string holds
// ("SELECT * FROM Pmds ORDER BY sn", " WHERE Name = '"), outside the quoted values in it.
bool InSqlStatement(int offset, const QString& sPiece);

// True when the word at `offset` stands in words of prose joined by "/" ("read/write",
// "re-code/suggestions"): no path, URL, number or name with other marks in it.
bool SlashJoinsProse(int offset, const QString& sPiece);

// True when a word stands in a fragment that is no prose: a URL, an e-mail address, a file path,
// or a number with a suffix ("4th", "10px").
bool InFragment(const QString& sWord, int offset, const QString& sPiece);

// True when the word at `offset` stands in a person's name: a run of capitalised words and
// initials that follows "by", "Author", "Copyright", "(c)", "©" (a year between allowed) or
// "Thanks to", or that holds an initial ("D. Rijmenants") or another word that knownAsName says is
// a name ("Fredrik Qvarfort"). With plainWord given (the dictionaries know the word in small
// letters), two names joined are names too: "Pouchou and Pichoir", "Hungler-Kuchler",
// "Llovet/Pinard", where the other one is capitalised and no plain word.
bool StandsAsName(int offset, const QString& sPiece,
                  const std::function<bool(const QString&)>& knownAsName,
                  const std::function<bool(const QString&)>& plainWord = {});
