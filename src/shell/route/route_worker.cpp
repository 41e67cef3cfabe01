/*
 * Runs one thread that sleeps until the window's thread leaves it a new sector or a request, each
 * in a slot where a later one replaces the earlier. `mutex_` guards the slots, while the atomic
 * `stale_` and `closing_` reach into work running without the lock. Answers and progress are
 * posted back and compared with `latest_` on arrival, which drops those that were overtaken on the
 * way.
 */
#include "shell/route/route_worker.h"

#include <exception>
#include <utility>

#include "common/error.h"

namespace corv {

RouteWorker::RouteWorker(PostFn post, DoneFn done)
    : post_(std::move(post)), done_(std::move(done)), thread_([this] { serve(); }) {}

RouteWorker::~RouteWorker() {
  {
    // The flags are set under the lock so that the thread cannot test its wait condition, miss the
    // change and then sleep through the notification.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    stale_ = true;
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RouteWorker::setSector(std::shared_ptr<const KeptSector> sector) {
  latest_ = 0;
  {
    const std::lock_guard lock(mutex_);
    newSector_ = std::move(sector);
    // A waiting request holds indices into the old sector, so it must not be run against the new
    // one.
    waiting_.reset();
    stale_ = true;
  }
  wake_.notify_one();
}

// Numbers start at 1, as 0 means no request. If request 2 comes while 1 is being searched,
// `latest_` is 2, and an answer 1 already posted is dropped when it arrives.
std::uint64_t RouteWorker::request(const Request& request) {
  latest_ = ++lastId_;
  {
    const std::lock_guard lock(mutex_);
    waiting_.emplace(latest_, request);
    stale_ = true;
  }
  wake_.notify_one();
  return latest_;
}

void RouteWorker::forget() {
  latest_ = 0;
  const std::lock_guard lock(mutex_);
  waiting_.reset();
  stale_ = true;
}

void RouteWorker::serve() {
  std::unique_lock lock(mutex_);
  while (workNext(lock)) {
  }
}

// Called and left with the lock held. A new sector goes before a request, so that the request is
// searched in the sector it was made for.
bool RouteWorker::workNext(std::unique_lock<std::mutex>& lock) {
  wake_.wait(lock, [this] { return stopping_ || newSector_ || waiting_; });
  if (stopping_) return false;
  // Cleared under the lock as the work is taken: whatever is asked for later sets it again, so no
  // cancellation is lost.
  stale_ = false;
  if (newSector_) {
    std::shared_ptr<const KeptSector> sector = std::move(*newSector_);
    newSector_.reset();
    lock.unlock();
    // The replaced sector's network is freed here, off the window's thread.
    planner_.reset();
    systemCount_ = sector ? sector->systems.size() : 0;
    if (sector) {
      planner_ = std::make_unique<RoutePlanner>(std::move(sector));
      try {
        // Closing the window need not wait for a large sector's preparation.
        planner_->prepare([this] {
          if (closing_) throw Error(Error::Kind::kCancelled, "the window is closing");
        });
      } catch (const std::exception&) {
        // Asked again by the first request, which reports it.
      }
    }
    lock.lock();
    return true;
  }
  const auto [id, request] = *waiting_;
  waiting_.reset();
  lock.unlock();
  Answer answer{id, request, {}, {}, {}};
  bool wanted = true;
  try {
    if (!planner_) throw Error(Error::Kind::kInvalidValue, "there is no map to find routes in");
    if (request.from >= systemCount_ || request.to >= systemCount_)
      throw Error(Error::Kind::kInvalidValue, "no such system in the map");
    planner_->setEnd(RoutePlanner::End::kFrom, request.from);
    planner_->setEnd(RoutePlanner::End::kTo, request.to);
    nextProgress_ = std::chrono::steady_clock::now() + progressAfter_.load();
    answer.outcome = *planner_->plan(request.options, &stale_,
                                     [this, id = id](std::uint64_t done, std::uint64_t total) {
                                       reportProgress(id, done, total);
                                     });
    if (answer.outcome.route) answer.itinerary = planner_->itineraryLines(*answer.outcome.route);
  } catch (const Error& e) {
    // A cancelled search was replaced or forgotten, so it gives no answer; other failures are
    // handed back as text.
    wanted = e.kind() != Error::Kind::kCancelled;
    answer.error = e.what();
  } catch (const std::exception& e) {
    answer.error = e.what();
  }
  if (wanted) handBack(std::move(answer));
  // Runs after the answer is posted, so the window does not wait for it. `stale_` is not cleared
  // in between, so a request that came during the search stops this at its first check.
  if (request.options.range) prepareRange(*request.options.range);
  lock.lock();
  return true;
}

void RouteWorker::prepareRange(std::int64_t range) {
  if (!planner_) return;
  try {
    planner_->prepareRange(range, [this] {
      if (stale_) throw Error(Error::Kind::kCancelled, "another route is asked for");
    });
  } catch (const std::exception&) {
    // Given up for the next request, or short of memory: routes are found without it.
  }
}

void RouteWorker::reportProgress(std::uint64_t id, std::uint64_t done, std::uint64_t total) {
  const auto now = std::chrono::steady_clock::now();
  // With the default delay, a report 510 ms into the search is posted and sets the next one due at
  // 760 ms; one at 700 ms is dropped.
  if (now < nextProgress_) return;
  nextProgress_ = now + std::chrono::milliseconds(250);
  post_(lifeline_.guard([this, id, done, total] {
    if (id == latest_ && progress_) progress_(done, total);
  }));
}

void RouteWorker::handBack(Answer answer) {
  post_(lifeline_.guard([this, answer = std::move(answer)] {
    if (answer.id != latest_) return;
    // Reset before `done_` runs, so that busy() is already false there and a request made inside
    // it keeps its number.
    latest_ = 0;
    done_(answer);
  }));
}

}  // namespace corv
