// The systems' notes in JSON documents: written as version 2 only when there are any, read back
// as they were, and refused when malformed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/json/load_json.h"
#include "sectordata/json/write_json.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// Two systems at index 0 and 1, the keys used for notes. The G2 star makes A habitable, while B
// with its M0 star is not.
std::vector<StarSystem> twoSystems() {
  return {makeSystem("A", 1, 2, 3, {"G2"}), makeSystem("B", 4, 5, 6, {"M0"})};
}

// Notes are keyed by index into systems; a system without notes has no entry.
struct Loaded {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;
};

Loaded loadJson(const std::string& text) {
  Loaded loaded;
  MersenneSource random(7);
  std::ostringstream diagnostics;
  loadJsonSectorText(text, "test.json", testing::testParams(), random, diagnostics, loaded.systems,
                     loaded.jumps, &loaded.notes);
  return loaded;
}

TEST(JsonNotes, ASectorWithoutNotesIsVersion1AsBefore) {
  const SectorNotes none;
  // Neither entry may reach the document: the first holds two empty texts, the second belongs to
  // index 7 in a list of two systems. Counting either of them as a note would raise the version to
  // 2.
  const SectorNotes onlyEmpty = {{0, {}}, {7, {"beyond the list", ""}}};
  const std::string plain = sectorJsonText(testing::testParams(), twoSystems(), {});
  EXPECT_NE(plain.find("\"version\":1,"), std::string::npos);
  EXPECT_EQ(plain.find("notes"), std::string::npos);
  EXPECT_EQ(sectorJsonText(testing::testParams(), twoSystems(), {}, &none), plain);
  EXPECT_EQ(sectorJsonText(testing::testParams(), twoSystems(), {}, &onlyEmpty), plain);
}

TEST(JsonNotes, NotesAreVersion2AndReadBackLiterally) {
  // Characters that a writer or reader might alter: markup, quotes, a backslash, both kinds of
  // line end, a control character and text beyond ASCII. The blank after \x01 also ends that
  // escape, which would otherwise take in any hex digits that follow.
  const std::string markup = "<script>alert('x')</script> &amp; \"q\" \\ \n\r\n\t\x01 \u2028 ★";
  const SectorNotes notes = {{1, {markup, "Players\nsee this"}}};
  const std::string text = sectorJsonText(testing::testParams(), twoSystems(), {}, &notes);
  EXPECT_NE(text.find("\"version\":2,"), std::string::npos);
  // Fixes the place of the notes, right after habitable, and shows that angle brackets are written
  // as they are.
  EXPECT_NE(text.find("\"habitable\":false,\"notes\":{\"gm\":\"<script>"), std::string::npos)
      << text;
  EXPECT_EQ(text.find('\x01'), std::string::npos);           // control characters are escaped
  // The two notes hold three line breaks between them. If these were written raw, the count would
  // be 8, and line numbers in errors would no longer match records.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);  // one record per line still

  const Loaded loaded = loadJson(text);
  EXPECT_EQ(loaded.notes, notes);
  EXPECT_EQ(sectorJsonText(testing::testParams(), loaded.systems, loaded.jumps, &loaded.notes),
            text);

  // Either note alone.
  const SectorNotes single = {{0, {"", "only players"}}, {1, {"only gm", ""}}};
  const std::string singleText = sectorJsonText(testing::testParams(), twoSystems(), {}, &single);
  EXPECT_NE(singleText.find("\"notes\":{\"players\":\"only players\"}"), std::string::npos);
  EXPECT_NE(singleText.find("\"notes\":{\"gm\":\"only gm\"}"), std::string::npos);
  EXPECT_EQ(loadJson(singleText).notes, single);
}

TEST(JsonNotes, NotesIndexFollowTheSystemsAlreadyInTheList) {
  const SectorNotes notes = {{0, {"g", "p"}}};
  testing::TempDir dir;
  const std::string path =
      dir.write("n.json", sectorJsonText(testing::testParams(), twoSystems(), {}, &notes));
  MersenneSource random(1);
  std::ostringstream diagnostics;
  // One system is in the list already, so the note of the document's system 0 has to come back
  // under key 1.
  std::vector<StarSystem> systems = {makeSystem("Z", 1, 1, 1, {"G2"})};
  std::vector<Jump> jumps;
  SectorNotes read;
  loadData(path, testing::testParams(), random, diagnostics, systems, jumps, nullptr, {}, &read);
  EXPECT_EQ(read, (SectorNotes{{1, {"g", "p"}}}));
}

// Builds a document with one system and the given member, which must bring its own leading comma.
// Any order other than "head" puts format and version after the systems, so the notes are read
// before the version is known.
std::string withNotes(const std::string& notesMember, int version = 2,
                      const std::string& order = "head") {
  const std::string head = fmt::format("\"format\":\"corvantis-sector\",\"version\":{}", version);
  const std::string systems =
      "{\"name\":\"A\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"]" + notesMember + "}";
  if (order == "head")
    return fmt::format("{{{},\n\"systems\":[\n{}\n],\"jumps\":[]}}", head, systems);
  return fmt::format("{{\"systems\":[\n{}\n],\"jumps\":[],\n{}}}", systems, head);
}

TEST(JsonNotes, MalformedNotesAreRefused) {
  const auto kMalformed = Error::Kind::kMalformedInput;
  const auto kRefused = Error::Kind::kRefusedInput;
  // One byte over the limit, to go with the largest accepted note further down.
  const std::string tooLong(kMaxNoteBytes + 1, 'n');
  // Covers wrong types, unknown and repeated members, broken text, size and version. Even an empty
  // notes object is malformed in version 1, because the member itself is not allowed there.
  const struct {
    const char* what;
    std::string text;
    Error::Kind kind;
    std::uint64_t line;
    std::string inMessage;
  } cases[] = {
      {"a note as a number", withNotes(",\"notes\":{\"gm\":7}"), kMalformed, 3,
       "systems[0].notes.gm must be a string"},
      {"a note as null", withNotes(",\"notes\":{\"players\":null}"), kMalformed, 3,
       "systems[0].notes.players must be a string"},
      {"notes as a string", withNotes(",\"notes\":\"gm\""), kMalformed, 3,
       "systems[0].notes must be an object"},
      {"an unknown member", withNotes(",\"notes\":{\"dm\":\"x\"}"), kMalformed, 3,
       "systems[0].notes has no field \"dm\""},
      {"a member twice", withNotes(",\"notes\":{\"gm\":\"x\",\"gm\":\"y\"}"), kMalformed, 3,
       "systems[0].notes has the field \"gm\" twice"},
      {"notes twice", withNotes(",\"notes\":{},\"notes\":{}"), kMalformed, 3,
       "systems[0] has the field \"notes\" twice"},
      {"invalid UTF-8", withNotes(",\"notes\":{\"gm\":\"bad\xff\"}"), kMalformed, 3,
       "not valid JSON"},
      {"a lone surrogate", withNotes(",\"notes\":{\"gm\":\"\\udc00\"}"), kMalformed, 3,
       "systems[0].notes.gm holds an unpaired surrogate escape"},
      {"over 64 KiB", withNotes(",\"notes\":{\"players\":\"" + tooLong + "\"}"), kRefused, 3,
       "systems[0].notes.players holds 65537 bytes, more than the 65536 a note may hold"},
      {"notes in version 1", withNotes(",\"notes\":{}", 1), kMalformed, 3,
       "systems[0].notes is not allowed in version 1"},
      {"notes before a version 1", withNotes(",\"notes\":{\"gm\":\"x\"}", 1, "tail"), kMalformed, 2,
       "notes were added in version 2"},
  };
  for (const auto& c : cases) {
    try {
      loadJson(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
      EXPECT_EQ(e.file(), "test.json") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(e.message().find(c.inMessage), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // The largest note, and empty notes objects, are fine.
  const std::string largest(kMaxNoteBytes, 'n');
  EXPECT_EQ(loadJson(withNotes(",\"notes\":{\"gm\":\"" + largest + "\"}")).notes.at(0).gm, largest);
  // An empty object, or one with two empty texts, leaves no entry. Written again, such a sector
  // would therefore be version 1.
  EXPECT_TRUE(loadJson(withNotes(",\"notes\":{}")).notes.empty());
  EXPECT_TRUE(
      loadJson(withNotes(",\"notes\":{\"gm\":\"\",\"players\":\"\"}", 2, "tail")).notes.empty());
}

TEST(JsonNotes, WriterRefusesANoteTheReaderWould) {
  testing::TempDir dir;
  // The first note is one byte too long. In the second, \xc3 opens a two-byte UTF-8 sequence, but
  // the bracket after it cannot continue one.
  const SectorNotes cases[] = {{{0, {std::string(kMaxNoteBytes + 1, 'x'), ""}}},
                               {{1, {"", "bad\xc3("}}}};
  for (const SectorNotes& notes : cases) {
    OutputFile out(dir.file("sector.json"));
    try {
      writeJsonSector(out, testing::testParams(), twoSystems(), {}, &notes);
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      // On writing, the fault lies in the value passed in and not in a document, so the kind
      // differs from the reader's malformed and refused.
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      // The error must name the output file, although it is the note that is at fault.
      EXPECT_EQ(e.file(), dir.file("sector.json"));
    }
  }
}

}  // namespace
}  // namespace corv
