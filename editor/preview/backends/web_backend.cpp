#include "editor/preview/backends/web_backend.h"

#include "base/json/json.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/preview/backends/web_contrast.h"
#include "editor/preview/web/web_preview_server_base.h"

namespace tovik::editor {

WebBackend::WebBackend(std::shared_ptr<WebPreviewServerBase> server, WebSourceReader readSource, WebPreviewCapture capture)
    : server_(std::move(server)), readSource_(std::move(readSource)), capture_(std::move(capture)) {}

base::Future<void> WebBackend::render(std::string, PreviewOverrides overrides) {
  // The site compiles from texts of its own.
  std::map<std::string, std::string> texts;
  for (const auto& [path, text] : overrides) texts.emplace(path, *text);
  server_->setOverrides(std::move(texts));
  server_->notifyReload();
  co_return;
}

base::Future<void> WebBackend::reload() {
  // The panel may drop this backend while the server reloads: the frame keeps the server.
  const std::shared_ptr<WebPreviewServerBase> server = server_;
  co_await server->reload();
  server->notifyReload();
}

base::Future<void> WebBackend::setVariable(const std::string& name, const base::Json& value) {
  server_->setVariable(name, value);
  co_return;
}

base::Future<void> WebBackend::setEnvironment(double) { co_return; }

base::Future<void> WebBackend::setAppearance(const std::string& brightness, const std::optional<std::string>& locale) {
  server_->setBrightness(brightness);
  if (locale && !locale->empty()) server_->setLocale(*locale);
  co_return;
}

base::Future<void> WebBackend::highlightElement(const std::string& elementId) {
  server_->highlightElement(elementId);
  co_return;
}

base::Future<void> WebBackend::clearHighlight() {
  server_->clearHighlight();
  co_return;
}

base::Future<void> WebBackend::setSelectMode(bool enabled) {
  server_->setSelectMode(enabled);
  co_return;
}

base::Future<PreviewTree> WebBackend::inspectTree() {
  // The panel may drop this backend while the page answers: the frame keeps what it reads.
  const WebSourceReader readSource = readSource_;
  const WebInspectResult answer = co_await server_->requestInspect();
  PreviewTree tree;
  tree.nodes = webNodesToInspectorTree(answer.nodes, readSource);
  for (const WebInspectVar& variable : answer.variables)
    tree.variables.push_back({variable.name, variable.name, std::nullopt, variable.value});
  co_return tree;
}

base::Future<std::optional<base::Json>> WebBackend::inspectScreen() {
  std::optional<base::Json> facts = co_await server_->requestScreenFacts();
  if (facts && facts->is_object() && !facts->contains("error")) withContrast(*facts);
  co_return facts;
}

base::Future<std::optional<std::vector<std::uint8_t>>> WebBackend::screenshot(double pixelRatio) {
  if (!capture_) co_return std::nullopt;
  co_return co_await capture_(pixelRatio);
}

// The page reports the picked element itself.
base::Future<void> WebBackend::commitSelection(PreviewPoint) { co_return; }

base::Future<void> WebBackend::navigate(const std::string& route) {
  server_->navigateTo(route);
  co_return;
}

std::vector<InspectorTreeNode> webNodesToInspectorTree(const std::vector<WebInspectNode>& nodes,
                                                       const WebSourceReader& readSource) {
  std::vector<InspectorTreeNode> rows;
  rows.reserve(nodes.size());
  for (const WebInspectNode& node : nodes) {
    InspectorTreeNode row;
    row.id = node.id;
    row.name = node.name;
    row.width = node.width;
    row.height = node.height;
    row.left = node.left;
    row.top = node.top;
    row.source = sourceFromDataTovikSrc(node.source, readSource);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tovik::editor
