// --names and --names-from, through the command-line tool run as its own process.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// Names no output files, so a test that adds no --data or --map finds sampleMap.dat and
// sampleMap.svg in its directory.
const std::vector<std::string> kSector = {"--seed", "21", "--width", "30", "--density", "0.03"};

std::vector<std::string> with(std::vector<std::string> more) {
  std::vector<std::string> args = kSector;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Gives the names in file order, which shapeOf relies on to number the systems.
std::vector<std::string> namesIn(const std::string& data) {
  std::vector<std::string> names;
  // Without `multiline`, ^ and $ would not be sure to match at each line of the file held in one
  // string.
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
  // The size is read before the insertion, so the first name gets 0, the second 1 and so on. All
  // places are known before any link line is rewritten.
  for (const std::string& name : namesIn(data))
    placeOf.emplace(name, placeOf.size());
  // The first group is greedy and splits at the last quote, blank, quote: the line Link: "x" y"
  // "Sol" gives x" y and Sol. This works because no name may hold that sequence itself.
  const std::regex link("^Link: \"(.*)\" \"(.*)\"$");
  std::string shape;
  std::istringstream in(data);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.starts_with("Name: ")) continue;
    if (std::regex_match(line, m, link)) {
      // A link between the second and the first system becomes "Link: 1 0" under either naming.
      // at() throws if a link names a system that has no Name line.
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
  // The two runs write to different files, so this also requires that the output does not depend
  // on the file names.
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(named, plain);
  EXPECT_EQ(shapeOf(named), shapeOf(plain));
  EXPECT_EQ(namesIn(plain).front(), "S000");
  const auto names = namesIn(named);
  // A set drops repeats, so equal sizes mean that no name was given twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_NE(names.front(), "S000");
  // Numbered, said or not, writes the same bytes.
  ASSERT_EQ(cli(with({"--names", "numbered", "--data", "n.dat", "--map", "n.svg"}), dir).status, 0);
  EXPECT_EQ(readFile(dir / "n.dat"), plain);
  EXPECT_EQ(readFile(dir / "n.svg"), readFile(dir / "plain.svg"));
}

TEST(NamesCli, AListNamesTheSystemsThenGeneratedNamesFollowWithAWarning) {
  TempDir dir;
  // Five lines, but the comment and the blank one do not count, hence the 3 names in the warning.
  dir.write("names.txt", "# Our sector\nVega\nNew Avalon\n\nÆrø\n");
  const ProcessResult r = cli(with({"--names-from", "names.txt"}), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto names = namesIn(readFile(dir / "sampleMap.dat"));
  // With three systems or fewer the list would not run out, and there would be no warning to look
  // for.
  ASSERT_GT(names.size(), 3u);
  for (const char* listed : {"Vega", "New Avalon", "Ærø"})
    EXPECT_EQ(std::count(names.begin(), names.end(), listed), 1) << listed;
  EXPECT_NE(r.err.find(fmt::format("warning: names.txt holds 3 names for {} systems; the other {} "
                                   "have generated names",
                                   names.size(), names.size() - 3)),
            std::string::npos)
      << r.err;
  EXPECT_NE(readFile(dir / "sampleMap.svg").find(">New Avalon<"), std::string::npos);
}

// Each system of a data file: whether it is habitable (an F, G or K star), and its routes.
struct Standing {
  bool habitable = false;
  int routes = 0;
};

// Reads the file in one pass and depends on its order: a Name line sets the current system, the
// Spectral Types line after it describes that system, and links come once both their ends are
// known. at() throws where this order is broken.
std::map<std::string, Standing> standingsIn(const std::string& data) {
  std::map<std::string, Standing> standings;
  const std::regex link("^Link: \"(.*)\" \"(.*)\"$");
  // Searched for anywhere in the line, so one such star among several makes the system habitable.
  const std::regex habitableStar("[FGK][0-9]");
  std::string name;
  std::istringstream in(data);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.starts_with("Name: ")) {
      name = line.substr(6);
      // Enters the system at once, so that one without any routes is still in the result, with 0.
      standings[name];
    } else if (line.starts_with("Spectral Types: ")) {
      standings.at(name).habitable = std::regex_search(line, habitableStar);
    } else if (std::regex_match(line, m, link)) {
      // A route counts for both of its ends.
      ++standings.at(m[1]).routes;
      ++standings.at(m[2]).routes;
    }
  }
  return standings;
}

TEST(NamesCli, AShortListNamesTheHabitableSystemsWithTheMostRoutes) {
  TempDir dir;
  std::string list;
  std::set<std::string> listed;
  for (int i = 1; i <= 20; ++i) {
    listed.insert(fmt::format("Haven {}", i));
    list += fmt::format("Haven {}\n", i);
  }
  dir.write("names.txt", list);
  const std::vector<std::string> sector = {"--seed",   "7",   "--width",      "150",
                                           "--height", "150", "--names-from", "names.txt"};
  const ProcessResult r = cli(sector, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string data = readFile(dir / "sampleMap.dat");
  const auto standings = standingsIn(data);
  // Far more systems than the 20 names, so that the list has to choose among them.
  ASSERT_GT(standings.size(), 1000u);
  // Starting values that the first system of each kind replaces: a minimum starts high, a maximum
  // at the lowest possible count.
  int fewestListed = 1 << 30, mostOther = 0;
  for (const auto& [name, standing] : standings) {
    if (listed.contains(name)) {
      EXPECT_TRUE(standing.habitable) << name;
      EXPECT_GT(standing.routes, 0) << name;
      fewestListed = std::min(fewestListed, standing.routes);
    } else {
      // Habitability is not asked here, so the comparison below covers the systems without an F, G
      // or K star as well. Ties are allowed.
      mostOther = std::max(mostOther, standing.routes);
    }
  }
  EXPECT_EQ(std::count_if(standings.begin(), standings.end(),
                          [&](const auto& s) { return listed.contains(s.first); }),
            20);
  // No system left to generated names has more routes than one the list reached.
  EXPECT_GE(fewestListed, mostOther);
  // The same list and seed, the same names; and the sector is the numbered one renamed.
  const std::vector<std::string> again = {"--data", "again.dat", "--map", "again.svg"};
  // Own file names keep the second run from overwriting the files of the first.
  std::vector<std::string> args = sector;
  args.insert(args.end(), again.begin(), again.end());
  ASSERT_EQ(cli(args, dir).status, 0);
  EXPECT_EQ(readFile(dir / "again.dat"), data);
  const std::vector<std::string> numbered = {"--seed", "7",      "--width", "150",   "--height",
                                             "150",    "--data", "n.dat",   "--map", "n.svg"};
  ASSERT_EQ(cli(numbered, dir).status, 0);
  EXPECT_EQ(shapeOf(data), shapeOf(readFile(dir / "n.dat")));
}

TEST(NamesCli, ABadListIsRefusedNamingFileAndLineBeforeAnythingIsWritten) {
  // The literal with the line separator is cut before the B because a hex escape takes in every
  // hex digit that follows, and \xA8B would be read as one number. In the first case C3 opens a
  // two-byte sequence that 28 cannot continue.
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
    // A fresh directory for each case, so that the listing below shows only what this run left
    // behind.
    TempDir dir;
    dir.write("names.txt", text);
    const ProcessResult r = cli(with({"--names-from", "names.txt"}), dir);
    // Status 3 stands for refused input; faulty options end with 2, as the next test shows.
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
  // Makes a real data file, so that the cases with --load are refused for their combination of
  // options and not for a missing file.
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
  // Only the data file can tell here: the run that made old.dat was given no --map.
  EXPECT_FALSE(std::filesystem::exists(dir / "sampleMap.dat"));
}

}  // namespace
}  // namespace corv
