/*
 * Tests of TFileDialog through the real Qt file dialog. Saving must ask before replacing an
 * existing file, also when the default suffix completes the typed name. The picture filter must
 * list every format QImageReader reads, and a dialog opened on a file must start on the filter
 * that lists it. ExecuteWith queues a callback that acts on the shown QFileDialog once its modal
 * loop runs, and cancels the dialog if it is still open, so no test waits on a person.
 */
#include "platform/FileDialog.h"
#include "platform/Question.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Runs ADialog's Qt dialog and hands it to AUse once it shows; a dialog
// that AUse leaves open is cancelled.
bool ExecuteWith(TFileDialog &ADialog, const std::function<void(QFileDialog &)> &AUse)
{
    // The zero timer fires inside Execute's modal loop, once the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        if (auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            AUse(*shown);
            if (shown->isVisible())
                shown->reject();
        }
    });
    return ADialog.Execute(nullptr);
}

} // namespace

// Qt's file dialog behind the dialog seam: the replace question, the
// picture filter and the filter it opens on.
class tst_FileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the replace-question hook after each row.
    void cleanup() { TQuestion::SetConfirmReplace({}); }

    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("chosen");
        // Columns: the typed name, the answer to the replace question, the file the question must
        // name (empty when none is asked), and the file the dialog returns (empty when cancelled).
        QTest::newRow("new file, no question") << "new.json" << false << "" << "new.json";
        QTest::newRow("existing file replaced") << "old.json" << true << "old.json" << "old.json";
        // Declining keeps the dialog open, so ExecuteWith rejects it and Execute returns false.
        QTest::newRow("existing file kept: the dialog stays open") << "old.json" << false << "old.json" << "";
        // "old" has no suffix; the .json default makes it old.json, which exists, so the question
        // names old.json.
        QTest::newRow("the default suffix names an existing file") << "old" << true << "old.json" << "old.json";
    }

    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        QFETCH(QString, asked);
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        QVERIFY(TestSupport::WriteBytes(folder.filePath("old.json"), "{}"));
        QStringList questions;
        TQuestion::SetConfirmReplace([&](QWidget *, const QString &AText) {
            questions << AText;
            return replace;
        });
        TFileDialog dialog(TFileDialog::TKind::Save, QStringLiteral("Json|*.json|txt|*.txt"), QStringLiteral(".json"));
        dialog.SetInitialDir(folder.path());
        dialog.SetFileName(folder.filePath(typed));
        const bool accepted = ExecuteWith(dialog, [](QFileDialog &AShown) { QMetaObject::invokeMethod(&AShown, "accept"); });
        QCOMPARE(accepted, !chosen.isEmpty());
        if (accepted)
            QCOMPARE(dialog.FileName(), folder.filePath(chosen));
        QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QCOMPARE(questions.constFirst(), QStringLiteral("「%1」は既にあります。\n置き換えますか?").arg(asked));
        // In every row the existing file keeps its content, because the dialog only picks a name
        // and never writes.
        QCOMPARE(TestSupport::ReadBytes(folder.filePath("old.json")), QByteArray("{}"));
    }

    void imageFilterListsWhatQtReads()
    {
        const QStringList listed = TFileDialog(TFileDialog::TKind::Open, TFileDialog::ImageFilter(), QStringLiteral(".png"))
                                       .NameFilter()
                                       .split(QStringLiteral(";;"));
        // After the combined picture entry come exactly these three entries, in this order.
        QCOMPARE(listed.mid(1), QStringList({"PNG (*.png)", "Jpeg (*.jpg)", "すべてのファイル (*)"}));
        const QString pictures = listed.constFirst();
        QVERIFY2(pictures.startsWith(QStringLiteral("画像ファイル (*.png *.jpg *.jpeg *.gif *.bmp")), qPrintable(pictures));
        // The patterns are the text between the first '(' and the closing ')' of the picture
        // entry, split on spaces.
        const QStringList patterns = pictures.section(u'(', 1).chopped(1).split(u' ');
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            QVERIFY2(patterns.contains(QStringLiteral("*.") + QString::fromLatin1(format)), format.constData());
    }

    void opensOnTheFilterListingAFile_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("listing");
        const QString pictures = TFileDialog::ImageFilter();
        // listing is the index of the filter pair that should match, or -1 for none; matching
        // ignores case, so .JPEG picks the picture entry.
        QTest::newRow("a JPEG in capitals: every picture") << pictures << "/pictures/Photo.JPEG" << 0;
        // No picture suffix matches, so entry 3, the all-files entry, is chosen.
        QTest::newRow("no picture: every file") << pictures << "/notes/notes.dat" << 3;
        QTest::newRow("a text file: txt") << "Json|*.json|txt|*.txt" << "themes.txt" << 1;
        QTest::newRow("listed nowhere: the first") << "Json|*.json" << "back.png" << -1;
    }

    void opensOnTheFilterListingAFile()
    {
        QFETCH(QString, filter);
        QFETCH(QString, file);
        QFETCH(int, listing);
        TFileDialog dialog(TFileDialog::TKind::Open, filter, QString());
        const QStringList names = filter.split(u'|');
        // FilterListing returns the matching filter's name, the even-indexed item of the |-split
        // text, or an empty string when none matches.
        QCOMPARE(dialog.FilterListing(file), listing < 0 ? QString() : names.at(2 * listing));
        dialog.SetSelectedFilter(dialog.FilterListing(file));
        const QStringList listed = dialog.NameFilter().split(QStringLiteral(";;"));
        QString opensOn;
        ExecuteWith(dialog, [&](QFileDialog &AShown) { opensOn = AShown.selectedNameFilter(); });
        // With -1 the dialog opens on entry 0.
        QCOMPARE(opensOn, listed.at(std::max(listing, 0)));
    }
};

QTEST_MAIN(tst_FileDialog)
#include "tst_FileDialog.moc"
