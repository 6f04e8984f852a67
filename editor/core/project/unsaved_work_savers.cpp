/*
 * Collects saver callbacks under increasing ids, together with writes already started, and waits
 * for both in one pass at exit. A Registration erases its callback when it is destroyed or
 * overwritten, so the owner must outlive it. Tracked writes carry the event loop they were handed
 * over on, and saveAll awaits just those of the loop it runs on.
 */
#include "editor/core/project/unsaved_work_savers.h"

#include <cstdio>
#include <utility>

#include "base/async/exception_text.h"

namespace tovik::editor {

UnsavedWorkSavers::Registration::Registration(Registration&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}

UnsavedWorkSavers::Registration& UnsavedWorkSavers::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // The saver held so far goes first; the self check above keeps an object assigned to itself
    // from dropping its own.
    if (owner_) owner_->remove(id_);
    owner_ = std::exchange(other.owner_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

UnsavedWorkSavers::Registration::~Registration() {
  if (owner_) owner_->remove(id_);
}

UnsavedWorkSavers& UnsavedWorkSavers::shared() {
  static UnsavedWorkSavers savers;
  return savers;
}

UnsavedWorkSavers::Registration UnsavedWorkSavers::add(Saver saver) {
  const std::uint64_t id = ++nextId_;
  savers_.emplace(id, std::move(saver));
  return Registration(this, id);
}

void UnsavedWorkSavers::track(base::Future<void> work) {
  const base::EventLoop* loop = &base::EventLoop::current();
  std::erase_if(tracked_,
                [loop](const Tracked& tracked) { return tracked.loop != loop || tracked.work.isReady(); });
  tracked_.push_back({loop, std::move(work)});
}

base::Future<void> UnsavedWorkSavers::saveAll() {
  const base::EventLoop* loop = &base::EventLoop::current();
  std::vector<base::Future<void>> waiting;
  // Taken out before the first co_await, so a write tracked while this waits stays for a later
  // call.
  for (Tracked& tracked : tracked_) {
    if (tracked.loop == loop) waiting.push_back(std::move(tracked.work));
  }
  tracked_.clear();
  // A saver may drop its registration while it runs.
  std::vector<Saver> savers;
  for (const auto& [id, saver] : savers_) savers.push_back(saver);
  // Every saver is called before any result is awaited. A throw from the call itself is caught
  // here, a failed future in the loop below.
  for (const Saver& saver : savers) {
    try {
      waiting.push_back(saver());
    } catch (...) {
      std::fprintf(stderr, "[exit] unsaved work could not be saved: %s\n",
                   base::exceptionText(std::current_exception()).c_str());
    }
  }
  for (base::Future<void>& work : waiting) {
    try {
      co_await work;
    } catch (...) {
      std::fprintf(stderr, "[exit] unsaved work could not be saved: %s\n",
                   base::exceptionText(std::current_exception()).c_str());
    }
  }
}

}  // namespace tovik::editor
