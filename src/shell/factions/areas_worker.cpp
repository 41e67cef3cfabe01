/*
 * Computes faction areas on one thread and posts them back. A request takes a new id and fills the
 * single waiting slot under the mutex; serve empties the slot, computes without the lock and posts
 * a closure that calls done_ only if its id is still the latest.
 */
#include "shell/factions/areas_worker.h"

#include <exception>
#include <utility>

#include "shell/run/run_report.h"

namespace corv {

AreasWorker::AreasWorker(PostFn post, DoneFn done)
    : post_(std::move(post)), done_(std::move(done)), thread_([this] { serve(); }) {}

AreasWorker::~AreasWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
  }
  wake_.notify_one();
  thread_.join();
}

void AreasWorker::request(std::shared_ptr<const KeptSector> sector, FactionList factions) {
  // Raised for an empty request too, so that an older answer still under way is dropped.
  const std::uint64_t id = ++latest_;
  if (!sector || factions.empty()) {
    {
      std::lock_guard lock(mutex_);
      waiting_.reset();
    }
    if (done_) done_(nullptr, {});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    waiting_ = Work{id, std::move(sector), std::move(factions)};
  }
  wake_.notify_one();
}

void AreasWorker::forget() {
  ++latest_;
  std::lock_guard lock(mutex_);
  waiting_.reset();
}

void AreasWorker::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    if (stopping_) return;
    Work work = std::move(*waiting_);
    waiting_.reset();
    // Computing unlocked keeps request and forget from blocking the window's thread.
    lock.unlock();
    std::shared_ptr<const FactionAreas> areas;
    std::string error;
    try {
      const KeptSector& sector = *work.sector;
      areas = std::make_shared<const FactionAreas>(
          factionAreas(sector.systems, work.factions, sector.params.maxX, sector.params.maxY,
                       Outlines::kLeftOut));
    } catch (const std::exception& e) {
      error = describeFailure(e);
    }
    post_(lifeline_.guard([this, id = work.id, areas = std::move(areas), error] {
      // Runs on the window's thread, where latest_ is also changed, so it needs no lock.
      if (id == latest_ && done_) done_(areas, error);
    }));
    lock.lock();
  }
}

}  // namespace corv
