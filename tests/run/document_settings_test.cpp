/*
 * Checks how the map parameters stored in a JSON sector document are found and then laid over the
 * values of a form. Documents are built from text fragments, then parsed directly or written to a
 * temporary folder and read back by path. The later tests set that path as the form's input name
 * and compare the filled copy that comes back with the values expected. Flags passed beside the
 * form mark fields the user gave, which keep the form's value.
 */
#include "run/document_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "sectordata/json/document_parameters.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::TempDir;

constexpr const char* kSystems =
    R"("systems":[{"name":"A","x":120,"y":140,"z":3,"stars":["G2"]}],"jumps":[])";

// Joins the pieces without adding a comma between them, so a parameters fragment has to be empty
// or end with its own comma.
std::string document(const std::string& parameters) {
  return R"({"format":"corvantis-sector","version":1,)" + parameters + kSystems + "}";
}

const std::string kSaved =
    R"("parameters":{"width":150,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5,"printZ":false},)";

TEST(DocumentParameters, AreReadWhereverTheyStandAndOnlyWhenWhole) {
  // The cut at 80 characters falls right after the comma behind the height: the opening takes 41
  // characters, the key, brace and first two members the other 39. The result must then be empty,
  // not half filled.
  const struct {
    const char* name;
    std::string text;
    bool found;
  } cases[] = {
      {"first, as written", document(kSaved), true},
      {"after the systems",
       std::string(R"({"format":"corvantis-sector","version":1,)") + kSystems + "," +
           kSaved.substr(0, kSaved.size() - 1) + "}",
       true},
      {"after a byte order mark", "\xEF\xBB\xBF" + document(kSaved), true},
      {"members in another order",
       document(
           R"("parameters":{"printZ":false,"scale":2.5,"stellarDensity":0.002,"maxZ":5,"minZ":-4,"height":160,"width":150},)"),
       true},
      {"none", document(""), false},
      {"one missing",
       document(
           R"("parameters":{"width":150,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5},)"),
       false},
      {"a width that is no integer",
       document(
           R"("parameters":{"width":1.5,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5,"printZ":false},)"),
       false},
      {"a width as text",
       document(
           R"("parameters":{"width":"150","height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5,"printZ":false},)"),
       false},
      {"a data file", "Name: A\nx: 1\n", false},
      {"cut short inside them", document(kSaved).substr(0, 80), false},
      {"an array", "[1,2]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DocumentParameters> p = documentParametersIn(c.text);
    ASSERT_EQ(p.has_value(), c.found);
    // A case that expects nothing has no fields to read, and the assertion above ends the test
    // before an empty optional is dereferenced.
    if (!c.found) continue;
    EXPECT_EQ(p->width, 150);
    EXPECT_EQ(p->height, 160);
    EXPECT_EQ(p->minZ, -4);
    EXPECT_EQ(p->maxZ, 5);
    EXPECT_EQ(p->stellarDensity, 0.002);
    EXPECT_EQ(p->scale, 2.5);
    EXPECT_FALSE(p->printZ);
  }
}

TEST(DocumentParameters, AreFoundBeyondTheFilesFirstBytes) {
  TempDir dir;
  // Systems first, and more of them than the first bytes read hold.
  std::string systems = R"({"format":"corvantis-sector","version":1,"systems":[)";
  for (int i = 0; i < 3000; ++i) {
    systems += i ? "," : "";
    systems += R"({"name":"S)";
    systems += std::to_string(i);
    systems += R"(","x":1,"y":1,"z":0,"stars":["G2"]})";
    systems += "\n";
  }
  const std::string path = dir.write("late.json", systems + "]," + kSaved + R"("jumps":[]})");
  const std::optional<DocumentParameters> p = readDocumentParameters(path);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 150);
  EXPECT_EQ(p->line, 3001u);
  // A missing file gives an empty result instead of an exception.
  EXPECT_FALSE(readDocumentParameters(dir.file("missing.json")));
}

TEST(DocumentSettings, FillWhatTheUserDidNotGive) {
  TempDir dir;
  FormValues form;
  form.inDataName = dir.write("saved.json", document(kSaved));
  form.outMapName = "kept.svg";

  const FormValues all = withDocumentSettings(form);
  EXPECT_EQ(all.xSize, 150);
  EXPECT_EQ(all.ySize, 160);
  // minZ -4 to maxZ 5 counts both ends: 5 - (-4) + 1 = 10 layers.
  EXPECT_EQ(all.zSize, 10);
  EXPECT_EQ(all.stellarDensity, 0.002);
  EXPECT_EQ(all.textScale, 2.5);
  EXPECT_FALSE(all.printZ);
  EXPECT_EQ(all.outMapName, "kept.svg");

  form.xSize = 30;
  form.textScale = 4;
  // The document holds false for printZ, so the form's true surviving shows the flag at work. The
  // height has no flag and still comes from the document.
  const FormValues some =
      withDocumentSettings(form, {.width = true, .scale = true, .printZ = true});
  EXPECT_EQ(some.xSize, 30);
  EXPECT_EQ(some.ySize, 160);
  EXPECT_EQ(some.textScale, 4);
  EXPECT_TRUE(some.printZ);

  // A data file, and a document without parameters, have none to give.
  for (const std::string& other :
       {dir.write("old.dat", "Name: A\n"), dir.write("bare.json", document(""))}) {
    form.inDataName = other;
    // 20 is the height the form starts with; this test does not set it.
    EXPECT_EQ(withDocumentSettings(form).ySize, 20);
  }
}

TEST(DocumentSettings, RefuseParametersNoRunCanUseNamingTheDocument) {
  TempDir dir;
  // With minZ 5 above maxZ -4 the reported value is 0, not the -8 that plain counting would give.
  // The widest bounds span 2^64 layers, more than 64 bits can count, so that case leaves the value
  // unchecked with a null pointer.
  const struct {
    const char* parameters;
    const char* value;
  } cases[] = {
      {R"({"width":0,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5,"printZ":false})",
       "0"},
      {R"({"width":150,"height":160,"minZ":5,"maxZ":-4,"stellarDensity":0.002,"scale":2.5,"printZ":false})",
       "0"},
      {R"({"width":150,"height":160,"minZ":-9223372036854775808,"maxZ":9223372036854775807,"stellarDensity":0.002,"scale":2.5,"printZ":false})",
       nullptr},
      {R"({"width":150,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":-1,"scale":2.5,"printZ":false})",
       "-1"},
      {R"({"width":150,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":0.1,"printZ":false})",
       "0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    FormValues form;
    form.inDataName =
        dir.write("bad.json", document(std::string("\n\"parameters\":") + c.parameters + ","));
    try {
      withDocumentSettings(form);
      FAIL() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
      EXPECT_EQ(e.file(), form.inDataName);
      EXPECT_EQ(e.line(), 2u);
      if (c.value) {
        EXPECT_EQ(e.value(), c.value);
      }
    }
  }
  // A bad width the user replaces is no problem.
  FormValues form;
  form.inDataName = dir.write(
      "zero.json",
      document(
          R"("parameters":{"width":0,"height":160,"minZ":-4,"maxZ":5,"stellarDensity":0.002,"scale":2.5,"printZ":false},)"));
  EXPECT_EQ(withDocumentSettings(form, {.width = true}).ySize, 160);
}

}  // namespace
}  // namespace corv
