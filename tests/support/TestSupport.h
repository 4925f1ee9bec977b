#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
struct TColorTheme;

// Helpers shared by the tests.
namespace TestSupport {

// Full path of a fixture under tests/data.
QString DataPath(const QString &AName);
// Writes a rendered picture under build/rendered for people to look at and
// returns its path.
QString SaveRendered(const QImage &AImage, const QString &AName);
// ATheme as a little note of SketchSize with its top left at AAt: title
// bar, body, glyphs, and bars for the title, the text and the link. For
// pictures of colour choices.
inline constexpr QSize SketchSize{145, 90};
void PaintSketch(QPainter &APainter, const QPoint &AAt, const TColorTheme &ATheme);

// The whole content of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString &APath);
// Writes a small PNG picture (a yellow sun on blue, 64 x 48) to APath,
// making its folder; returns APath.
QString MakePicture(const QString &APath);
// Replaces the content of a file with ABytes; false when that fails.
bool WriteBytes(const QString &APath, const QByteArray &ABytes);

// The names of the registry's themes, in order.
QStringList RegistryNames();

// What a run of the command-line tool gave; Status -1 when it did not end
// normally.
struct TToolRun
{
    int Status = -1;
    QByteArray Out;
    QByteArray Err;

    QString OutText() const { return QString::fromUtf8(Out); }
    QString ErrText() const { return QString::fromUtf8(Err); }
};
// Runs build/bin/notavell2-themes (next to the test) with AArgs; in
// AWorkingDir when given, with standard output sent to AStdout when given.
TToolRun RunThemesTool(const QStringList &AArgs, const QString &AWorkingDir = QString(),
                       const QString &AStdout = QString());

// Things that are not plain files, for readers and writers to refuse:
// "folder", "fifo", "socket" and "device" (a symbolic link to /dev/zero).
// The kind's name for a table row, and the words the refusal must contain.
struct TOddFile
{
    const char *Kind;
    const char *Reason;
};
QList<TOddFile> OddFiles();
// Makes an odd file of AKind at APath; false when the system does not allow it.
bool MakeOddFile(const QString &APath, const QString &AKind);

// A folder on a small file system that is full, or empty when none can be
// mounted here (mounting needs root). It holds the file "kept", written
// with "kept" before the disk filled up. Unmounted by the destructor.
class TFullDisk
{
public:
    TFullDisk();
    ~TFullDisk();
    TFullDisk(const TFullDisk &) = delete;
    TFullDisk &operator=(const TFullDisk &) = delete;
    QString Path() const { return FPath; }
    QString KeptFile() const { return FPath + QStringLiteral("/kept"); }

private:
    QString FMountPoint;
    QString FPath;
};

} // namespace TestSupport
