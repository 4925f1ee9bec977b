/*
 * Reads a theme-set JSON text in one forward pass of TReader's cursor FPos. ReadDocument enters
 * the root object through ForEachMember. Known members go to ReadText, ReadColor, ReadOpacity or
 * ReadThemes, and other members go to SkipValue. Any syntax or type fault throws TParseFailure
 * carrying a character offset. Parse catches it and turns it into a TJsonReadError with a line and
 * column through Locate. Lenient readings are gathered as TNotice offsets only when warnings are
 * requested, and they are converted the same way after a successful read.
 */
#include "model/ThemeSetJsonReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Thrown inside the reader only; Parse turns it into a TJsonReadError.
struct TParseFailure
{
    TThemeSetErrorCode Code;
    // Every thrower passes a string literal or the "" default, so Member stays valid after the
    // reader is gone.
    const char *Member;
    // Counted in UTF-16 code units from the start of the text.
    qsizetype Offset;
};

// A JSON number as read: its value, and whether it was written as a plain
// non-negative integer that fits 64 bits (then Integer is exact).
struct TNumber
{
    double Value = 0;
    bool PlainInteger = false;
    // Filled only when PlainInteger. Value then holds the same number as a double, which may be
    // rounded above 2^53.
    quint64 Integer = 0;
};

// Matches AName against a lower-case ASCII member name, ignoring ASCII case.
bool SameName(QStringView AName, QLatin1StringView AKey)
{
    // Only ASCII letters are folded, so "NAME" matches "name" while a non-ASCII letter must match
    // exactly.
    if (AName.size() != AKey.size())
        return false;
    for (qsizetype i = 0; i < AName.size(); ++i) {
        char16_t c = AName[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != char16_t(AKey[i].unicode()))
            return false;
    }
    return true;
}

// What the reader took although it is doubtful, and where.
struct TNotice
{
    // Kept as an offset and turned into a line and column only after the whole text has been read.
    qsizetype Offset;
    TThemeSetErrorCode Code;
    QString Argument;
};

// The only parse state is the cursor FPos between FBegin and FEnd. Each read method starts at FPos
// and leaves it just past what it consumed. Failure is always by exception, so no read method
// returns an error.
class TReader
{
public:
    // ANotices, when given, receives what was taken leniently.
    TReader(QStringView AText, QList<TNotice> *ANotices)
        : FBegin(AText.data()), FEnd(AText.data() + AText.size()), FPos(FBegin), FNotices(ANotices)
    {
    }

    void ReadDocument(TColorThemesJSON &AResult)
    {
        // A byte-order mark is skipped only at the very start. Anywhere else it is not whitespace
        // and fails.
        if (FPos < FEnd && *FPos == QChar(0xFEFF))
            ++FPos;
        SkipSpace();
        // Text that is empty or holds only whitespace is reported as TextEmpty rather than
        // NotAnObject.
        if (FPos == FEnd)
            Fail(TThemeSetErrorCode::TextEmpty);
        if (*FPos != u'{')
            Fail(TThemeSetErrorCode::NotAnObject);
        ReadRoot(AResult);
        SkipSpace();
        // Anything but whitespace after the root object fails, including a second object.
        if (FPos != FEnd)
            Fail(TThemeSetErrorCode::TextAfterEnd);
    }

private:
    const QChar *FBegin;
    const QChar *FEnd;
    const QChar *FPos;
    // Holds a member name that contained an escape. ReadName's returned view refers to it, so the
    // next escaped name overwrites it.
    QString FKey;
    // Null when no warnings were requested. ForEachMember and ReadText then skip finding repeated
    // members and broken surrogates.
    QList<TNotice> *FNotices;

    void Notice(const QChar *APos, TThemeSetErrorCode ACode, const QString &AArgument = {})
    {
        // Notices beyond MaxWarnings are dropped, and reading goes on.
        if (FNotices && FNotices->size() < TThemeSetJsonReader::MaxWarnings)
            FNotices->append({APos - FBegin, ACode, AArgument});
    }

    // AMember names the member whose value is wrong, for the codes that name one.
    [[noreturn]] void Fail(TThemeSetErrorCode ACode, const char *AMember = "") const
    {
        FailAt(FPos, ACode, AMember);
    }
    // At the end of the text the fault is always that the text stops early.
    [[noreturn]] void FailExpecting(TThemeSetErrorCode ACode, const char *AMember = "") const
    {
        // For example, `{"name": "x"` with nothing after it reports UnexpectedEnd, not
        // ExpectedCommaOrBrace.
        Fail(FPos >= FEnd ? TThemeSetErrorCode::UnexpectedEnd : ACode, AMember);
    }
    [[noreturn]] void FailAt(const QChar *APos, TThemeSetErrorCode ACode, const char *AMember = "") const
    {
        // FBegin is the start of the text, before any skipped byte-order mark, so offsets and
        // columns count that mark.
        throw TParseFailure{ACode, AMember, APos - FBegin};
    }

    void SkipSpace()
    {
        while (FPos < FEnd) {
            const char16_t c = FPos->unicode();
            // Only the four JSON whitespace characters are skipped. Other Unicode spaces fail at
            // the next character check.
            if (c != u' ' && c != u'\n' && c != u'\r' && c != u'\t')
                return;
            ++FPos;
        }
    }

    // The 0 returned at the end matches none of the characters the callers test, so the end always
    // takes the failure branch.
    char16_t Peek() const { return FPos < FEnd ? FPos->unicode() : 0; }

    void Expect(char16_t AChar, TThemeSetErrorCode ACode)
    {
        SkipSpace();
        if (FPos >= FEnd || *FPos != AChar)
            FailExpecting(ACode);
        ++FPos;
    }

    // Iterates the members of an object whose '{' is at FPos: calls
    // AOnMember(name) with FPos at the value, which the callback consumes.
    template <typename F>
    void ForEachMember(F AOnMember)
    {
        // Steps over the '{' that the caller has already checked.
        ++FPos;
        SkipSpace();
        // An empty object needs no member name.
        if (Peek() == u'}') {
            ++FPos;
            return;
        }
        QStringList seen; // only while notices are taken
        for (;;) {
            SkipSpace();
            // This also catches a trailing comma: in {"a": 1,} the loop comes back after ',' and
            // finds '}' here.
            if (Peek() != u'"')
                FailExpecting(TThemeSetErrorCode::ExpectedMemberName);
            // A repeat notice points at the opening quote of the repeated name.
            const QChar *nameAt = FPos;
            const QStringView name = ReadName();
            if (FNotices) {
                const QString key = name.toString().toLower();
                // Names are compared lower-cased, so "Name" after "name" counts as a repeat. The
                // later value wins because each reader overwrites its field.
                if (seen.contains(key))
                    Notice(nameAt, TThemeSetErrorCode::MemberRepeated, name.toString());
                else
                    seen << key;
            }
            Expect(u':', TThemeSetErrorCode::ExpectedColon);
            SkipSpace();
            // The callback must consume exactly one value and leave FPos just past it. The readers
            // and SkipValue all do this.
            AOnMember(name);
            SkipSpace();
            if (Peek() == u',') {
                ++FPos;
                continue;
            }
            if (Peek() == u'}') {
                ++FPos;
                return;
            }
            FailExpecting(TThemeSetErrorCode::ExpectedCommaOrBrace);
        }
    }

    // A member name, viewed in the text itself when it holds no escape (no
    // allocation per member), else in FKey. Valid until the next name.
    QStringView ReadName()
    {
        const QChar *start = FPos + 1;
        const QChar *p = start;
        // The fast scan stops at the closing quote, a backslash, a control character or the end of
        // the text.
        while (p < FEnd && *p != u'"' && *p != u'\\' && p->unicode() >= 0x20)
            ++p;
        // Only a clean closing quote takes the fast path. FPos has not moved, so ReadString
        // rescans from the opening quote, decodes escapes and reports any fault.
        if (p < FEnd && *p == u'"') {
            FPos = p + 1;
            return QStringView(start, p - start);
        }
        ReadString(FKey);
        return FKey;
    }

    bool TakeNull()
    {
        // Exactly the four characters "null" are taken. What follows is left to the caller's
        // separator check, so "nullx" fails there as a missing comma or brace.
        if (FEnd - FPos >= 4 && FPos[0] == u'n' && FPos[1] == u'u' && FPos[2] == u'l' && FPos[3] == u'l') {
            FPos += 4;
            return true;
        }
        return false;
    }

    void ReadRoot(TColorThemesJSON &AResult)
    {
        ForEachMember([&](QStringView AName) {
            // Any other member is skipped, with its syntax still checked.
            if (SameName(AName, QLatin1StringView("version")))
                ReadText(AResult.FVersion, "version");
            else if (SameName(AName, QLatin1StringView("name")))
                ReadText(AResult.FName, "name");
            else if (SameName(AName, QLatin1StringView("author")))
                ReadText(AResult.FAuthor, "author");
            else if (SameName(AName, QLatin1StringView("copyright")))
                ReadText(AResult.FCopyright, "copyright");
            else if (SameName(AName, QLatin1StringView("createdate")))
                ReadText(AResult.FCreateDate, "createdate");
            else if (SameName(AName, QLatin1StringView("remarks")))
                ReadText(AResult.FRemarks, "remarks");
            else if (SameName(AName, QLatin1StringView("themes")))
                ReadThemes(AResult.FThemes);
            else
                SkipValue();
        });
    }

    void ReadThemes(QList<TColorThemeJSON> &AThemes)
    {
        // Cleared first, so a repeated "themes" member replaces the earlier list rather than
        // extending it, and null leaves the list empty.
        AThemes.clear();
        if (TakeNull())
            return;
        // Any value other than null or an array fails and names the "themes" member.
        if (Peek() != u'[')
            Fail(TThemeSetErrorCode::NotAnArray, "themes");
        ++FPos;
        SkipSpace();
        if (Peek() == u']') {
            ++FPos;
            return;
        }
        for (;;) {
            SkipSpace();
            // An element that is not an object fails, such as a number or null. An element cut off
            // by the end of the text reports UnexpectedEnd.
            if (Peek() != u'{')
                FailExpecting(TThemeSetErrorCode::ThemeNotAnObject);
            // Appends a default theme and fills it in place. If reading it fails, the whole parsed
            // set is discarded by Parse.
            ReadTheme(AThemes.emplace_back());
            SkipSpace();
            if (Peek() == u',') {
                ++FPos;
                continue;
            }
            if (Peek() == u']') {
                ++FPos;
                return;
            }
            FailExpecting(TThemeSetErrorCode::ExpectedCommaOrBracket);
        }
    }

    void ReadTheme(TColorThemeJSON &ATheme)
    {
        ForEachMember([&](QStringView AName) {
            if (SameName(AName, QLatin1StringView("name")))
                ReadText(ATheme.FName, "name");
            else if (SameName(AName, QLatin1StringView("body")))
                ReadColor(ATheme.FBody, "body");
            else if (SameName(AName, QLatin1StringView("border")))
                ReadColor(ATheme.FBorder, "border");
            else if (SameName(AName, QLatin1StringView("button")))
                ReadColor(ATheme.FButton, "button");
            else if (SameName(AName, QLatin1StringView("hover")))
                ReadColor(ATheme.FHover, "hover");
            else if (SameName(AName, QLatin1StringView("text")))
                ReadColor(ATheme.FText, "text");
            else if (SameName(AName, QLatin1StringView("titletext")))
                ReadColor(ATheme.FTitleText, "titletext");
            else if (SameName(AName, QLatin1StringView("link")))
                ReadColor(ATheme.FLink, "link");
            else if (SameName(AName, QLatin1StringView("backfile")))
                ReadText(ATheme.FBackFile, "backfile");
            else if (SameName(AName, QLatin1StringView("backopacity")))
                ReadOpacity(ATheme.FBackOpacity);
            else
                SkipValue();
        });
    }

    void ReadText(QString &AText, const char *AMember)
    {
        // null clears the text, so it reads the same as "".
        if (TakeNull()) {
            AText.clear();
            return;
        }
        if (Peek() != u'"')
            FailExpecting(TThemeSetErrorCode::NotAString, AMember);
        const QChar *start = FPos;
        ReadString(AText);
        if (FNotices && !AText.isValidUtf16())
            Notice(start, TThemeSetErrorCode::HalfSurrogatePair);
    }

    void ReadColor(TAlphaColor &AColor, const char *AMember)
    {
        // null reads as colour 0.
        if (TakeNull()) {
            AColor = 0;
            return;
        }
        const QChar *start = FPos;
        const char16_t c = Peek();
        // A leading '-' is let through so that -0 and -0.0 read as 0. Any negative non-zero value
        // fails the range check below.
        if (c != u'-' && !(c >= u'0' && c <= u'9'))
            FailExpecting(TThemeSetErrorCode::NotAColour, AMember);
        const TNumber number = ReadNumber();
        if (number.PlainInteger) {
            // Up to 19 digits can reach 9999999999999999999, far above 32 bits. For example,
            // 4294967296 fails here, and it fails at the number's start.
            if (number.Integer > 0xFFFFFFFFu)
                FailAt(start, TThemeSetErrorCode::NotAColour, AMember);
            AColor = TAlphaColor(number.Integer);
            return;
        }
        const double value = number.Value;
        // Non-integer forms pass only when they are whole numbers in range: 1e3 gives 1000,
        // 4.294967295e9 passes, and 1.5 fails on floor. The negated comparison rejects a value
        // outside either bound.
        if (!(value >= 0 && value <= 4294967295.0) || std::floor(value) != value)
            FailAt(start, TThemeSetErrorCode::NotAColour, AMember);
        AColor = TAlphaColor(value);
    }

    void ReadOpacity(float &AOpacity)
    {
        if (TakeNull()) {
            // null reads as opacity 0.
            AOpacity = 0;
            return;
        }
        const QChar *start = FPos;
        const char16_t c = Peek();
        if (c != u'-' && !(c >= u'0' && c <= u'9'))
            FailExpecting(TThemeSetErrorCode::NotANumber, "backopacity");
        const double value = ReadNumber().Value;
        // Half-way between the largest float and 2^128: anything from here
        // on would round to infinity.
        constexpr double floatLimit = 0x1.ffffffp127;
        // For example, 1e39 fails as OutOfRange, while 3e38 passes and still converts to a finite
        // float.
        if (!(std::fabs(value) < floatLimit))
            FailAt(start, TThemeSetErrorCode::OutOfRange, "backopacity");
        // A value outside 0 to 1, such as 1.5 or -0.2, is stored as it was read. Only a notice
        // records it.
        if (value < 0 || value > 1)
            Notice(start, TThemeSetErrorCode::OpacityOutsideRange, QString::number(value));
        // The value is rounded to float here. The limit check above guarantees a finite result.
        AOpacity = float(value);
    }

    static bool IsDigit(char16_t AChar) { return AChar >= u'0' && AChar <= u'9'; }

    TNumber ReadNumber()
    {
        const QChar *start = FPos;
        TNumber number;
        bool negative = false;
        if (Peek() == u'-') {
            negative = true;
            ++FPos;
        }
        // A leading 0 takes no further digits. In "012" the number ends after the 0, and the
        // caller then fails on '1' as a missing separator.
        if (Peek() == u'0') {
            ++FPos;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek()))
                ++FPos;
        } else {
            // A '-' with no digit after it fails as InvalidNumber, even at the end of the text.
            Fail(TThemeSetErrorCode::InvalidNumber);
        }
        const QChar *integerEnd = FPos;
        // Negative numbers are never plain, so a negative colour always takes the floating-point
        // path.
        bool plain = !negative;
        if (Peek() == u'.') {
            plain = false;
            ++FPos;
            if (!IsDigit(Peek()))
                Fail(TThemeSetErrorCode::InvalidNumber);
            while (IsDigit(Peek()))
                ++FPos;
        }
        if (Peek() == u'e' || Peek() == u'E') {
            plain = false;
            ++FPos;
            if (Peek() == u'+' || Peek() == u'-')
                ++FPos;
            if (!IsDigit(Peek()))
                Fail(TThemeSetErrorCode::InvalidNumber);
            while (IsDigit(Peek()))
                ++FPos;
        }
        // Up to 19 digits always fit 64 bits; longer integers go the
        // floating-point way and fail the colour range check.
        if (plain && integerEnd - start <= 19) {
            quint64 value = 0;
            for (const QChar *p = start; p < integerEnd; ++p)
                value = value * 10 + (p->unicode() - u'0');
            number.PlainInteger = true;
            number.Integer = value;
            number.Value = double(value);
            return number;
        }
        // Fractions, exponents, negatives and integers longer than 19 digits are converted from
        // the whole text of the number.
        number.Value = ToDouble(start, FPos);
        return number;
    }

    // The text between ABegin and AEnd is a valid JSON number (ASCII only).
    // A number that double cannot hold (it would round to 0 or infinity)
    // fails, as in Qt's own reader.
    double ToDouble(const QChar *ABegin, const QChar *AEnd) const
    {
        // std::from_chars reads char, so the number is copied out. ReadNumber has already checked
        // that it is ASCII and well-formed.
        std::string ascii;
        ascii.reserve(size_t(AEnd - ABegin));
        for (const QChar *p = ABegin; p < AEnd; ++p)
            ascii.push_back(char(p->unicode()));
        double value = 0;
        // The syntax is already known to be valid, so the only failure left here is range,
        // reported at the number's start.
        if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec != std::errc())
            FailAt(ABegin, TThemeSetErrorCode::NumberOutOfRange);
        return value;
    }

    static int HexValue(char16_t AChar)
    {
        if (AChar >= u'0' && AChar <= u'9')
            return AChar - u'0';
        if (AChar >= u'a' && AChar <= u'f')
            return AChar - u'a' + 10;
        if (AChar >= u'A' && AChar <= u'F')
            return AChar - u'A' + 10;
        return -1;
    }

    // FPos is at the opening quotation mark.
    void ReadString(QString &AText)
    {
        ++FPos;
        const QChar *start = FPos;
        // Same fast scan as ReadName. A string with no escape is copied in a single step.
        while (FPos < FEnd && *FPos != u'"' && *FPos != u'\\' && FPos->unicode() >= 0x20)
            ++FPos;
        if (FPos < FEnd && *FPos == u'"') {
            AText = QString(start, FPos - start);
            ++FPos;
            return;
        }
        // The slow path keeps the clean prefix, then appends plain runs and decoded escapes one at
        // a time.
        AText = QString(start, FPos - start);
        for (;;) {
            if (FPos >= FEnd)
                Fail(TThemeSetErrorCode::UnterminatedString);
            const char16_t c = FPos->unicode();
            if (c == u'"') {
                ++FPos;
                return;
            }
            // A raw character below 0x20, tab and newline included, must be escaped. A literal tab
            // inside quotes fails.
            if (c < 0x20)
                Fail(TThemeSetErrorCode::ControlCharacter);
            if (c != u'\\') {
                const QChar *run = FPos;
                while (FPos < FEnd && *FPos != u'"' && *FPos != u'\\' && FPos->unicode() >= 0x20)
                    ++FPos;
                AText.append(run, FPos - run);
                continue;
            }
            ++FPos;
            if (FPos >= FEnd)
                Fail(TThemeSetErrorCode::UnterminatedString);
            switch (FPos->unicode()) {
            case u'"': AText.append(u'"'); break;
            case u'\\': AText.append(u'\\'); break;
            case u'/': AText.append(u'/'); break;
            case u'b': AText.append(u'\b'); break;
            case u'f': AText.append(u'\f'); break;
            case u'n': AText.append(u'\n'); break;
            case u'r': AText.append(u'\r'); break;
            case u't': AText.append(u'\t'); break;
            case u'u': {
                // Needs the 'u' plus four hex digits, which is five characters from FPos.
                if (FEnd - FPos < 5)
                    Fail(TThemeSetErrorCode::InvalidEscape);
                int code = 0;
                for (int i = 1; i <= 4; ++i) {
                    const int digit = HexValue(FPos[i].unicode());
                    if (digit < 0)
                        Fail(TThemeSetErrorCode::InvalidEscape);
                    code = code * 16 + digit;
                }
                // Each escape appends one UTF-16 unit. Two escapes written as a surrogate pair
                // join up by their order, and a lone one stays alone.
                AText.append(QChar(char16_t(code)));
                // Moves onto the last hex digit. The shared ++FPos below then steps past it.
                FPos += 4;
                break;
            }
            default:
                Fail(TThemeSetErrorCode::InvalidEscape);
            }
            ++FPos;
        }
    }

    void ReadLiteral(const char *AWord)
    {
        // A mismatch or an early end fails as InvalidValue. A literal followed by letters, like
        // "truex", passes here and fails at the next separator check.
        for (const char *p = AWord; *p; ++p, ++FPos)
            if (FPos >= FEnd || FPos->unicode() != char16_t(*p))
                Fail(TThemeSetErrorCode::InvalidValue);
    }

    // Skips one value of any kind, checking its syntax, without recursion.
    void SkipValue()
    {
        QString scratch;
        // A string of open brackets stands in for a call stack. Its length is the current nesting
        // depth inside the skipped value.
        std::string containers; // '{' or '[' per open level
        for (;;) {
            // A value is expected here.
            SkipSpace();
            switch (Peek()) {
            case u'{':
            case u'[':
                // Only containers inside the skipped value are counted. The 513th nested '['
                // fails.
                if (containers.size() >= size_t(TThemeSetJsonReader::MaxSkipDepth))
                    Fail(TThemeSetErrorCode::NestingTooDeep);
                containers.push_back(char(Peek()));
                ++FPos;
                SkipSpace();
                // An empty container closes at once and counts as a finished value. Otherwise an
                // object needs a name and colon first, and an array goes straight to its first
                // element.
                if (Peek() == (containers.back() == '{' ? u'}' : u']')) {
                    ++FPos;
                    containers.pop_back();
                } else if (containers.back() == '{') {
                    ExpectMemberName(scratch);
                    continue;
                } else {
                    continue;
                }
                break;
            // Skipped strings are still decoded into the reused scratch string, so their escapes
            // and control characters are checked.
            case u'"': ReadString(scratch); break;
            case u't': ReadLiteral("true"); break;
            case u'f': ReadLiteral("false"); break;
            case u'n': ReadLiteral("null"); break;
            default:
                if (Peek() == u'-' || IsDigit(Peek()))
                    ReadNumber();
                else
                    FailExpecting(TThemeSetErrorCode::InvalidValue);
            }
            // After a value: continue or close the enclosing containers.
            for (;;) {
                // An empty stack means the whole skipped value is done, with FPos just past it.
                if (containers.empty())
                    return;
                SkipSpace();
                const bool inObject = containers.back() == '{';
                // After a comma, an object needs its next name and colon before the value, while
                // an array loops straight back to read a value.
                if (Peek() == u',') {
                    ++FPos;
                    if (inObject)
                        ExpectMemberName(scratch);
                    break;
                }
                // Closing a container counts as finishing a value in the container around it, so
                // the loop goes on to check that container's separator.
                if (Peek() == (inObject ? u'}' : u']')) {
                    ++FPos;
                    containers.pop_back();
                    continue;
                }
                FailExpecting(inObject ? TThemeSetErrorCode::ExpectedCommaOrBrace : TThemeSetErrorCode::ExpectedCommaOrBracket);
            }
        }
    }

    void ExpectMemberName(QString &AScratch)
    {
        SkipSpace();
        if (Peek() != u'"')
            FailExpecting(TThemeSetErrorCode::ExpectedMemberName);
        ReadString(AScratch);
        Expect(u':', TThemeSetErrorCode::ExpectedColon);
    }
};

// 1-based line and column of AOffset; CR, LF and CR LF each end a line.
void Locate(QStringView AText, qsizetype AOffset, TJsonReadError &AError)
{
    int line = 1;
    qsizetype lineStart = 0;
    // The size bound keeps the scan inside the text for an offset at the very end of the text.
    for (qsizetype i = 0; i < AOffset && i < AText.size(); ++i) {
        const char16_t c = AText[i].unicode();
        if (c == u'\n' || (c == u'\r' && (i + 1 >= AText.size() || AText[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    AError.Line = line;
    // The column is clamped to INT_MAX on an extremely long line.
    AError.Column = int(qMin<qsizetype>(AOffset - lineStart + 1, INT_MAX));
}

} // namespace

std::optional<TJsonReadError> TThemeSetJsonReader::Parse(QStringView AText, TColorThemesJSON &AResult,
                                                         QList<TJsonReadError> *AWarnings)
{
    TColorThemesJSON parsed;
    QList<TNotice> notices;
    try {
        // The notice list is passed only when warnings were requested. A null list switches off
        // the repeat and surrogate checks.
        TReader(AText, AWarnings ? &notices : nullptr).ReadDocument(parsed);
    } catch (const TParseFailure &failure) {
        TJsonReadError error;
        error.Code = failure.Code;
        error.Member = QString::fromLatin1(failure.Member);
        Locate(AText, failure.Offset, error);
        return error;
    }
    // Warnings are appended only after a successful read, so a failing text adds none, not even
    // those found before the fault. notices stays empty unless AWarnings was given.
    for (const TNotice &notice : notices) {
        TJsonReadError warning;
        warning.Code = notice.Code;
        warning.Member = notice.Argument;
        Locate(AText, notice.Offset, warning);
        AWarnings->append(warning);
    }
    // parsed is moved in only on success, which is what leaves AResult untouched when the read
    // fails.
    AResult = std::move(parsed);
    return std::nullopt;
}
