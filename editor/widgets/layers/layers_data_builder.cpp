/*
 * Publishes the edit selection's element tree into document variables and shows the child slot
 * that fits. The builder resolves one output per name in kOutputs and hands them to a stateful
 * view, whose state listens to the EditSelectionController in scope. When the controller notifies,
 * the dependencies change or the view is updated, layerValues computes the values afresh and each
 * is written to the output of the same position. Without a controller the outputs get an empty
 * list and the loading slot is shown.
 */
#include "editor/widgets/layers/layers_data_builder.h"

#include <array>

#include "editor/builders/editor_output_write.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

// Taken from kOutputs, so names, outputs and values share one length and are matched by position
// alone.
constexpr std::size_t kLayerOutputCount = std::size(LayersDataBuilder::kOutputs);
using LayerOutputs = std::array<language::TovikValue, kLayerOutputCount>;

LayerOutputs layerValues(const EditSelectionController* selection) {
  static const EditSelectionController::Nodes kNone;
  const EditSelectionController::Nodes& nodes = selection ? selection->nodes() : kNone;
  const std::optional<std::string> selected = selection ? selection->selectedId() : std::nullopt;
  auto rows = std::make_shared<language::TovikList>();
  std::int64_t selectedIndex = -1;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const InspectorTreeNode& node = nodes[i];
    const bool isSelected = selected && *selected == node.id;
    // Should an id occur twice, the first row gives the index, while both rows are marked as
    // selected.
    if (isSelected && selectedIndex < 0) selectedIndex = static_cast<std::int64_t>(i);
    auto row = std::make_shared<language::TovikMap>();
    row->set("id", node.id);
    row->set("label", node.name);
    row->set("depth", node.depth);
    // The tree is a flat list with parents ahead of their children, so a node has children exactly
    // when the next one is deeper: depths 0, 1, 1 give true, false, false. The last node has none.
    row->set("hasChildren", i + 1 < nodes.size() && nodes[i + 1].depth > node.depth);
    row->set("selected", isSelected);
    row->set("nonVisual", node.nonVisual);
    row->set("action", "layers:select:" + node.id);
    row->set("file", node.source ? node.source->file : "");
    // A node without a source gets an empty value for the line, and empty strings for file and
    // openAction.
    row->set("line", node.source ? language::TovikValue(node.source->line) : language::TovikValue());
    row->set("openAction", node.source ? "layers:open:" + node.id : "");
    rows->items.emplace_back(row);
  }
  const auto count = static_cast<std::int64_t>(rows->items.size());
  // The order must follow kOutputs: rows, count, selected id, selected index. With nothing
  // selected the last two are an empty string and -1.
  return {language::TovikValue(rows), language::TovikValue(count), language::TovikValue(selected.value_or("")),
          language::TovikValue(selectedIndex)};
}

class LayersDataView : public quillon::StatefulView {
 public:
  LayersDataView(LayerOutputs outputs, render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)), outputs(std::move(outputs)), slots(std::move(slots)) {}
  LayerOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class LayersDataState : public quillon::StateOf<LayersDataView> {
 public:
  void didChangeDependencies() override {
    EditSelectionController* selection = EditSelectionScope::of(context());
    if (selection != selection_) {
      // The old listener is dropped before the new controller is taken, so changes of the former
      // one no longer publish here.
      listener_.reset();
      selection_ = selection;
      if (selection_)
        listener_ = selection_->addListener([this] {
          if (!mounted()) return;
          // Publishing comes first, so the variables already hold the new values when the rebuild
          // is requested.
          publish();
          setState();
        });
    }
    // Runs even when the controller is the same, and also when it is null, which clears the
    // outputs.
    publish();
  }
  // An updated view may carry other outputs, which have to be filled without waiting for the next
  // selection change.
  void didUpdateView(const quillon::View&) override { publish(); }
  void dispose() override { listener_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots,
                                      selection_ ? render::TovikAsyncState::ready : render::TovikAsyncState::loading);
  }

 private:
  void publish() {
    const LayerOutputs values = layerValues(selection_);
    for (std::size_t i = 0; i < kLayerOutputCount; ++i) writeEditorOutput(view().outputs[i], values[i]);
  }
  // Not owned; the controller comes from the scope and is looked up again whenever dependencies
  // change.
  EditSelectionController* selection_ = nullptr;
  quillon::ListenerHandle listener_;
};

std::unique_ptr<quillon::State> LayersDataView::createState() const { return std::make_unique<LayersDataState>(); }

}  // namespace

quillon::ViewRef LayersDataBuilder::build(const render::TovikParamsPtr& params,
                                          const std::vector<language::TovikElementPtr>& children) const {
  LayerOutputs outputs;
  for (std::size_t i = 0; i < kLayerOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<LayersDataView>(std::move(outputs), render::TovikLifecycleSlots::fromChildren(children),
                                           params->getWidgetKey());
}

const render::TovikParamTable* LayersDataBuilder::paramTable() const {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // for callers.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    for (const char* name : kOutputs)
      specs.push_back(render::tovikOutputParamSpec(name, "Variable the layers publish into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the edit canvas's element tree into document variables.",
                                   std::move(specs), {{std::nullopt, false}}, false};
  }();
  return &table;
}

}  // namespace tovik::editor
