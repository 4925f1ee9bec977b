#pragma once

#include "graphics/ResizeJob.h"

// Both filters for destination rows AFirst ... AEnd - 1 in SSE4.1 vector
// code, for x86-64 processors that have it: the same pixels as the scalar
// kernels, about four times as fast.
namespace Resize {

#if defined(__x86_64__)
void BilinearRowsSse41(const TBilinearJob &AJob, int AFirst, int AEnd);
void AreaRowsSse41(const TAreaJob &AJob, int AFirst, int AEnd);
#endif

} // namespace Resize
