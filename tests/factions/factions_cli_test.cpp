// --factions, through the command-line tool run as its own process.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>

#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;

const auto cli = testing::runCli;

// Puts the same seed, size, density and naming before the caller's arguments, so that two runs
// differ only in what `more` asks for.
std::vector<std::string> sector(std::vector<std::string> more) {
  std::vector<std::string> args = {"--seed",    "21",   "--width", "30",
                                   "--density", "0.03", "--names", "generated"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The systems and jumps of a JSON export, without what the factions add to them.
std::string starsAndJumpsOf(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  // An export that cannot be read gives an empty text. Two of those would compare equal, so a
  // caller must also check that the text holds something.
  if (doc.HasParseError() || !doc.HasMember("systems") || !doc.HasMember("jumps")) return "";
  std::string text;
  for (auto& system : doc["systems"].GetArray()) {
    // Does nothing where there is no such member. rapidjson fills the gap with the last member, so
    // the order of the others stays that of a plain export only while the faction is written last.
    system.RemoveMember("faction");
    for (const auto& member : system.GetObject()) {
      text += member.name.GetString();
      text += member.value.IsString() ? member.value.GetString() : "";
      // A value that is no string, integer or array adds just its member's name, so a change in
      // such a value does not show in the text.
      text += member.value.IsInt64() ? std::to_string(member.value.GetInt64()) : "";
      if (member.value.IsArray()) {
        for (const auto& star : member.value.GetArray())
          text += std::string(star.GetString()) + ",";
      }
      text += ";";
    }
    text += "\n";
  }
  for (const auto& jump : doc["jumps"].GetArray()) {
    text += std::string(jump["from"].GetString()) + " - " + jump["to"].GetString() + "\n";
  }
  return text;
}

TEST(FactionsCli, FactionsLeaveTheStarsJumpsAndNamesAsTheyAreAndRepeatWithTheSeed) {
  TempDir dir;
  // The three runs share one directory, so each needs file names of its own.
  const ProcessResult plain =
      cli(sector({"--data", "plain.dat", "--map", "plain.svg", "--export", "plain.json"}), dir);
  const ProcessResult a = cli(
      sector({"--factions", "5", "--data", "a.dat", "--map", "a.svg", "--export", "a.json"}), dir);
  const ProcessResult b = cli(
      sector({"--factions", "5", "--data", "b.dat", "--map", "b.svg", "--export", "b.json"}), dir);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, plain.out);
  // The data file is the same byte for byte with factions or without. The JSON is compared through
  // starsAndJumpsOf instead, and the maps only between the two runs with factions.
  EXPECT_EQ(readFile(dir / "a.dat"), readFile(dir / "plain.dat"));
  const std::string stars = starsAndJumpsOf(readFile(dir / "plain.json"));
  // Guards the comparison below against two empty texts.
  EXPECT_TRUE(contains(stars, " - ")) << "the sector has jumps";
  EXPECT_EQ(starsAndJumpsOf(readFile(dir / "a.json")), stars);
  EXPECT_EQ(readFile(dir / "a.json"), readFile(dir / "b.json"));
  EXPECT_EQ(readFile(dir / "a.svg"), readFile(dir / "b.svg"));
  EXPECT_FALSE(contains(a.err, "warning")) << a.err;
}

TEST(FactionsCli, ASectorWithTooFewHabitableSystemsGetsFewerFactionsAndAWarning) {
  TempDir dir;
  // 20 is within the accepted 0 to 26, so the run succeeds with status 0 and only warns that it
  // made fewer.
  const ProcessResult r =
      cli({"--seed", "1", "--width", "3", "--height", "3", "--factions", "20"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.err, "corvantis-cli: warning: ")) << r.err;
  EXPECT_TRUE(contains(r.err, "made instead of 20: the sector has only")) << r.err;
}

TEST(FactionsCli, BadCountsAndFactionsForALoadedSectorAreRefused) {
  TempDir dir;
  ASSERT_EQ(cli({"--data", "old.dat", "--map", "old.svg"}, dir).status, 0);
  // 27 and -1 lie just outside the range at either end; the others are not whole numbers at all.
  for (const std::string count : {"27", "-1", "2.5", "five", ""}) {
    const ProcessResult r = cli({"--factions", count}, dir);
    EXPECT_EQ(r.status, 2) << count << ": " << r.err;
    EXPECT_TRUE(contains(r.err, "--factions: not a whole number from 0 to 26")) << r.err;
  }
  // 3 is a good count by itself, so the refusal comes from joining it with --load.
  const ProcessResult loaded = cli({"--factions", "3", "--load", "old.dat"}, dir);
  EXPECT_EQ(loaded.status, 2) << loaded.err;
  EXPECT_TRUE(contains(loaded.err, "factions are made for new sectors only")) << loaded.err;
  // Only the first run's files are there, so the refused runs wrote none. This comes before the
  // last run, which is meant to succeed.
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"old.dat", "old.svg"}));
  // None asked for is what a loaded sector gets anyway.
  EXPECT_EQ(cli({"--factions", "0", "--load", "old.dat", "--quiet"}, dir).status, 0);
}

}  // namespace
}  // namespace corv
