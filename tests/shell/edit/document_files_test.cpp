/*
 * Checks how a sector document is tied to the map and data file beside it. documentFilesFor
 * derives their names, enterHint words what Enter will do with the current input, and
 * KeptDocuments lists the files of a kept document that a run would replace. The last test works
 * on real files and goes through keep, wouldReplace and release in that order.
 */
#include "shell/edit/document_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/process.h"

namespace corv {
namespace {

using testing::TempDir;

TEST(DocumentFiles, AreNamedAfterTheDocumentBesideIt) {
  // Only an extension of the file name itself is exchanged, in either case of letters; the dot in
  // dir.v2 belongs to a directory, so sector there simply gains one.
  const struct {
    const char* document;
    const char* map;
    const char* data;
  } cases[] = {
      {"gmsector.json", "gmsector.svg", "gmsector.dat"},
      {"/games/My Campaign.JSON", "/games/My Campaign.svg", "/games/My Campaign.dat"},
      {"dir.v2/sector", "dir.v2/sector.svg", "dir.v2/sector.dat"},
  };
  for (const auto& c : cases) {
    const DocumentFiles files = documentFilesFor(c.document);
    EXPECT_EQ(files.map, c.map);
    EXPECT_EQ(files.data, c.data);
  }
}

TEST(DocumentFiles, EnterHintSaysWhatEnterDoes) {
  // The hint shows the name without its directory, and says "opens" for a JSON document but
  // "loads" for a data file.
  EXPECT_EQ(enterHint(""), "Enter makes a new sector");
  EXPECT_EQ(enterHint("/a/campaign.json"),
            "Enter opens \"campaign.json\" again; File > New (Ctrl+N) starts a new sector");
  EXPECT_EQ(enterHint("old.dat"),
            "Enter loads \"old.dat\" again; File > New (Ctrl+N) starts a new sector");
}

TEST(KeptDocuments, AskBeforeAnotherSectorReplacesADocumentsFiles) {
  TempDir dir;
  const std::string json = dir.write("gmsector.json", "{}");
  const std::string map = dir.write("gmsector.svg", "<svg/>");
  const std::string data = dir.write("gmsector.dat", "");
  dir.write("other.json", "{}");
  // The link has another path but leads to the kept map, so comparing names alone would miss it.
  std::filesystem::create_symlink(map, dir / "link.svg");
  KeptDocuments kept;
  kept.keep(json);
  using Files = std::vector<std::string>;
  const struct {
    const char* name;
    std::string input, map, data;
    Files replaced;
  } cases[] = {
      {"a new sector into them", "", map, data, {map, data}},
      {"another file loaded into them", dir.file("other.json"), map, data, {map, data}},
      {"the map through a link", "", dir.file("link.svg"), dir.file("x.dat"), {map}},
      {"the document as an output", "", json, dir.file("x.dat"), {json}},
      {"the document opened again", json, map, data, {}},
      {"other files", "", dir.file("x.svg"), dir.file("x.dat"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kept.wouldReplace(c.input, c.map, c.data), c.replaced);
  }
  // A file not yet there replaces nothing; once agreed, the document is let go.
  std::filesystem::remove(data);
  EXPECT_EQ(kept.wouldReplace("", dir.file("x.svg"), data), Files{});
  kept.release({map});
  EXPECT_EQ(kept.wouldReplace("", map, data), Files{});
}

}  // namespace
}  // namespace corv
