/*
 * Parses one subcommand's argument list against the options it declares and the number of operands
 * it takes, then resolves file arguments against the folder noted at parse time. Parse fills the
 * option values and the operands that the accessors read afterwards, and it records the start
 * folder, so it must run before Path.
 */
#include "CliArguments.h"

#include <QDir>

#include <algorithm>

// One pass from left to right. A token that matches no option name is an operand unless it starts
// with "-" and is longer than one character, so a lone "-" counts as an operand. Value and File
// options take the next token whatever it looks like: "-o -x" gives -o the value "-x". An error
// returns at once and leaves what was recorded before it in place.
QString TCliArguments::Parse(const QStringList &AArgs, const QList<TOption> &AOptions, TOperands AOperands)
{
    FStartFolder = QDir::currentPath();
    for (qsizetype i = 0; i < AArgs.size(); ++i) {
        const QString &arg = AArgs.at(i);
        const auto option = std::find_if(AOptions.begin(), AOptions.end(),
                                         [&arg](const TOption &AOption) { return AOption.Name == arg; });
        if (option == AOptions.end()) {
            if (arg.startsWith(u'-') && arg.size() > 1)
                return QStringLiteral("unknown option %1").arg(arg);
            FOperands << arg;
        } else if (FValues.contains(arg)) {
            return QStringLiteral("%1 is given twice").arg(arg);
        } else if (option->Kind == TKind::Flag) {
            FValues.insert(arg, QString());
        } else if (i + 1 < AArgs.size()) {
            if (option->Kind == TKind::File && AArgs.at(i + 1).isEmpty())
                return QStringLiteral("%1 needs a file name, not an empty one").arg(arg);
            FValues.insert(arg, AArgs.at(++i));
        } else {
            return QStringLiteral("%1 needs a value").arg(arg);
        }
    }
    // The operand count is checked only after every token has been read. One falls through to
    // Many, so zero operands gives "no file given" in both cases.
    switch (AOperands) {
    case TOperands::None:
        return FOperands.isEmpty() ? QString() : QStringLiteral("takes no arguments");
    case TOperands::One:
        if (FOperands.size() > 1)
            return QStringLiteral("only one input file is taken");
        [[fallthrough]];
    case TOperands::Many:
        return FOperands.isEmpty() ? QStringLiteral("no file given") : QString();
    }
    // Reached only for an enum value outside the three cases listed.
    return QString();
}

// Relative names join the folder noted by Parse, not the current folder. Calling Path before Parse
// would resolve against an empty folder.
QString TCliArguments::Path(const QString &AGiven) const
{
    // Not cleaned: "sub/../x" must fail as it would have when "sub" is missing.
    return QDir(FStartFolder).absoluteFilePath(AGiven);
}
