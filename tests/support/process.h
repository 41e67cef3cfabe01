// Running a built program as a separate process, for end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corv::testing {

struct ProcessResult {
  int status = -1;  // exit status; -1 when the process did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` in the folder `cwd`, standard input closed, and waits for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd);

// Starts `program` with `args` in `cwd` without waiting: standard input closed, standard output
// to the file `outPath` (appended to when `append`), standard error to `errPath`.
// Returns the process id.
int startProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd, const std::filesystem::path& outPath,
                 const std::filesystem::path& errPath, bool append = false);

// Waits for the process `pid`: its exit status, or minus the number of the signal that ended it.
int waitProcess(int pid);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The path of `name` in the folder, as text.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes `text` to the file `name` in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const;
  // The names of the entries in the folder, sorted.
  std::vector<std::string> fileNames() const;

 private:
  std::filesystem::path path_;
};

// Runs the command-line tool with `args` in the folder `dir`.
ProcessResult runCli(const std::vector<std::string>& args, const TempDir& dir);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

// Whether `part` stands anywhere in `text` (a message, a file).
bool contains(const std::string& text, const std::string& part);

}  // namespace corv::testing
