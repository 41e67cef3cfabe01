/*
 * Checks the whole work done for the window: the run that writes the map and data files, then the
 * reading and painting of the map for the view. The fixture builds a request from the form's
 * defaults, run() carries it out and returns the failure, and the output, filled in along the way,
 * shows how far the work came. That output and the failure then go to describeOutcome, so the
 * status text is checked along with the files. Stopping at a named stage tells apart what happens
 * before the files are written and after.
 */
#include "shell/run/window_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "render_test_support.h"
#include "run/form_values.h"
#include "shell/form/names_choice.h"
#include "shell/run/run_report.h"
#include "shell/view/view_fit.h"
#include "support/process.h"

namespace corv {
namespace {

// params_ refers to the parameters inside request_, so it follows later changes to them; request_
// must stay declared before it.
class WindowRunTest : public ::testing::Test {
 protected:
  WindowRunTest() {
    request_.params = createParamDict(FormValues{});
    request_.params.filename = dir_.file("map.svg");
    request_.params.datafile = dir_.file("map.dat");
  }

  // The window's work with the defaults; `stopAt` names a stage whose first report stops it.
  std::exception_ptr run(ViewArea area, const std::string& stopAt = "") {
    // The fixed seed makes each run repeat the same map.
    MersenneSource random(3);
    std::ostringstream diagnostics;
    const auto progress = [&](std::string_view stage, std::uint64_t, std::uint64_t) {
      // Reports that follow each other within one stage are kept as one entry, so stages_ holds
      // the order of the stages. The entry is added before the throw below, so a stage that was
      // stopped is listed too.
      if (stages_.empty() || stages_.back() != stage) stages_.emplace_back(stage);
      if (stage == stopAt) throw Error(Error::Kind::kCancelled, "the run was cancelled");
    };
    try {
      runForWindow(request_, random, diagnostics, area, progress, out_);
    } catch (...) {
      // The failure is returned and not thrown on, because describeOutcome takes it as a pointer;
      // out_ keeps what was filled in before it.
      return std::current_exception();
    }
    return nullptr;
  }

  testing::TempDir dir_;
  RunRequest request_;
  const MapParameters& params_ = request_.params;
  WindowRunOutput out_;
  std::vector<std::string> stages_;
};

TEST_F(WindowRunTest, ReadsAndPaintsTheNewMapForTheViewsArea) {
  ASSERT_EQ(run({600, 400}), nullptr);
  EXPECT_TRUE(out_.filesWritten);
  EXPECT_EQ(out_.result.systemCount, 32u);
  ASSERT_TRUE(out_.picture);
  ASSERT_TRUE(out_.image);
  const ViewFit fit = computeScale(out_.picture->width(), out_.picture->height(), 600, 400);
  EXPECT_EQ(out_.key, (CachedPicture::Key{fit.width, fit.height, fit.scale}));
  // The height limits the fit here: the map fills all 400 pixels of it within the width of 600.
  EXPECT_EQ(out_.key.height, 400);
  EXPECT_EQ(
      testing::pixelsOf(out_.image.get()),
      testing::pixelsOf(renderToImage(*out_.picture, fit.width, fit.height, fit.scale).get()));
  ASSERT_GE(stages_.size(), 3u);
  EXPECT_EQ(stages_[stages_.size() - 2], kReadingMapStage);
  EXPECT_EQ(stages_.back(), kPaintingMapStage);
  EXPECT_EQ(describeOutcome(out_, params_, nullptr).text,
            "32 systems drawn; wrote\n" + params_.filename + "\n" + params_.datafile);
}

TEST_F(WindowRunTest, AKeptSceneIsIndexedInsteadOfReadingTheMapBack) {
  request_.keepScene = true;
  ASSERT_EQ(run({600, 400}), nullptr);
  EXPECT_TRUE(out_.filesWritten);
  ASSERT_TRUE(out_.scene);
  EXPECT_EQ(out_.scene->scene->size(), out_.result.systemCount);
  EXPECT_GT(out_.scene->frame.width, 0);
  EXPECT_FALSE(out_.picture);
  EXPECT_FALSE(out_.image);
  // A kept scene replaces the way through the written file, so neither of the two later stages may
  // be reported.
  for (const std::string& stage : stages_) {
    EXPECT_NE(stage, kReadingMapStage);
    EXPECT_NE(stage, kPaintingMapStage);
  }
}

TEST_F(WindowRunTest, AViewWithoutAreaGetsThePictureButNoImage) {
  // A width of 0 is enough to leave nothing to paint on, whatever the height.
  ASSERT_EQ(run({0, 400}), nullptr);
  EXPECT_TRUE(out_.picture);
  EXPECT_FALSE(out_.image);
}

TEST_F(WindowRunTest, StoppedDuringTheRunItWritesNothingAndSaysSo) {
  const std::exception_ptr failure = run({400, 400}, "finding jumps");
  EXPECT_FALSE(out_.filesWritten);
  // The directory must be empty, so no partly written or temporary file may stay behind either.
  EXPECT_TRUE(dir_.fileNames().empty());
  const RunStatus status = describeOutcome(out_, params_, failure);
  EXPECT_EQ(status.text, "Run cancelled; no file was changed");
  EXPECT_FALSE(status.isError);
}

TEST_F(WindowRunTest, StoppedAfterTheRunItKeepsTheFilesAndShowsNoPicture) {
  for (const std::string_view stage : {kReadingMapStage, kPaintingMapStage}) {
    // Cleared for each stage, or filesWritten from the first pass would satisfy the check in the
    // second.
    out_ = {};
    const std::exception_ptr failure = run({400, 400}, std::string(stage));
    EXPECT_TRUE(out_.filesWritten) << stage;
    EXPECT_FALSE(out_.image) << stage;
    const RunStatus status = describeOutcome(out_, params_, failure);
    EXPECT_EQ(status.text, "32 systems drawn; wrote\n" + params_.filename + "\n" +
                               params_.datafile + "\nshowing the map was cancelled");
    EXPECT_FALSE(status.isError);
  }
}

TEST_F(WindowRunTest, RunsTheRequestAsTheFormMadeIt) {
  // A loaded sector of two systems far beyond the form's 20 x 20, the map fitted to them.
  request_.inDataName = dir_.file("in.dat");
  testing::writeFile(request_.inDataName,
                     "Name: Alpha\nCoordinates: (1,1,1)\nNumber of Stars: 1\nSpectral Types: G2\n\n"
                     "Name: Beta\nCoordinates: (60,45,1)\nNumber of Stars: 1\nSpectral Types: "
                     "K5\n\n");
  request_.fitToLoaded = true;
  ASSERT_EQ(run({400, 400}), nullptr);
  // The fitted size comes from the largest coordinates, x 60 and y 45, both of them Beta's.
  EXPECT_EQ(out_.result.mapWidth, 60);
  EXPECT_EQ(out_.result.mapHeight, 45);

  // The run's messages name the files as the form labels them.
  request_.params.datafile = request_.params.filename;
  request_.mapLabel = "\"Output Map Filename\"";
  request_.dataLabel = "\"Output Data Filename\"";
  out_ = {};
  const RunStatus status = describeOutcome(out_, params_, run({400, 400}));
  EXPECT_TRUE(status.isError);
  EXPECT_NE(status.text.find("\"Output Map Filename\" and \"Output Data Filename\""),
            std::string::npos)
      << status.text;
}

TEST_F(WindowRunTest, TheListOfNamesIsNeverAnOutput) {
  const std::string list = dir_.file("names.txt");
  testing::writeFile(list, "Alpha\nBeta\n");
  // The link's target is relative to its own directory. A hard link has a path of its own that
  // leads to no other, so comparing paths, even resolved ones, would not find it to be the list:
  // the files themselves must be compared.
  std::filesystem::create_symlink("names.txt", dir_ / "list-link");
  std::filesystem::create_hard_link(list, dir_ / "list-hard");
  request_.naming = namingFromForm(kNamesFromFile, list);
  request_.namesLabel = "the file of \"Names\"";
  for (const std::string& output : {list, dir_.file("list-link"), dir_.file("list-hard")}) {
    request_.params.datafile = output;
    out_ = {};
    const RunStatus status = describeOutcome(out_, params_, run({400, 400}));
    EXPECT_TRUE(status.isError) << output;
    EXPECT_NE(status.text.find("the file of \"Names\" and"), std::string::npos) << status.text;
    EXPECT_FALSE(out_.filesWritten) << output;
    EXPECT_EQ(testing::readFile(list), "Alpha\nBeta\n") << output;
  }
  // The map is missing as well, though only the data file clashed: the refusal comes before either
  // output is written.
  EXPECT_FALSE(std::filesystem::exists(params_.filename));
}

}  // namespace
}  // namespace corv
