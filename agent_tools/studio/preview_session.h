#pragma once

// The preview panel on screen as the rest of the studio reaches it: the chat, the debug server
// and the agent tools call it with typed requests. The guest's calls answer only while
// `guestConnected` holds; before that they answer none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/studio/session_hub.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

// What the panel shows and how: its source ("Active tab" or a configuration's name), its device
// and size, and the guest's problems.
struct PreviewStateReport {
  std::string source;
  // Set while the source has nothing to show: how to point it somewhere.
  std::optional<std::string> nothingToRender;
  std::string preset;
  bool landscape = false;
  // None for a preset without a size of its own.
  std::optional<double> width;
  std::optional<double> height;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// What the panel shows and how, without the guest's problems: it costs the same whatever the
// document shows.
struct PreviewShownSource {
  std::string source;
  std::string preset;
  bool landscape = false;
};

// A change of the source or the device: the state after it, or the unknown name refused with the
// names the panel knows.
struct PreviewChoice {
  std::optional<PreviewStateReport> state;
  std::string refusal;
  std::vector<std::string> valid;
};

// A device preset by name (matched without case or surrounding blanks) with the custom size and
// the orientation; what is absent stays as it is.
struct PreviewDeviceRequest {
  std::string preset;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<bool> landscape;
};

// The element picked in the guest, with where its source is when the guest knows it.
struct PreviewPick {
  std::string name = "element";
  std::optional<std::string> file;
  std::optional<std::int64_t> line;
  std::optional<std::int64_t> column;
};

class PreviewSession {
 public:
  virtual ~PreviewSession() = default;

  [[nodiscard]] virtual PreviewStateReport state() const = 0;
  [[nodiscard]] virtual PreviewShownSource shownSource() const = 0;
  // False while a restart already runs.
  virtual base::Future<bool> restart() = 0;
  // "Active tab" (in any case) or a configuration's name, surrounding blanks aside.
  virtual PreviewChoice chooseSource(std::string name) = 0;
  // Saved with the project's state.
  virtual PreviewChoice chooseDevice(PreviewDeviceRequest device) = 0;
  // Serves `source` (none: removes the page) under `name` on the running website; the reason
  // when no website runs.
  virtual std::optional<std::string> setVirtualPage(std::string name, std::optional<std::string> source) = 0;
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
  // The served site's run token, for the debug server's checks that it reaches no one: no cookie
  // is made from it, and it opens nothing.
  [[nodiscard]] virtual std::optional<std::string> siteToken() const = 0;

  [[nodiscard]] virtual bool guestConnected() const = 0;
  virtual base::Future<std::optional<agent_tools::PngBytes>> screenshot(double pixelRatio) = 0;
  virtual base::Future<base::Json> inspectState() = 0;
  // From the guest's inspection; none without a guest or a pick.
  virtual base::Future<std::optional<PreviewPick>> pickedElement() = 0;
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
  [[nodiscard]] PreviewSession* connected() const {
    PreviewSession* session = current();
    return session && session->guestConnected() ? session : nullptr;
  }
};

using PreviewSessionRegistration = SessionRegistration<PreviewSession>;

}  // namespace tovik::agent_tools
