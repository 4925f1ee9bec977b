// Feeds arbitrary bytes to the recovery copy decoder. Beyond "no crash, no
// hang, no sanitizer report" it checks that a copy it accepts encodes and
// decodes again to the same copy.
#include "store/RecoveryStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const std::optional<TRecoveryCopy> copy = TRecoveryStore::Decode(bytes);
    if (!copy)
        return 0;
    const std::optional<TRecoveryCopy> again = TRecoveryStore::Decode(TRecoveryStore::Encode(*copy));
    if (!again || !(*again == *copy))
        std::abort();
    return 0;
}
