/*
 * Writes parts of the local date and time into variables, once when the view appears and then at a
 * fixed interval. The builder collects the variables that were given, the widget carries them, and
 * its state runs the schedule. Each round goes through apply, which takes one moment and asks
 * tovikTimePart for every part of it. The writes on setup and on a changed configuration are
 * silent; those of the schedule tell the listeners.
 */
#include "render/builders/widgets/logic/tovik_time_data_builder.h"

#include <array>
#include <ctime>

#include "render/builders/widgets/logic/periodic_scheduler.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

constexpr std::array<const char*, 8> kTimeParts{"hour", "minute", "second", "weekday",
                                                "day",  "month",  "year",   "timestamp"};
constexpr std::chrono::milliseconds kDefaultTick{60'000};

class TovikTimeDataState : public quillon::StateOf<TovikTimeDataWidget> {
 public:
  void initState() override {
    // The values are in place before the first build, and no listener runs while the view is still
    // being set up.
    apply(TovikNotify::silently);
    start();
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikTimeDataWidget&>(oldView);
    // The lists are compared pair by pair, by name and variable, so a rebuild with the same
    // variables and tick leaves the running schedule and its phase alone.
    if (old.tick == view().tick && old.variables == view().variables) return;
    apply(TovikNotify::silently);
    start();
  }
  void dispose() override { scheduler_.cancel(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return view().child ? view().child : tovikEmptyBox();
  }

 private:
  void start() {
    scheduler_.run([this] { apply(TovikNotify::withListeners); }, view().tick);
  }
  void apply(TovikNotify notify) {
    if (!mounted()) return;
    // Read once for the whole round, so the parts agree with each other: hour and minute cannot
    // come from either side of a full hour.
    const auto now = std::chrono::system_clock::now();
    // The list is copied: a listener may rebuild this view and replace it.
    const TovikTimeDataWidget::Variables variables = view().variables;
    for (const auto& [name, variable] : variables) tovikWriteVariable(*variable, tovikTimePart(name, now), notify);
  }

  Scheduler scheduler_;
};

}  // namespace

// Ignores the time zone for the timestamp and uses the process's local zone for the rest. A name
// that is no part gives a default value.
language::TovikValue tovikTimePart(const std::string& name, std::chrono::system_clock::time_point now) {
  if (name == "timestamp") {
    // Integer division rounds toward zero, so negative counts need their own formula: 1500 µs
    // gives 1, -1 µs gives -1 and -1000 µs also gives -1.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // The floor, also before the epoch.
    const auto millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    return language::TovikValue(static_cast<std::int64_t>(millis));
  }
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // The reentrant form fills our own struct instead of a shared static one.
  localtime_r(&seconds, &local);
  if (name == "hour") return language::TovikValue(local.tm_hour);
  if (name == "minute") return language::TovikValue(local.tm_min);
  if (name == "second") return language::TovikValue(local.tm_sec);
  // The C library counts weekdays from Sunday as 0; Sunday becomes 7 and Monday to Saturday keep 1
  // to 6.
  if (name == "weekday") return language::TovikValue(local.tm_wday == 0 ? 7 : local.tm_wday);
  if (name == "day") return language::TovikValue(local.tm_mday);
  // Months count from 0 and years from 1900 in std::tm, so 0 and 125 become January and 2025.
  if (name == "month") return language::TovikValue(local.tm_mon + 1);
  if (name == "year") return language::TovikValue(local.tm_year + 1900);
  return {};
}

std::unique_ptr<quillon::State> TovikTimeDataWidget::createState() const {
  return std::make_unique<TovikTimeDataState>();
}

quillon::ViewRef TovikTimeDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  TovikTimeDataWidget::Variables variables;
  for (const char* name : kTimeParts) {
    // A part without a variable is left out here, which is why apply can dereference every entry
    // unchecked.
    if (auto variable = tovikRawVariable(p, name)) variables.emplace_back(name, std::move(variable));
  }
  return std::make_shared<TovikTimeDataWidget>(std::move(variables), tovikTimerPeriod(p, "tick", kDefaultTick), child,
                                               p.getWidgetKey());
}

const TovikParamTable* TovikTimeDataBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes the parts of the local date and time into variables, refreshed every tick.",
      {
          tovikNamedParam("hour", "dynamic", "Receives the hour, 0 to 23."),
          tovikNamedParam("minute", "dynamic", "Receives the minute, 0 to 59."),
          tovikNamedParam("second", "dynamic", "Receives the second, 0 to 59."),
          tovikNamedParam("weekday", "dynamic", "Receives the day of the week, 1 (Monday) to 7 (Sunday)."),
          tovikNamedParam("day", "dynamic", "Receives the day of the month, 1 to 31."),
          tovikNamedParam("month", "dynamic", "Receives the month, 1 to 12."),
          tovikNamedParam("year", "dynamic", "Receives the year."),
          tovikNamedParam("timestamp", "dynamic", "Receives milliseconds since the Unix epoch."),
          tovikNamedParam("tick", "Duration?", "The refresh interval; a number is milliseconds.", "60000"),
          tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
