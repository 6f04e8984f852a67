/*
 * Ties a periodic timer to a variable: a notification from the notifier restarts the timer, and
 * each tick calls a callback whose answer decides whether ticking goes on. The builder turns the
 * parameters into a widget; the widget's state owns the timer and the listener it registers.
 * Building the view starts no ticking by itself, the first notification does.
 */
#include "render/builders/widgets/logic/tovik_ticker_builder.h"

#include <optional>

#include "quillon/views/layout_views.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

constexpr std::chrono::milliseconds kDefaultTickerPeriod{1000};

class TovikTickerState : public quillon::StateOf<TovikTickerWidget> {
 public:
  void initState() override { subscribe(view().notifier); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikTickerWidget&>(oldView);
    // An unchanged notifier keeps both the subscription and a running timer. A new duration alone
    // therefore takes effect at the next notification, when runScheduler reads it.
    if (old.notifier == view().notifier) return;
    unsubscribe(old.notifier);
    subscribe(view().notifier);
  }
  void dispose() override {
    timer_.cancel();
    unsubscribe(view().notifier);
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return view().child ? view().child : quillon::makeView<quillon::SizedBox>(std::nullopt, std::nullopt);
  }

 private:
  void subscribe(const TovikValueNotifierPtr& notifier) {
    if (notifier) notifier->addListener(listener_);
  }
  void unsubscribe(const TovikValueNotifierPtr& notifier) {
    if (notifier) notifier->removeListener(listener_);
  }
  void runScheduler() {
    // Every notification starts the period over: with 1000 ms, changes at 0 and 600 ms give the
    // first tick at 1600 ms.
    timer_.cancel();
    timer_ = base::Timer::periodic(view().duration, [this] { onTick(); });
  }
  void onTick() {
    const language::TovikValue answer = view().onTick ? view().onTick() : language::TovikValue();
    // Only a boolean true keeps the timer going; a number such as 1 ends it after that tick.
    if (!(answer.isBool() && answer.asBool())) timer_.cancel();
  }

  base::Timer timer_;
  // The same stored listener is added and removed, so unsubscribe takes away what subscribe added.
  // It captures this, hence the unsubscribe in dispose.
  language::TovikListener listener_ = language::makeTovikListener([this] { runScheduler(); });
};

}  // namespace

std::unique_ptr<quillon::State> TovikTickerWidget::createState() const { return std::make_unique<TovikTickerState>(); }

quillon::ViewRef TovikTickerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // Without a notifier the pointer stays null, subscribe does nothing and the timer is not
  // started.
  TovikValueNotifierPtr notifier = p["notifier"].isNone() ? nullptr : p.getValueNotifier("notifier");
  return std::make_shared<TovikTickerWidget>(child, p.get<std::function<language::TovikValue()>>("onTick"),
                                             std::move(notifier), tovikTimerPeriod(p, "duration", kDefaultTickerPeriod),
                                             p.getWidgetKey());
}

const TovikParamTable* TovikTickerBuilder::paramTable() const {
  static const TovikParamTable table{
      "Calls onTick every duration after each change of the notifier's variable, while onTick answers true.",
      {
          tovikNamedParam("notifier", "dynamic", "The variable whose changes start the ticking."),
          tovikNamedParam("onTick", "Function?", "Called at each tick with no arguments; true keeps ticking."),
          tovikNamedParam("duration", "Duration?", "The tick interval; a number is milliseconds.", "1000"),
          tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
