#include "editor/preview/panel/preview_panel_session.h"

#include "agent_tools/mcp/live_studio_requests.h"
#include "base/json/json.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/agent_preview_control.h"
#include "editor/preview/panel/preview_panel_widget_state.h"

namespace tovik::editor {

agent_tools::PreviewStateReport PreviewPanelSession::state() const { return previewStateReport(panel_); }

agent_tools::PreviewShownSource PreviewPanelSession::shownSource() const { return previewShownSource(panel_); }

base::Future<bool> PreviewPanelSession::restart() { return panel_.hotRestartPreview(); }

agent_tools::PreviewChoice PreviewPanelSession::chooseSource(std::string name) { return choosePreviewSource(panel_, name); }

agent_tools::PreviewChoice PreviewPanelSession::chooseDevice(agent_tools::PreviewDeviceRequest device) {
  return choosePreviewDevice(panel_, device);
}

std::optional<std::string> PreviewPanelSession::setVirtualPage(std::string name, std::optional<std::string> source) {
  return setPreviewVirtualPage(panel_, name, source);
}

std::optional<std::string> PreviewPanelSession::siteUrl() { return panel_.webTargetUrl(); }

std::optional<base::Json> PreviewPanelSession::siteCookie() const { return panel_.webPreviewSiteCookie(); }

base::Future<void> PreviewPanelSession::freeze() { return panel_.freezeForCapture(); }

void PreviewPanelSession::unfreeze() { panel_.unfreezeAfterCapture(); }

base::Future<base::Json> PreviewPanelSession::debugReport() { return panel_.debugReport(); }

void PreviewPanelSession::runToolbarAction(const std::string& action) {
  panel_.onPreviewToolbarAction(action);
}

std::optional<std::string> PreviewPanelSession::oneUseSiteUrl() { return panel_.webTargetOneUseUrl(); }

std::optional<std::string> PreviewPanelSession::siteToken() const { return panel_.webPreviewToken(); }

base::Future<std::optional<agent_tools::PngBytes>> PreviewPanelSession::screenshot(double pixelRatio) {
  if (LivePreviewBackend* backend = guest_ ? panel_.currentBackend() : nullptr)
    return backend->screenshot(pixelRatio);
  return base::makeReadyFuture(std::optional<agent_tools::PngBytes>());
}

base::Future<base::Json> PreviewPanelSession::inspectState() {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.inspectStateFromAgent(guest_);
}

namespace {

std::optional<std::string> textAt(const base::Json& map, const char* key) {
  if (!map.is_object() || !map.contains(key) || !map[key].is_string()) return std::nullopt;
  return map[key].get<std::string>();
}

std::optional<std::int64_t> numberAt(const base::Json& map, const char* key) {
  if (!map.is_object() || !map.contains(key) || !map[key].is_number()) return std::nullopt;
  return static_cast<std::int64_t>(map[key].get<double>());
}

const base::Json* mapAt(const base::Json& map, const char* key) {
  if (!map.is_object() || !map.contains(key) || !map[key].is_object()) return nullptr;
  return &map[key];
}

// The guest's "selection": {"name", "source": {"file", "line", "column"}}.
std::optional<agent_tools::PreviewPick> pickOf(const base::Json& state) {
  const base::Json* selection = mapAt(state, "selection");
  if (!selection) return std::nullopt;
  const std::optional<std::string> name = textAt(*selection, "name");
  const base::Json* source = mapAt(*selection, "source");
  if (!name && !source) return std::nullopt;
  agent_tools::PreviewPick pick;
  pick.name = name.value_or("element");
  if (source) {
    pick.file = textAt(*source, "file");
    pick.line = numberAt(*source, "line");
    pick.column = numberAt(*source, "column");
  }
  return pick;
}

}  // namespace

base::Future<std::optional<agent_tools::PreviewPick>> PreviewPanelSession::pickedElement() {
  if (!guest_) return base::makeReadyFuture(std::optional<agent_tools::PreviewPick>());
  return panel_.inspectSelectionFromAgent(guest_).then([](const base::Json& state) { return pickOf(state); });
}

base::Future<base::Json> PreviewPanelSession::records(const agent_tools::RecordsRequest& request) {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.recordsFromAgent(guest_, request);
}

base::Future<base::Json> PreviewPanelSession::setState(const agent_tools::SetStateRequest& request) {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.setStateFromAgent(guest_, request);
}

base::Future<base::Json> PreviewPanelSession::setData(const agent_tools::SetDataRequest& request) {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.setDataFromAgent(request);
}

base::Future<base::Json> PreviewPanelSession::screenFacts() {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.screenFactsForAgent();
}

base::Future<base::Json> PreviewPanelSession::runtimeLens() {
  if (!guest_) return base::makeReadyFuture(base::Json());
  return panel_.runtimeLens();
}

base::Future<base::Json> PreviewPanelSession::highlightElement(const std::string& id) {
  if (!guest_) return base::makeReadyFuture(base::Json());
  LivePreviewBackend* backend = panel_.currentBackend();
  if (!backend) return base::makeReadyFuture(base::Json{{"error", "highlight unsupported on this backend"}});
  if (GuestInspectorBus* bus = panel_.view().inspectorBus) bus->setSelectedId(id);
  return backend->highlightElement(id).then([] { return base::Json{{"ok", true}}; });
}

base::Future<base::Json> PreviewPanelSession::clearHighlight() {
  if (!guest_) return base::makeReadyFuture(base::Json());
  if (GuestInspectorBus* bus = panel_.view().inspectorBus) bus->setSelectedId(std::nullopt);
  const base::Json answer{{"ok", true}, {"cleared", true}};
  LivePreviewBackend* backend = panel_.currentBackend();
  if (!backend) return base::makeReadyFuture(answer);
  return backend->clearHighlight().then([answer] { return answer; });
}

void PreviewPanelSession::setSelectMode(bool enabled) {
  if (!guest_) return;
  panel_.changeSelectMode(enabled);
}

}  // namespace tovik::editor
