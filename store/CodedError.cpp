/*
 * Both constructors keep the code and its arguments. The public one builds what() from TErrorText,
 * and Text() rebuilds that text on each call.
 */
#include "store/CodedError.h"

#include "store/ErrorText.h"

ECodedError::ECodedError(TErrorCode ACode, const QStringList &AArgs)
    : ECodedError(TErrorText::Of(ACode, AArgs), ACode, AArgs)
{
}

ECodedError::ECodedError(const QString &AMessage, TErrorCode ACode, const QStringList &AArgs)
    : std::runtime_error(AMessage.toStdString()), FCode(ACode), FArgs(AArgs)
{
}

QString ECodedError::Text() const
{
    return TErrorText::Of(FCode, FArgs);
}
