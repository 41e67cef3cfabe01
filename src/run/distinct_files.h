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

// Throws Error(kInvalidValue) naming both labels when two of `outputs`, or an output and `input`
// (when its path is not empty), are the same file: the same path once links (dangling ones
// included) and "." and ".." are resolved, or the same device and inode when the file exists (a
// descriptor such as /dev/fd/3 is the file open on it). Character devices such as
// /dev/null are exempt, since writing one output there cannot spoil another. The output labelled
// `mayReplaceInput` may be the input: a loaded sector is read whole before anything is written.
void requireDistinctFiles(const std::vector<NamedFile>& outputs, const NamedFile& input,
                          const std::string& mayReplaceInput);

}  // namespace corv
