// The printed poster as an output of a run: a PDF export split across pages of a paper size
// (render/poster/poster_pdf.h), which --export FILE.pdf writes when --paper is given.
#pragma once

#include <string>

#include "render/poster/poster_layout.h"
#include "run/generation_run.h"

namespace corv {

// The poster of the run's map at `path` (whatever its extension), on the paper and pages of
// `request`, written and committed with the run's other files. `label` names it in messages.
ExtraOutput posterOutput(const std::string& path, const std::string& label,
                         const PosterRequest& request);

}  // namespace corv
