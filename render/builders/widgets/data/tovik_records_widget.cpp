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
    if (controller->edits(collection, now.includeDeleted)) {
      setAsyncStateField(TovikAsyncState::ready);
      publishAll(now, TovikNotify::silently);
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
          // The loaded list may be older than the controller's edits now: read it whole next time.
          followable_ = false;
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

  void publish(const std::vector<language::TovikMapPtr>& records, TovikNotify notify) {
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    std::vector<TovikValue> shown;
    for (const language::TovikMapPtr& record : records) {
      if (now.includeDeleted || tovikRecordIsLive(record)) shown.emplace_back(record);
    }
    publishShown(std::move(shown), notify);
  }

  // Publishes the records the controller shows now (soft-deleted ones left out unless asked for),
  // and follows its edits from here on.
  void publishAll(const TovikRecordsWidget& now, TovikNotify notify) {
    const TovikRecordEditLog* log = now.controller->edits(now.collection, now.includeDeleted);
    std::optional<std::vector<TovikValue>> values =
        now.controller->shownValues(now.collection, now.includeDeleted);
    if (!log || !values) return;
    publishShown(std::move(*values), notify);
    shownVersion_ = log->version();
    followable_ = true;
  }

  void publishShown(std::vector<TovikValue> values, TovikNotify notify) {
    shownCount_ = static_cast<std::int64_t>(values.size());
    shownList_ = std::make_shared<language::TovikList>(std::move(values));
    writeShown(notify);
  }

  void writeShown(TovikNotify notify) {
    const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
    write(now.outputs.data, TovikValue(shownList_), notify);
    write(now.outputs.count, TovikValue(shownCount_), notify);
    write(now.outputs.error, TovikValue(), notify);
    write(now.outputs.loaded, TovikValue(true), notify);
  }

  // Publishes the controller's edits since the last publish by moving the shown list's records
  // into a new list, so a write costs the same whatever the collection's size. Only when the data
  // variable is the list's one other holder: nobody then sees the old list emptied.
  bool publishEdits(const TovikRecordsWidget& now) {
    if (!followable_ || !shownList_) return false;
    const TovikRecordEditLog* log = now.controller->edits(now.collection, now.includeDeleted);
    const auto edits = log ? log->since(shownVersion_) : std::nullopt;
    if (!edits) return false;
    const language::TovikSubscribeVariablePtr data = tovikPlainVariable(now.outputs.data);
    const bool heldByData = data && shownList_.use_count() == 2;
    if (data && !(heldByData && data->value().identical(TovikValue(shownList_)))) return false;
    std::vector<TovikValue> items = std::move(shownList_->items);
    for (const TovikRecordEdit& edit : *edits) {
      const bool inside = edit.at < items.size();
      if (edit.kind == TovikRecordEdit::Kind::insert && edit.at <= items.size()) {
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(edit.at), TovikValue(edit.record));
      } else if (edit.kind == TovikRecordEdit::Kind::erase && inside) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(edit.at));
      } else if (edit.kind == TovikRecordEdit::Kind::replace && inside) {
        items[edit.at] = TovikValue(edit.record);
      } else {
        return false;
      }
    }
    shownList_ = std::make_shared<language::TovikList>(std::move(items));
    shownCount_ = static_cast<std::int64_t>(shownList_->items.size());
    shownVersion_ = log->version();
    writeShown(TovikNotify::listeners);
    return true;
  }

  // Changes made in one run of code are published once, after it.
  void onStoreChanged() {
    if (!mounted() || publishQueued_) return;
    publishQueued_ = true;
    const base::LifetimeToken alive = alive_.token();
    tovikScheduleMicrotask([this, alive] {
      if (alive.ended()) return;
      publishQueued_ = false;
      if (!mounted()) return;
      const auto& now = static_cast<const TovikRecordsWidget&>(viewBase());
      if (!now.controller->edits(now.collection, now.includeDeleted)) return;
      if (!publishEdits(now)) publishAll(now, TovikNotify::listeners);
      toState(TovikAsyncState::ready);
    });
  }

  static void write(const TovikValue& raw, const TovikValue& value, TovikNotify notify) {
    tovikWriteVariable(tovikPlainVariable(raw), value, notify);
  }

  std::uint64_t generation_ = 0;
  bool publishQueued_ = false;
  // The list last handed to the data variable, its length and the controller's edit version it shows.
  language::TovikListPtr shownList_;
  std::int64_t shownCount_ = 0;
  std::uint64_t shownVersion_ = 0;
  bool followable_ = false;
  TovikRecordListener listener_ = std::make_shared<const std::function<void()>>([this] { onStoreChanged(); });
};

}  // namespace

std::unique_ptr<quillon::State> TovikRecordsWidget::createState() const {
  return std::make_unique<TovikRecordsWidgetState>();
}

}  // namespace tovik::render
