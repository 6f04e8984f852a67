/*
 * Turns a markup element's children into pane entries and wraps them in a pane layout view. Each
 * child's parameters give the sizes and flags, and its own first child gives the content. When no
 * parameter is bound to a variable, the entries are computed once per build and go straight to the
 * layout. Otherwise a reactive view listens to the variables and computes the entries again on
 * each rebuild, leaving the inner layout to decide whether its controller must change.
 */
#include "editor/panels_plugins/tovik_panel_layout_builder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/panels_plugins/panel_layout.h"
#include "language/elements/element_tree_walk.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace panel_layout_builder {

using Listenables = std::vector<std::shared_ptr<language::TovikListenable>>;

// The child element only describes the pane; what the pane shows is the element inside it. A
// multi-child element gives its first child and the rest are ignored. An empty one, or an element
// of another kind, gives null, which the layout shows as an empty box.
language::TovikElementPtr paneContentOf(const language::TovikElementPtr& child) {
  if (auto* single = dynamic_cast<language::TovikSingleChildElement*>(child.get())) return single->child;
  if (auto* multi = dynamic_cast<language::TovikMultiChildElement*>(child.get()))
    return multi->children.empty() ? nullptr : multi->children.front();
  return nullptr;
}

PanelEntry paneEntryOf(const language::TovikElementPtr& child) {
  const render::TovikParamsPtr params = render::TovikParams::fromElement(*child);
  PanelEntry entry;
  // A missing id becomes the text "null", so the entry still has an id to be looked up by.
  entry.id =
      (*params)["id"].isNone() ? std::string("null") : params->get<std::string>("id", std::string("null"));
  entry.content = paneContentOf(child);
  // Sizes and bounds stay empty when not given, which lets the entry tell "not set" from 0: pixels
  // win over a fraction, and with neither the pane takes a share of 1.
  entry.pixel = params->get<std::optional<double>>("pixel");
  entry.minPixel = params->get<std::optional<double>>("minPixel");
  entry.maxPixel = params->get<std::optional<double>>("maxPixel");
  entry.fraction = params->get<std::optional<double>>("fraction");
  entry.minFraction = params->get<std::optional<double>>("minFraction");
  entry.maxFraction = params->get<std::optional<double>>("maxFraction");
  entry.visible = params->get<bool>("visible", true);
  entry.autoHide = params->get<bool>("autoHide", false);
  return entry;
}

// Called by the layout only for entries that have content, so no null check is needed here.
quillon::ViewRef paneViewOf(const PanelEntry& entry) {
  return render::buildWidgetFromTovikElement(entry.content);
}

// Panes whose entries are computed again whenever a variable their parameters read changes.
class ReactivePanelLayout : public quillon::StatefulView {
 public:
  ReactivePanelLayout(Listenables variables, quillon::Axis axis,
                      std::function<std::vector<PanelEntry>()> entries, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        variables(std::move(variables)),
        axis(axis),
        entries(std::move(entries)) {}
  Listenables variables;
  quillon::Axis axis;
  std::function<std::vector<PanelEntry>()> entries;
  std::unique_ptr<quillon::State> createState() const override;
};

class ReactivePanelLayoutState : public quillon::StateOf<ReactivePanelLayout> {
 public:
  void initState() override {
    // One listener serves all the variables and is kept in a field, because the same one must be
    // handed back to remove it.
    listener_ = language::makeTovikListener([this] { setState(); });
    listen(view().variables);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const Listenables& old = static_cast<const ReactivePanelLayout&>(oldView).variables;
    // Compares the variable pointers in order, so a parent rebuild that brings the same variables
    // leaves the subscriptions as they are.
    if (old == view().variables) return;
    // The old ones go first: a variable in both lists could otherwise lose the listener it had
    // just been given.
    unlisten(old);
    listen(view().variables);
  }
  void dispose() override { unlisten(view().variables); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    // The entries are computed here, on each build, so they read the variables' present values. If
    // they equal the previous ones, the inner layout keeps its controller.
    return quillon::makeView<PanelLayout>(view().axis, view().entries(), paneViewOf);
  }

 private:
  void listen(const Listenables& variables) {
    for (const auto& v : variables) v->addListener(listener_);
  }
  void unlisten(const Listenables& variables) {
    for (const auto& v : variables) v->removeListener(listener_);
  }
  language::TovikListener listener_;
};

std::unique_ptr<quillon::State> ReactivePanelLayout::createState() const {
  return std::make_unique<ReactivePanelLayoutState>();
}

}  // namespace panel_layout_builder

quillon::Axis panelLayoutAxisOf(const render::TovikParamsPtr& params) {
  // A missing direction is an empty optional, which never equals "vertical", so it falls to
  // horizontal.
  return params->get<std::optional<std::string>>("direction") == "vertical" ? quillon::Axis::vertical
                                                                            : quillon::Axis::horizontal;
}

std::vector<PanelEntry> panelEntriesOf(const std::vector<language::TovikElementPtr>& children) {
  std::vector<PanelEntry> entries;
  for (const auto& child : children) entries.push_back(panel_layout_builder::paneEntryOf(child));
  return entries;
}

quillon::ViewRef TovikPanelLayoutBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const quillon::Axis axis = panelLayoutAxisOf(params);
  // Mounted children hold live variables in their parameters.
  for (const auto& child : children)
    if (!child->mounted) language::mountElementTree(*child);
  panel_layout_builder::Listenables variables;
  // Gathers the variables of all children into one list; a variable bound to two parameters can
  // appear twice, and adding and removing both walk the same list.
  for (const auto& child : children)
    for (const auto& [name, variable] : render::TovikParams::fromElement(*child)->getSubscriptions())
      variables.push_back(variable);
  if (variables.empty()) {
    return quillon::makeView<PanelLayout>(axis, panelEntriesOf(children), panel_layout_builder::paneViewOf,
                                          params->getWidgetKey());
  }
  // The lambda holds its own copy of the child pointers, so the elements outlive this call and can
  // be read again on later rebuilds.
  return quillon::makeView<panel_layout_builder::ReactivePanelLayout>(
      std::move(variables), axis, [children] { return panelEntriesOf(children); }, params->getWidgetKey());
}

}  // namespace tovik::editor
