#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "notemodel/NoteRecovery.h"
#include "support/TestSupport.h"

#include <QTest>

namespace {

// The text of tests/data/notes/shopping.nvl, a 573-byte note with a 4 x 3
// PNG ("list.png"), a 3-frame GIF ("cart.gif") and this text at its end.
const QString Text = QStringLiteral("Shopping list:\r\nmilk, eggs, ブレッド\r\n🍎 apples ×6\r\nbring the bags");

QByteArray Utf16(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), 2 * AText.size());
}

// The reader's verdict on AFile, and what recovery makes of it.
struct TOutcome
{
    bool Read = false;
    QString Reason;
    QString ReadBody;
    std::optional<TNoteRecovery::TFoundText> Found;
};

TOutcome ReadAndRecover(const QByteArray &AFile)
{
    TOutcome outcome;
    TNoteData note;
    outcome.Read = TDataSerializer::ReadDataFrom(AFile, &note, nullptr, false, &outcome.Reason);
    outcome.ReadBody = note.GetContents()->Body();
    TNoteData salvaged;
    outcome.Found = TNoteRecovery(AFile, salvaged).Body();
    return outcome;
}

} // namespace

class tst_NoteRecovery : public QObject
{
    Q_OBJECT

private:
    QByteArray FNote;
    qint64 FCountAt = 0;
    qint64 FPngRecordAt = 0;
    qint64 FGifRecordAt = 0;
    qint64 FTextAt = 0;

private Q_SLOTS:
    void initTestCase()
    {
        TGIFLZWDecoderFactory::Register();
        FNote = TestSupport::ReadBytes(TestSupport::DataPath("notes/shopping.nvl"));
        FPngRecordAt = FNote.indexOf(Utf16(QStringLiteral("list.png"))) - 8;
        FGifRecordAt = FNote.indexOf(Utf16(QStringLiteral("cart.gif"))) - 8;
        FCountAt = FPngRecordAt - 4;
        FTextAt = FNote.size() - 8 - 2 * Text.size();
        QVERIFY(FPngRecordAt > 0 && FGifRecordAt > FPngRecordAt && FTextAt > FGifRecordAt);
        const TOutcome intact = ReadAndRecover(FNote);
        QVERIFY2(intact.Read, qPrintable(intact.Reason));
        QCOMPARE(intact.ReadBody, Text);
    }

    // A count or length that no writer makes is damage, never a note with
    // other text.
    void damagedNoteIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const auto replaced = [this](qint64 AAt, const QByteArray &ABytes) {
            return QByteArray(FNote).replace(AAt, ABytes.size(), ABytes);
        };
        QTest::newRow("image count -1") << replaced(FCountAt, QByteArray::fromHex("ffffffff"))
                                        << "negative image count -1";
        QTest::newRow("image count one short") << replaced(FCountAt, QByteArray::fromHex("01000000"))
                                               << "after the text";
        QTest::newRow("text length one short") << replaced(FTextAt, QByteArray::fromHex("3d")) << "after the text";
        QTest::newRow("bytes after the text") << FNote + "x" << "damaged note file at byte 573: 1 more bytes after the text";
    }

    void damagedNoteIsRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const TOutcome outcome = ReadAndRecover(file);
        QVERIFY(!outcome.Read);
        QVERIFY2(outcome.Reason.contains(reason), qPrintable(outcome.Reason));
        QVERIFY(outcome.Found);
        QCOMPARE(outcome.Found->FText.left(Text.size()), Text);
    }

    // A file cut anywhere after its text's first character gives the text
    // up to the cut.
    void cutInsideTheText()
    {
        for (qint64 cut = FTextAt + 10; cut < FNote.size(); ++cut) {
            const TOutcome outcome = ReadAndRecover(FNote.left(cut));
            QVERIFY(!outcome.Read);
            QVERIFY2(outcome.Found, qPrintable(QString::number(cut)));
            // In whole characters: half of a pair is left out.
            QString expected = Text.left((cut - FTextAt - 8) / 2);
            if (!expected.isEmpty() && expected.back().isHighSurrogate())
                expected.chop(1);
            QCOMPARE(outcome.Found->FText, expected);
            QVERIFY(outcome.Found->FTruncated);
        }
    }

    // One damaged byte before the text: either the note still reads with
    // its text, or it is refused and recovery finds the whole text.
    void flipBeforeTheText_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::newRow("attributes and bounds") << qint64(10) << FCountAt;
        QTest::newRow("image count") << FCountAt << FPngRecordAt;
        QTest::newRow("PNG record") << FPngRecordAt << FGifRecordAt;
        QTest::newRow("GIF record") << FGifRecordAt << FTextAt;
        QTest::newRow("text length") << FTextAt << FTextAt + 8;
    }

    void flipBeforeTheText()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        for (qint64 at = from; at < to; ++at) {
            for (const char mask : {'\x01', '\x80', '\xff'}) {
                QByteArray file = FNote;
                file[at] = char(file[at] ^ mask);
                const TOutcome outcome = ReadAndRecover(file);
                const QString where = QStringLiteral("byte %1 ^ %2").arg(at).arg(quint8(mask));
                if (outcome.Read) {
                    QVERIFY2(outcome.ReadBody == Text, qPrintable(where));
                } else {
                    QVERIFY2(outcome.Found && outcome.Found->FText == Text, qPrintable(where));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_NoteRecovery)
#include "tst_NoteRecovery.moc"
