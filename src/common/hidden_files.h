// The hidden names of the temporary files that output files are written to, and the removal of
// those a dead run left behind.
//
// A temporary file has a name only for the moments of a commit (or, on a file system without
// unnamed files, while it is written); a run killed then leaves it beside its target. Its name
// says whose it is: ".corv-<pid>-<start>-<letters>.tmp", the process id and the start time of
// the process that made it (in clock ticks after boot, the 22nd field of /proc/<pid>/stat), then
// random letters and digits. A later run can thus tell a file whose maker is gone from one a
// running process is still writing or committing: a process id that is no longer in use, whose
// process has ended without being waited for, or that now belongs to a process started at
// another time, made a file nobody will finish.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace corv {

// When the process `pid` started, in clock ticks after boot; nullopt when no process of that id
// is running (an ended process not yet waited for is not running) or /proc cannot tell.
std::optional<std::uint64_t> processStartTime(pid_t pid);

// A hidden name in `folder` for a temporary file of this process: `randomLetters` random letters
// and digits after the owner's part.
std::string hiddenTemporaryName(const std::string& folder, int randomLetters = 10);

// The same with six "X" in place of the random letters, then ".tmp", for mkostemps() with a
// suffix of 4.
std::string hiddenTemporaryPattern(const std::string& folder);

// Removes from `folder` the regular files of this user whose names are hidden temporary names of
// a process that is no longer running. Files of a running process (this one included), files of
// other users, names of any other form (another program's, or those of earlier versions, which
// do not say whose they are), folders and links are left alone, and so is everything when /proc
// cannot tell which processes run. A file that cannot be removed is left: the run that finds it
// does not depend on it.
void removeFilesOfDeadRuns(const std::string& folder);

}  // namespace corv
