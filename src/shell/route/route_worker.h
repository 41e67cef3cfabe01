// Finds the window's routes on a thread of its own, so that the window never waits for one:
// preparing a large sector and a search by range over it take longer than a frame. Destroying
// the worker stops either at its next step.
//
// It holds one sector at a time (setSector), which it prepares for routes as soon as it gets it,
// before any route is asked for. Only the latest request counts: a new one, forget() or a new
// sector replaces the one waiting and stops the one under way at its next step, and nothing is
// handed back for it. An answer is handed back through `post`, so `done` runs on the window's
// thread, and only while its request is still the latest. A search that runs longer than half a
// second hands back its progress the same way, a few times a second.
//
// After a route by range it prepares that range (RoutePlanner::prepareRange) while no request
// waits, so that the next routes by the same range are found at once; a request stops the
// preparation at its next step and is served first.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "routes/route.h"
#include "routes/route_planner.h"
#include "run/generation_run.h"
#include "shell/run/posting.h"

namespace corv {

class RouteWorker {
 public:
  struct Request {
    std::uint32_t from = 0;  // indices in the sector's system list
    std::uint32_t to = 0;
    RouteOptions options;
  };
  struct Answer {
    std::uint64_t id = 0;  // as request() gave it
    Request request;
    RouteOutcome outcome;                // when `error` is empty
    std::vector<std::string> itinerary;  // RoutePlanner::itineraryLines, when there is a route
    std::string error;                   // why the search failed (e.g. memory), else empty
  };
  using DoneFn = std::function<void(const Answer&)>;
  // How far the latest search has come: `done` of `total` cells of the way between its ends.
  using ProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;

  // Must be made and destroyed on the window's thread.
  RouteWorker(PostFn post, DoneFn done);
  // Stops the work under way and waits for the thread; nothing is handed back afterwards.
  ~RouteWorker();
  RouteWorker(const RouteWorker&) = delete;
  RouteWorker& operator=(const RouteWorker&) = delete;

  // Routes are found in `sector` (none when null) from now on; forgets the request.
  void setSector(std::shared_ptr<const KeptSector> sector);
  // Asks for a route in the sector; returns the request's number, for its answer.
  std::uint64_t request(const Request& request);
  // Forgets the request waiting or under way.
  void forget();
  // Whether a request waits for its answer.
  bool busy() const { return latest_ != 0; }
  // Hears the progress of searches that have run longer than `after`, from now on, on the
  // window's thread.
  void onProgress(ProgressFn progress,
                  std::chrono::milliseconds after = std::chrono::milliseconds(500)) {
    progress_ = std::move(progress);
    progressAfter_ = after;
  }

 private:
  void serve();
  // Takes the next work (a new sector, then a request) and does it with the lock released;
  // false when stopping.
  bool workNext(std::unique_lock<std::mutex>& lock);
  void handBack(Answer answer);
  // The progress of the search for request `id`, as the search reports it; posted when due.
  // Prepares searches by `range`, until a request comes.
  void prepareRange(std::int64_t range);
  void reportProgress(std::uint64_t id, std::uint64_t done, std::uint64_t total);

  PostFn post_;
  DoneFn done_;
  ProgressFn progress_;  // window's thread only
  std::atomic<std::chrono::milliseconds> progressAfter_{std::chrono::milliseconds(500)};
  Lifeline lifeline_;
  std::uint64_t lastId_ = 0;  // window's thread only
  std::uint64_t latest_ = 0;  // the request whose answer is wanted, 0 for none; window's thread

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::shared_ptr<const KeptSector>> newSector_;  // set when the sector changed
  std::optional<std::pair<std::uint64_t, Request>> waiting_;
  std::atomic<bool> stale_{false};    // the work under way is no longer wanted
  std::atomic<bool> closing_{false};  // no work is wanted any more
  bool stopping_ = false;
  std::unique_ptr<RoutePlanner> planner_;               // worker's thread only, with:
  std::size_t systemCount_ = 0;                         // the number of systems in its sector
  std::chrono::steady_clock::time_point nextProgress_;  // when the search may report next
  std::thread thread_;  // last: started when everything it uses exists
};

}  // namespace corv
