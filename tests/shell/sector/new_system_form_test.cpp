/*
 * Checks the form that collects the name, z and stars of a system to be added at a chosen cell.
 * The form keeps its fields as text, and problem() gives the first reason why they cannot be used,
 * or nothing. newSystem() turns the fields into a system and throws as long as there is a problem.
 * The result goes to the document's addSystem, after which a new form proposes the next free name.
 */
#include "shell/sector/new_system_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "shell/edit/star_list_text.h"
#include "support/systems.h"

namespace corv {
namespace {

std::shared_ptr<const KeptSector> sectorOf(const std::vector<std::string>& names) {
  auto sector = std::make_shared<KeptSector>();
  for (const std::string& name : names)
    sector->systems.push_back(testing::makeSystem(name, 1, 1, 0, {"G2"}));
  // Each system points to the parameters of the sector that holds it. The sector stays where it is
  // behind the shared pointer, so the address remains valid when it is returned.
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  return sector;
}

TEST(NewSystemForm, StartsWithAFreeNameAtZeroWithoutStars) {
  const struct {
    std::vector<std::string> names;
    const char* freeName;
  } cases[] = {
      {{"S000"}, "New system"},
      {{"New system", "S001"}, "New system 2"},
      {{"New system 2", "New system", "New system 3"}, "New system 4"},
  };
  // The number starts at 2 and rises to the first name not taken, whatever the order of the list:
  // with the plain name, 2 and 3 in use it gives 4.
  for (const auto& test : cases) {
    SectorDocument document(sectorOf(test.names));
    const NewSystemForm form(document, 4, 7);
    EXPECT_EQ(form.name(), test.freeName);
    EXPECT_EQ(form.z(), "0");
    EXPECT_EQ(form.stars(), "");
    EXPECT_EQ(form.problem(), kNoStarsProblem);
  }
}

TEST(NewSystemForm, SaysTheFirstReasonTheSystemCannotBeAdded) {
  SectorDocument document(sectorOf({"S000", "S001"}));
  const struct {
    std::int64_t x;
    const char* name;
    const char* z;
    const char* stars;
    std::vector<std::string> problemSays;  // empty: none
  } cases[] = {
      {4, "Nova", "-3", "K5, M0", {}},
      {4, "", "0", "G2", {"name"}},
      {4, "S001", "zz", "", {"already named S001"}},  // the name comes first
      {4, " Nova", "0", "G2", {"name"}},
      {4, "Nova", "zz", "", {"z ", "\"zz\""}},
      {4, "Nova", "1.5", "G2", {"z ", "whole number", "\"1.5\""}},
      {4, "Nova", "0", " , ", {kNoStarsProblem}},
      {4, "Nova", "0", "G2 G2V", {"G2V"}},
      {-1, "Nova", "0", "G2", {"negative x"}},
  };
  // The fields are judged in the order name, z, stars: "S001" with z "zz" and no stars complains
  // of the name alone, and "Nova" with the same rest complains of z.
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.name) + "/" + test.z + "/" + test.stars);
    NewSystemForm form(document, test.x, 7);
    form.setName(test.name);
    form.setZ(test.z);
    form.setStars(test.stars);
    const std::optional<std::string> problem = form.problem();
    EXPECT_EQ(problem.has_value(), !test.problemSays.empty()) << problem.value_or("");
    for (const std::string& said : test.problemSays)
      EXPECT_NE(problem.value_or("").find(said), std::string::npos) << *problem;
    if (problem) {
      EXPECT_THROW(form.newSystem(), Error);
    }
  }
}

TEST(NewSystemForm, MakesTheSystemOfItsFields) {
  SectorDocument document(sectorOf({"S000"}));
  NewSystemForm form(document, 4, 7);
  // Blanks around z are dropped, unlike a blank before the name, which is a problem.
  form.setZ(" -3 ");
  form.setStars("K5 M0");
  const NewSystem made = form.newSystem();
  EXPECT_EQ(made.name, "New system");
  EXPECT_EQ(made.position, (CellPosition3{4, 7, -3}));
  EXPECT_EQ(made.stars, (std::vector<std::string>{"K5", "M0"}));
  // The index of the new system, which follows S000 at 0.
  EXPECT_EQ(document.addSystem(made), 1u);
  EXPECT_EQ(NewSystemForm(document, 4, 7).name(), "New system 2");
}

TEST(NewSystemForm, DrawFillsTheStarsWithADrawTheDocumentTakes) {
  SectorDocument document(sectorOf({"S000"}), documentDrawSeed(5));
  NewSystemForm form(document, 2, 2);
  form.draw(document);
  EXPECT_FALSE(form.stars().empty());
  EXPECT_EQ(form.problem(), std::nullopt);
  // Parsing the drawn text and writing it out again must give the same text, so the draw is
  // already in the form's own notation.
  EXPECT_EQ(starListText(*form.newSystem().stars), form.stars());
  EXPECT_FALSE(document.canUndo());  // drawing is no edit
}

}  // namespace
}  // namespace corv
