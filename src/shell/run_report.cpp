/*
 * Turns the end of a run into one status line. describeOutcome() rethrows the failure to learn its
 * type, and the local describeFailure() picks the words by whether the files were written and
 * whether the run was cancelled.
 */
#include "shell/run_report.h"

#include <fmt/format.h>

#include "common/error.h"

namespace corv {
namespace {

std::string wrote(const MapParameters& params) {
  return fmt::format("wrote {} and {}", params.filename, params.datafile);
}

RunStatus describeFailure(const WindowRunOutput& out, const MapParameters& params,
                          const std::string& what, bool cancelled) {
  // Before the files are written there are none to name, so the failure's own text makes the whole
  // line.
  if (!out.filesWritten) {
    if (cancelled) return {"Run cancelled; no file was changed", false};
    return {what, true};
  }
  if (cancelled) return {fmt::format("{}; showing the map was cancelled", wrote(params)), false};
  return {fmt::format("{}, but the map cannot be shown: {}", wrote(params), what), true};
}

}  // namespace

std::string describeRun(const RunResult& result, const MapParameters& params) {
  return fmt::format("{} system{} drawn; {}", result.systemCount,
                     result.systemCount == 1 ? "" : "s", wrote(params));
}

RunStatus describeOutcome(const WindowRunOutput& out, const MapParameters& params,
                          const std::exception_ptr& failure) {
  if (!failure) return {describeRun(out.result, params), false};
  // Error comes before its base std::exception, because only its kind can tell a cancel from a
  // failure.
  try {
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    return describeFailure(out, params, e.what(), e.kind() == Error::Kind::kCancelled);
  } catch (const std::exception& e) {
    return describeFailure(out, params, e.what(), false);
  } catch (...) {
    return describeFailure(out, params, "unknown failure", false);
  }
}

}  // namespace corv
