#pragma once

// Keeps a browser to the allowed file pages on every request, not only the first address: each
// file:// request of the guarded page and of every page the browser opens after it (pop-ups,
// frames, scripts, redirects, clicked links) is held by the browser until the guard lets it go
// or fails it. A failed request never reaches the disk; its refusal is kept for the next answer.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream_subscription.h"

namespace tovik::editor {

class CdpTransport;
struct CdpEvent;

class FileRequestGuard {
 public:
  // The refusal of an address, or none when it may be loaded.
  using Refusal = std::function<std::optional<std::string>(const std::string& url)>;

  FileRequestGuard(std::shared_ptr<CdpTransport> transport, Refusal refusal);
  ~FileRequestGuard();
  FileRequestGuard(const FileRequestGuard&) = delete;
  FileRequestGuard& operator=(const FileRequestGuard&) = delete;

  // Guards the attached page (before it loads anything), then every target the browser
  // attaches from now on; those wait for the guard before they run.
  base::Future<void> protect(std::string sessionId, std::string targetId);
  // The refusals since the last call, in order, each once.
  std::vector<std::string> takeRefusals();

 private:
  void onEvent(const CdpEvent& event);
  void decide(const CdpEvent& event);
  void guardAttached(const CdpEvent& event);

  std::shared_ptr<CdpTransport> transport_;
  Refusal refusal_;
  std::set<std::string> guardedTargets_;
  std::vector<std::string> refusals_;
  base::StreamSubscription events_;
};

}  // namespace tovik::editor
