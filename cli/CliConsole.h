#pragma once

#include <QByteArray>
#include <QString>

// Standard output and error of the tool: texts as UTF-8 lines, files as raw
// bytes.
namespace CliConsole {

void PrintLine(const QString &ALine);
// AText as one field of a tab-separated line: tabs and line breaks become
// spaces.
QString Field(QString AText);
void PrintError(const QString &ALine);
// Writes ABytes unchanged to standard output; empty when that worked, else
// the reason (a closed pipe, a full disk).
QString WriteBytes(const QByteArray &ABytes);

} // namespace CliConsole
