#pragma once

#include <QString>

#include <memory>

class QSettings;

// The designer's own settings file, "Notavell2ColorDesigner.ini" in the
// "zeb" folder of the user's configuration folder: beside the notes
// application's data folder, never its "notavell2.ini".
class TDesignerSettings
{
public:
    static QString FileName();

    // The settings of AFileName in INI form, or null when something other
    // than a regular file stands there (reading a FIFO would block).
    static std::unique_ptr<QSettings> Open(const QString &AFileName = FileName());
};
