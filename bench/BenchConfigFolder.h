#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Points XDG_CONFIG_HOME at an empty folder of this run's own, removed when
// the process ends, so that no theme set, default note or setting of the
// person running a benchmark changes its figures. Called first in main,
// before anything reads the configuration folder; child processes inherit it.
inline void UseEmptyConfigFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/notavell2-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create an empty configuration folder: %s\n", qPrintable(folder.errorString()));
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}
