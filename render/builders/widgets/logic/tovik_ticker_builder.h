#pragma once

#include <chrono>
#include <functional>

#include "base/loop/timer.h"
#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/pipeline/params/tovik_value_notifier.h"

namespace tovik::render {

// `Ticker`: after each change of the bound variable, calls `onTick` every `duration` for as long
// as it answers yes.
TOVIK_ONE_CHILD_BUILDER(TovikTickerBuilder, "Ticker");

class TovikTickerWidget : public quillon::StatefulView {
 public:
  using OnTick = std::function<language::TovikValue()>;
  TovikTickerWidget(quillon::ViewRef child, OnTick onTick, TovikValueNotifierPtr notifier,
                    std::chrono::milliseconds duration, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        child(std::move(child)),
        onTick(std::move(onTick)),
        notifier(std::move(notifier)),
        duration(duration) {}

  quillon::ViewRef child;
  OnTick onTick;
  TovikValueNotifierPtr notifier;
  std::chrono::milliseconds duration;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::render
