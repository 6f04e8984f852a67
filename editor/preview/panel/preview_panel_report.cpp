/*
 * Builds a JSON snapshot of the preview panel for debugging. Panel state, the guest's place on
 * screen, the inspector's variables and the web preview are gathered first without waiting; then
 * the backend, if there is one, is asked for a fresh tree. Keys for absent parts are preset to
 * null or an empty array, so a report cut short by a missing backend or a closed panel still has
 * them, apart from "root", which needs a tree.
 */
#include <cctype>

#include "base/json/json.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/web/web_preview_server.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"

namespace tovik::editor {

// Gives the guest's box in global coordinates, or nothing until it is laid out and attached. An
// origin of (40, 64) and a size of 390 by 844 give a rectangle from (40, 64) to (430, 908).
std::optional<quillon::Rect> PreviewPanelWidgetState::guestRect() const {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return std::nullopt;
  const quillon::Element* element = binding->buildOwner().elementForGlobalKey(guestKey_);
  auto* box = element ? dynamic_cast<quillon::RenderBox*>(element->findRenderObject()) : nullptr;
  // Size and position may be read only after layout and while the box is in the tree, so these
  // checks must come before localToGlobal().
  if (!box || !box->hasSize() || !box->attached()) return std::nullopt;
  const quillon::Offset origin = box->localToGlobal({0, 0});
  return quillon::Rect::fromLTWH(origin.dx, origin.dy, box->size().width, box->size().height);
}

base::Future<base::Json> PreviewPanelWidgetState::debugReport() {
  const base::LifetimeToken alive = life_.token();
  base::Json report = base::Json::object();
  std::string shown = shownLocale().value_or("");
  // The cast is needed because toupper() is undefined for negative char values; "en" becomes "EN".
  for (char& c : shown) c = char(std::toupper(static_cast<unsigned char>(c)));
  report["toolbarLocale"] = shown;
  report["locale"] = effectiveLocale() ? base::Json(*effectiveLocale()) : base::Json(nullptr);
  report["editMode"] = boardEditor_->editMode();
  report["guestRestartsInARow"] = guestRestartsInARow_;
  report["guestStopped"] = guestStopped_;
  // While a still image covers the guest, clicks land on the image, not in the app.
  report["covered"] = guestHidden_ || placeholderShown_;
  report["guest"] = nullptr;
  if (const std::optional<quillon::Rect> rect = guestRect()) {
    report["guest"] = {{"x", rect->left}, {"y", rect->top}, {"w", rect->width()}, {"h", rect->height()}};
  }
  report["nodes"] = base::Json::array();
  report["variables"] = base::Json::array();
  // These are the variables the inspector shows now, while "variables" comes from the fresh tree
  // below; a difference means the inspector has not caught up.
  report["inspectorVariables"] = base::Json::array();
  if (const GuestInspectorBus* bus = view().inspectorBus) {
    for (const InspectorVarRow& variable : bus->variables())
      report["inspectorVariables"].push_back({{"name", variable.name}, {"value", *variable.value}});
  }
  report["web"] = nullptr;
  if (webServer_) {
    const std::optional<std::string> target = webTargetUrl();
    base::Json warnings = base::Json::array();
    for (const web::CompileWarning& warning : webWarnings_)
      warnings.push_back({{"code", warning.code}, {"message", warning.message}});
    report["web"] = {{"url", target ? base::Json(*target) : base::Json(nullptr)},
                     {"port", webServer_->port()},
                     {"epoch", webEpoch_},
                     {"clients", webServer_->clientCount()},
                     {"chromeMissing", chromeMissing_},
                     {"appWindowProfile", webAppWindowProfile()},
                     {"warnings", warnings}};
  }
  LivePreviewBackend* backend = currentBackend();
  if (!backend) co_return report;
  base::Future<PreviewTree> inspected = backend->inspectTree();
  const PreviewTree tree = co_await inspected;
  // The report lives in the coroutine itself, so it can still be returned after the panel has
  // gone; members may no longer be read.
  if (alive.ended()) co_return report;
  if (tree.rootSize) report["root"] = {{"w", tree.rootSize->width}, {"h", tree.rootSize->height}};
  for (const InspectorTreeNode& node : tree.nodes) {
    base::Json row{{"name", node.name}, {"w", node.width}, {"h", node.height}};
    // An unknown position is written as null, to keep it apart from a real 0.
    row["x"] = node.left ? base::Json(*node.left) : base::Json(nullptr);
    row["y"] = node.top ? base::Json(*node.top) : base::Json(nullptr);
    if (node.resolvedText) row["text"] = *node.resolvedText;
    report["nodes"].push_back(std::move(row));
  }
  for (const InspectorVarRow& variable : tree.variables)
    report["variables"].push_back({{"name", variable.name}, {"value", *variable.value}});
  co_return report;
}

}  // namespace tovik::editor
