#pragma once

#include <QTranslator>

// The designer's Japanese for the messages of the units it shares with the
// command-line tool: why a file was not read or written and why a theme set
// does not load. The units write English, which the tool keeps; in the
// designer this catalogue turns them into Japanese. It lives in code: Qt's
// catalogue compiler would add a compiler library of some 66 MB to the
// packages a build needs, for two dozen sentences.
class TJapaneseMessages : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *AContext, const char *ASourceText, const char *ADisambiguation = nullptr,
                      int AN = -1) const override;
};
