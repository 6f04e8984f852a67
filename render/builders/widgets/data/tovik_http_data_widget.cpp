/*
 * Runs the request of one element, writes its outcome into the bound output variables and picks
 * the slot to show. Mounting, changed bindings, the debounced URL watch and the refresh callback
 * all start a request through fetch. It offers a cached body if there is one and asks the network
 * as well, and both answer through callbacks. A generation number ties each answer to the fetch
 * that asked for it, so an outdated answer writes no outputs, and a lifetime token keeps callbacks
 * off a state that is gone.
 */
#include "render/builders/widgets/data/tovik_http_data_widget.h"

#include "base/async/lifetime.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/builders/widgets/data/tovik_slot_state.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/runtime/hosts/tovik_cache_interface.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class TovikHttpDataWidgetState : public TovikSlotState {
 public:
  // Clears what an earlier element may have left in the same variables. data and status are not
  // reset, and a data value already there also keeps a cached body from being written in
  // emitCached.
  void initState() override {
    const auto& outputs = widget().outputs;
    tovikWriteAttributeVariable(outputs.loaded, TovikValue(false), TovikNotify::silently);
    tovikWriteAttributeVariable(outputs.error, TovikValue(), TovikNotify::silently);
    tovikWriteAttributeVariable(outputs.errorData, TovikValue(), TovikNotify::silently);
    publishPending(TovikNotify::silently);
    publishRefresh();
    // Without immediate, nothing is requested until refresh is called or a watched URL changes.
    if (widget().request.immediate) fetch(Start::initial);
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikHttpDataWidget&>(oldView);
    const auto& now = widget();
    // Newly bound variables hold no result of this element yet, so the request runs again without
    // a delay. The return keeps a URL change in the same update from queueing a second, debounced
    // fetch, as this one already reads the new URL.
    if (!old.outputs.data.identical(now.outputs.data) || !old.outputs.refresh.identical(now.outputs.refresh)) {
      publishRefresh();
      if (now.request.immediate || started_) {
        markLoadingPostFrame();
        fetch(Start::again);
      }
      return;
    }
    // Only the URL is compared; a changed method or body is picked up by whichever fetch runs
    // next. queued_ makes pending true during the wait, before any request is in flight.
    if (now.request.watch && now.request.url != old.request.url) {
      queued_ = true;
      markLoadingPostFrame();
      debounce();
    }
  }

  void dispose() override {
    // Outdates answers still under way, in addition to the lifetime check their callbacks make.
    ++generation_;
    cancelDebounce();
    TovikSlotState::dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override { return buildLifecycleSlot(widget().slots, asyncState()); }

 private:
  enum class Start { initial, again };

  const TovikHttpDataWidget& widget() const { return static_cast<const TovikHttpDataWidget&>(viewBase()); }

  std::string cacheKey() const {
    const auto& request = widget().request;
    return TovikHttpDataBuilder::cacheKeyFor(request.method, request.url, request.body, widget().scopeKey);
  }

  void publishPending(TovikNotify notify) {
    tovikWriteAttributeVariable(widget().outputs.pending, TovikValue(inFlight_ > 0 || queued_), notify);
  }

  // The callback is stored in a document variable and may be called after this state has ended,
  // hence the token check before any use of `this`. It returns an empty value at once and does not
  // wait for the fetch it starts.
  void publishRefresh() {
    const base::LifetimeToken alive = alive_.token();
    auto callback = std::make_shared<language::TovikCallbackVariable>(
        std::vector<std::string>{},
        std::vector<language::TovikCallbackVariable::Statement>{[this, alive](const language::TovikMapPtr&) {
          if (alive.ended()) return TovikValue();
          tovikWriteAttributeVariable(widget().outputs.loaded, TovikValue(false), TovikNotify::listeners);
          fetch(Start::again);
          return TovikValue();
        }});
    tovikWriteAttributeVariable(widget().outputs.refresh, TovikValue(callback), TovikNotify::silently);
  }

  void markLoadingPostFrame() {
    const base::LifetimeToken alive = alive_.token();
    // pending is computed when the callback runs, not when it is scheduled, so it reflects the
    // counters as they stand after the frame.
    tovikAfterFrame([this, alive] {
      if (alive.ended() || !mounted()) return;
      tovikWriteAttributeVariable(widget().outputs.loaded, TovikValue(false), TovikNotify::listeners);
      publishPending(TovikNotify::listeners);
    });
  }

  // Restarts the wait on every call, so a burst of changes ends in one fetch. With a delay of 300
  // ms and changes at 0, 100 and 200 ms, the fetch starts at 500 ms.
  void debounce() {
    cancelDebounce();
    // The delay is fixed by the first watched change.
    if (!debounceMs_) debounceMs_ = widget().request.debounceMs;
    const base::LifetimeToken alive = alive_.token();
    timer_ = base::EventLoop::current().startTimer(std::chrono::milliseconds(*debounceMs_), [this, alive] {
      if (alive.ended()) return;
      // The timer has fired, so its id is dropped and a later cancelDebounce does not try to
      // cancel it.
      timer_.reset();
      fetch(Start::again);
    });
  }

  void cancelDebounce() {
    if (timer_) base::EventLoop::current().cancelTimer(*timer_);
    timer_.reset();
  }

  // Earlier requests are not cancelled: they run on, and the new generation makes landed ignore
  // their outcome.
  void fetch(Start start) {
    started_ = true;
    const std::uint64_t generation = ++generation_;
    queued_ = false;
    ++inFlight_;
    publishPending(TovikNotify::listeners);
    toState(TovikAsyncState::loading);
    const auto& now = widget();
    // A stored body only bridges the wait; the network request below is made in either case.
    if (now.request.cache && now.cache) emitCached(generation);
    const std::string key = cacheKey();
    // Holds copies of all it needs, so it does not depend on the widget, which an update may
    // replace.
    auto network = [request = now.request, cache = now.cache, client = now.client, key] {
      return TovikHttpDataBuilder::networkFetch(request.body, cache, key, client, request.method, request.url,
                                                request.cache);
    };
    // Only the first fetch may join one already running under the same key. A refresh or a changed
    // input calls the network directly, since a joined request could have started before the
    // change.
    base::Future<TovikHttpFetchResult> result =
        start == Start::initial ? TovikHttpDataBuilder::shared(key, network) : network();
    const base::LifetimeToken alive = alive_.token();
    tovikWhenDone(
        result,
        [this, alive, generation](TovikHttpFetchResult outcome) {
          if (alive.alive()) landed(generation, outcome);
        },
        [this, alive, generation](std::exception_ptr error) {
          if (alive.ended()) return;
          // An exception becomes an ordinary failure with a fixed text and neither status nor
          // error data, so landed handles both kinds of failure.
          TovikHttpFetchResult outcome;
          outcome.error = "HttpData: failed";
          landed(generation, outcome);
          (void)error;
        });
  }

  // Reached only while the state lives: a result that comes after it is dropped by its caller.
  void landed(std::uint64_t generation, const TovikHttpFetchResult& outcome) {
    // Counted down before the generation check, because fetch counts up for every request,
    // including those later superseded.
    --inFlight_;
    if (!mounted() || generation != generation_) return;
    const auto& outputs = widget().outputs;
    publishPending(TovikNotify::listeners);
    const TovikValue status = outcome.status ? TovikValue(*outcome.status) : TovikValue();
    if (!outcome.error) {
      // loaded is written after the other outputs, so its listeners find data, error and status
      // already in place.
      tovikWriteAttributeVariable(outputs.data, outcome.data, TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.error, TovikValue(), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.errorData, TovikValue(), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.status, status, TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.loaded, TovikValue(true), TovikNotify::listeners);
      toState(TovikAsyncState::ready);
      return;
    }
    // data is not written on failure, so the last good value stays readable next to the error.
    tovikWriteAttributeVariable(outputs.error, TovikValue(*outcome.error), TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.errorData, outcome.errorData, TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.status, status, TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.loaded, TovikValue(true), TovikNotify::listeners);
    toState(TovikAsyncState::error);
  }

  // Writes data and shows the ready slot, but leaves loaded and pending for the network answer to
  // settle. A failing cache is ignored, as the request does not rely on it.
  void emitCached(std::uint64_t generation) {
    const base::LifetimeToken alive = alive_.token();
    tovikWhenDone(
        widget().cache->get(cacheKey()),
        [this, alive, generation](std::optional<std::string> envelope) {
          // Nothing stored, an ended state or a newer fetch all make the envelope useless.
          if (!envelope || alive.ended() || !mounted() || generation != generation_) return;
          const auto& now = widget();
          // Cached data never replaces data already shown.
          if (!now.outputs.data.isNone() && !tovikVariableValue(now.outputs.data).isNone()) return;
          std::optional<std::string> body =
              TovikHttpDataBuilder::cachedBodyOf(*envelope, TovikHttpDataBuilder::nowMs(), now.request.url);
          if (!body) return;
          language::TovikJsonResult decoded = language::tovikJsonDecode(*body);
          // A stored body that does not decode counts as a miss.
          if (!decoded.ok) return;
          tovikWriteAttributeVariable(now.outputs.data, decoded.value, TovikNotify::listeners);
          toState(TovikAsyncState::ready);
        },
        [](std::exception_ptr) {});
  }

  std::optional<std::int64_t> debounceMs_;
  std::optional<base::TimerId> timer_;
  // Raised by each fetch and by dispose; an answer counts only while its captured number equals
  // this one.
  std::uint64_t generation_ = 0;
  bool started_ = false;
  int inFlight_ = 0;
  bool queued_ = false;
};

}  // namespace

std::unique_ptr<quillon::State> TovikHttpDataWidget::createState() const {
  return std::make_unique<TovikHttpDataWidgetState>();
}

}  // namespace tovik::render
