#include "shell/corvantis.h"

#include <clocale>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "common/standard_descriptors.h"
#include "shell/corv_frame.h"

wxIMPLEMENT_APP(Corvantis);

namespace {

// Before main, so that the toolkit's own files (its display connection) cannot take a closed
// standard descriptor.
[[maybe_unused]] const bool kStandardDescriptorsAdopted = (corv::adoptStandardDescriptors(), true);

// A window holds one large map at a time, made on a worker thread and freed when the next one
// replaces it. With its default, self-raising thresholds the allocator keeps such freed blocks
// (up to 64 MB per thread's heap) for reuse, and a small map after a large one would leave the
// process as large as before. Fixed thresholds give large blocks back as soon as they are freed.
void giveLargeBlocksBack() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

}  // namespace

bool Corvantis::OnInit() {
  giveLargeBlocksBack();
  // The toolkit takes the user's locale; the files a run writes use '.' as decimal point whatever
  // it is.
  std::setlocale(LC_NUMERIC, "C");
  // The frame shows itself; the toolkit owns it and the event loop ends when it is closed.
  new CorvFrame();
  return true;
}
