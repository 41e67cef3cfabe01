#include "cli/interrupts.h"

#include <signal.h>

#include <atomic>

namespace corv {
namespace {

CancelFlag* gFlag = nullptr;
std::atomic<int> gSignal{0};

void onSignal(int number) {
  gSignal.store(number, std::memory_order_relaxed);
  if (gFlag != nullptr) gFlag->raise();
}

}  // namespace

void cancelOnInterrupt(CancelFlag& flag) {
  gFlag = &flag;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: a second signal takes the default action and ends the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int interruptingSignal() {
  return gSignal.load(std::memory_order_relaxed);
}

}  // namespace corv
