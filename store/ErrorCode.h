#pragma once

#include <variant>

// What went wrong, one code per case and an enumeration per area. A code's
// arguments (%1, %2 … in its text) are named beside it; TErrorText holds the
// English and the Japanese text of every code. Count ends each enumeration.

// Why a file was not read or written.
enum class TFileErrorCode {
    // What stands at the path instead of a regular file.
    IsFolder,
    IsFifo,
    IsDevice,
    IsSocket,
    NotRegular,
    // %1: one of the reasons above, for a file that is left as it is.
    NotReplaced,
    ReadOnly,
    // %1: the limit in MB.
    TooLarge,
    // The system's commonest reasons, in the system's own English.
    NoSuchFile,
    AccessDenied,
    DiskFull,
    ReadOnlyFileSystem,
    IsDirectory,
    TooManyOpenFiles,
    // %1: any other reason of the system, as it words it.
    System,
    // The designer's own state folder and its recovery copies.
    NotAFolder,
    FolderNotCreated,
    LockNotCreated,
    RecoveryCopyDamaged,
    Count
};

// Why a theme-set text does not load, or a set is not written.
enum class TThemeSetErrorCode {
    // %1 line, %2 column (1-based, UTF-16 code units), %3 one of the texts below.
    At,
    TextEmpty,
    NotAnObject,
    TextAfterEnd,
    UnexpectedEnd,
    ExpectedMemberName,
    ExpectedColon,
    ExpectedCommaOrBrace,
    ExpectedCommaOrBracket,
    ThemeNotAnObject,
    InvalidNumber,
    NumberOutOfRange,
    UnterminatedString,
    ControlCharacter,
    InvalidEscape,
    InvalidValue,
    NestingTooDeep,
    // %1: the member's name.
    NotAString,
    NotAnArray,
    NotANumber,
    OutOfRange,
    NotAColour,
    NoTheme,
    // %1: the file, %2: the reason with its position.
    NotAThemeSet,
    // %1: the largest file that is read, in MB.
    TooLargeToWrite,
    // What a reading took leniently. %1: the member given again.
    MemberRepeated,
    HalfSurrogatePair,
    // %1: the opacity read.
    OpacityOutsideRange,
    Count
};

// Why a note file, or the stream form of one of its parts, is not read or
// written.
enum class TNoteErrorCode {
    // %1: the device's reason.
    WriteFailed,
    UnexpectedEnd,
    StringBeyondEnd,
    PictureBeyondEnd,
    ThemeCountBeyondEnd,
    ImageCountBeyondEnd,
    // %1: the count read.
    NegativeImageCount,
    // %1: the length read.
    ImpossibleStringLength,
    // %1: the codec's reason.
    PictureNotEncoded,
    PictureNotDecoded,
    NoSignature,
    // %1: the tag's two bytes in hexadecimal.
    UnknownVersion,
    Damaged,
    // %1: the position, %2: one of the stream reasons above.
    DamagedAt,
    // %1: the position where the text ended, %2: how many bytes follow it.
    BytesAfterText,
    NotSavedNorMoved,
    Count
};

using TErrorCode = std::variant<TFileErrorCode, TThemeSetErrorCode, TNoteErrorCode>;
