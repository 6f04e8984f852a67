#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

// Every way the studio ends (Control+C, SIGTERM, closing the window) first puts the user's
// unsaved work somewhere safe. Editors register how they do that while they live, and hand over
// the writes of an editor that is closing, so the exit can wait for both.
class UnsavedWorkSavers {
 public:
  using Saver = std::function<base::Future<void>()>;

  // Removes its saver when dropped.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

   private:
    friend class UnsavedWorkSavers;
    Registration(UnsavedWorkSavers* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    UnsavedWorkSavers* owner_ = nullptr;
    std::uint64_t id_ = 0;
  };

  static UnsavedWorkSavers& shared();

  [[nodiscard]] Registration add(Saver saver);
  // Writes already under way on the current event loop; the next saveAll on that loop waits for
  // them (work of a loop that has ended can never finish).
  void track(base::Future<void> work);
  // Runs every saver and waits for them and for the tracked writes; a failing one is reported
  // and does not stop the others.
  base::Future<void> saveAll();

  std::size_t saverCount() const { return savers_.size(); }

 private:
  void remove(std::uint64_t id) { savers_.erase(id); }

  std::map<std::uint64_t, Saver> savers_;
  struct Tracked {
    const base::EventLoop* loop;
    base::Future<void> work;
  };
  std::vector<Tracked> tracked_;
  std::uint64_t nextId_ = 0;
};

}  // namespace tovik::editor
