/*
 * Puts the end of a run or an export into the text a user reads, with a flag that marks errors.
 * describeOutcome() and describeExport() rethrow the stored failure to learn its type, and take
 * the wording of failures from describeFailure(). Paths are made full first and then go through
 * `showPath`, for which shortenMiddle() offers a way to cut long text.
 */
#include "shell/run/run_report.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/error.h"

namespace corv {
namespace {

constexpr std::string_view kEllipsis = "…";

// The byte offsets at which the UTF-8 characters of `text` start, and its size last.
std::vector<std::size_t> characterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes have the form 10xxxxxx and start no character: "aé" is three bytes long
    // and gives 0, 1 and 3.
    if ((byte & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

// The status of a run that stopped early, `what` telling why, as describeOutcome() tells.
RunStatus stoppedRun(const WindowRunOutput& out, const MapParameters& params,
                     const PathShower& showPath, const std::string& what, bool cancelled) {
  // Until the files are in place the failure is all there is to tell; after that the user must
  // still learn which files were written.
  if (!out.filesWritten) {
    if (cancelled) return {"Run cancelled; no file was changed", false};
    return {what, true};
  }
  const std::string done = describeRun(out.result, params, showPath, out.seed);
  if (cancelled) return {done + "\nshowing the map was cancelled", false};
  return {done + "\nbut the map cannot be shown: " + what, true};
}

}  // namespace

std::string describeRun(const RunResult& result, const MapParameters& params,
                        const PathShower& showPath, std::optional<std::uint64_t> seed) {
  const auto shown = [&showPath](const std::string& name) {
    const std::string path = fullPath(name);
    // An empty std::function throws when called, so it is tested first.
    return showPath ? showPath(path) : path;
  };
  std::string text = fmt::format("{} system{} drawn{}; wrote\n{}\n{}", result.systemCount,
                                 result.systemCount == 1 ? "" : "s",
                                 seed ? fmt::format(", seed {}", *seed) : std::string(),
                                 shown(params.filename), shown(params.datafile));
  if (!result.inputWarning.empty()) text += "\n" + result.inputWarning;
  if (!result.outsideWarning.empty()) text += "\n" + result.outsideWarning;
  if (!result.namesWarning.empty()) text += "\n" + result.namesWarning;
  if (!result.factionsWarning.empty()) text += "\n" + result.factionsWarning;
  return text;
}

std::string fullPath(const std::string& name) {
  std::error_code failed;
  const std::filesystem::path path = std::filesystem::absolute(name, failed);
  if (failed) return name;
  // Resolves "." and ".." in the text alone, without following links: maps/../a.svg under
  // /home/ann gives /home/ann/a.svg.
  return path.lexically_normal().string();
}

std::string shortenMiddle(const std::string& text,
                          const std::function<bool(std::string_view)>& fits) {
  if (fits(text)) return text;
  const std::vector<std::size_t> starts = characterStarts(text);
  const std::size_t count = starts.size() - 1;
  const auto keeping = [&](std::size_t kept) {
    // With 10 characters and 5 kept, the head takes 3 and the tail 2, from starts[8]. Keeping 0
    // reads starts[count], the size of the text, so the tail is empty.
    const std::size_t head = (kept + 1) / 2;
    return text.substr(0, starts[head]) + std::string(kEllipsis) +
           text.substr(starts[count - kept / 2]);
  };
  // The most characters kept, by bisection: `low` fits (or is 0), `high` does not.
  std::size_t low = 0;
  // Taken as not fitting without a test: keeping every character would only add the ellipsis to a
  // text that is too long already.
  std::size_t high = count;
  // With 10 characters and room for 5, `middle` goes 5, 7, 6 and `low` ends at 5.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (fits(keeping(middle))) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return keeping(low);
}

std::string describeFailure(const std::exception& e) {
  const std::string text = e.what();
  const auto* error = dynamic_cast<const Error*>(&e);
  // Quotes are added only when the text begins with the file name, because the return below cuts
  // that many bytes off the front; other texts pass unchanged.
  if (error == nullptr || error->file().empty() || !text.starts_with(error->file())) return text;
  return fmt::format("\"{}\"{}", error->file(), text.substr(error->file().size()));
}

RunStatus describeOutcome(const WindowRunOutput& out, const MapParameters& params,
                          const std::exception_ptr& failure, const PathShower& showPath) {
  if (!failure) return {describeRun(out.result, params, showPath, out.seed), false};
  // Error is caught before std::exception, its base, since only an Error has the kind that marks a
  // cancelled run.
  try {
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    return stoppedRun(out, params, showPath, describeFailure(e),
                      e.kind() == Error::Kind::kCancelled);
  } catch (const std::exception& e) {
    return stoppedRun(out, params, showPath, describeFailure(e), false);
  } catch (...) {
    return stoppedRun(out, params, showPath, "unknown failure", false);
  }
}

RunStatus describeExport(const std::string& path, const std::exception_ptr& failure,
                         const PathShower& showPath) {
  if (!failure) {
    const std::string full = fullPath(path);
    return {"exported the map to " + (showPath ? showPath(full) : full), false};
  }
  try {
    std::rethrow_exception(failure);
  } catch (const Error& e) {
    // Tested before the general wording, so that a cancel the user asked for is not flagged as an
    // error.
    if (e.kind() == Error::Kind::kCancelled)
      return {"Export cancelled: nothing was written", false};
    return {describeFailure(e), true};
  } catch (const std::exception& e) {
    return {describeFailure(e), true};
  } catch (...) {
    return {"the export failed", true};
  }
}

}  // namespace corv
