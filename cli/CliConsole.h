#pragma once

#include <QByteArray>
#include <QString>

class TOrderedJson;

// Standard output and error of the tool: texts as UTF-8 lines, files as raw
// bytes.
namespace CliConsole {

void PrintLine(const QString &ALine);
// AJson's text as a line, written as it is made.
void PrintJson(const TOrderedJson &AJson);
// Text from a file as one field of a printed line: tabs and line ends
// become spaces, other control characters show as escapes ("\e" for escape,
// "\x07" and the like), so that a name cannot move the cursor, retitle or
// clear the terminal it is printed on.
QString Field(const QString &AText);
void PrintError(const QString &ALine);
// Writes ABytes unchanged to standard output; empty when that worked, else
// the reason (a closed pipe, a full disk).
QString WriteBytes(const QByteArray &ABytes);

} // namespace CliConsole
