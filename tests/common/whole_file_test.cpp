#include "common/whole_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/process.h"

namespace corv {
namespace {

TEST(ReadWholeFile, ReadsEveryByteOrSaysWhyNot) {
  const auto dir =
      std::filesystem::temp_directory_path() / fmt::format("corv-whole-{}", ::getpid());
  std::filesystem::create_directories(dir);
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

// The size is taken when the file is opened: what is appended later, by a writer that may never
// stop, is not read.
TEST(ReadWholeFile, ReadsNoMoreThanTheSizeAtOpening) {
  testing::TempDir dir;
  const std::string path = dir.write("growing.dat", "Name: A\n");
  auto file = InputFile::open(path);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->sizeAtOpen(), 8u);
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(100'000, 'y');
  EXPECT_EQ(file->read()->view(), "Name: A\n");

  // Files of /proc claim a size of 0 and then give text: they read as empty.
  EXPECT_EQ(readWholeFile("/proc/self/maps")->view(), "");
}

// A file cut short after opening gives what is left.
TEST(ReadWholeFile, ReadsWhatIsLeftOfAShrunkFile) {
  testing::TempDir dir;
  const std::string path = dir.write("shrinking.dat", "Name: A\nName: B\n");
  auto file = InputFile::open(path);
  ASSERT_TRUE(file.has_value());
  std::filesystem::resize_file(path, 3);
  EXPECT_EQ(file->read()->view(), "Nam");
}

}  // namespace
}  // namespace corv
