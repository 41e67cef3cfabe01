/*
 * Runs programs as child processes and provides the temporary folders and file helpers that go
 * with them. runProcess starts a child with its output sent to files in a folder of its own, waits
 * for it, and reads the files back before the folder is removed. Using files instead of pipes
 * means a child with much output cannot block on a full pipe.
 */
#include "support/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corv::testing {

int startProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd, const std::filesystem::path& outPath,
                 const std::filesystem::path& errPath, bool append) {
  // Built before the fork, because the child must not allocate memory. The pointers borrow from
  // `program` and `args`, and the closing null marks the end for execv.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    const int in = ::open("/dev/null", O_RDONLY);
    // Opened before the chdir below, so a relative output path counts from the caller's folder,
    // while a relative `program` counts from `cwd`.
    const int out =
        ::open(outPath.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed setup reaches the waiting side as an ordinary exit status of 127, the same as a
    // failed execv.
    if (in < 0 || out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // Reached by the parent only, perhaps before the child has started the program.
  return pid;
}

int waitProcess(int pid) {
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0) {
  }
  // Exit statuses are never negative, so the sign tells the cases apart: killed by signal 9 gives
  // -9.
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd) {
  // Must live until both files have been read, since its destructor deletes them.
  TempDir capture;
  const auto outPath = capture / "stdout";
  const auto errPath = capture / "stderr";
  const int status = waitProcess(startProcess(program, args, cwd, outPath, errPath));
  ProcessResult result;
  // Folds every signal number into -1.
  result.status = status < 0 ? -1 : status;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

ProcessResult runCli(const std::vector<std::string>& args, const TempDir& dir) {
  return runProcess(CORV_CLI_PATH, args, dir.path());
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corv-test-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a buffer it may change.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  writeFile(path_ / name, text);
  return file(name);
}

std::vector<std::string> TempDir::fileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so tests could not compare the names without this.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
  // The temporary stream is closed at the end of the statement, so the text can be read back on
  // return.
  std::ofstream(path, std::ios::binary) << content;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace corv::testing
