#pragma once

#include <QString>

// Background pictures of themes, checked before a command shows them, so
// that every problem is told in the tool's own words.
namespace CliPicture {

// Why the picture a theme's background file names (relative to the data
// folder, or absolute) cannot be shown: "PATH: reason", with the reason of
// the file system (a folder, a FIFO, a device, a link loop, no permission)
// or of the decoder. Empty when it can be shown or there is none: no name,
// or no file of that name (shown as no picture).
QString Problem(const QString &ABackFile);

} // namespace CliPicture
