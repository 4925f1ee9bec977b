/*
 * Makes the preview's sample memo in one call: it creates the memo under AOwner, styles and
 * configures it, fills it with fixed text, and hands it back.
 */
#include "controls/SampleMemo.h"

#include "controls/URLMemo.h"
#include "platform/StyleRegistry.h"

TURLMemo *CreateSampleMemo(QWidget *AOwner)
{
    // A function-local static, built on the first call and shared by every memo made afterwards.
    static const QString SampleText = QStringLiteral(
        "あのイーハトーヴォのすきとおった風、夏でも底に冷たさをもつ青いそら、うつくしい森で飾られたモリーオ市、郊外のぎらぎらひかる草の波。\n"
        "\n"
        "The quick brown fox jumps over the lazy dog\n"
        "https://notavell2.example.org/themes");
    auto *memo = new TURLMemo(AOwner);
    memo->setObjectName(QStringLiteral("FMemo"));
    TStyleRegistry::Apply(QStringLiteral("TransMemoStyle"), memo);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar off, wrapping at the widget's width keeps long lines in view
    // rather than running past the right edge.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setPlainText(SampleText);
    // A picture of a note's text, not a control: the keyboard passes it by.
    memo->setFocusPolicy(Qt::NoFocus);
    return memo;
}
