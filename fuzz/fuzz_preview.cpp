// libFuzzer target over what `notavell2-themes preview` does at start-up: a
// theme-set file is read, and the preview window shows each theme with the
// picture it names, decoded, fitted to the preview and painted.
//
// An input is the theme-set file's bytes, a NUL byte, then the bytes of one
// picture (JSON text never holds a raw NUL). The picture is written into a
// private data folder, where the names "back.png", "back.gif", "back.jpg"
// and "sub/back.bmp" all lead to it, so a set can name it by an absolute
// path, relatively to the data folder, or with Windows separators.
#include "app/frmMain.h"
#include "controls/PreviewNote.h"
#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "store/DataFolder.h"
#include "store/ThemeSetFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// Enough themes to reach a picture shown after another one.
constexpr int ThemesShown = 4;

QTemporaryDir *Scratch = nullptr;
TfrmMain *Window = nullptr;

QString SetFile() { return Scratch->filePath(QStringLiteral("set.json")); }
QString PictureFile() { return Scratch->filePath(QStringLiteral("picture")); }

void WriteFile(const QString &APath, const char *AData, size_t ASize)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(AData, qint64(ASize)) != qint64(ASize))
        std::abort(); // the fuzzer's own folder must work
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private configuration folder: its data folder holds the picture, and
    // the user's real one is never read.
    static QTemporaryDir scratch;
    Scratch = &scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    static QApplication application(*argc, *argv);
    // Pictures that do not load are reported, as the tool prints them.
    TErrorDisplay::SetDisplay([](const QString &) {});

    const QString data = TDataFolder::GetDataPath();
    if (data.isEmpty() || !QDir(data).mkpath(QStringLiteral("sub")))
        std::abort();
    for (const char *name : {"back.png", "back.gif", "back.jpg", "sub/back.bmp"})
        if (!QFile::link(PictureFile(), QDir(data).filePath(QString::fromLatin1(name))))
            std::abort();

    TDarkStyle::Apply(application);
    static TfrmMain window;
    Window = &window;
    window.show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const char *bytes = reinterpret_cast<const char *>(AData);
    const char *end = bytes + ASize;
    const char *separator = std::find(bytes, end, '\0');
    WriteFile(SetFile(), bytes, size_t(separator - bytes));
    const char *picture = separator == end ? end : separator + 1;
    WriteFile(PictureFile(), picture, size_t(end - picture));

    QString text;
    try {
        text = TThemeSetFile::ReadText(SetFile());
    } catch (const std::exception &) {
        return 0;
    }
    if (TColorThemes::ReadFromJSONChecked(text) || TColorThemes::Count() == 0)
        return 0;
    auto *preview = Window->findChild<TPreviewNote *>(QStringLiteral("layoutPreviewBase"));
    for (int i = 0; i < std::min(TColorThemes::Count(), ThemesShown); ++i) {
        Window->Document().SetCurrent(i);
        // The window reads the picture on a worker thread: it is painted
        // once it came, and read before the next input overwrites it.
        while (preview->IsReadingPicture())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        preview->grab();
    }
    return 0;
}
