#pragma once

// A loopback HTTP server through which scripts drive the studio: screenshots, input, router
// moves, window maximising and named hooks. Off unless TOVIK_DEBUG_CONTROL asks for it. Every
// request must carry "Authorization: Bearer <token>", a token drawn afresh for each run and
// written with the port to a 0600 file in the user's ".tovik" folder; requests naming another
// Host, or sent by a web page (any Origin), are refused, so no page can reach it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace base {
class EventLoop;
class HttpServer;
struct HttpServerRequest;
struct HttpServerResponse;
}  // namespace base

namespace tovik::editor {

class DebugControlServer {
 public:
  using Parameters = std::map<std::string, std::string>;
  using Hook = std::function<base::Future<std::optional<std::string>>(const Parameters& parameters)>;
  using Png = std::optional<std::vector<std::uint8_t>>;
  using Capture = std::function<base::Future<Png>(std::optional<double> pixelRatio)>;

  static constexpr std::uint16_t kPort = 53999;
  static constexpr const char* kAccessFileName = "debug-control.json";

  explicit DebugControlServer(base::EventLoop& loop);
  ~DebugControlServer();
  DebugControlServer(const DebugControlServer&) = delete;
  DebugControlServer& operator=(const DebugControlServer&) = delete;

  [[nodiscard]] static bool enabledIn(const std::map<std::string, std::string>& environment);
  // Read from the environment at every call.
  [[nodiscard]] static bool enabled();

  // Binds 127.0.0.1:53999, else a port the system picks, and writes the access file.
  base::Future<void> start();
  // Drops open connections and removes the access file.
  base::Future<void> stop();
  void registerHook(const std::string& name, Hook hook);
  // A view that registered a hook takes it away when it goes.
  void removeHook(const std::string& name) { hooks_.erase(name); }
  base::Future<std::optional<std::string>> invokeHook(const std::string& name, const Parameters& parameters);

  [[nodiscard]] std::optional<std::uint16_t> port() const;
  // Where the port and the token were written while serving.
  [[nodiscard]] const std::optional<std::string>& accessFile() const { return accessFile_; }

  Capture capturePreview;
  std::function<base::Future<void>()> freezePreview;
  std::function<void()> unfreezePreview;
  Capture captureWebPreview;
  // The studio window's content; the application boundary's capture unless replaced.
  Capture captureWindow;

 private:
  base::Future<base::HttpServerResponse> handle(base::HttpServerRequest request);
  [[nodiscard]] std::optional<base::HttpServerResponse> refusal(const base::HttpServerRequest& request) const;
  base::Future<base::HttpServerResponse> route(const base::HttpServerRequest& request);
  base::Future<base::HttpServerResponse> screenshot(std::optional<double> pixelRatio);
  base::Future<base::HttpServerResponse> hookRoute(const base::HttpServerRequest& request);
  base::Future<base::HttpServerResponse> hoverRoute(const base::HttpServerRequest& request);
  base::Future<base::HttpServerResponse> maximize();

  base::EventLoop& loop_;
  std::unique_ptr<base::HttpServer> server_;
  std::map<std::string, Hook> hooks_;
  std::string token_;
  std::optional<std::string> accessFile_;
};

}  // namespace tovik::editor
