/*
 * Copies the guest bus's saved data into document variables. `SavedDataBuilder` resolves the
 * output variables from the element's parameters and passes them to a view whose state subscribes
 * to the bus. That state publishes once at the start and again on each notification, and asks for
 * the first load after a frame has been drawn. Names, targets and values are matched purely by
 * their position in `kOutputs`.
 */
#include "editor/widgets/element_details/saved_data_builder.h"

#include <array>

#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

// Taken from `kOutputs`, so adding a name there resizes the output and value arrays with it.
constexpr std::size_t kSavedOutputCount = std::size(SavedDataBuilder::kOutputs);
using SavedOutputs = std::array<TovikValue, kSavedOutputCount>;

class SavedDataView : public quillon::StatefulView {
 public:
  SavedDataView(const std::function<GuestInspectorBus*()>* bus, SavedOutputs outputs,
                render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)), bus(bus), outputs(std::move(outputs)), slots(std::move(slots)) {}
  // Points at the builder's own `bus_` member, so the builder must outlive the views it makes.
  const std::function<GuestInspectorBus*()>* bus;
  SavedOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class SavedDataState : public quillon::StateOf<SavedDataView> {
 public:
  void initState() override {
    // Three things may be absent: the pointer, the function it points to, and the bus that
    // function returns. In each case `bus_` stays null, nothing is published and the ready slot is
    // shown.
    if (view().bus && *view().bus) bus_ = (*view().bus)();
    if (!bus_) return;
    busListener_ = bus_->addListener([this] {
      if (!mounted()) return;
      // Variables are written before the rebuild is requested, so the slot is chosen after the
      // outputs are up to date.
      publish();
      setState([] {});
    });
    // Gives the variables their values at once instead of leaving them unset until the bus first
    // notifies.
    publish();
    // The first load waits for the first frame, so the document is drawn before it starts.
    const base::LifetimeToken alive = alive_.token();
    auto firstLoad = [this, alive] {
      // The order of the tests matters: the token is a separate copy, so it can be asked first,
      // before anything is read through `this`, which may be gone by then. The last two tests
      // avoid a second load when the bus already has data or is fetching it.
      if (alive.ended() || !mounted() || !bus_ || bus_->loaded() || bus_->loading()) return;
      loading_ = bus_->refreshData();
    };
    // Without a binding there is no frame to wait for, so the load starts immediately.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([firstLoad](quillon::FrameDuration) { firstLoad(); });
    else
      firstLoad();
  }

  void dispose() override {
    // Ending the lifetime turns a first load still waiting for its frame into a no-op.
    alive_.end();
    busListener_ = {};
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // Without a loader no data is expected, so the element goes straight to ready rather than
    // staying on its loading child.
    const bool waiting = bus_ && bus_->dataLoader && !bus_->loaded();
    return render::buildLifecycleSlot(
        view().slots, waiting ? render::TovikAsyncState::loading : render::TovikAsyncState::ready);
  }

 private:
  // Nothing without a bus.
  void publish() {
    if (!bus_) return;
    auto storage = std::make_shared<TovikList>();
    for (const InspectorStorageRow& entry : bus_->storage()) {
      auto row = std::make_shared<TovikMap>();
      row->set("key", entry.key);
      row->set("value", entry.value);
      storage->items.push_back(TovikValue(row));
    }
    auto collections = std::make_shared<TovikList>();
    for (const InspectorCollectionRow& entry : bus_->collections()) {
      auto row = std::make_shared<TovikMap>();
      row->set("name", entry.name);
      row->set("count", entry.count);
      // A collection named "notes" gets "design:data:clear:notes".
      row->set("clearAction", "design:data:clear:" + entry.name);
      collections->items.push_back(TovikValue(row));
    }
    // Counts entries, not records: three storage entries and two collections give 5, however many
    // records the collections hold.
    const auto count = static_cast<std::int64_t>(storage->items.size() + collections->items.size());
    // The order must follow `kOutputs`: index 3 is "loading", for instance. All elements share one
    // type, so the compiler would not notice two swapped values.
    const SavedOutputs values = {TovikValue(storage),
                                 TovikValue(collections),
                                 TovikValue(count),
                                 TovikValue(bus_->loading()),
                                 TovikValue(bus_->loaded()),
                                 TovikValue(static_cast<bool>(bus_->dataLoader)),
                                 TovikValue("design:data:reload")};
    for (std::size_t i = 0; i < kSavedOutputCount; ++i) writeEditorOutput(view().outputs[i], values[i]);
  }

  GuestInspectorBus* bus_ = nullptr;
  quillon::ListenerHandle busListener_;
  base::Future<void> loading_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> SavedDataView::createState() const {
  return std::make_unique<SavedDataState>();
}

}  // namespace

quillon::ViewRef SavedDataBuilder::build(const render::TovikParamsPtr& params,
                                         const std::vector<language::TovikElementPtr>& children) const {
  SavedOutputs outputs;
  // Each parameter is looked up under its name in `kOutputs` and stored at the same index that
  // `publish` later writes to.
  for (std::size_t i = 0; i < kSavedOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<SavedDataView>(
      &bus_, std::move(outputs), render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* SavedDataBuilder::paramTable() const {
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    for (const char* name : kOutputs)
      specs.push_back(
          render::tovikOutputParamSpec(name, "Variable the saved data publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes what the previewed app has saved into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
