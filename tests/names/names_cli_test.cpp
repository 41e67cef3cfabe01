// --names and --names-from, through the command-line tool run as its own process.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/process.h"

namespace corv {
namespace {

using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;

const auto cli = testing::runCli;

const std::vector<std::string> kSector = {"--seed", "21", "--width", "30", "--density", "0.03"};

std::vector<std::string> with(std::vector<std::string> more) {
  std::vector<std::string> args = kSector;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> namesIn(const std::string& data) {
  std::vector<std::string> names;
  const std::regex nameLine("^Name: (.*)$", std::regex::multiline);
  for (auto it = std::sregex_iterator(data.begin(), data.end(), nameLine);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// The data file with every name replaced by its place in the system list: what must not change
// with the naming.
std::string shapeOf(const std::string& data) {
  std::map<std::string, std::size_t> placeOf;
  for (const std::string& name : namesIn(data))
    placeOf.emplace(name, placeOf.size());
  const std::regex link("^Link: \"(.*)\" \"(.*)\"$");
  std::string shape;
  std::istringstream in(data);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.starts_with("Name: ")) continue;
    if (std::regex_match(line, m, link)) {
      line = fmt::format("Link: {} {}", placeOf.at(m[1]), placeOf.at(m[2]));
    }
    shape += line + '\n';
  }
  return shape;
}

TEST(NamesCli, GeneratedNamesKeepTheSectorAndRepeatWithTheSeed) {
  TempDir dir;
  ASSERT_EQ(cli(with({"--data", "plain.dat", "--map", "plain.svg"}), dir).status, 0);
  const ProcessResult a =
      cli(with({"--names", "generated", "--data", "a.dat", "--map", "a.svg"}), dir);
  const ProcessResult b =
      cli(with({"--names", "generated", "--data", "b.dat", "--map", "b.svg"}), dir);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::string plain = readFile(dir / "plain.dat");
  const std::string named = readFile(dir / "a.dat");
  EXPECT_EQ(named, readFile(dir / "b.dat"));
  EXPECT_EQ(readFile(dir / "a.svg"), readFile(dir / "b.svg"));
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(named, plain);
  EXPECT_EQ(shapeOf(named), shapeOf(plain));
  EXPECT_EQ(namesIn(plain).front(), "S000");
  const auto names = namesIn(named);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_NE(names.front(), "S000");
  // Numbered, said or not, writes the same bytes.
  ASSERT_EQ(cli(with({"--names", "numbered", "--data", "n.dat", "--map", "n.svg"}), dir).status, 0);
  EXPECT_EQ(readFile(dir / "n.dat"), plain);
  EXPECT_EQ(readFile(dir / "n.svg"), readFile(dir / "plain.svg"));
}

TEST(NamesCli, AListNamesTheSystemsThenGeneratedNamesFollowWithAWarning) {
  TempDir dir;
  dir.write("names.txt", "# Our sector\nVega\nNew Avalon\n\nÆrø\n");
  const ProcessResult r = cli(with({"--names-from", "names.txt"}), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto names = namesIn(readFile(dir / "sampleMap.dat"));
  ASSERT_GT(names.size(), 3u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 3),
            (std::set<std::string>{"Vega", "New Avalon", "Ærø"}));
  EXPECT_NE(r.err.find(fmt::format("warning: names.txt holds 3 names for {} systems; the other {} "
                                   "have generated names",
                                   names.size(), names.size() - 3)),
            std::string::npos)
      << r.err;
  EXPECT_NE(readFile(dir / "sampleMap.svg").find(">New Avalon<"), std::string::npos);
}

TEST(NamesCli, ABadListIsRefusedNamingFileAndLineBeforeAnythingIsWritten) {
  const std::pair<std::string, std::string> cases[] = {
      {"Vega\nSol\n\xC3\x28\n", "names.txt:3: the line is not valid UTF-8"},
      {"Vega\n Sol\n", "names.txt:2: a system name that begins with whitespace"},
      {"Vega\nA\" \"B\n",
       "names.txt:2: a system name that holds \" \" (double quote, blank, double quote)"},
      {"Vega\nSol\nVega\n", "names.txt:3: the name stands on line 1 already"},
      // a line separator inside a name is shown escaped, never printed as a line break
      {"Vega\nA\xE2\x80\xA8"
       "B\n",
       "names.txt:2: a system name that holds a control character or line separator: "
       "\"A\\xe2\\x80\\xa8B\""},
  };
  for (const auto& [text, message] : cases) {
    TempDir dir;
    dir.write("names.txt", text);
    const ProcessResult r = cli(with({"--names-from", "names.txt"}), dir);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("corvantis-cli: " + message), std::string::npos) << r.err;
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"names.txt"});
  }
  TempDir dir;
  const ProcessResult missing = cli(with({"--names-from", "nowhere.txt"}), dir);
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("nowhere.txt: cannot read the list of names"), std::string::npos)
      << missing.err;
  EXPECT_TRUE(dir.fileNames().empty());
}

TEST(NamesCli, BadNamingOptionsAreRefused) {
  TempDir dir;
  dir.write("names.txt", "Vega\n");
  ASSERT_EQ(cli({"--data", "old.dat"}, dir).status, 0);
  const std::vector<std::vector<std::string>> cases = {
      {"--names", "random"},
      {"--names", "generated", "--names-from", "names.txt"},
      {"--names", "generated", "--load", "old.dat"},
      {"--names-from", "names.txt", "--load", "old.dat"},
  };
  for (const auto& args : cases) {
    const ProcessResult r = cli(args, dir);
    EXPECT_EQ(r.status, 2) << args[1] << ": " << r.err;
  }
  const ProcessResult loaded = cli({"--names", "generated", "--load", "old.dat"}, dir);
  EXPECT_NE(loaded.err.find("new sectors only"), std::string::npos) << loaded.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "sampleMap.dat"));
}

}  // namespace
}  // namespace corv
