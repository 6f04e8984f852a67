#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::app {
class AppLogger;
}

namespace tovik::editor {

// Receives the links and command lines the window channel hands to the studio (the pending ones
// at start, later ones as they come) and offers each link to the handlers in order until one
// takes it.
class DeepLinkRouter {
 public:
  // Given the trimmed link text; true when it took the link.
  using Handler = std::function<bool(const std::string& link)>;

  // `logger` null: the process logger.
  explicit DeepLinkRouter(std::shared_ptr<quillon::BinaryMessenger> messenger, app::AppLogger* logger = nullptr);
  ~DeepLinkRouter();
  DeepLinkRouter(const DeepLinkRouter&) = delete;
  DeepLinkRouter& operator=(const DeepLinkRouter&) = delete;

  // Handlers are added before start and stay.
  void addHandler(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Installs the receiver, then dispatches the pending links and then the pending command lines.
  [[nodiscard]] base::Future<void> start();

  void dispatchLink(const std::string& text) const;
  void dispatchCommandLine(const std::string& commandLine) const;

 private:
  app::AppLogger* logger() const;
  void info(const std::string& message) const;
  void warning(const std::string& message) const;

  std::shared_ptr<quillon::BinaryMessenger> messenger_;
  app::AppLogger* logger_;
  std::vector<Handler> handlers_;
  // Outlives answers that arrive after the router is gone.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
