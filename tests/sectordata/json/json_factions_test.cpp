// The sector's factions in JSON documents: written as version 3 only when there are any, read
// back as they were from any member order, refused with file, line and path when malformed, and
// joined rightly with the systems of a list that already holds some.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "factions/faction_list.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/json/load_json.h"
#include "sectordata/json/write_json.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// The index in this list is what notes and faction membership refer to: A is 0, B is 1 and C is 2.
std::vector<StarSystem> threeSystems() {
  return {makeSystem("A", 1, 2, 3, {"G2"}), makeSystem("B", 4, 5, 6, {"M0"}),
          makeSystem("C", 7, 8, 9, {"K0"})};
}

// A of the Kethrani Compact (with notes), B of none, C of the hidden Veil.
FactionList twoFactions() {
  // The list is sized for three systems. add returns the new faction's id, counted from 1, and
  // assign ties a system index to it, so the membership here is 1, 0, 2, where 0 means no faction.
  FactionList factions(3);
  factions.assign(0, factions.add({"Kethrani Compact", "#d04a3a", 3, false}));
  factions.assign(2, factions.add({"The Veil", "#3A7BD0", 15, true}));
  return factions;
}

// Keyed by system index; the first text is the game master's note, the second the players'.
const SectorNotes kNotes = {{0, {"gm only", "for players"}}};

// Stops before the comma that follows the parameters, so the expected text can go on with any
// member. The values must agree with testParams.
const std::string kHead =
    "{\"format\":\"corvantis-sector\",\"version\":3,\"parameters\":{\"width\":20,\"height\":20,"
    "\"minZ\":-9,\"maxZ\":10,\"stellarDensity\":0.004,\"scale\":1.0,\"printZ\":true}";
// The exact bytes expected for threeSystems, twoFactions, kNotes and a jump from A to C. Colours
// keep the case of their letters, and hidden is written even when false, while a system without a
// faction or notes has no such member at all. The jump spans 6 cells on each axis, and the square
// root of 108 is about 10.39, shown as 10.
const std::string kVersion3 =
    kHead +
    ",\"factions\":[\n"
    "{\"name\":\"Kethrani Compact\",\"colour\":\"#d04a3a\",\"reach\":3,\"hidden\":false},\n"
    "{\"name\":\"The Veil\",\"colour\":\"#3A7BD0\",\"reach\":15,\"hidden\":true}\n"
    "],\"systems\":[\n"
    "{\"name\":\"A\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"],\"habitable\":true,"
    "\"faction\":\"Kethrani Compact\",\"notes\":{\"gm\":\"gm only\",\"players\":\"for "
    "players\"}},\n"
    "{\"name\":\"B\",\"x\":4,\"y\":5,\"z\":6,\"stars\":[\"M0\"],\"habitable\":false},\n"
    "{\"name\":\"C\",\"x\":7,\"y\":8,\"z\":9,\"stars\":[\"K0\"],\"habitable\":true,"
    "\"faction\":\"The Veil\"}\n"
    "],\"jumps\":[\n"
    "{\"from\":\"A\",\"to\":\"C\",\"distance\":10}\n"
    "]}\n";

// Notes and membership refer to systems by index, so the members belong together and must go
// through the same loads.
struct Loaded {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;
  FactionList factions;
};

// Reads `text` into `into`, which may hold systems already.
void loadInto(Loaded& into, const std::string& text, const std::string& name = "test.json") {
  // Each call starts a new generator with the same seed, so a result does not depend on earlier
  // loads.
  MersenneSource random(7);
  std::ostringstream diagnostics;
  loadJsonSectorText(text, name, testing::testParams(), random, diagnostics, into.systems,
                     into.jumps, &into.notes, &into.factions);
}

// Starts from empty lists, so indices in the result equal those in the document.
Loaded loadJson(const std::string& text) {
  Loaded loaded;
  loadInto(loaded, text);
  return loaded;
}

TEST(JsonFactions, AreVersion3AndReadBackToTheSameBytes) {
  const FactionList factions = twoFactions();
  const std::string text =
      sectorJsonText(testing::testParams(), threeSystems(), {{"A", "C"}}, &kNotes, &factions);
  EXPECT_EQ(text, kVersion3);

  const Loaded loaded = loadJson(text);
  // Must stop the test when it fails, because the next lines look up ids 1 and 2.
  ASSERT_EQ(loaded.factions.count(), 2u);
  EXPECT_EQ(loaded.factions.faction(1), factions.faction(1));
  EXPECT_EQ(loaded.factions.faction(2), factions.faction(2));
  EXPECT_EQ(loaded.factions.membership(), factions.membership());
  EXPECT_EQ(loaded.notes, kNotes);
  // Writing the loaded values again catches anything the reader changed that the comparisons above
  // do not cover.
  EXPECT_EQ(sectorJsonText(testing::testParams(), loaded.systems, loaded.jumps, &loaded.notes,
                           &loaded.factions),
            text);

  // Factions without members, and a document of version 3 without any factions, read too.
  FactionList unclaimed(3);
  // Added but never assigned: the faction has to be kept although no system belongs to it.
  unclaimed.add({"Empty Throne", "#ffffff", 0, false});
  const std::string lonely =
      sectorJsonText(testing::testParams(), threeSystems(), {}, nullptr, &unclaimed);
  // A reach of 0 is a real value and must be written out, since a reader that finds no reach fills
  // in the default.
  EXPECT_NE(lonely.find("\"reach\":0"), std::string::npos);
  // With a faction in the document, membership has one entry per system, even if none of them
  // belongs to it.
  EXPECT_EQ(loadJson(lonely).factions.membership(), std::vector<FactionId>(3, kNoFaction));
  // The writer would not produce version 3 without factions, so the number is patched into a
  // version 1 text. The 11 is the length of the replaced member, quotes and colon included.
  std::string bare = sectorJsonText(testing::testParams(), threeSystems(), {});
  bare.replace(bare.find("\"version\":1"), 11, "\"version\":3");
  EXPECT_TRUE(loadJson(bare).factions.empty());
  // Three systems were loaded, yet the list stays unsized as long as there are no factions. Code
  // that uses membership must therefore cope with zero entries.
  EXPECT_EQ(loadJson(bare).factions.systemCount(), 0u);
}

// Without factions the document is what it was before them, byte for byte.
TEST(JsonFactions, ASectorWithoutFactionsIsWrittenAsBefore) {
  // The older versions are cut out of kVersion3 instead of being spelled out, so all other bytes
  // are bound to stay the same.
  std::string version2 = kVersion3;
  version2.replace(version2.find("\"version\":3"), 11, "\"version\":2");
  for (const char* member : {",\"faction\":\"Kethrani Compact\"", ",\"faction\":\"The Veil\""})
    version2.erase(version2.find(member), std::string(member).size());
  // Runs from the comma before the factions to the comma before the systems, which takes in the
  // closing bracket and leaves valid JSON once it is erased.
  const std::string factionsMember =
      version2.substr(version2.find(",\"factions\":["),
                      version2.find(",\"systems\"") - version2.find(",\"factions\":["));
  version2.erase(version2.find(factionsMember), factionsMember.size());
  std::string version1 = version2;
  version1.replace(version1.find("\"version\":2"), 11, "\"version\":1");
  const std::string notesMember = ",\"notes\":{\"gm\":\"gm only\",\"players\":\"for players\"}";
  // Notes are what separates version 2 from version 1, so taking them out and lowering the number
  // gives the whole version 1 text.
  version1.erase(version1.find(notesMember), notesMember.size());

  const FactionList none;
  // Sized for the systems but holding no faction. It must count as no factions, just like a null
  // pointer or an empty list.
  const FactionList sizedButNone(3);
  // The cast gives all entries of the braced list one type; with a bare nullptr the element type
  // could not be deduced.
  for (const FactionList* factions :
       {static_cast<const FactionList*>(nullptr), &none, &sizedButNone}) {
    EXPECT_EQ(
        sectorJsonText(testing::testParams(), threeSystems(), {{"A", "C"}}, &kNotes, factions),
        version2);
    // Without notes as well the number drops to 1: the writer uses the lowest version that can
    // hold the content.
    EXPECT_EQ(
        sectorJsonText(testing::testParams(), threeSystems(), {{"A", "C"}}, nullptr, factions),
        version1);
  }
  for (const std::string& text : {version1, version2}) {
    const Loaded loaded = loadJson(text);
    EXPECT_TRUE(loaded.factions.empty());
    EXPECT_EQ(loaded.factions.systemCount(), 0u);
  }
}

TEST(JsonFactions, ReadInAnyOrderWithReachAndHiddenLeftOut) {
  // System A names its faction before the factions have been read, so names can be resolved only
  // once the whole document is known. Ids follow the order of the factions array, not that of the
  // systems: Near is 1 and Far is 2, which makes the membership 2, none, 1.
  const Loaded loaded = loadJson(
      "{\"jumps\":[],\"systems\":[\n"
      "{\"faction\":\"Far\",\"name\":\"A\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"]},\n"
      "{\"name\":\"B\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"]},\n"
      "{\"name\":\"C\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"],\"faction\":\"Near\"}\n"
      "],\"factions\":[{\"colour\":\"#000000\",\"name\":\"Near\"},\n"
      "{\"hidden\":true,\"reach\":0,\"name\":\"Far\",\"colour\":\"#AbCdEf\"}],"
      "\"version\":3,\"format\":\"corvantis-sector\"}");
  ASSERT_EQ(loaded.factions.count(), 2u);
  // Near gives neither reach nor hidden and gets the defaults, while the explicit 0 of Far below
  // must not be mistaken for a missing value.
  EXPECT_EQ(loaded.factions.faction(1), (Faction{"Near", "#000000", kDefaultReach, false}));
  EXPECT_EQ(loaded.factions.faction(2), (Faction{"Far", "#AbCdEf", 0, true}));
  EXPECT_EQ(loaded.factions.membership(), (std::vector<FactionId>{2, kNoFaction, 1}));
}

// A document of one system "A" (its "faction" member given), the factions given (each an object's
// members) before the systems, or after them.
std::string document(const std::vector<std::string>& factions, const std::string& member = "",
                     int version = 3, bool factionsFirst = true) {
  // Every faction starts on a new line, so with the factions first, factions[i] stands on line i +
  // 2. The line numbers expected in the cases rest on this layout.
  std::string list = "\"factions\":[";
  for (std::size_t i = 0; i < factions.size(); ++i)
    list += fmt::format("{}\n{{{}}}", i == 0 ? "" : ",", factions[i]);
  list += "\n]";
  const std::string systems =
      "\"systems\":[\n{\"name\":\"A\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"]" + member +
      "}\n],\"jumps\":[]";
  const std::string head = fmt::format("\"format\":\"corvantis-sector\",\"version\":{}", version);
  if (factionsFirst) return fmt::format("{{{},{},\n{}}}", head, list, systems);
  return fmt::format("{{{},\n{},\n{}}}", head, systems, list);
}

// The smallest valid faction, without braces, so that a case can append one bad member to it.
const std::string kRed = R"("name":"Red","colour":"#ff0000")";

TEST(JsonFactions, MalformedAndRefusedFactionsNameLineAndPath) {
  // Malformed is for a wrong shape: a wrong type, a missing or unknown member, or a member its
  // version does not allow. Refused is for well-formed values that break a rule, such as a reach
  // of 16, a duplicate name or a faction nobody defined.
  const auto kMalformed = Error::Kind::kMalformedInput;
  const auto kRefused = Error::Kind::kRefusedInput;
  std::vector<std::string> tooMany;
  // Runs to 255 inclusive and so makes 256 factions, one over the limit. Their names differ, so
  // the count is the sole reason to refuse them.
  for (int i = 0; i <= 255; ++i)
    tooMany.push_back(fmt::format(R"("name":"F{}","colour":"#000000")", i));
  // Each case is meant to have a single fault, so that kind, line, message and value all point at
  // it. Asking for "red" where "Red" is defined also shows that names are compared with their
  // case.
  const struct {
    const char* what;
    std::string text;
    Error::Kind kind;
    // The line of the offending member or record. For the 256 factions it is 257, where
    // factions[255] stands.
    std::uint64_t line;
    std::string inMessage;
    // What the error quotes: a string without its quotes, a number as written, the opening brace
    // for an object, or the field's name when the field itself is missing or not allowed. A line
    // break inside a name is shown as its escape.
    std::string value;
  } cases[] = {
      {"an unknown faction", document({kRed}, R"(,"faction":"Blue")"), kRefused, 5,
       "systems[0].faction names a faction that is not in the document's factions", "Blue"},
      {"an unknown faction, factions last", document({kRed}, R"(,"faction":"red")", 3, false),
       kRefused, 3, "systems[0].faction names a faction that is not in the document's factions",
       "red"},
      {"a faction without factions", document({}, R"(,"faction":"Red")"), kRefused, 4,
       "systems[0].faction names a faction", "Red"},
      {"a duplicate faction", document({kRed, R"("name":"Red","colour":"#00ff00")"}), kRefused, 3,
       "factions[1].name is the name of factions[0] already", "Red"},
      {"an empty name", document({R"("name":"","colour":"#ff0000")"}), kRefused, 2,
       "factions[0].name is empty", ""},
      {"a name with a line break", document({R"("name":"Re\nd","colour":"#ff0000")"}), kRefused, 2,
       "factions[0].name", "Re\\nd"},
      {"a short colour", document({R"("name":"Red","colour":"#f00")"}), kRefused, 2,
       "factions[0].colour is not written #rrggbb", "#f00"},
      {"a named colour", document({kRed, R"("name":"Sky","colour":"skyblue")"}), kRefused, 3,
       "factions[1].colour is not written #rrggbb", "skyblue"},
      {"a reach too far", document({kRed + R"(,"reach":16)"}), kRefused, 2,
       "factions[0].reach is not a reach of 0 to 15 cells", "16"},
      {"a negative reach", document({kRed + R"(,"reach":-1)"}), kRefused, 2,
       "factions[0].reach is not a reach of 0 to 15 cells", "-1"},
      {"a fractional reach", document({kRed + R"(,"reach":2.5)"}), kMalformed, 2,
       "factions[0].reach must be an integer", "2.5"},
      {"a reach as text", document({kRed + R"(,"reach":"3")"}), kMalformed, 2,
       "factions[0].reach must be an integer", "3"},
      {"hidden as text", document({kRed + R"(,"hidden":"yes")"}), kMalformed, 2,
       "factions[0].hidden must be true or false", "yes"},
      {"hidden as null", document({kRed + R"(,"hidden":null)"}), kMalformed, 2,
       "factions[0].hidden must be true or false", "null"},
      {"no colour", document({R"("name":"Red")"}), kMalformed, 2,
       "factions[0] lacks the field \"colour\"", "colour"},
      {"an unknown member", document({kRed + R"(,"flag":1)"}), kMalformed, 2,
       "factions[0] has no field \"flag\"", "flag"},
      {"a faction as a string", document({}, R"(,"faction":7)"), kMalformed, 4,
       "systems[0].faction must be a string", "7"},
      {"factions as an object", R"({"format":"corvantis-sector","version":3,"factions":{}})",
       kMalformed, 1, "factions must be an array", "{"},
      {"256 factions", document(tooMany), kRefused, 257,
       "factions[255] is one faction too many: a sector holds at most 255", "{"},
      {"factions in version 2", document({kRed}, "", 2), kMalformed, 1,
       "factions is not allowed in version 2; factions were added in version 3", "factions"},
      {"a faction in version 1", document({}, R"(,"faction":"Red")", 1, false), kMalformed, 3,
       "systems[0].faction is not allowed in version 1; factions were added in version 3",
       "faction"},
      {"factions before a version 2",
       R"({"factions":[],)"
       "\n"
       R"("format":"corvantis-sector","version":2,"systems":[],"jumps":[]})",
       kMalformed, 1, "factions were added in version 3; a version 2 document holds none",
       "factions"},
  };
  for (const auto& c : cases) {
    try {
      loadJson(c.text);
      // Does not throw, so a document that is wrongly accepted is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
      EXPECT_EQ(e.file(), "test.json") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(e.message().find(c.inMessage), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(e.value(), c.value) << c.what;
    }
  }
  // One fewer leaves exactly 255, which must still be accepted.
  tooMany.pop_back();
  EXPECT_EQ(loadJson(document(tooMany)).factions.count(), 255u);
}

// Documents read one after another into one list: the systems already there keep their
// factions, a faction of the same name and values is one faction, one that differs is refused.
TEST(JsonFactions, JoinTheFactionsOfTheSystemsLoadedBefore) {
  // Four documents of three systems each go into one list: without factions, with them, without
  // again, and with a list in another order. Each one's systems are appended, so system i of
  // document d, both counted from 0, ends up at index 3d + i.
  const FactionList factions = twoFactions();
  const std::string withFactions =
      sectorJsonText(testing::testParams(), threeSystems(), {}, nullptr, &factions);
  const std::string without = sectorJsonText(testing::testParams(), threeSystems(), {});

  Loaded loaded;
  // Read before any faction is known. These systems must later show up in the membership as 0, or
  // all entries after them would shift.
  loadInto(loaded, without);
  EXPECT_TRUE(loaded.factions.empty());
  loadInto(loaded, withFactions);
  loadInto(loaded, without);
  FactionList shuffled(3);  // the Veil first, and a faction of its own
  // The Veil is id 1 here but already id 2 in the joined list, so ids have to be translated by
  // name. System 1 of the fourth document lands at index 10 with faction 2.
  shuffled.assign(1, shuffled.add({"The Veil", "#3A7BD0", 15, true}));
  // Id 2 in its own document, but new to the joined list, where it becomes id 3 and is held by
  // index 11.
  shuffled.assign(2, shuffled.add({"Dust Reach", "#808080", 3, false}));
  loadInto(loaded, sectorJsonText(testing::testParams(), threeSystems(), {}, nullptr, &shuffled));
  ASSERT_EQ(loaded.systems.size(), 12u);
  ASSERT_EQ(loaded.factions.count(), 3u);
  EXPECT_EQ(loaded.factions.faction(3).name, "Dust Reach");
  EXPECT_EQ(loaded.factions.membership(),
            (std::vector<FactionId>{0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 2, 3}));

  FactionList recoloured(3);
  // Same name and reach but another colour. Joining it would silently recolour the systems already
  // loaded, or drop the new value.
  recoloured.assign(0, recoloured.add({"Kethrani Compact", "#000000", 3, false}));
  // A copy to compare with, since a refused document must leave no systems and no factions behind.
  const Loaded before = loaded;
  try {
    // Read under another name, so the error can be seen to name the document being read and not
    // the one that brought the faction in.
    loadInto(loaded,
             sectorJsonText(testing::testParams(), threeSystems(), {}, nullptr, &recoloured),
             "second.json");
    ADD_FAILURE() << "a faction that differs was joined";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput) << e.what();
    EXPECT_EQ(e.file(), "second.json");
    // The first faction record, directly below the line that holds the format and parameters.
    EXPECT_EQ(e.line(), 2u);
    EXPECT_NE(e.message().find("factions[0] differs from the faction of that name of the systems "
                               "loaded before"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(loaded.systems.size(), before.systems.size());
  EXPECT_EQ(loaded.factions.membership(), before.factions.membership());
  EXPECT_EQ(loaded.factions.count(), before.factions.count());
}

// Goes through loadData and a real file instead of loadJsonSectorText, to show that the notes and
// factions pointers reach the JSON reader.
TEST(JsonFactions, LoadDataPassesThemOn) {
  testing::TempDir dir;
  const std::string path = dir.write("f.json", kVersion3);
  MersenneSource random(1);
  std::ostringstream diagnostics;
  Loaded loaded;
  loadData(path, testing::testParams(), random, diagnostics, loaded.systems, loaded.jumps, nullptr,
           {}, &loaded.notes, &loaded.factions);
  // The list was empty before, so the indices and ids equal those of the document.
  EXPECT_EQ(loaded.factions.membership(), twoFactions().membership());
  EXPECT_EQ(loaded.factions.faction(2).name, "The Veil");
}

}  // namespace
}  // namespace corv
