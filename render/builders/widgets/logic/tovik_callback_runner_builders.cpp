#include "render/builders/widgets/logic/tovik_callback_runner_builders.h"

#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_param_coercion.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

class TovikSubscribesState : public quillon::StateOf<TovikSubscribes> {
 public:
  void initState() override { listen(view().run); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikSubscribes&>(oldView);
    if (old.run == view().run) return;
    stop(old.run);
    listen(view().run);
  }
  void dispose() override { stop(view().run); }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void listen(const language::TovikCallbackVariablePtr& run) {
    if (run) run->addDependencyListener(listener_);
  }
  void stop(const language::TovikCallbackVariablePtr& run) {
    if (run) run->removeDependencyListener(listener_);
  }
  language::TovikListener listener_ = language::makeTovikListener([this] {
    if (mounted() && view().run) view().run->call();
  });
};

class TovikInitializesState : public quillon::StateOf<TovikInitializes> {
 public:
  void initState() override {
    if (view().run) view().run->call();
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }
};

// The `run` callback; anything else in its place goes to the coercion hook and counts as absent.
language::TovikCallbackVariablePtr readRun(const TovikParams& p) {
  const language::TovikValue raw = p["run"];
  auto run = raw.objectAs<language::TovikCallbackVariable>();
  if (!run && !raw.isNone() && tovikRenderHost().build.onParamCoerced) {
    TovikParamCoercion coercion;
    coercion.key = language::TovikParamKey("run");
    coercion.expectedType = "callback — нужен `run:(){…}`";
    coercion.got = raw;
    tovikRenderHost().build.onParamCoerced(coercion);
  }
  return run;
}

TovikParamTable runTable(std::string summary) {
  return TovikParamTable{std::move(summary),
                         {tovikNamedParam("run", "Function?", "A callback without parameters."),
                          tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key.")},
                         {{std::nullopt, false}},
                         false};
}

}  // namespace

std::unique_ptr<quillon::State> TovikSubscribes::createState() const { return std::make_unique<TovikSubscribesState>(); }
std::unique_ptr<quillon::State> TovikInitializes::createState() const {
  return std::make_unique<TovikInitializesState>();
}

quillon::ViewRef TovikSubscribesBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<TovikSubscribes>(readRun(*params), child, params->getWidgetKey());
}

const TovikParamTable* TovikSubscribesBuilder::paramTable() const {
  static const TovikParamTable table = runTable("Runs run again whenever a variable it reads changes.");
  return &table;
}

quillon::ViewRef TovikInitializesBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<TovikInitializes>(readRun(*params), child, params->getWidgetKey());
}

const TovikParamTable* TovikInitializesBuilder::paramTable() const {
  static const TovikParamTable table = runTable("Runs run once, when it is first shown.");
  return &table;
}

}  // namespace tovik::render
