/*
 * Compares the files of a run by what they are on disk rather than by how their paths are spelled.
 * Each output is identified once, then checked against the outputs before it, and after that each
 * named input is checked against the outputs. The first clash found throws, so later ones go
 * unreported.
 */
#include "run/distinct_files.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "common/error.h"
#include "common/output_target.h"

namespace corv {
namespace {

struct FileIdentity {
  std::string canonicalPath;
  std::optional<std::pair<dev_t, ino_t>> inode;
  bool characterDevice = false;
};

// An output is known by where its links end, dangling ones included, so that two names of
// one file that does not exist yet are seen as one.
FileIdentity identifyOutput(const std::string& path) {
  const OutputTarget target = resolveOutputTarget(path);
  FileIdentity identity;
  identity.canonicalPath = target.path;
  if (target.exists) {
    identity.inode = std::make_pair(target.info.st_dev, target.info.st_ino);
    identity.characterDevice = S_ISCHR(target.info.st_mode);
  }
  return identity;
}

FileIdentity identifyInput(const std::string& path) {
  FileIdentity identity;
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and tidies the rest, so an input
  // that is not there still gets a comparable path.
  const auto canonical =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  identity.canonicalPath = error ? path : canonical.string();
  struct stat info {};
  // stat follows links, so the inode is that of the file at their end. When it fails, the inode
  // stays empty and only paths are compared.
  if (::stat(path.c_str(), &info) == 0) {
    identity.inode = std::make_pair(info.st_dev, info.st_ino);
    identity.characterDevice = S_ISCHR(info.st_mode);
  }
  return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.characterDevice || b.characterDevice) return false;
  // When both files exist the inodes alone decide: hard links a and b match although their paths
  // differ. If either is missing, equal paths decide, and an empty path matches nothing.
  if (a.inode && b.inode) return *a.inode == *b.inode;
  return !a.canonicalPath.empty() && a.canonicalPath == b.canonicalPath;
}

[[noreturn]] void refuse(const NamedFile& first, const NamedFile& second) {
  throw Error(Error::Kind::kInvalidValue,
              fmt::format("{} and {} name the same file", first.label, second.label),
              {second.path, std::nullopt});
}

}  // namespace

void requireDistinctFiles(const std::vector<NamedFile>& outputs,
                          const std::vector<RunInput>& inputs) {
  std::vector<FileIdentity> identities;
  identities.reserve(outputs.size());
  for (const NamedFile& output : outputs)
    identities.push_back(identifyOutput(output.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Each pair is compared once and no output with itself: three outputs give (0,1), (0,2),
    // (1,2). The error then carries the path of the later one.
    for (std::size_t j = 0; j < i; ++j) {
      if (sameFile(identities[j], identities[i])) refuse(outputs[j], outputs[i]);
    }
  }
  for (const RunInput& input : inputs) {
    if (input.file.path.empty()) continue;
    const FileIdentity inputIdentity = identifyInput(input.file.path);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      // The exemption covers one label only; the same input is still refused as any other output.
      if (outputs[i].label != input.replaceableBy && sameFile(inputIdentity, identities[i])) {
        refuse(input.file, outputs[i]);
      }
    }
  }
}

}  // namespace corv
