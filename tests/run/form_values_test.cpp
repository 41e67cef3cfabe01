/*
 * Checks how form values become map parameters: sizes, density, scale, printZ and output names
 * carry over unchanged, while the thickness is turned into a range of layers around zero.
 */
#include "run/form_values.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(CreateParamDict, TakesTheFormAsItIsWithTheThicknessAsZRange) {
  const MapParameters p = createParamDict(FormValues{});
  EXPECT_EQ(p.maxX, 20);
  EXPECT_EQ(p.maxY, 20);
  EXPECT_EQ(p.minZ, -9);
  EXPECT_EQ(p.maxZ, 10);
  EXPECT_EQ(p.stellarDensity, 0.004);
  EXPECT_EQ(p.filename, "sampleMap.svg");
  EXPECT_EQ(p.datafile, "sampleMap.dat");
  EXPECT_EQ(p.scale, 1.0);
  EXPECT_TRUE(p.printZ);

  FormValues form;
  form.xSize = 7;
  form.ySize = 3;
  form.stellarDensity = 0.25;
  form.textScale = 0.5;
  // Spaces at either end of a name have to survive, since nothing is trimmed.
  form.outMapName = " a.svg";
  form.outDataName = "b.dat ";
  form.inDataName = "ignored.dat";
  form.printZ = false;
  const MapParameters q = createParamDict(form);
  EXPECT_EQ(q.maxX, 7);
  EXPECT_EQ(q.maxY, 3);
  EXPECT_EQ(q.stellarDensity, 0.25);
  EXPECT_EQ(q.scale, 0.5);
  EXPECT_EQ(q.filename, " a.svg");
  EXPECT_EQ(q.datafile, "b.dat ");
  EXPECT_FALSE(q.printZ);
}

TEST(CreateParamDict, PutsTheExtraLayerOfAnEvenThicknessAboveZero) {
  // Thickness 4 gives -1 to 2: one layer below zero, zero itself and two above. An odd 21 splits
  // evenly into -10 to 10.
  const struct {
    std::int64_t thickness;
    std::int64_t minZ;
    std::int64_t maxZ;
  } cases[] = {{1, 0, 0}, {2, 0, 1}, {3, -1, 1}, {4, -1, 2}, {20, -9, 10}, {21, -10, 10}};
  for (const auto& c : cases) {
    FormValues form;
    form.zSize = c.thickness;
    const MapParameters p = createParamDict(form);
    EXPECT_EQ(p.minZ, c.minZ) << "thickness " << c.thickness;
    EXPECT_EQ(p.maxZ, c.maxZ) << "thickness " << c.thickness;
    EXPECT_EQ(p.maxZ - p.minZ + 1, c.thickness);
  }
}

}  // namespace
}  // namespace corv
