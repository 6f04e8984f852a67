/*
 * Shows a duration as up to three looping wheels and reports the new total when one of them turns.
 * The state splits the initial duration into hours, minutes and seconds once, at the start; after
 * that those three numbers are the truth, and both the wheels and the reported total are made from
 * them.
 */
#include "quillon/cupertino/cupertino_timer_picker.h"

#include <algorithm>
#include <string>

#include "quillon/cupertino/cupertino_picker.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kItemExtent = 32;

class CupertinoTimerPickerState : public StateOf<CupertinoTimerPicker> {
 public:
  void initState() override {
    using namespace std::chrono;
    // The upper limit is just short of 24 hours, so the hours never go past 23, the last item on
    // that wheel.
    const auto day = duration_cast<microseconds>(hours(24)) - microseconds(1);
    const auto start = std::clamp(view().initialTimerDuration, microseconds(0), day);
    const auto total = duration_cast<seconds>(start).count();
    // For example, 5025 seconds split into 1 hour, 23 minutes and 45 seconds.
    hours_ = static_cast<int>(total / 3600);
    minutes_ = static_cast<int>(total / 60 % 60);
    seconds_ = static_cast<int>(total % 60);
    // A part without a wheel is set to zero, or it would be added to every reported total unseen.
    if (view().mode == CupertinoTimerPickerMode::hm) seconds_ = 0;
    if (view().mode == CupertinoTimerPickerMode::ms) hours_ = 0;
  }

  ViewRef build(BuildContext&) override {
    const CupertinoTimerPickerMode mode = view().mode;
    ViewList columns;
    if (mode != CupertinoTimerPickerMode::ms) columns.push_back(unit(24, hours_, "hours", &hours_));
    columns.push_back(unit(60, minutes_, "min", &minutes_));
    if (mode != CupertinoTimerPickerMode::hm) columns.push_back(unit(60, seconds_, "sec", &seconds_));
    ViewRef row = makeView<Row>(std::move(columns));
    if (view().backgroundColor) row = makeView<ColoredBox>(*view().backgroundColor, row);
    return row;
  }

 private:
  // `field` points at one of this state's own numbers, which the wheel's callback writes to.
  ViewRef unit(int count, int selected, const std::string& name, int* field) {
    ViewList items;
    for (int i = 0; i < count; ++i) items.push_back(makeView<Text>(std::to_string(i) + " " + name));
    auto picker = std::make_shared<CupertinoPicker>(kItemExtent, std::move(items));
    picker->selectedItem = selected;
    picker->looping = true;
    picker->onSelectedItemChanged = [this, field](int index) {
      // An index equal to the stored one is not reported again.
      if (!mounted() || *field == index) return;
      setState([&] { *field = index; });
      // The number is stored first, so the total includes it: turning 1:23:45 to minute 24 reports
      // 5085 seconds.
      if (view().onTimerDurationChanged)
        view().onTimerDurationChanged(std::chrono::seconds(hours_ * 3600 + minutes_ * 60 + seconds_));
    };
    return makeView<Expanded>(picker);
  }

  int hours_ = 0, minutes_ = 0, seconds_ = 0;
};

}  // namespace

std::unique_ptr<State> CupertinoTimerPicker::createState() const {
  return std::make_unique<CupertinoTimerPickerState>();
}

}  // namespace quillon
