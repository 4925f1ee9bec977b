#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

// An open or save file dialog that keeps its own last file name between
// uses. Execute shows Qt's dialog, or asks the chooser that tests put in its
// place. Qt's dialog asks before a save replaces an existing file and shows
// the files' sizes and dates in the program's locale.
class TFileDialog
{
public:
    enum class TKind { Open, Save };

    // Gets the dialog as prepared and returns the chosen full path, or an
    // empty string for a cancelled dialog.
    using TChooser = std::function<QString(const TFileDialog &ADialog)>;

    TFileDialog(TKind AKind, const QString &AFilter, const QString &ADefaultExt);

    // The filter of a picture dialog: every picture Qt can read, then PNG
    // and JPEG alone, then every file.
    static QString ImageFilter();

    TKind Kind() const { return FKind; }
    // Filter in "Name|*.ext|Name|*.ext" form.
    QString Filter() const { return FFilter; }
    QString DefaultExt() const { return FDefaultExt; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &AFileName) { FFileName = AFileName; }
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &ADir) { FInitialDir = ADir; }
    // The filter the dialog opens on, by its name in Filter(); empty for
    // the first.
    QString SelectedFilter() const { return FSelectedFilter; }
    void SetSelectedFilter(const QString &AName) { FSelectedFilter = AName; }
    // The name of the first filter that lists AFileName (patterns match
    // regardless of case), or an empty string when none does.
    QString FilterListing(const QString &AFileName) const;

    // True when a file was chosen; FileName then holds its full path.
    bool Execute(QWidget *AParent);

    // Replaces every dialog's platform dialog; an empty chooser restores it.
    static void SetChooser(TChooser AChooser) { FChooser = std::move(AChooser); }

    // The filter as Qt's dialog lists it: "Name (*.ext);;…".
    QString NameFilter() const;

private:
    // The filter's entries: each name with its patterns.
    QList<std::pair<QString, QStringList>> Entries() const;
    // An entry as Qt's dialog lists it: "Name (*.ext *.ext)".
    static QString ListedName(const QString &AName, const QStringList &APatterns);
    QString RunQtDialog(QWidget *AParent) const;

    TKind FKind;
    QString FFilter;
    QString FDefaultExt;
    QString FFileName;
    QString FInitialDir;
    QString FSelectedFilter;

    static inline TChooser FChooser;
};
