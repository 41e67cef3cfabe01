// Refusing a run whose files would overwrite one another.
#pragma once

#include <string>
#include <vector>

namespace corv {

// A file of a run and how messages name it: an option ("--map") or a field of the form.
struct NamedFile {
  std::string path;
  std::string label;
};

// A file the run reads, and the label of the one output that may replace it (empty for none).
struct RunInput {
  NamedFile file;
  std::string replaceableBy;
};

// Throws Error(kInvalidValue) naming both labels when two of `outputs`, or an output and one of
// `inputs` (those whose path is not empty), are the same file: the same path once links
// (dangling ones included) and "." and ".." are resolved, or the same device and inode when the
// file exists (so a hard link is the file it links to, and a descriptor such as /dev/fd/3 is the
// file open on it). Character devices such as /dev/null are exempt, since writing one output
// there cannot spoil another. The output labelled by an input's `replaceableBy` may be that
// input: a loaded sector is read whole before anything is written, and writing it back is meant.
void requireDistinctFiles(const std::vector<NamedFile>& outputs,
                          const std::vector<RunInput>& inputs);

}  // namespace corv
