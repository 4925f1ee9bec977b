#pragma once

#include <QTranslator>

// The designer's language for the error texts of the units it shares with
// the command-line tool: installed as a translator, it answers each code's
// English text with the Japanese that TErrorText's table gives the same
// code. Without it the texts stay English, as the tool prints them.
class TJapaneseMessages : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *AContext, const char *ASourceText, const char *ADisambiguation = nullptr,
                      int AN = -1) const override;
};
