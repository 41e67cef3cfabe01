// Where the name of an output file leads, and whether a run can put its file there.
//
// Symbolic links are followed one at a time, dangling ones included, so that two names that end
// at the same file are known to be one file even before it exists, and a link that points at no
// file yet is written through rather than replaced. A path such as /dev/stdout, /dev/fd/N or
// /proc/self/fd/N names a descriptor, which is written through as it is.
#pragma once

#include <sys/stat.h>

#include <string>

namespace corv {

struct OutputTarget {
  enum class Kind {
    kFile,        // a regular file, or nothing yet: replaced by a new file
    kDescriptor,  // a descriptor named by its path: written straight into
    kSpecial,     // a device, FIFO or socket: written straight into
    kFolder,      // refused
  };
  Kind kind = Kind::kFile;
  std::string path;     // where the links end: an absolute path whose folders are resolved
  int descriptor = -1;  // for kDescriptor
  bool exists = false;
  struct stat info {};  // when it exists (of the open file, for kDescriptor)
};

// Throws Error(kCannotWrite) naming `name` for a loop of symbolic links (or a chain of more
// than 40) and for another user's link in a world-writable folder with the sticky bit (which
// the system would not follow either), and Error(kInvalidValue) for an empty name.
OutputTarget resolveOutputTarget(const std::string& name);

// Refuses, before anything is written, a target whose file could not be put in place at the
// end of the run: a folder; a descriptor that the caller did not hand over (see
// standard_descriptors.h); a file name longer than its file system allows; a folder that is
// missing or cannot be written to; an existing file that cannot be written to, or that belongs
// to another user in a folder with the sticky bit (such as /tmp). Throws Error(kCannotWrite)
// naming `name`.
void requireReplaceable(const OutputTarget& target, const std::string& name);

// The folder that holds `path`: "." for a bare name.
std::string folderOf(const std::string& path);

}  // namespace corv
