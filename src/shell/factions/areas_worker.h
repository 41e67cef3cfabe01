// Makes the territories the map view shows on a thread of its own, without outlines (the view
// paints the territory cell by cell): at a million systems they take a few hundred milliseconds,
// and the window must not wait for them.
//
// Only the latest request counts: a request made while another is under way replaces the one
// waiting, and an answer is handed back (through `post`, so that `done` runs on the window's
// thread) only while its request is still the latest; forget() drops it. A request of empty
// factions is answered at once, on the caller's thread, with none. Destroying the worker waits
// for the areas under way and hands nothing back.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "factions/faction_areas.h"
#include "run/generation_run.h"
#include "shell/run/posting.h"

namespace corv {

class AreasWorker {
 public:
  // The areas made (null for none), or why they could not be (`error`, a sentence).
  using DoneFn =
      std::function<void(std::shared_ptr<const FactionAreas> areas, const std::string& error)>;

  // Must be made and destroyed on the window's thread.
  AreasWorker(PostFn post, DoneFn done);
  ~AreasWorker();
  AreasWorker(const AreasWorker&) = delete;
  AreasWorker& operator=(const AreasWorker&) = delete;

  // Asks for the areas of `factions` over the systems of `sector` (whose places and map size
  // they take), which `factions` must be sized to, or be empty.
  void request(std::shared_ptr<const KeptSector> sector, FactionList factions);
  // Nothing is handed back for the request made last.
  void forget();

 private:
  struct Work {
    std::uint64_t id = 0;
    std::shared_ptr<const KeptSector> sector;
    FactionList factions;
  };
  void serve();

  PostFn post_;
  DoneFn done_;
  Lifeline lifeline_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Work> waiting_;
  std::uint64_t latest_ = 0;  // the id of the request made last; read on the window's thread
  bool stopping_ = false;
  std::thread thread_;  // last: started once the rest is made
};

}  // namespace corv
