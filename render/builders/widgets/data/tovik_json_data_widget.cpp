#include "render/builders/widgets/data/tovik_json_data_widget.h"

#include "base/async/lifetime.h"
#include "language/values/tovik_json.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/builders/widgets/data/tovik_slot_state.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class TovikJsonDataWidgetState : public TovikSlotState {
 public:
  void initState() override { start(); }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikJsonDataWidget&>(oldView);
    const auto& now = widget();
    if (old.path == now.path && old.outputs.data.identical(now.outputs.data) &&
        old.outputs.count.identical(now.outputs.count) && old.outputs.loaded.identical(now.outputs.loaded)) {
      return;
    }
    start();
    const base::LifetimeToken alive = alive_.token();
    tovikAfterFrame([alive, count = tovikPlainVariable(now.outputs.count),
                     loaded = tovikPlainVariable(now.outputs.loaded)] {
      if (alive.ended()) return;
      if (count) count->notifyListeners();
      if (loaded) loaded->notifyListeners();
    });
  }

  void dispose() override {
    ++generation_;
    TovikSlotState::dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override { return buildLifecycleSlot(widget().slots, asyncState()); }

 private:
  const TovikJsonDataWidget& widget() const { return static_cast<const TovikJsonDataWidget&>(viewBase()); }

  void start() {
    const std::uint64_t generation = ++generation_;
    setAsyncStateField(TovikAsyncState::loading);
    const auto& now = widget();
    tovikWriteAttributeVariable(now.outputs.count, TovikValue(0), TovikNotify::silently);
    tovikWriteAttributeVariable(now.outputs.loaded, TovikValue(false), TovikNotify::silently);
    tovikWriteAttributeVariable(now.outputs.error, TovikValue(), TovikNotify::silently);
    const base::LifetimeToken alive = alive_.token();
    // The lifetime first: the generation is this state's.
    const auto stale = [this, alive, generation] { return alive.ended() || generation != generation_; };
    // A failed load is told by a null text, with no empty optional made on its road: gcc 12
    // warns of the string such a temporary never held.
    tovikWhenDone(
        TovikJsonDataBuilder::memoLoad(now.loader, now.path, now.scopeKey),
        [this, stale](std::optional<std::string> text) {
          if (!stale()) apply(text ? &*text : nullptr);
        },
        [this, stale](std::exception_ptr) {
          if (!stale()) apply(nullptr);
        });
  }

  void apply(const std::string* text) {
    const auto& now = widget();
    const std::string quoted = "\"" + now.path + "\"";
    if (!text) {
      fail("JsonData: failed to load " + quoted);
      return;
    }
    language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
    if (!decoded.ok) {
      fail("JsonData: " + quoted + " is not valid JSON");
      return;
    }
    std::int64_t count = 0;
    if (decoded.value.isList()) count = static_cast<std::int64_t>(decoded.value.asList()->items.size());
    if (decoded.value.isMap()) count = static_cast<std::int64_t>(decoded.value.asMap()->size());
    tovikWriteAttributeVariable(now.outputs.data, decoded.value, TovikNotify::listeners);
    tovikWriteAttributeVariable(now.outputs.count, TovikValue(count), TovikNotify::listeners);
    tovikWriteAttributeVariable(now.outputs.error, TovikValue(), TovikNotify::listeners);
    tovikWriteAttributeVariable(now.outputs.loaded, TovikValue(true), TovikNotify::listeners);
    toState(TovikAsyncState::ready);
  }

  void fail(const std::string& message) {
    const auto& now = widget();
    tovikWriteAttributeVariable(now.outputs.error, TovikValue(message), TovikNotify::listeners);
    tovikWriteAttributeVariable(now.outputs.loaded, TovikValue(true), TovikNotify::listeners);
    toState(TovikAsyncState::error);
  }

  std::uint64_t generation_ = 0;
};

}  // namespace

std::unique_ptr<quillon::State> TovikJsonDataWidget::createState() const {
  return std::make_unique<TovikJsonDataWidgetState>();
}

}  // namespace tovik::render
