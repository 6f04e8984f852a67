/*
 * Publishes the quick-open panel's rows into document variables and hands the document's query to
 * the panel's controller. The builder turns parameters into a view; the view's state looks up the
 * nearest controller on each build, publishes the values computed from it and then schedules the
 * query for after the frame. The state remembers the controller and query it last ran, so a plain
 * rebuild publishes again without searching again.
 */
#include "editor/builders/search_panel_data_builder.h"

#include <string>

#include "base/async/lifetime.h"
#include "editor/builders/search_panel_data_scope.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/publishers/tovik_layout_publishers.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace search_panel_data {

// The values from searchPanelDataValues carry no names, so this order must match the order of the
// vector returned there.
constexpr const char* kPublishedNames[] = {"rows", "count", "hasCommands", "hasLine"};

class SearchPanelDataView : public render::TovikPublisherView {
 public:
  SearchPanelDataView(render::TovikPublishedAttributes attributes, std::string query, quillon::ViewRef child,
                      quillon::KeyRef key)
      : TovikPublisherView(std::move(attributes), std::move(child), std::move(key)),
        query(std::move(query)) {}
  std::string query;
  std::unique_ptr<quillon::State> createState() const override;
};

class SearchPanelDataState : public render::TovikPublisherState {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    SearchPanelController* controller = SearchPanelDataScope::of(context);
    publish(searchPanelDataValues(controller), render::TovikPublishTarget::plainVariablesOnly);
    runQuery(controller);
    return publisher().child ? publisher().child : quillon::SizedBox::shrink();
  }

 private:
  // Once the frame is drawn, so the controller does not change while the document is built; a
  // new controller or a changed query runs again.
  void runQuery(SearchPanelController* controller) {
    const std::string& query = static_cast<const SearchPanelDataView&>(viewBase()).query;
    // Without a panel above, the values are still published by build, but there is nothing to
    // search.
    if (!controller || (controller == ranOn_ && query == ranQuery_)) return;
    // Recorded before the callback runs, so a second build in the same frame does not schedule the
    // same query twice.
    ranOn_ = controller;
    ranQuery_ = query;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    // The callback can outlive this state, so it carries a token to test before `this` is touched.
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive, query](quillon::FrameDuration) {
      if (alive.ended() || !mounted()) return;
      // Uses the controller known when the callback runs, but the copy of the query made when it
      // was scheduled.
      if (SearchPanelController* current = ranOn_) (void)current->search(query);
    });
  }

  // Starts null, so the first controller seen runs its query even when that query equals the still
  // empty ranQuery_.
  SearchPanelController* ranOn_ = nullptr;
  std::string ranQuery_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> SearchPanelDataView::createState() const {
  return std::make_unique<SearchPanelDataState>();
}

}  // namespace search_panel_data

// With no controller the result still has four values: an empty list, 0, false and false.
std::vector<language::TovikValue> searchPanelDataValues(const SearchPanelController* controller) {
  auto rows = std::make_shared<language::TovikList>();
  if (controller) {
    int index = 0;
    for (const SearchRow& row : controller->rows()) {
      auto map = std::make_shared<language::TovikMap>();
      map->set("kind", row.kind);
      map->set("title", row.title);
      map->set("subtitle", row.subtitle);
      // The index counts from 0 in the order of rows(), so the third row carries
      // "search:select:2". Skipping a row after the count, or sorting here, would make an action
      // name another row.
      map->set("selectAction", "search:select:" + std::to_string(index++));
      rows->items.emplace_back(map);
    }
  }
  const auto count = static_cast<std::int64_t>(rows->items.size());
  return {language::TovikValue(rows), language::TovikValue(count),
          language::TovikValue(controller && controller->offersCommands()),
          language::TovikValue(controller != nullptr)};
}

quillon::ViewRef SearchPanelDataBuilder::build(const render::TovikParamsPtr& params,
                                               const quillon::ViewRef& child) const {
  render::TovikPublishedAttributes attributes;
  for (const char* name : search_panel_data::kPublishedNames) attributes.emplace_back(name, (*params)[name]);
  return quillon::makeView<search_panel_data::SearchPanelDataView>(
      std::move(attributes), params->get<std::optional<std::string>>("query").value_or(""), child,
      params->getWidgetKey());
}

const render::TovikParamTable* SearchPanelDataBuilder::paramTable() const {
  // Built on the first call and kept, so the returned pointer stays valid afterwards.
  static const render::TovikParamTable table{
      "Publishes the rows of the studio's quick-open panel into document variables.",
      {
          render::tovikParamSpec("rows", "dynamic", std::nullopt,
                                 "Variable: the rows, maps of kind, title, subtitle and selectAction."),
          render::tovikParamSpec("count", "dynamic", std::nullopt, "Variable: the number of rows."),
          render::tovikParamSpec("hasCommands", "dynamic", std::nullopt,
                                 "Variable: whether commands are offered after \"/\"."),
          render::tovikParamSpec("hasLine", "dynamic", std::nullopt,
                                 "Variable: whether a quick-open panel is open."),
          render::tovikParamSpec("query", "String?", "\"\"", "The query the panel runs."),
          render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::editor
