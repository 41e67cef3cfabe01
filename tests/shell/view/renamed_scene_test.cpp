// A rename shown at once: the renamed copy of a shown map against one built anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kept_scene.h"
#include "shell/view/shown_scene.h"

namespace corv {
namespace {

TEST(RenamedScene, OnlyTheNameChangesAndFindFollows) {
  const std::shared_ptr<const ShownScene> before = testing::keptDefaultScene(5);
  const Scene& old = *before->scene;
  ASSERT_GE(old.size(), 3u);
  const std::size_t system = old.size() / 2;
  const std::string oldName(old.name(system));
  // Longer, shorter, and a name that sorts first and one that sorts last.
  for (const std::string& name :
       std::vector<std::string>{"A much longer name than any", "Z", "AAA", oldName}) {
    const ShownScene renamed(*before, system, name);
    const Scene& scene = *renamed.scene;
    ASSERT_EQ(scene.size(), old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
      EXPECT_EQ(scene.name(i), i == system ? std::string_view(name) : old.name(i)) << i;
      EXPECT_EQ(scene.groupPos(i).x, old.groupPos(i).x);
      EXPECT_EQ(scene.stars(i).size(), old.stars(i).size());
    }
    EXPECT_EQ(scene.jumps().size(), old.jumps().size());
    EXPECT_EQ(renamed.finder.find(name), system) << name;
    EXPECT_EQ(renamed.index.longestName(), ShownScene(renamed.scene).index.longestName());
    // Every system is found by its name as by a finder made anew.
    const SystemFinder anew(scene);
    for (std::size_t i = 0; i < scene.size(); ++i)
      EXPECT_EQ(renamed.finder.find(scene.name(i)), anew.find(scene.name(i))) << i;
    if (name != oldName) {
      EXPECT_NE(renamed.finder.find(oldName), system);
    }
  }
}

}  // namespace
}  // namespace corv
