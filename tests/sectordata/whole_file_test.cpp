/*
 * Checks that readWholeFile returns the bytes of a regular file unchanged, explains a failure, and
 * is not misled by the size a file claims.
 */
#include "sectordata/whole_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sector_fixtures.h"

namespace corv {
namespace {

TEST(ReadWholeFile, ReadsEveryByteOrSaysWhyNot) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / fmt::format("corv-whole-{}", ::getpid());
  std::filesystem::create_directories(dir);
  // The length counts the zero byte, where the bare literal would end; the carriage returns would
  // expose a read that translates line ends.
  const std::string bytes("a\r\nb\0c\rd", 8);
  const auto path = (dir / "bytes.dat").string();
  std::ofstream(path, std::ios::binary) << bytes;

  EXPECT_EQ(readWholeFile(path)->view(), bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
  EXPECT_EQ(readWholeFile(path)->view(), "");

  std::string whyNot;
  EXPECT_FALSE(readWholeFile((dir / "missing").string(), &whyNot));
  EXPECT_EQ(whyNot, "No such file or directory");
  EXPECT_FALSE(readWholeFile(dir.string(), &whyNot));
  EXPECT_EQ(whyNot, "not a regular file");
  std::filesystem::remove_all(dir);
}

// Files of /proc claim a size of 0 and then give text: the buffer must grow past its first guess.
TEST(ReadWholeFile, GrowsPastTheSizeTheFileClaimed) {
  const auto text = readWholeFile("/proc/self/maps");
  ASSERT_TRUE(text.has_value());
  EXPECT_GT(text->view().size(), 100u);
  EXPECT_EQ(text->view().back(), '\n');
}

}  // namespace
}  // namespace corv
