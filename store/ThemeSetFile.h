#pragma once

#include "store/CodedError.h"

#include "store/FileIdentity.h"

#include <QByteArray>
#include <QString>

// The file form of a theme set: UTF-8 text, written with a byte-order mark,
// CR LF line ends and a CR LF after the last line; read with or without the
// mark and with any line ends.
class TThemeSetFile
{
public:
    // Larger files are refused rather than read into memory whole, and a
    // set whose file would be larger is not written, so whatever is written
    // reads back.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // The whole file as text, a leading byte-order mark skipped; bytes that
    // are no UTF-8 read as U+FFFD. Throws with the path and the reason when
    // the file cannot be read (also when it is no regular file or too
    // large). AIdentity, when given, receives the identity of the bytes
    // read; AValidUtf8 whether they were all UTF-8.
    static QString ReadText(const QString &APath, TFileIdentity *AIdentity = nullptr, bool *AValidUtf8 = nullptr);
    // The exact file bytes for a JSON text: mark, the text's lines joined
    // with CR LF, and a CR LF after the last line.
    static QByteArray Encode(const QString &AJson);
    // Encode, raising when the bytes exceed MaxFileSize.
    static QByteArray EncodeReadable(const QString &AJson);
    // Why a set is not written: "the formatted set would be larger than 64
    // MB, the largest file that is read".
    static ECodedError TooLargeToWrite();
    // Replaces APath atomically with EncodeReadable(AJson); throws on
    // failure, and the old file then stays as it was. Only a regular file
    // that may be written is replaced. AIdentity, when given, receives the
    // identity of the bytes written; it is left alone when writing fails.
    static void Write(const QString &APath, const QString &AJson, TFileIdentity *AIdentity = nullptr);
};
