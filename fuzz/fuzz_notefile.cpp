// libFuzzer target: decodes arbitrary bytes as a whole note file, both as a
// note and as the default note, through the in-memory path of ReadData.
#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Note pictures are data: no display and no widgets are needed.
    static QCoreApplication application(*argc, *argv);
    // As the program starts: GIF pictures in notes reach the frame decoder.
    TGIFLZWDecoderFactory::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    for (bool asDefault : {false, true}) {
        TNoteData note(QStringLiteral("fuzz.nvl"));
        TDataSerializer::ReadDataFrom(bytes, &note, nullptr, asDefault);
        // Whatever was read must write out again, and read back.
        const QByteArray written = TDataSerializer::BuildNoteFile(&note, asDefault);
        TNoteData again(QStringLiteral("again.nvl"));
        if (!TDataSerializer::ReadDataFrom(written, &again, nullptr, asDefault))
            std::abort();
    }
    return 0;
}
