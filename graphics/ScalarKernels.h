#pragma once

#include "graphics/ResizeJob.h"

// The filters in plain scalar code, for destination rows AFirst ... AEnd - 1.
// They run on every processor; x86-64 processors with SSE4.1 run the faster
// kernels of Sse41Kernels.h instead.
namespace Resize {

void BilinearRows(const TBilinearJob &AJob, int AFirst, int AEnd);
void AreaRows(const TAreaJob &AJob, int AFirst, int AEnd);

} // namespace Resize
