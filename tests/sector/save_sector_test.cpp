// Saving an edited sector, checked against what the command-line tool makes of the saved document.
#include "sector/save_sector.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "sectordata/json/write_json.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Distinct markers, one per kind of note, let the tests search an output for a note of that kind.
constexpr const char* kGameMasterMarker = "GMSECRET7f3a9c";
constexpr const char* kPlayerMarker = "PLAYERSEE42b1d";

// A new sector of the default form, made by a run of its own.
std::shared_ptr<const KeptSector> madeSector(const TempDir& dir) {
  RunRequest request;
  request.params.filename = dir.file("made.svg");
  request.params.datafile = dir.file("made.dat");
  // Without this flag the returned sector would be null; the map and data files are written either
  // way.
  request.keepSector = true;
  MersenneSource random(31);
  std::ostringstream diagnostics;
  return runGeneration(request, random, diagnostics).sector;
}

// The request of a save to a.svg and a.dat in `dir`, with the default form.
RunRequest saveRequest(const TempDir& dir) {
  RunRequest request;
  request.params.filename = dir.file("a.svg");
  request.params.datafile = dir.file("a.dat");
  return request;
}

// The document goes to saved.json, beside the map and data file named in the request. The overload
// below supplies the default request.
void save(const SectorDocument& doc, const TempDir& dir, const RunRequest& request) {
  MersenneSource random(1);
  std::ostringstream diagnostics;
  saveSector(doc, request, dir.file("saved.json"), random, diagnostics);
}

void save(const SectorDocument& doc, const TempDir& dir) {
  save(doc, dir, saveRequest(dir));
}

// The first system with a jump, renamed, and notes on it and the next system.
void edit(SectorDocument& doc) {
  const std::string& jumped = doc.baseSector()->jumps.at(0).first;
  std::size_t system = 0;
  // Searches by name, since jumps refer to systems by name while renaming and notes take an index.
  while (doc.name(system) != jumped)
    ++system;
  doc.rename(system, "Renamed Haven");
  // Markup, a line break, an ampersand and quotes try the escaping of the output formats.
  doc.setNote(system, NoteKind::kGameMaster,
              std::string(kGameMasterMarker) + " <script>alert(1)</script>\n&amp; \"x\"");
  doc.setNote(system, NoteKind::kPlayers, std::string(kPlayerMarker) + " <b>bold</b>\nline 2");
  // A leading equals sign is what a spreadsheet would run as a formula, and the CR LF pair has to
  // survive unchanged.
  doc.setNote(system + 1, NoteKind::kGameMaster, "=1+1, second\r\nline");
}

// The document is saved, then the command-line tool loads saved.json and writes the same outputs
// under other names. Equal bytes show that both ways lead to the same files.
TEST(SaveSector, WritesWhatTheToolMakesOfTheSavedDocument) {
  TempDir dir;
  SectorDocument doc(madeSector(dir));
  edit(doc);
  save(doc, dir);

  const std::string json = readFile(dir / "saved.json");
  // Notes raise the document to version 2; the tests below expect 1 without notes or factions and
  // 3 with factions.
  EXPECT_TRUE(contains(json, "\"version\":2,"));
  EXPECT_TRUE(contains(json, kGameMasterMarker));
  for (const char* file : {"a.svg", "a.dat"}) {
    const std::string text = readFile(dir / file);
    EXPECT_TRUE(contains(text, "Renamed Haven")) << file;
    EXPECT_FALSE(contains(text, kGameMasterMarker)) << file;
    EXPECT_FALSE(contains(text, kPlayerMarker)) << file;
  }
  // Jumps name their ends, so a rename has to reach the links as well.
  EXPECT_TRUE(contains(readFile(dir / "a.dat"), "Link: \"Renamed Haven\""));

  const testing::ProcessResult r =
      testing::runCli({"--quiet", "--load", "saved.json", "--map", "b.svg", "--data", "b.dat",
                       "--export", "b.json", "--export", "b.csv", "--export", "b.html"},
                      dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "b.svg"), readFile(dir / "a.svg"));
  EXPECT_EQ(readFile(dir / "b.dat"), readFile(dir / "a.dat"));
  EXPECT_EQ(readFile(dir / "b.json"), json);

  const std::string csv = readFile(dir / "b.csv");
  EXPECT_TRUE(
      csv.starts_with("\xEF\xBB\xBF"
                      "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes\r\n"));
  // CSV doubles the quotes inside a quoted field, so "x" becomes ""x"", and the line break stays
  // inside the field.
  EXPECT_TRUE(contains(csv, "\"" + std::string(kGameMasterMarker) +
                                " <script>alert(1)</script>\n&amp; \"\"x\"\"\""));
  // The apostrophe put before the equals sign keeps a spreadsheet from reading the note as a
  // formula.
  EXPECT_TRUE(contains(csv, "\"'=1+1, second\r\nline\""));

  const std::string handout = readFile(dir / "b.html");
  EXPECT_TRUE(contains(handout, kPlayerMarker));
  EXPECT_FALSE(contains(handout, kGameMasterMarker));
  // The text is searched with its line break written as escape letters, the form it would have
  // inside a JSON string in the page.
  EXPECT_FALSE(contains(handout, "second\\r\\nline"));
  EXPECT_FALSE(contains(handout, "<b>bold</b>"));  // only escaped, as text
}

TEST(SaveSector, ASecondSaveWithoutEditsWritesTheSameBytes) {
  TempDir dir;
  SectorDocument doc(madeSector(dir));
  edit(doc);
  save(doc, dir);
  const std::vector<std::string> first = {readFile(dir / "a.svg"), readFile(dir / "a.dat"),
                                          readFile(dir / "saved.json")};
  // Marking the document saved must not change the bytes of the next save.
  doc.markSaved();
  save(doc, dir);
  EXPECT_EQ(first, (std::vector<std::string>{readFile(dir / "a.svg"), readFile(dir / "a.dat"),
                                             readFile(dir / "saved.json")}));
}

// The tool makes a sector, which is loaded and saved without edits, and the three files have to
// come out byte for byte as the tool wrote them.
TEST(SaveSector, WithoutNotesTheFilesAreThoseOfTheRun) {
  TempDir dir;
  MersenneSource random(31);
  std::ostringstream diagnostics;
  const testing::ProcessResult made = testing::runCli(
      {"--quiet", "--seed", "5", "--map", "run.svg", "--data", "run.dat", "--export", "run.json"},
      dir);
  ASSERT_EQ(made.status, 0) << made.err;
  RunRequest load;
  // The loading run writes files of its own, so it gets names apart from run.svg and run.dat,
  // which are compared later.
  load.params.filename = dir.file("loaded.svg");
  load.params.datafile = dir.file("loaded.dat");
  load.inDataName = dir.file("run.json");
  load.keepSector = true;
  SectorDocument doc(runGeneration(load, random, diagnostics).sector);
  save(doc, dir);
  EXPECT_EQ(readFile(dir / "saved.json"), readFile(dir / "run.json"));
  EXPECT_TRUE(contains(readFile(dir / "saved.json"), "\"version\":1,"));
  EXPECT_EQ(readFile(dir / "a.svg"), readFile(dir / "run.svg"));
  EXPECT_EQ(readFile(dir / "a.dat"), readFile(dir / "run.dat"));
}

// A loaded document's factions go through the kept sector and the edited one into the save.
TEST(SaveSector, KeepsTheFactionsOfTheLoadedDocument) {
  TempDir dir;
  const std::shared_ptr<const KeptSector> made = madeSector(dir);
  FactionList factions(made->systems.size());
  // add returns what assign needs to tie a system to the new faction. The first and last systems
  // get one, and those between stay without.
  factions.assign(0, factions.add({"Kethrani Compact", "#d04a3a", 4, false}));
  factions.assign(made->systems.size() - 1, factions.add({"The Veil", "#3a7bd0", 2, true}));
  writeFile(dir / "run.json",
            sectorJsonText(made->params, made->systems, made->jumps, nullptr, &factions));
  RunRequest load;
  load.params.filename = dir.file("loaded.svg");
  load.params.datafile = dir.file("loaded.dat");
  load.inDataName = dir.file("run.json");
  load.keepSector = true;
  MersenneSource random(31);
  std::ostringstream diagnostics;
  SectorDocument doc(runGeneration(load, random, diagnostics).sector);
  EXPECT_EQ(doc.baseSector()->factions.membership(), factions.membership());
  save(doc, dir);
  EXPECT_EQ(readFile(dir / "saved.json"), readFile(dir / "run.json"));
  // No notes are set here, so version 3 comes from the factions alone.
  EXPECT_TRUE(contains(readFile(dir / "saved.json"), "\"version\":3,"));
}

TEST(SaveSector, AFailedSaveLeavesTheEarlierFiles) {
  TempDir dir;
  SectorDocument doc(madeSector(dir));
  save(doc, dir);
  const std::vector<std::string> earlier = {readFile(dir / "a.svg"), readFile(dir / "a.dat"),
                                            readFile(dir / "saved.json")};
  // Editing after the good save matters: without a change, a failed save that still replaced the
  // files could go unnoticed.
  edit(doc);

  // Cancels from inside the progress callback when the stage "saving the files" is reported, so
  // the stages before it have already run.
  const auto cancelAtTheEnd = [](std::string_view stage, std::uint64_t, std::uint64_t) {
    if (stage == "saving the files") throw Error(Error::Kind::kCancelled, "cancelled");
  };
  RunRequest tooSmall = saveRequest(dir);
  tooSmall.maxOutputBytes = 4000;
  const struct {
    const char* what;
    std::function<void()> save;
  } cases[] = {
      {"cancelled before the files are put in place",
       [&] {
         MersenneSource random(1);
         std::ostringstream diagnostics;
         saveSector(doc, saveRequest(dir), dir.file("saved.json"), random, diagnostics,
                    cancelAtTheEnd);
       }},
      {"over the size limit", [&] { save(doc, dir, tooSmall); }},
      {"a document in a missing folder",
       [&] {
         MersenneSource random(1);
         std::ostringstream diagnostics;
         saveSector(doc, saveRequest(dir), dir.file("missing/saved.json"), random, diagnostics);
       }},
      {"the document is the map",
       [&] {
         MersenneSource random(1);
         std::ostringstream diagnostics;
         // Document and map would share one path, so one would overwrite the other.
         saveSector(doc, saveRequest(dir), dir.file("a.svg"), random, diagnostics);
       }},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(c.save(), Error) << c.what;
    EXPECT_EQ(earlier, (std::vector<std::string>{readFile(dir / "a.svg"), readFile(dir / "a.dat"),
                                                 readFile(dir / "saved.json")}))
        << c.what;
  }
  // The exact list shows that no temporary or half-written file stays behind; the two made files
  // come from madeSector.
  EXPECT_EQ(dir.fileNames(),
            (std::vector<std::string>{"a.dat", "a.svg", "made.dat", "made.svg", "saved.json"}));
}

TEST(SaveSector, KeepsTheSceneAndTheSavedSectorWhenAsked) {
  TempDir dir;
  SectorDocument doc(madeSector(dir));
  edit(doc);
  RunRequest request = saveRequest(dir);
  request.keepScene = true;
  request.keepSector = true;
  // Asks for the fit that the tool's --fit option makes below, so the two maps can be compared.
  request.fitToLoaded = true;
  MersenneSource random(1);
  std::ostringstream diagnostics;
  const RunResult result = saveSector(doc, request, dir.file("saved.json"), random, diagnostics);
  ASSERT_TRUE(result.scene && result.sector);
  EXPECT_EQ(result.sector->notes, doc.editedSector()->notes);
  EXPECT_EQ(result.systemCount, doc.size());
  EXPECT_TRUE(contains(diagnostics.str(), "systems on the map"));

  // Fitted as the tool fits a loaded document.
  const testing::ProcessResult r = testing::runCli(
      {"--quiet", "--fit", "--load", "saved.json", "--map", "b.svg", "--data", "b.dat"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "b.svg"), readFile(dir / "a.svg"));
  EXPECT_EQ(result.mapWidth, result.sector->params.maxX);
}

TEST(SaveSector, RefusesARequestThatAlsoReadsADataFile) {
  TempDir dir;
  SectorDocument doc(madeSector(dir));
  RunRequest request = saveRequest(dir);
  request.params.filename = dir.file("x.svg");
  request.params.datafile = dir.file("x.dat");
  // The request now has two sources, a file to read and a sector already given, which a plain run
  // has to refuse.
  request.inDataName = dir.file("made.dat");
  request.givenSector = doc.baseSector();
  MersenneSource random(1);
  std::ostringstream diagnostics;
  EXPECT_THROW(runGeneration(request, random, diagnostics), Error);
  // A save ignores the request's input file: it saves the document.
  saveSector(doc, request, dir.file("saved.json"), random, diagnostics);
  // The document was not edited, so its data file equals the one its sector was first written to.
  EXPECT_EQ(readFile(dir / "x.dat"), readFile(dir / "made.dat"));
}

}  // namespace
}  // namespace corv
