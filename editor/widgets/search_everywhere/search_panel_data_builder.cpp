/*
 * Feeds the quick-open controller of the nearest scope into document variables and starts its
 * search for the view's query. Changes flow two ways: a new query reaches the controller after the
 * frame, and the controller's notification brings the new rows back into the outputs. The state
 * holds a plain pointer to the controller, and its listener is dropped when the controller changes
 * or the state is disposed. No results are drawn here; the view just shows the ready slot.
 */
#include "editor/widgets/search_everywhere/search_panel_data_builder.h"

#include <string>

#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "editor/widgets/search_everywhere/search_panel_data_scope.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace search_panel_data {

// Paired by index with the values of searchPanelDataValues; changing one order without the other
// writes values into the wrong variables.
constexpr const char* kPublishedNames[] = {"rows", "count", "hasCommands", "hasLine"};

// Holds the outputs in the order of kPublishedNames; the state compares them and the query with
// the old view's to decide what to do again.
class SearchPanelDataView : public quillon::StatefulView {
 public:
  SearchPanelDataView(std::vector<language::TovikValue> outputs, std::string query,
                      render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)), outputs(std::move(outputs)), query(std::move(query)), slots(std::move(slots)) {}
  std::vector<language::TovikValue> outputs;
  std::string query;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class SearchPanelDataState : public quillon::StateOf<SearchPanelDataView> {
 public:
  // A new controller: the listener moves to it and the rows are published quietly, then once the
  // frame is drawn with notification when the panel had another controller before; its query runs.
  void didChangeDependencies() override {
    SearchPanelController* now = SearchPanelDataScope::of(context());
    // started_ lets the first call through even when there is no controller, so that the outputs
    // get their empty values.
    if (started_ && now == controller_) return;
    started_ = true;
    const bool replaced = controller_ != nullptr;
    controller_ = now;
    listening_.reset();
    if (now)
      listening_ = now->addListener([this] {
        if (mounted()) publish(false);
      });
    publish(true);
    if (replaced) afterFrame([this] { publish(false); });
    runQuery();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const SearchPanelDataView&>(oldView);
    // New output variables have not received the current values yet, so these are written without
    // waiting for a search.
    if (old.outputs != view().outputs) publish(false);
    if (old.query != view().query) runQuery();
  }

  void dispose() override {
    listening_.reset();
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  // Each output by the write rule: only a changed value is stored, and only then are its
  // listeners told.
  void publish(bool quiet) {
    const std::vector<language::TovikValue> values = searchPanelDataValues(controller_);
    for (std::size_t i = 0; i < view().outputs.size() && i < values.size(); ++i)
      writeEditorOutput(view().outputs[i], values[i], quiet);
  }

  void afterFrame(std::function<void()> run) {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    binding->scheduler().addPostFrameCallback(
        [this, alive = alive_.token(), run = std::move(run)](quillon::FrameDuration) {
          // alive is tested first: the callback itself holds it, while mounted() needs this state
          // to still exist.
          if (alive.alive() && mounted()) run();
        });
  }

  // Once the frame is drawn, so the controller does not change while the document is built.
  void runQuery() {
    afterFrame([this] {
      // Query and controller are read when the callback runs, so it uses the latest ones. The
      // future is dropped because the rows arrive through the listener.
      if (controller_) (void)controller_->search(view().query);
    });
  }

  bool started_ = false;
  SearchPanelController* controller_ = nullptr;
  quillon::ListenerHandle listening_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> SearchPanelDataView::createState() const {
  return std::make_unique<SearchPanelDataState>();
}

}  // namespace search_panel_data

std::vector<language::TovikValue> searchPanelDataValues(const SearchPanelController* controller) {
  auto rows = std::make_shared<language::TovikList>();
  if (controller) {
    int index = 0;
    for (const SearchRow& row : controller->rows()) {
      auto map = std::make_shared<language::TovikMap>();
      map->set("kind", row.kind);
      map->set("title", row.title);
      map->set("subtitle", row.subtitle);
      // The index is the row's place in rows(), as SearchPanelController::select expects it: the
      // third row gets "search:select:2".
      map->set("selectAction", "search:select:" + std::to_string(index++));
      rows->items.emplace_back(map);
    }
  }
  const auto count = static_cast<std::int64_t>(rows->items.size());
  // Without a controller the values are an empty list, 0, false and false, so old rows do not stay
  // in the variables.
  return {language::TovikValue(rows), language::TovikValue(count),
          language::TovikValue(controller && controller->offersCommands()),
          language::TovikValue(controller != nullptr)};
}

quillon::ViewRef SearchPanelDataBuilder::build(const render::TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  std::vector<language::TovikValue> outputs;
  for (const char* name : search_panel_data::kPublishedNames)
    outputs.push_back(editorOutputParam(*params, elementName(), name));
  // A missing query becomes empty text, for which the controller publishes no rows.
  return quillon::makeView<search_panel_data::SearchPanelDataView>(
      std::move(outputs), params->get<std::optional<std::string>>("query").value_or(""),
      render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* SearchPanelDataBuilder::paramTable() const {
  // Static, so the returned pointer stays valid after the call.
  static const render::TovikParamTable table{
      "Publishes the rows of the studio's quick-open panel into document variables.",
      {
          render::tovikOutputParamSpec("rows", "Variable: the rows, maps of kind, title, subtitle and selectAction."),
          render::tovikOutputParamSpec("count", "Variable: the number of rows."),
          render::tovikOutputParamSpec("hasCommands", "Variable: whether commands are offered after \"/\"."),
          render::tovikOutputParamSpec("hasLine", "Variable: whether a quick-open panel is open."),
          render::tovikParamSpec("query", "String?", "\"\"", "The query the panel runs."),
          render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::editor
