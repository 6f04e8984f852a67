#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/debounce/debouncer.h"
#include "base/async/future.h"

namespace tovik::editor {

// Writes a changed document one second after the last edit; a flush writes at once.
class AutosaveScheduler : public std::enable_shared_from_this<AutosaveScheduler> {
 public:
  static constexpr auto kDelay = std::chrono::seconds(1);

  // `save` starts a write of the document's text at the moment it is called.
  AutosaveScheduler(std::function<bool()> shouldSave, std::function<base::Future<bool>()> save);

  void schedule();
  // Waits for a running write, then writes again when there is still something to write;
  // true only when this flush wrote and the write succeeded.
  base::Future<bool> flush();
  void cancel();
  // An explicit save becomes the running write.
  base::Future<bool> trackExternalSave(base::Future<bool> save);
  void dispose();

  bool isScheduled() const { return debouncer_.isActive(); }
  bool hasPendingSave() const { return pendingSave_.has_value(); }

 private:
  base::Future<bool> runSave();
  void track(base::Future<bool> save);
  static base::Future<void> clearWhenDone(std::weak_ptr<AutosaveScheduler> self, base::Future<bool> save,
                                          std::uint64_t id);
  static base::Future<bool> flushSteps(std::shared_ptr<AutosaveScheduler> self);

  std::function<bool()> shouldSave_;
  std::function<base::Future<bool>()> save_;
  app::Debouncer debouncer_{kDelay};
  std::optional<base::Future<bool>> pendingSave_;
  std::uint64_t pendingId_ = 0;
  bool disposed_ = false;
};

}  // namespace tovik::editor
