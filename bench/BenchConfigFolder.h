#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Points XDG_CONFIG_HOME and XDG_STATE_HOME at empty folders of this run's
// own, removed when the process ends, so that no theme set, default note,
// setting or recovery copy of the person running a benchmark changes its
// figures (a recovery copy found at start asks whether to restore it), and
// the designer's recovery copies of a benchmark's edits stay out of theirs.
// Called first in main, before anything reads the folders; child processes
// inherit them.
inline void UseEmptyConfigFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/notavell2-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create an empty configuration folder: %s\n", qPrintable(folder.errorString()));
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));
}
