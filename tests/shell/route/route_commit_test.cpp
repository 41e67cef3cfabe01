#include "shell/route/route_commit.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(CommittedEntry, OnlyEnterAndLeavingAChangedFieldCommit) {
  const struct {
    EntryEvent event;
    const char* text;
    bool commits;
  } steps[] = {
      {EntryEvent::kTyped, "S6", false},       // still typing
      {EntryEvent::kTyped, "S600444", false},  // an exact name typed is not yet chosen
      {EntryEvent::kLeft, "S600444", true},    // Tab or a click elsewhere commits it
      {EntryEvent::kLeft, "S600444", false},   // leaving again changes nothing
      {EntryEvent::kEnter, "S600444", true},   // Enter always answers
      {EntryEvent::kLeft, "S600444", false},   // and leaving after it asks no second time
      {EntryEvent::kTyped, "S600433", false}, {EntryEvent::kEnter, "S600433", true},
  };
  CommittedEntry entry;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    EXPECT_EQ(entry.commits(step.event, step.text), step.commits);
  }
  entry.set("Alpha");
  EXPECT_FALSE(entry.commits(EntryEvent::kLeft, "Alpha"));
  EXPECT_TRUE(entry.commits(EntryEvent::kLeft, ""));
}

}  // namespace
}  // namespace corv
