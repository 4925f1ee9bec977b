// Theme-set JSON speed on a generated set of 20,000 themes (Japanese names,
// background paths with backslashes, about 8 MB):
//  - reading: the file's UTF-8 decoded and read by ReadFromJSON into the
//    registry, against QJsonDocument::fromJson of the same bytes plus
//    copying every theme into a plain vector of records;
//  - writing: the bytes a save writes (AsJSON, then the file form: UTF-8
//    with a byte-order mark and CR LF line ends) against
//    QJsonDocument::toJson(Indented) of the same set brought to that form;
//  - growth: time per theme at 20,000 themes against 2,000, the two sizes
//    timed in turns so that load from elsewhere falls on both alike.
// Both sides' results are checked before any timing. Best of several
// rounds on this thread's processor clock; throughput in MB (10^6 bytes) of
// the file.
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "model/ColorThemes.h"
#include "model/ThemeSetJsonWriter.h"
#include "store/ThemeSetFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr int kGrowthRounds = 15;

// The best seconds of each side, the two run in turns so both meet the same load.
std::pair<double, double> BestSeconds(const std::function<void()> &AOurs, const std::function<void()> &AAnchor)
{
    const auto times = NanosecondsInTurns<2>(kRounds, TClock::ThreadCpu, {AOurs, AAnchor});
    return {Best(times[0]) / 1e9, Best(times[1]) / 1e9};
}

// The theme-set text of ACount generated themes.
QString GeneratedSet(int ACount)
{
    TColorThemesJSON set;
    set.FVersion = QStringLiteral("1.1");
    set.FName = QStringLiteral("ベンチマーク用テーマ集");
    set.FAuthor = QStringLiteral("作者");
    const QStringList words = {"桜", "若葉", "夕焼け", "深海", "雪", "紅葉", "夜空", "黒 (透過)"};
    for (int i = 0; i < ACount; ++i) {
        const quint32 seed = quint32(i) * 2654435761u;
        set.FThemes.append({QStringLiteral("%1 %2").arg(words.at(i % words.size())).arg(i), seed,
                            seed ^ 0x12345678, seed + 77, ~seed, 0xFF000000, 0xFFFFFFFF, seed >> 3 | 1,
                            QStringLiteral("C:\\Users\\利用者\\背景\\画像%1.png").arg(i),
                            float(i % 100) / 99.0f});
    }
    return TThemeSetJsonWriter::Write(set);
}

struct TPlainTheme
{
    QString Name;
    quint32 Body, Border, Button, Hover, Text, TitleText, Link;
    QString BackFile;
    float BackOpacity;
};

// The straightforward reader: Qt's parser, then every theme into records.
std::vector<TPlainTheme> ReadWithQt(const QByteArray &AJson)
{
    const QJsonObject root = QJsonDocument::fromJson(AJson).object();
    const QJsonArray themes = root.value(QLatin1String("themes")).toArray();
    std::vector<TPlainTheme> result;
    result.reserve(size_t(themes.size()));
    for (const QJsonValue &value : themes) {
        const QJsonObject t = value.toObject();
        result.push_back({t.value(QLatin1String("name")).toString(),
                          quint32(t.value(QLatin1String("body")).toDouble()),
                          quint32(t.value(QLatin1String("border")).toDouble()),
                          quint32(t.value(QLatin1String("button")).toDouble()),
                          quint32(t.value(QLatin1String("hover")).toDouble()),
                          quint32(t.value(QLatin1String("text")).toDouble()),
                          quint32(t.value(QLatin1String("titletext")).toDouble()),
                          quint32(t.value(QLatin1String("link")).toDouble()),
                          t.value(QLatin1String("backfile")).toString(),
                          float(t.value(QLatin1String("backopacity")).toDouble())});
    }
    return result;
}

QJsonDocument AsQtDocument()
{
    QJsonArray themes;
    for (int i = 0; i < TColorThemes::Count(); ++i) {
        const TColorTheme t = TColorThemes::Items(i);
        QJsonObject object;
        object.insert(QLatin1String("name"), t.FName);
        object.insert(QLatin1String("body"), double(t.FBody));
        object.insert(QLatin1String("border"), double(t.FBorder));
        object.insert(QLatin1String("button"), double(t.FButton));
        object.insert(QLatin1String("hover"), double(t.FHover));
        object.insert(QLatin1String("text"), double(t.FText));
        object.insert(QLatin1String("titletext"), double(t.FTitleText));
        object.insert(QLatin1String("link"), double(t.FLink));
        object.insert(QLatin1String("backfile"), t.FBackFile);
        object.insert(QLatin1String("backopacity"), double(t.FBackOpacity));
        themes.append(object);
    }
    QJsonObject root;
    root.insert(QLatin1String("version"), QLatin1String("1.1"));
    root.insert(QLatin1String("name"), TColorThemes::Name);
    root.insert(QLatin1String("author"), TColorThemes::Author);
    root.insert(QLatin1String("copyright"), TColorThemes::Copyright);
    root.insert(QLatin1String("createdate"), TColorThemes::CreateDate);
    root.insert(QLatin1String("remarks"), TColorThemes::Remarks);
    root.insert(QLatin1String("themes"), themes);
    return QJsonDocument(root);
}

void Print(const char *AWorkload, double AOurs, double AAnchor, const char *AUnit, double ARatio)
{
    std::printf("BENCH %s ours=%.1f anchor=%.1f unit=%s speed_ratio=%.2f\n", AWorkload, AOurs, AAnchor, AUnit, ARatio);
    std::fflush(stdout);
}

// What a save writes for the registry.
QByteArray SavedBytes()
{
    return TThemeSetFile::Encode(TColorThemes::AsJSON());
}

// Qt's indented text in the same file form: mark, CR LF line ends.
QByteArray QtSavedBytes(const QJsonDocument &ADocument)
{
    return QByteArray("\xEF\xBB\xBF") + ADocument.toJson(QJsonDocument::Indented).replace('\n', "\r\n");
}

// Nanoseconds per theme of the large set (20,000 themes per round) against
// the small one (ten times 2,000), and the median of the rounds' ratios.
void PrintGrowth(const char *AWorkload, const std::vector<double> &ALarge, const std::vector<double> &ASmall)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ALarge.size(); ++i)
        ratios.push_back(ASmall[i] / ALarge[i]);
    Print(AWorkload, Median(ALarge) / 20000, Median(ASmall) / 20000, "ns_per_theme", Median(ratios));
}

// Whether the registry holds the same themes as ARecords.
bool SameThemes(const std::vector<TPlainTheme> &ARecords)
{
    if (int(ARecords.size()) != TColorThemes::Count())
        return false;
    for (int i = 0; i < TColorThemes::Count(); ++i) {
        const TColorTheme t = TColorThemes::Items(i);
        const TPlainTheme &r = ARecords[size_t(i)];
        if (t.FName != r.Name || t.FBody != r.Body || t.FBorder != r.Border || t.FButton != r.Button
            || t.FHover != r.Hover || t.FText != r.Text || t.FTitleText != r.TitleText || t.FLink != r.Link
            || t.FBackFile != r.BackFile || t.FBackOpacity != r.BackOpacity)
            return false;
    }
    return true;
}

int Fail(const char *AWhat)
{
    std::fprintf(stderr, "bench_themes_json: %s\n", AWhat);
    return 1;
}

} // namespace

int main()
{
    UseEmptyConfigFolder();
    // glibc serves a block above its mmap threshold with fresh pages on each
    // allocation, and a page fault costs some 15 us on this virtual machine:
    // the megabyte-sized texts of both writers would then time the kernel.
    // Keeping such blocks on the heap treats ours and the anchor alike.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    const QString json = GeneratedSet(20000);
    const QByteArray utf8 = json.toUtf8();
    const QString small = GeneratedSet(2000);
    const double megabytes = double(TThemeSetFile::Encode(json).size()) / 1e6;
    std::printf("# 20000 themes, %.2f MB as a file\n", megabytes);

    // Both readers give the same themes, ours reads back unchanged, Qt's
    // text of the set holds every theme, and the small set reads whole.
    TColorThemes::ReadFromJSON(QString::fromUtf8(utf8));
    if (TColorThemes::Count() != 20000 || TColorThemes::AsJSON() != json)
        return Fail("the generated set does not read back unchanged");
    if (!SameThemes(ReadWithQt(utf8)))
        return Fail("Qt's reader and ours disagree");
    const QJsonDocument document = AsQtDocument();
    const QByteArray qtSaved = QtSavedBytes(document);
    if (QJsonDocument::fromJson(qtSaved.mid(3)).object().value(QLatin1String("themes")).toArray().size() != 20000
        || SavedBytes() != TThemeSetFile::Encode(json))
        return Fail("a writer's text does not hold the set");
    TColorThemes::ReadFromJSON(small);
    if (TColorThemes::Count() != 2000)
        return Fail("the small set does not read whole");

    const auto read = BestSeconds([&] { TColorThemes::ReadFromJSON(QString::fromUtf8(utf8)); },
                                  [&] {
                                      volatile size_t n = ReadWithQt(utf8).size();
                                      (void)n;
                                  });
    Print("themes_json_decode_and_read_20000", megabytes / read.first, megabytes / read.second, "MB/s",
          read.second / read.first);

    TColorThemes::ReadFromJSON(json);
    const auto write = BestSeconds(
        [] {
            volatile qsizetype n = SavedBytes().size();
            (void)n;
        },
        [&] {
            volatile qsizetype n = QtSavedBytes(document).size();
            (void)n;
        });
    Print("themes_json_write_20000", megabytes / write.first, megabytes / write.second, "MB/s",
          write.second / write.first);

    // Growth: time per theme at 20,000 themes (ours) against 2,000 (anchor);
    // a ratio of at least 10/11 = 0.91 means that ten times the themes cost at
    // most eleven times the time. The small set runs ten times per round, the
    // two sizes in turns; the ratio is the median of the rounds' own ratios,
    // each taken from two timings that met the same load.
    std::vector<double> readLarge, readSmall, writeLarge, writeSmall;
    for (int round = 0; round < kGrowthRounds; ++round) {
        readLarge.push_back(Nanoseconds(TClock::ThreadCpu, [&] { TColorThemes::ReadFromJSON(json); }));
        writeLarge.push_back(Nanoseconds(TClock::ThreadCpu, [] {
            volatile qsizetype n = SavedBytes().size();
            (void)n;
        }));
        readSmall.push_back(Nanoseconds(TClock::ThreadCpu, [&] {
            for (int i = 0; i < 10; ++i)
                TColorThemes::ReadFromJSON(small);
        }));
        writeSmall.push_back(Nanoseconds(TClock::ThreadCpu, [] {
            for (int i = 0; i < 10; ++i) {
                volatile qsizetype n = SavedBytes().size();
                (void)n;
            }
        }));
    }
    PrintGrowth("themes_json_read_growth_20000_vs_2000", readLarge, readSmall);
    PrintGrowth("themes_json_write_growth_20000_vs_2000", writeLarge, writeSmall);
    return 0;
}
