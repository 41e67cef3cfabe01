#include "run/stages/run_files.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "common/error.h"
#include "common/output_target.h"
#include "run/distinct_files.h"
#include "run/output_size.h"

namespace corv::run_stages {
namespace {

// "the limit of 8.0 GiB (raise it with --max-output-size)"
std::string limitText(const RunRequest& request) {
  std::string limit = fmt::format("the limit of {}", readableSize(request.maxOutputBytes));
  if (!request.sizeLimitLabel.empty()) limit += " (raise it with " + request.sizeLimitLabel + ")";
  return limit;
}

std::string overLimit(const RunRequest& request, const std::string& size) {
  return fmt::format("the files of this run would take {} {}", size, limitText(request));
}

std::vector<NamedFile> outputsOf(const RunRequest& request) {
  std::vector<NamedFile> outputs{{request.params.filename, request.mapLabel},
                                 {request.params.datafile, request.dataLabel}};
  for (const ExtraOutput& extra : request.extras)
    outputs.push_back({extra.path, extra.label});
  return outputs;
}

// Every file the run reads. The loaded sector is read whole before anything is written, so its
// data file may be written back over it.
std::vector<RunInput> inputsOf(const RunRequest& request) {
  std::vector<RunInput> inputs;
  inputs.push_back(RunInput{NamedFile{request.inDataName, request.inputLabel}, request.dataLabel});
  if (request.naming.kind == NamingKind::kList) {
    inputs.push_back(RunInput{NamedFile{request.naming.list.file, request.namesLabel}, {}});
  }
  return inputs;
}

// The free space of the file system a file goes to; a device, pipe or descriptor has none to
// tell.
std::optional<std::uint64_t> freeSpaceFor(const std::string& path) {
  const OutputTarget target = resolveOutputTarget(path);
  if (target.kind != OutputTarget::Kind::kFile) return std::nullopt;
  bool known = false;
  const std::uint64_t free = freeBytesNear(target.path, known);
  return known ? std::optional(free) : std::nullopt;
}

}  // namespace

RunFiles::RunFiles(const RunRequest& request)
    : map(request.params.filename),
      data(request.params.datafile),
      budget(request.maxOutputBytes, overLimit(request, "more than")) {
  map.limitTo(budget);
  data.limitTo(budget);
  for (const ExtraOutput& extra : request.extras) {
    extras.push_back(std::make_unique<OutputFile>(extra.path));
    extras.back()->limitTo(budget);
  }
}

void RunFiles::commit() {
  std::vector<OutputFile*> all{&map, &data};
  for (const auto& extra : extras)
    all.push_back(extra.get());
  commitTogether(all);
}

// Everything about the names of the outputs that can be told before a file is opened: each has
// a name, no two are one file, and each can be put in place at the end of the run.
void requireUsableOutputs(const RunRequest& request) {
  const std::vector<NamedFile> outputs = outputsOf(request);
  for (const NamedFile& output : outputs) {
    if (output.path.empty()) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("{} needs a file name", output.label), {},
                  "");
    }
  }
  requireDistinctFiles(outputs, inputsOf(request));
  for (const NamedFile& output : outputs)
    requireReplaceable(resolveOutputTarget(output.path), output.path);
}

void requireRoomFor(const RunRequest& request, const MapParameters& params, double systems,
                    double jumps) {
  const double mapBytes = estimatedMapBytes(params, systems, jumps);
  const double dataBytes = estimatedDataBytes(systems, jumps);
  if (mapBytes + dataBytes > static_cast<double>(request.maxOutputBytes)) {
    throw Error(
        Error::Kind::kTooLarge,
        overLimit(request, fmt::format("about {}, more than", readableSize(mapBytes + dataBytes))),
        {params.filename, std::nullopt});
  }
  for (const auto& [file, bytes] :
       {std::pair{params.filename, mapBytes}, std::pair{params.datafile, dataBytes}}) {
    const std::optional<std::uint64_t> free = freeSpaceFor(file);
    if (free && bytes > static_cast<double>(*free)) {
      throw Error(Error::Kind::kTooLarge,
                  fmt::format("the files of this run would take about {}, more than the {} free "
                              "on its file system",
                              readableSize(bytes), readableSize(static_cast<double>(*free))),
                  {file, std::nullopt});
    }
  }
}

}  // namespace corv::run_stages
