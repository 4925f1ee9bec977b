// Linked into every test program: before main, points the configuration,
// state and home folders into a new empty folder of this run's own, removed
// when the program ends. A test never reads or changes the data folder,
// settings or recovery copies of the person running it, starts from no data
// folder at all, and needs no clean-up step, however it is started. A test
// program started by a test (a child playing the designer that crashes)
// shares its parent's folders, as a restarted program shares the user's.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct TFreshConfigFolder
{
    // Set for the children of a test, naming the folder they share.
    static constexpr const char *Marker = "NOTAVELL2_TEST_FOLDER";
    std::optional<QTemporaryDir> Folder;

    TFreshConfigFolder()
    {
        if (qEnvironmentVariableIsSet(Marker))
            return;
        Folder.emplace(QDir::tempPath() + QStringLiteral("/notavell2-test-XXXXXX"));
        if (!Folder->isValid()) {
            std::fprintf(stderr, "cannot create a fresh configuration folder: %s\n", qPrintable(Folder->errorString()));
            std::exit(1);
        }
        // No folder exists yet, as for a user who never ran the program.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder->filePath(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(Folder->filePath(QStringLiteral("state"))));
        qputenv("HOME", QFile::encodeName(Folder->filePath(QStringLiteral("home"))));
        // The other per-user folders follow the home folder.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CACHE_HOME");
        qputenv(Marker, QFile::encodeName(Folder->path()));
    }
};

const TFreshConfigFolder FreshConfigFolder;

} // namespace
