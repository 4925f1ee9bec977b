#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The arguments of one subcommand, read against the options it takes.
//
// File arguments (the operands, and the values of options of kind File) are
// resolved against the folder the tool was started in, which Parse notes
// before the command does any work: showing a theme's relative picture
// makes the data folder the working directory, and a relative output or a
// second input must not follow it there. Messages name files as given.
class TCliArguments
{
public:
    enum class TKind { Flag, Value, File };
    struct TOption
    {
        QString Name;
        TKind Kind;
    };
    // How many operands (input files) the command takes.
    enum class TOperands { None, One, Many };

    // Empty when AArgs fit; otherwise the usage error, for example
    // "unknown option -x", "-o needs a value" or "no file given".
    QString Parse(const QStringList &AArgs, const QList<TOption> &AOptions, TOperands AOperands);

    bool Has(const QString &AOption) const { return FValues.contains(AOption); }
    // The option's value as given; empty when the option is absent.
    QString Value(const QString &AOption) const { return FValues.value(AOption); }
    const QStringList &Operands() const { return FOperands; }
    // The first operand; empty when there is none.
    QString Input() const { return FOperands.value(0); }
    // AGiven (an operand or a File option's value) as an absolute path.
    QString Path(const QString &AGiven) const;

private:
    QString FStartFolder;
    QHash<QString, QString> FValues;
    QStringList FOperands;
};
