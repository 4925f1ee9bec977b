/*
 * Sends standard error to /dev/null while the object lives and puts the saved descriptor back when
 * it is destroyed; if opening or duplicating fails, nothing is redirected.
 */
#include "QuietDecoders.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

TQuietDecoders::TQuietDecoders()
{
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    FSavedError = ::dup(STDERR_FILENO);
    if (FSavedError >= 0)
        ::dup2(null, STDERR_FILENO);
    ::close(null);
}

TQuietDecoders::~TQuietDecoders()
{
    if (FSavedError < 0)
        return;
    std::fflush(stderr);
    ::dup2(FSavedError, STDERR_FILENO);
    ::close(FSavedError);
}
