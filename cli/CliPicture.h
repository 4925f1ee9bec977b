#pragma once

#include <QString>

#include <optional>

// Background pictures of themes, checked before a command shows them, so
// that every problem is told in the tool's own words.
namespace CliPicture {

// Why the picture a theme's background file names (relative to the data
// folder, or absolute) cannot be shown: its full path, and the reason of
// the file system (a folder, a FIFO, a device, a link loop, no permission)
// or of the decoder. Empty when it can be shown or there is none: no name,
// or no file of that name (shown as no picture).
struct TProblem
{
    QString Path;
    QString Reason;
};
std::optional<TProblem> Problem(const QString &ABackFile);

} // namespace CliPicture
