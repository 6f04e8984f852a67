#include "render/builders/widgets/data/tovik_records_widget.h"

#include "base/async/lifetime.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_slot_state.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class TovikRecordsWidgetState : public TovikSlotState {
 public:
  void initState() override { start(); }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikRecordsWidget&>(oldView);
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    if (old.collection == now.collection && old.includeDeleted == now.includeDeleted &&
        old.outputs.data.identical(now.outputs.data) && old.outputs.count.identical(now.outputs.count) &&
        old.outputs.loaded.identical(now.outputs.loaded)) {
      return;
    }
    if (old.controller) old.controller->removeListener(old.collection, listener_);
    start();
    const base::LifetimeToken alive = alive_.token();
    auto count = tovikPlainVariable(now.outputs.count);
    auto loaded = tovikPlainVariable(now.outputs.loaded);
    tovikAfterFrame([alive, count = count, loaded = loaded] {
      if (alive.ended()) return;
      if (count) count->notifyListeners();
      if (loaded) loaded->notifyListeners();
    });
  }

  void dispose() override {
    ++generation_;
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    if (now.controller) now.controller->removeListener(now.collection, listener_);
    TovikSlotState::dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return buildLifecycleSlot(static_cast<const TovikRecordsWidget&>(viewBase()).slots, asyncState());
  }

 private:
  void start() {
    const std::uint64_t generation = ++generation_;
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    const std::shared_ptr<TovikRecordsController> controller = now.controller;
    const std::string collection = now.collection;
    controller->addListener(collection, listener_);
    if (TovikRecordList cached = shownOf(now)) {
      setAsyncStateField(TovikAsyncState::ready);
      publishShown(*cached, TovikNotify::silently);
      return;
    }
    setAsyncStateField(TovikAsyncState::loading);
    write(now.outputs.data, TovikValue::list(), TovikNotify::silently);
    write(now.outputs.count, TovikValue(0), TovikNotify::silently);
    write(now.outputs.loaded, TovikValue(false), TovikNotify::silently);
    write(now.outputs.error, TovikValue(), TovikNotify::silently);
    const base::LifetimeToken alive = alive_.token();
    tovikWhenDone(
        controller->load(collection),
        [this, alive, generation](TovikRecordList list) {
          if (alive.ended() || generation != generation_) return;
          publish(list ? *list : std::vector<language::TovikMapPtr>{}, TovikNotify::listeners);
          toState(TovikAsyncState::ready);
        },
        [this, alive, generation, collection](std::exception_ptr) {
          if (alive.ended() || generation != generation_) return;
          const auto& outputs = static_cast<const TovikRecordsWidget&>(viewBase()).outputs;
          write(outputs.error, TovikValue("Records: failed to read \"" + collection + "\""), TovikNotify::listeners);
          write(outputs.loaded, TovikValue(true), TovikNotify::listeners);
          toState(TovikAsyncState::error);
        });
  }

  // The records the element shows as the controller keeps them, soft-deleted ones left out
  // unless asked for; none when the collection is not loaded.
  static TovikRecordList shownOf(const TovikRecordsWidget& view) {
    return view.includeDeleted ? view.controller->cached(view.collection) : view.controller->cachedLive(view.collection);
  }

  void publish(const std::vector<language::TovikMapPtr>& records, TovikNotify notify) {
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    std::vector<language::TovikMapPtr> shown;
    for (const language::TovikMapPtr& record : records) {
      if (now.includeDeleted || tovikRecordIsLive(record)) shown.push_back(record);
    }
    publishShown(shown, notify);
  }

  void publishShown(const std::vector<language::TovikMapPtr>& records, TovikNotify notify) {
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    std::vector<TovikValue> shown(records.begin(), records.end());
    const std::int64_t size = static_cast<std::int64_t>(shown.size());
    write(now.outputs.data, TovikValue::list(std::move(shown)), notify);
    write(now.outputs.count, TovikValue(size), notify);
    write(now.outputs.error, TovikValue(), notify);
    write(now.outputs.loaded, TovikValue(true), notify);
  }

  // Changes made in one run of code are published once, after it: each publish hands the document
  // a fresh list, so publishing per change would copy the collection per change.
  void onStoreChanged() {
    if (!mounted() || publishQueued_) return;
    publishQueued_ = true;
    const base::LifetimeToken alive = alive_.token();
    tovikScheduleMicrotask([this, alive] {
      if (alive.ended()) return;
      publishQueued_ = false;
      if (!mounted()) return;
      const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
      if (TovikRecordList cached = shownOf(now)) {
        publishShown(*cached, TovikNotify::listeners);
        toState(TovikAsyncState::ready);
      }
    });
  }

  static void write(const TovikValue& raw, const TovikValue& value, TovikNotify notify) {
    tovikWriteVariable(tovikPlainVariable(raw), value, notify);
  }

  std::uint64_t generation_ = 0;
  bool publishQueued_ = false;
  TovikRecordListener listener_ = std::make_shared<const std::function<void()>>([this] { onStoreChanged(); });
};

}  // namespace

std::unique_ptr<quillon::State> TovikRecordsWidget::createState() const {
  return std::make_unique<TovikRecordsWidgetState>();
}

}  // namespace tovik::render
