#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/elements/tovik_root_element.h"
#include "quillon/services/standard_message_codec.h"

namespace quillon {
class HeadlessHost;
}

namespace tovik::preview_engine {

// The guest preview: the document of the studio's project rendered headless, with the state
// the studio's commands change. Every load or render carries a generation, and a result
// that a newer one overtook is dropped.
class PreviewGuest {
 public:
  using SendEvent = std::function<void(const std::string& kind, quillon::EncodableMap data)>;

  PreviewGuest(quillon::HeadlessHost& host, SendEvent sendToHost);

  // Shows the first view and tells the studio the guest is ready.
  void start(const std::optional<std::string>& initialDocument);
  // One command from the studio. Throws std::invalid_argument for an argument of the wrong kind.
  base::Future<void> handleHostCommand(const quillon::MethodCall& command);

  int64_t generation() const { return generation_; }
  const std::optional<std::string>& documentPath() const { return documentPath_; }
  // Asks for a frame now; the guest window is never driven by a display.
  std::function<void()> forceGuestFrame;

 private:
  base::Future<void> loadDocument(std::string path);
  base::Future<void> renderEntry(std::string entryPath, std::map<std::string, std::string> overrides);
  base::Future<void> renderContent(std::string text, std::optional<int64_t> generation);
  base::Future<std::optional<std::string>> loadImport(const std::string& name);
  void captureScreenshot(const quillon::EncodableValue& requestId, double pixelRatio);
  void setError(const std::string& message);
  void setDocumentPath(const std::string& path);
  void rebuild();
  std::string fileName() const;

  quillon::HeadlessHost& host_;
  SendEvent sendToHost_;
  std::optional<std::string> documentPath_;
  std::map<std::string, std::string> overrides_;
  std::optional<std::string> source_;
  std::optional<std::string> error_;
  language::TovikRootElementPtr root_;
  int64_t generation_ = 0;
  std::vector<std::string> warnings_;
  bool dark_ = true;
  std::string baseFolder_;
  std::string projectRoot_;
};

// The nearest folder at or above `folder` that holds "project.json", looking at most six
// folders up; `folder` itself when none does.
std::string findProjectRoot(const std::string& folder);

}  // namespace tovik::preview_engine
