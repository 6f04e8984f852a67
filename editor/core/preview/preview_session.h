#pragma once

// The preview panel on screen as the rest of the studio reaches it: the chat, the debug server
// and the agent tools call it with typed requests. The guest's calls answer only while
// `guestConnected` holds; before that they answer none.

#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/live_studio.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/core/parts/session_hub.h"

namespace tovik::editor {

class PreviewSession {
 public:
  virtual ~PreviewSession() = default;

  // The agents' named operations on the panel ("get", "restart", "virtual_page", "web_url",
  // "set_source", "set_device"); another answers an error map.
  virtual base::Future<base::Json> control(const std::string& op, const base::Json& args) = 0;
  // The served site's address while website mode runs and its server has one.
  [[nodiscard]] virtual std::optional<std::string> siteUrl() = 0;
  // The cookie that admits a browser to the served site, as DevTools Network.setCookie parameters.
  [[nodiscard]] virtual std::optional<base::Json> siteCookie() const = 0;
  // Holds the guest's picture still for a capture of the window, until `unfreeze`.
  virtual base::Future<void> freeze() = 0;
  virtual void unfreeze() = 0;
  // What the panel shows (the toolbar's language, where the guest sits, its elements and
  // variables), for the debug server.
  virtual base::Future<base::Json> debugReport() = 0;
  // A "preview:" action as the toolbar sends it ("preview:source:web", "preview:window").
  virtual void runToolbarAction(const std::string& action) = 0;
  // A one-use address of the served site, as "Open in browser" gets one.
  [[nodiscard]] virtual std::optional<std::string> oneUseSiteUrl() = 0;

  [[nodiscard]] virtual bool guestConnected() const = 0;
  virtual base::Future<std::optional<agent_tools::PngBytes>> screenshot(double pixelRatio) = 0;
  virtual base::Future<base::Json> inspectState() = 0;
  virtual base::Future<base::Json> records(const agent_tools::RecordsRequest& request) = 0;
  virtual base::Future<base::Json> setState(const agent_tools::SetStateRequest& request) = 0;
  virtual base::Future<base::Json> setData(const agent_tools::SetDataRequest& request) = 0;
  virtual base::Future<base::Json> screenFacts() = 0;
  virtual base::Future<base::Json> runtimeLens() = 0;
  virtual base::Future<base::Json> highlightElement(const std::string& id) = 0;
  virtual base::Future<base::Json> clearHighlight() = 0;
  virtual void setSelectMode(bool enabled) = 0;
};

// The studio's preview session of the moment.
class PreviewSessionHub : public SessionHub<PreviewSession> {
 public:
  // Current only while the guest is connected.
  [[nodiscard]] PreviewSession* connected() const;
};

using PreviewSessionRegistration = SessionRegistration<PreviewSession>;

}  // namespace tovik::editor
