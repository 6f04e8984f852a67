#pragma once

// One page of a headless browser driven over the DevTools protocol: opened on a target of its
// own, navigated (waiting for its load, at most the time-out, and half a second more), resized,
// scrolled, clicked with real mouse events, read and pictured. Each command fails with a
// TimeoutError when the browser does not answer it within the command time-out.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
// Included by the browser service's own files only, so the full JSON header costs little here.
#include "base/json/json.h"
#include "base/loop/clock.h"

namespace tovik::editor {

class CdpTransport;

struct PageSummary {
  std::string title;
  std::string url;
  long long documentHeight = 0;
  int width = 0;
  int height = 0;
};

struct ScrollPosition {
  long long scrollY = 0;
  long long documentHeight = 0;
  long long viewportHeight = 0;
};

class BrowserSession : public std::enable_shared_from_this<BrowserSession> {
 public:
  static constexpr std::chrono::milliseconds kSettleAfterLoad{500};
  // The tallest full-page picture, in CSS pixels.
  static constexpr long long kMaxFullPageHeight = 8000;

  static constexpr std::chrono::seconds kCommandTimeout{20};

  explicit BrowserSession(std::shared_ptr<CdpTransport> transport,
                          base::Duration timeout = std::chrono::seconds(20),
                          base::Duration commandTimeout = kCommandTimeout);

  base::Future<void> open(int width, int height);
  base::Future<PageSummary> navigate(std::string url);
  base::Future<PageSummary> resize(int width, int height);
  base::Future<ScrollPosition> scroll(bool toBottom, std::optional<long long> y);
  base::Future<PageSummary> click(std::optional<std::string> selector, std::optional<long long> x,
                                  std::optional<long long> y);
  base::Future<std::vector<std::uint8_t>> screenshot(bool fullPage);
  base::Future<std::string> text(std::optional<std::string> selector);
  base::Future<PageSummary> snapshot();
  // Sets a cookie in this page's browser (for a site that admits the studio by one).
  base::Future<void> setCookie(const base::Json& cookie);
  void close();

  [[nodiscard]] const std::optional<std::string>& sessionId() const { return sessionId_; }
  [[nodiscard]] const std::string& targetId() const { return targetId_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

  // The "value" of the evaluated expression's result, none when it is not an object.
  base::Future<std::optional<base::Json>> evaluate(std::string expression);
  base::Future<base::Json> send(std::string method, std::optional<base::Json> params = std::nullopt);

 private:
  std::shared_ptr<CdpTransport> transport_;
  base::Duration timeout_;
  base::Duration commandTimeout_;
  std::optional<std::string> sessionId_;
  std::string targetId_;
  int width_ = 1280;
  int height_ = 900;
};

// A number rounded to an integer; anything else 0.
long long cdpInteger(const base::Json& value);

}  // namespace tovik::editor
