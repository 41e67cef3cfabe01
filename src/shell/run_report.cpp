#include "shell/run_report.h"

#include <fmt/format.h>

namespace corv {

std::string describeRun(const RunResult& result, const MapParameters& params) {
  return fmt::format("{} system{} drawn; wrote {} and {}", result.systemCount,
                     result.systemCount == 1 ? "" : "s", params.filename, params.datafile);
}

}  // namespace corv
