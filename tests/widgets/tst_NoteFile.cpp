/*
 * Tests of reading and writing note files through TDataSerializer, TNoteData and TDefaultData, all
 * against files in the serializer's data folder, which init empties before each test while also
 * resetting the colour themes. NoteFileBytes builds a file of any of the five format versions
 * field by field with TStreamHelper, so what is read can be checked against known values. Save and
 * Load put bytes into the data folder and take them back out. The tests cover reading every
 * version, leaving unreadable or damaged files untouched, saving only when modified, moving a
 * deleted note to last.nvl with an optional log, and the default.nvl file that TDefaultData loads
 * and writes.
 */
#include "model/ColorThemes.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/DefaultData.h"
#include "notemodel/NoteData.h"
#include "store/StreamHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Resolves AName inside the data folder; every file the tests touch goes through here.
QString DataFile(const QString &AName)
{
    return QDir(TDataSerializer::GetDataPath()).filePath(AName);
}

QByteArray Load(const QString &AName)
{
    QFile file(DataFile(AName));
    // An absent or unopenable file yields an empty array, so a comparison fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Save(const QString &AName, const QByteArray &ABytes)
{
    QFile file(DataFile(AName));
    // QVERIFY only returns from this void helper on failure; the failure is still recorded for the
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

// A note file as the notes application wrote it in version AVer, built
// field by field. A tag other than "v1".."v5" can be given as ATag.
QByteArray NoteFileBytes(int AVer, const QString &ABody = QStringLiteral("本文\r\n2行目"),
                         const QByteArray &ATag = QByteArray())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper s(buffer);
    buffer.write("notavell");
    // The version tag follows the magic; ATag replaces it so tests can write tags the reader must
    // refuse.
    buffer.write(ATag.isEmpty() ? QByteArray("v") + QByteArray::number(AVer) : ATag);
    s.WriteString(QStringLiteral("古いテーマ"));
    // Six colours, 0xFF000001 to 0xFF000006, in order; readsEveryVersion expects the last of them
    // in FTitleText.
    for (TAlphaColor color = 0xFF000001; color <= 0xFF000006; ++color)
        s.WriteColor(color);
    // Later versions add fields: a link colour from v4, a background file name and a single from
    // v3, an alpha of 60 from v5, and float bounds from v2 in place of integer edges.
    if (AVer >= 4)
        s.WriteColor(0xFF0000AA);
    if (AVer >= 3) {
        s.WriteString(QStringLiteral("back.png"));
        s.WriteSingle(0.75f);
    }
    s.WriteString(QStringLiteral("Noto"));
    s.WriteInteger(14);
    s.WriteByte(TFontAttr::fsBold);
    s.WriteByte(quint8(TZOrder::Top));
    s.WriteBoolean(false); // snap
    s.WriteBoolean(true);  // shaded
    s.WriteBoolean(true);  // secret
    s.WriteBoolean(true);  // lock
    if (AVer >= 5)
        s.WriteInteger(60);
    if (AVer >= 2) {
        s.WriteRectF(TRectF{10.5f, 20, 330.5f, 260});
        s.WriteRectF(TRectF{10.5f, 20, 330.5f, 48});
    } else {
        // Version 1 stores the normal and shaded bounds as eight integers, so the fractional 10.5
        // and 330.5 become 10 and 330.
        for (qint32 edge : {10, 20, 330, 260, 10, 20, 330, 48})
            s.WriteInteger(edge);
    }
    s.WriteSingle(33);
    s.WriteBoolean(true);
    s.WriteInteger(0);
    s.WriteString(ABody);
    return buffer.data();
}

// An effective user id of 0 reads files regardless of permission bits, so the no-read-permission
// case is only added for other users.
bool IsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

class tst_NoteFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Removing the whole data folder gives each test an empty store; Finalize then Initialize
        // resets the theme list that reading and the default data draw on.
        QDir(TDataSerializer::GetDataPath()).removeRecursively();
        TColorThemes::Finalize();
        TColorThemes::Initialize();
    }

    void readsEveryVersion_data()
    {
        QTest::addColumn<int>("version");
        for (int version = 1; version <= 5; ++version)
            QTest::addRow("v%d", version) << version;
    }

    void readsEveryVersion()
    {
        QFETCH(int, version);
        Save(QStringLiteral("1.nvl"), NoteFileBytes(version));
        TNoteData note(QStringLiteral("1.nvl"));
        // Captured before reading so that fields absent from older versions can be shown to keep
        // the value the note started with.
        const TColorTheme before = note.GetAttr()->Color();
        QVERIFY(TDataSerializer::ReadData(&note, nullptr, false));
        // The file is loaded again after ReadData, and its version is unchanged, so reading does
        // not rewrite an old file in a newer version.
        QCOMPARE(TDataSerializer::NoteFileVersion(Load(QStringLiteral("1.nvl"))), version);

        const TStickyAttr &attr = *note.GetAttr();
        QCOMPARE(attr.Color().FName, QStringLiteral("古いテーマ"));
        QCOMPARE(attr.Color().FTitleText, TAlphaColor(0xFF000006));
        QCOMPARE(attr.Color().FLink, version >= 4 ? TAlphaColor(0xFF0000AA) : before.FLink);
        QCOMPARE(attr.Color().FBackFile, version >= 3 ? QStringLiteral("back.png") : before.FBackFile);
        QCOMPARE(attr.Font().FName, QStringLiteral("Noto"));
        QCOMPARE(attr.ZOrder(), TZOrder::Top);
        QCOMPARE(attr.Snap(), false);
        QCOMPARE(attr.Shaded(), true);
        QCOMPARE(attr.Secret(), true);
        QCOMPARE(attr.Lock(), true);
        // Files before v5 hold no alpha, so the note keeps 100.
        QCOMPARE(attr.Alpha(), version >= 5 ? 60 : 100);
        // For v1 the integer edges 10 and 330 come back as floats; from v2 the written 10.5 and
        // 330.5 survive.
        const float left = version >= 2 ? 10.5f : 10;
        const float right = version >= 2 ? 330.5f : 330;
        QCOMPARE(note.GetStickyBounds()->NormalBounds(), (TRectF{left, 20, right, 260}));
        QCOMPARE(note.GetStickyBounds()->ShadedBounds(), (TRectF{left, 20, right, 48}));
        QCOMPARE(note.GetStickyBounds()->ImageHeight(), 33.0f);
        QCOMPARE(note.GetContents()->Body(), QStringLiteral("本文\r\n2行目"));
    }

    void unreadableFilesLeftInPlace_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row is a file ReadData must refuse: a tag outside v1 to v5 or in the wrong case, a
        // different magic, a file cut short at several points, and a body length no file can hold.
        QTest::newRow("tag v6") << NoteFileBytes(5, "x", "v6");
        QTest::newRow("tag v9") << NoteFileBytes(5, "x", "v9");
        QTest::newRow("lone v") << NoteFileBytes(5, "x", "vx");
        QTest::newRow("tag V5") << NoteFileBytes(5, "x", "V5");
        QTest::newRow("foreign magic") << QByteArray("NOTAVELL") + NoteFileBytes(5).mid(8);
        QTest::newRow("shorter than the magic") << QByteArray("notav");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("magic only") << QByteArray("notavell");
        QTest::newRow("cut in the bounds") << NoteFileBytes(5).left(120);
        QTest::newRow("impossible body length") << NoteFileBytes(5, QString()).chopped(8) + QByteArray::fromHex("ffffffffffffff00");
    }

    void unreadableFilesLeftInPlace()
    {
        QFETCH(QByteArray, bytes);
        Save(QStringLiteral("1.nvl"), bytes);
        TNoteData note(QStringLiteral("1.nvl"));
        QVERIFY(!TDataSerializer::ReadData(&note, nullptr, false));
        // A refused file stays byte for byte as it was; nothing rewrites or removes it.
        QCOMPARE(Load(QStringLiteral("1.nvl")), bytes);
    }

    void missingFileReadsFalse()
    {
        TNoteData note(QStringLiteral("none.nvl"));
        QVERIFY(!TDataSerializer::ReadData(&note, nullptr, false));
        // A missing file reads false in both modes; with true, ReadData looks for default.nvl, and
        // init has removed it.
        QVERIFY(!TDataSerializer::ReadData(&note, nullptr, true));
    }

    void defaultModeIgnoresContents()
    {
        Save(QStringLiteral("default.nvl"), NoteFileBytes(5));
        TNoteData note(QStringLiteral("other.nvl"));
        // With true, ReadData reads default.nvl whatever the note's own name is, taking its
        // attributes, such as alpha 60, but leaving the body empty.
        QVERIFY(TDataSerializer::ReadData(&note, nullptr, true));
        QCOMPARE(note.GetAttr()->Alpha(), 60);
        QCOMPARE(note.GetContents()->Body(), QString());
    }

    void writesDefaultNoteFile()
    {
        TNoteData note(QStringLiteral("ignored.nvl"));
        note.GetAttr()->SetAlpha(70);
        // Writing in default mode goes to default.nvl rather than to the note's own file name, and
        // it clears the modified flag.
        QVERIFY(TDataSerializer::WriteData(&note, true));
        QCOMPARE(note.GetModified(), false);
        QBuffer sections;
        sections.open(QIODevice::WriteOnly);
        note.GetAttr()->WriteToStream(sections);
        note.GetStickyBounds()->WriteToStream(sections);
        const QByteArray bytes = Load(QStringLiteral("default.nvl"));
        QCOMPARE(bytes.left(10), QByteArray::fromHex("6e6f746176656c6c 7635"));
        // After the first ten bytes, the default file holds only the attribute and bounds
        // sections, in that order, with no contents.
        QCOMPARE(bytes.mid(10), sections.data());
        QVERIFY(!QFile::exists(DataFile(QStringLiteral("ignored.nvl"))));
    }

    void writeReadRoundTrip()
    {
        TNoteData note(QStringLiteral("2.nvl"));
        note.GetAttr()->SetZOrder(TZOrder::Bottom);
        note.GetStickyBounds()->SetNormalBounds(TRectF{1.25f, 2, 300, 400});
        TContents *contents = note.GetContents();
        // ReadFromStream is given only the tail of a built file, so the contents get their body
        // without a file. The buffer is parented to the test object, which deletes it.
        contents->ReadFromStream(*[&] {
            auto *b = new QBuffer(this);
            b->setData(NoteFileBytes(5, QStringLiteral("メモ")).right(8 + 4 + 4));
            b->open(QIODevice::ReadOnly);
            return b;
        }(), 5, nullptr);
        QCOMPARE(contents->Body(), QStringLiteral("メモ"));
        QVERIFY(TDataSerializer::WriteData(&note, false));
        const QByteArray bytes = Load(QStringLiteral("2.nvl"));
        // The saved bytes equal BuildNoteFile's output, so WriteData writes exactly that.
        QCOMPARE(bytes, TDataSerializer::BuildNoteFile(&note, false));

        TNoteData back(QStringLiteral("2.nvl"));
        QVERIFY(TDataSerializer::ReadData(&back, nullptr, false));
        QCOMPARE(back.GetAttr()->ZOrder(), TZOrder::Bottom);
        QCOMPARE(back.GetStickyBounds()->NormalBounds(), (TRectF{1.25f, 2, 300, 400}));
        QCOMPARE(back.GetContents()->Body(), QStringLiteral("メモ"));
        // Building again from the note read back gives the same bytes, so a write followed by a
        // read loses nothing.
        QCOMPARE(TDataSerializer::BuildNoteFile(&back, false), bytes);
    }

    void unmodifiedDataLeavesFileAlone()
    {
        Save(QStringLiteral("3.nvl"), "previous");
        const QDateTime written = QFileInfo(DataFile(QStringLiteral("3.nvl"))).lastModified();
        TNoteData note(QStringLiteral("3.nvl"));
        QVERIFY(!note.GetModified());
        // An unmodified note is not written: WriteData returns false and the file keeps both its
        // contents and its modification time.
        QVERIFY(!TDataSerializer::WriteData(&note, false));
        QCOMPARE(Load(QStringLiteral("3.nvl")), QByteArray("previous"));
        QCOMPARE(QFileInfo(DataFile(QStringLiteral("3.nvl"))).lastModified(), written);
    }

    void failedSaveKeepsDataModified()
    {
        // A read-only note file is not replaced; the changes wait for the
        // next write.
        Save(QStringLiteral("4.nvl"), "previous");
        QFile::setPermissions(DataFile(QStringLiteral("4.nvl")), QFile::ReadOwner | QFile::ReadGroup);
        TNoteData note(QStringLiteral("4.nvl"));
        note.GetAttr()->SetSnap(false);
        QVERIFY(!TDataSerializer::WriteData(&note, false));
        // A failed write returns false and keeps the modified flag set, so a later write tries
        // again.
        QVERIFY(note.GetModified());
        QCOMPARE(Load(QStringLiteral("4.nvl")), QByteArray("previous"));

        QFile::setPermissions(DataFile(QStringLiteral("4.nvl")), QFile::ReadOwner | QFile::WriteOwner);
        // Once the file is writable again the same note saves and the flag clears.
        QVERIFY(TDataSerializer::WriteData(&note, false));
        QVERIFY(!note.GetModified());
        QCOMPARE(Load(QStringLiteral("4.nvl")), TDataSerializer::BuildNoteFile(&note, false));
    }

    void deleteMovesNoteToLast_data()
    {
        QTest::addColumn<bool>("needLog");
        QTest::newRow("with log") << true;
        QTest::newRow("without log") << false;
    }

    void deleteMovesNoteToLast()
    {
        QFETCH(bool, needLog);
        Save(QStringLiteral("last.nvl"), "previously deleted");
        Save(QStringLiteral("5.nvl"), NoteFileBytes(5, QStringLiteral("消す\r\nメモ")));
        const QByteArray noteBytes = Load(QStringLiteral("5.nvl"));
        TNoteData note(QStringLiteral("5.nvl"));
        QVERIFY(TDataSerializer::ReadData(&note, nullptr, false));
        // Cleared so that DeleteData has nothing to save first and moves the file exactly as it
        // was read.
        note.ClearModified();

        TDataSerializer::DeleteData(&note, needLog);
        QVERIFY(!QFile::exists(DataFile(QStringLiteral("5.nvl"))));
        // The old last.nvl is replaced by the deleted note's file byte for byte, and no *.$$$ file
        // is left in the folder.
        QCOMPARE(Load(QStringLiteral("last.nvl")), noteBytes);
        QCOMPARE(QDir(TDataSerializer::GetDataPath()).entryList({QStringLiteral("*.$$$")}, QDir::Files), QStringList());
        const QByteArray log = Load(QStringLiteral("NotavellLog.txt"));
        if (!needLog) {
            QVERIFY(!QFile::exists(DataFile(QStringLiteral("NotavellLog.txt"))));
            return;
        }
        // The log is UTF-8 with a byte order mark and CRLF line ends, so splitting on LF leaves a
        // CR at the end of each line.
        QVERIFY(log.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = log.mid(3).split('\n');
        QCOMPARE(lines.size(), 7); // five lines, the text's second line, the final line end
        QCOMPARE(lines.at(0), QByteArray("\r"));
        QCOMPARE(lines.at(1), QByteArray("-----------------------\r"));
        // The line between the two identical dashed lines is not compared.
        QCOMPARE(lines.at(3), lines.at(1));
        QCOMPARE(QString::fromUtf8(lines.at(4)), QStringLiteral("消す\r"));
        QCOMPARE(QString::fromUtf8(lines.at(5)), QStringLiteral("メモ\r"));
        QCOMPARE(lines.at(6), QByteArray());
    }

    void deleteSavesModifiedNoteFirst()
    {
        TNoteData note(QStringLiteral("6.nvl"));
        note.GetContents()->ReadFromStream(*[&] {
            auto *b = new QBuffer(this);
            b->setData(NoteFileBytes(5, QStringLiteral("未保存")).right(8 + 4 + 6));
            b->open(QIODevice::ReadOnly);
            return b;
        }(), 5, nullptr);
        // Reading contents into the note marks it modified, so DeleteData has to save it before
        // moving it to last.nvl.
        QVERIFY(note.GetModified());
        TDataSerializer::DeleteData(&note, false);
        TNoteData last(QStringLiteral("last.nvl"));
        QVERIFY(TDataSerializer::ReadData(&last, nullptr, false));
        QCOMPARE(last.GetContents()->Body(), QStringLiteral("未保存"));
        QVERIFY(!QFile::exists(DataFile(QStringLiteral("6.nvl"))));
    }

    void deleteKeepsNoteWhenItCannotBeSaved()
    {
        // The note's latest text cannot be saved: its file stays, the
        // previous "last.nvl" stays, and the caller hears of it.
        Save(QStringLiteral("last.nvl"), "previously deleted");
        Save(QStringLiteral("7.nvl"), NoteFileBytes(5));
        QFile::setPermissions(DataFile(QStringLiteral("7.nvl")), QFile::ReadOwner);
        TNoteData note(QStringLiteral("7.nvl"));
        QVERIFY(TDataSerializer::ReadData(&note, nullptr, false));
        // Reading this file leaves the note modified, so DeleteData tries to save it first, into a
        // file its owner cannot write.
        QVERIFY(note.GetModified());
        // The failed save ends the delete with std::runtime_error before anything is moved.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TDataSerializer::DeleteData(&note, false));
        QCOMPARE(Load(QStringLiteral("7.nvl")), NoteFileBytes(5));
        QCOMPARE(Load(QStringLiteral("last.nvl")), QByteArray("previously deleted"));
        QCOMPARE(QDir(TDataSerializer::GetDataPath()).entryList({QStringLiteral("*.$$$")}, QDir::Files), QStringList());
    }

    void defaultDataWithoutFile()
    {
        TDefaultData data;
        QCOMPARE(data.GetAttr()->ZOrder(), TZOrder::Normal);
        QCOMPARE(data.GetAttr()->Snap(), true);
        QCOMPARE(data.GetAttr()->Alpha(), 100);
        // With no default.nvl, the bounds are those of a fresh TStickyBounds, and constructing the
        // data writes no file.
        QCOMPARE(data.GetStickyBounds()->NormalBounds(), TStickyBounds().NormalBounds());
        QCOMPARE(data.GetModified(), false);
        QVERIFY(!QFile::exists(DataFile(QStringLiteral("default.nvl"))));
    }

    void defaultDataAssignSurvivesRestart()
    {
        TNoteData note(QStringLiteral("8.nvl"));
        note.GetAttr()->SetAlpha(55);
        note.GetAttr()->SetLock(true);
        note.GetStickyBounds()->SetNormalBounds(TRectF{100, 200, 400, 500});
        note.GetStickyBounds()->SetShadedBounds(TRectF{700, 10, 750, 40});
        {
            TDefaultData data;
            data.Assign(&note);
            // Assign leaves the data unmodified, and default.nvl exists once this scope ends.
            QCOMPARE(data.GetModified(), false);
        }
        QVERIFY(QFile::exists(DataFile(QStringLiteral("default.nvl"))));
        TDefaultData restarted;
        QCOMPARE(restarted.GetAttr()->Alpha(), 55);
        QCOMPARE(restarted.GetAttr()->Lock(), true);
        QCOMPARE(restarted.GetStickyBounds()->NormalBounds(), (TRectF{100, 200, 400, 500}));
        // The shaded bounds come back with the normal bounds' left, top and right, and a bottom of
        // 230, which is 200 plus the height of 30 of the shaded bounds that were set (10 to 40).
        QCOMPARE(restarted.GetStickyBounds()->ShadedBounds(), (TRectF{100, 200, 400, 230}));
        QCOMPARE(restarted.GetModified(), false);

        TNoteData fresh;
        // AssignTo carries the same stored values into a new note.
        restarted.AssignTo(&fresh);
        QCOMPARE(fresh.GetAttr()->Alpha(), 55);
        QCOMPARE(fresh.GetStickyBounds()->ShadedBounds(), (TRectF{100, 200, 400, 230}));
    }

    void defaultDataRejectsDamagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("foreign magic") << QByteArray("NOTAVELLv5") + NoteFileBytes(5).mid(10);
        QByteArray badName = NoteFileBytes(5);
        // Overwrites the eight bytes after the magic and tag, where the theme name's length is
        // stored.
        badName.replace(10, 8, QByteArray::fromHex("ffffffff7f000000"));
        QTest::newRow("impossible theme name length") << badName;
        QTest::newRow("cut in the bounds") << NoteFileBytes(5).left(130);
    }

    void defaultDataRejectsDamagedFile()
    {
        QFETCH(QByteArray, bytes);
        Save(QStringLiteral("default.nvl"), bytes);
        TDefaultData data;
        QCOMPARE(data.GetAttr()->ZOrder(), TZOrder::Normal);
        QCOMPARE(data.GetAttr()->Snap(), true);
        QCOMPARE(data.GetAttr()->Color().FName, TColorThemes::Items(0).FName);
        QCOMPARE(data.GetStickyBounds()->NormalBounds(), TStickyBounds().NormalBounds());
        // A damaged default.nvl yields the built-in defaults and the first theme, and it is left
        // as it was.
        QCOMPARE(Load(QStringLiteral("default.nvl")), bytes);
    }

    // A "default.nvl" that is there but cannot be read as a note file. Each
    // kind is met by every user, root included, who reads files whatever
    // their permission bits.
    void defaultDataUnloadableFileStillStarts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read error") << "read error";
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "FIFO";
        if (!IsRoot())
            QTest::newRow("no read permission") << "no read permission";
    }

    void defaultDataUnloadableFileStillStarts()
    {
        QFETCH(QString, kind);
        const QString path = DataFile(QStringLiteral("default.nvl"));
        if (kind == "read error") {
            // A regular file whose first read fails (EIO: page 0 of this
            // process is not mapped), for every user.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
            TNoteData probe;
            // Called directly, ReadData in default mode throws on the failed read; the
            // TDefaultData built below must still start with defaults.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, TDataSerializer::ReadData(&probe, nullptr, true));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "FIFO") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            Save(QStringLiteral("default.nvl"), NoteFileBytes(5));
            // An empty permission set leaves even the owner unable to read.
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        }
        const QFileInfo before(path);

        TDefaultData data;
        QCOMPARE(data.GetAttr()->Alpha(), 100);
        QCOMPARE(data.GetAttr()->ZOrder(), TZOrder::Normal);
        QCOMPARE(data.GetStickyBounds()->NormalBounds(), TStickyBounds().NormalBounds());
        QCOMPARE(data.GetModified(), false);
        // Nothing is written over what is there.
        const QFileInfo after(path);
        // Matching kind and size show that TDefaultData did not replace the entry with a file of
        // its own.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
    }

    void defaultDataIgnoresContentsAndSetZOrderRewrites()
    {
        Save(QStringLiteral("default.nvl"), NoteFileBytes(5));
        TDefaultData data;
        // The stored top z-order is taken from the file, but the body and image in it are not.
        QCOMPARE(data.GetAttr()->ZOrder(), TZOrder::Top);
        QCOMPARE(data.GetContents()->Body(), QString());
        QVERIFY(!data.GetContents()->HasImage());

        QFile::remove(DataFile(QStringLiteral("default.nvl")));
        int fired = 0;
        data.GetAttr()->OnZOrderChange = [&](TStickyAttr *) { ++fired; };
        // Setting the z-order it already has does not fire OnZOrderChange, but it still writes
        // default.nvl, which was removed just before.
        data.SetZOrder(TZOrder::Top);
        QCOMPARE(fired, 0);
        const QByteArray bytes = Load(QStringLiteral("default.nvl"));
        QCOMPARE(bytes, TDataSerializer::BuildNoteFile(&data, true));
        data.SetZOrder(TZOrder::Bottom);
        // A real change fires the handler once and is saved, as the Bottom read by a new
        // TDefaultData shows.
        QCOMPARE(fired, 1);
        TDefaultData restarted;
        QCOMPARE(restarted.GetAttr()->ZOrder(), TZOrder::Bottom);
    }
};

QTEST_MAIN(tst_NoteFile)
#include "tst_NoteFile.moc"
