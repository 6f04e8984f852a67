/*
 * Links the command palette's controller to three variables of the document. The builder turns the
 * parameters into a view, whose state finds the controller above it, listens to it, sends it the
 * query and writes the visible rows, their count and the selection back. The query goes down after
 * a frame; the results come back through the controller's notification, which publishes them.
 */
#include "product_ui/data/command_palette_data.h"

#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "product_ui/palette/command_palette_scope.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {
namespace {

class CommandPaletteDataView : public quillon::StatefulView {
 public:
  CommandPaletteDataView(std::string query, language::TovikValue rows, language::TovikValue count,
                         language::TovikValue selected, render::TovikLifecycleSlots slots,
                         quillon::KeyRef key)
      : StatefulView(std::move(key)),
        query(std::move(query)),
        rows(std::move(rows)),
        count(std::move(count)),
        selected(std::move(selected)),
        slots(std::move(slots)) {}
  std::string query;
  language::TovikValue rows, count, selected;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class CommandPaletteDataState : public quillon::StateOf<CommandPaletteDataView> {
 public:
  // May run again for reasons other than a new controller, so an unchanged one returns early and
  // keeps its listener and results.
  void didChangeDependencies() override {
    CommandPaletteController* found = CommandPaletteScope::of(context());
    if (found == controller_) return;
    // Tells the first controller from a replacement. The first publication is quiet only; after a
    // switch the values are written quietly now and announced once the frame is over, so readers
    // of the old controller's rows are told.
    const bool hadOne = controller_ != nullptr;
    controller_ = found;
    handle_.reset();
    if (controller_) handle_ = controller_->addListener([this] { publishIfMounted(); });
    publish(false);
    if (hadOne) afterFrame([this] { publish(true); });
    runQuery();
  }

  // The first check covers a document that passes other variables or values: the current result is
  // written to them. The query is compared separately, because only a new query needs a search.
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const CommandPaletteDataView&>(oldView);
    if (!(old.rows == view().rows) || !(old.count == view().count) || !(old.selected == view().selected))
      publish(true);
    if (old.query != view().query) runQuery();
  }

  // Stops the controller's notifications first, then ends the lifetime, so work still waiting for
  // a frame finds its token dead and does nothing.
  void dispose() override {
    handle_.reset();
    alive_.end();
  }

  // This view has no loading of its own, so the slot shown is always the ready one.
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  // Searching notifies the document's variables: never while it is being built.
  void runQuery() {
    // The controller and query are read when the callback runs, not when it is queued. If the
    // query changes twice before the frame ends, both callbacks search for the newest text.
    afterFrame([this] {
      if (controller_) controller_->search(view().query);
    });
  }

  // Runs the work after the next frame, or drops it when there is no binding.
  void afterFrame(std::function<void()> work) {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    const base::LifetimeToken alive = alive_.token();
    // The token is tested before mounted(), since mounted() reads this state, which may have been
    // destroyed by then.
    binding->scheduler().addPostFrameCallback([this, alive, work = std::move(work)](quillon::FrameDuration) {
      if (alive.alive() && mounted()) work();
    });
    // The callback waits for a frame to end, so one is requested in case nothing else would cause
    // it.
    binding->scheduler().scheduleFrame();
  }

  void publishIfMounted() {
    if (mounted()) publish(true);
  }

  // Builds the rows from the controller, or an empty list with count and selection 0 when there is
  // none. The announce flag is passed on inverted, as the writer takes a quiet flag.
  void publish(bool announce) {
    auto rows = std::make_shared<language::TovikList>();
    const int selection = controller_ ? controller_->selection() : 0;
    if (controller_) {
      // Counts places among the visible rows, not in the full set. With selection 2, the third
      // visible row is marked selected and its action is "palette:select:2".
      int index = 0;
      for (const PaletteRow* row : controller_->visible()) {
        auto map = std::make_shared<language::TovikMap>();
        map->set("group", row->group);
        map->set("title", row->title);
        map->set("icon", row->icon);
        map->set("selected", index == selection);
        map->set("selectAction", "palette:select:" + std::to_string(index));
        rows->items.emplace_back(map);
        ++index;
      }
    }
    const auto count = static_cast<std::int64_t>(rows->items.size());
    editor::writeEditorOutput(view().rows, language::TovikValue(rows), !announce);
    editor::writeEditorOutput(view().count, language::TovikValue(count), !announce);
    editor::writeEditorOutput(view().selected, language::TovikValue(std::int64_t{selection}), !announce);
  }

  CommandPaletteController* controller_ = nullptr;
  quillon::ListenerHandle handle_;
  // Gives queued callbacks a token by which they can tell that the state is gone.
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> CommandPaletteDataView::createState() const {
  return std::make_unique<CommandPaletteDataState>();
}

}  // namespace

quillon::ViewRef CommandPaletteDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  // A missing query becomes empty text. The other three are passed on unconverted because they are
  // variables to write to, not values to read.
  return quillon::makeView<CommandPaletteDataView>(
      params->get<std::optional<std::string>>("query").value_or(""), (*params)["rows"], (*params)["count"],
      (*params)["selected"], render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* CommandPaletteDataBuilder::paramTable() const {
  // Built once, on the first call, and kept for the program's life, so the returned pointer stays
  // valid.
  static const render::TovikParamTable table{
      "Publishes the command palette's matching rows, their count and the selection.",
      {
          render::tovikParamSpec("query", "String?", std::nullopt, "The text the rows are matched against."),
          render::tovikParamSpec("rows", "dynamic", std::nullopt, "Variable: the matching rows."),
          render::tovikParamSpec("count", "dynamic", std::nullopt, "Variable: the number of rows."),
          render::tovikParamSpec("selected", "dynamic", std::nullopt, "Variable: the selected index."),
          render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::product_ui
