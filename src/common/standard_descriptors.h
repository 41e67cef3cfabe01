// The descriptors a program starts with.
//
// A program started with standard output closed would hand descriptor 1 to the first file it
// opens, and every line meant for standard output would land in that file; the same goes for
// standard error and input. adoptStandardDescriptors() opens each closed descriptor 0 to 2 on
// /dev/null, so they stay taken, and records which descriptors the caller handed over: a name
// such as /dev/fd/N or /proc/self/fd/N names one of the caller's files only for those, never a
// file the program opened itself.
#pragma once

namespace corv {

// Call first thing in main, before anything opens a file.
void adoptStandardDescriptors();

// True when `fd` was open when adoptStandardDescriptors() ran (0 to 2 always are then). Before
// it has run, every open descriptor counts as the caller's.
bool openedByCaller(int fd);

}  // namespace corv
