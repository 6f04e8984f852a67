/*
 * Publishes the design system's state into variables that the document names as outputs, and shows
 * a loading or ready slot around it. The builder turns parameters into a view; the view's state
 * listens to the controller and to the bound input variables, and each notification starts a new
 * recompute. A recompute writes the error at once, then the catalogues when they arrive, then the
 * kits. Lifetime and generation checks drop answers that come after disposal or after a newer
 * recompute has begun.
 */
#include "editor/services/design_system/design_system_data_builder.h"

#include <array>
#include <memory>

#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "editor/services/design_system/design_system_controller.h"
#include "editor/services/design_system/design_system_rows.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

constexpr std::size_t kDesignOutputCount = std::size(DesignSystemDataBuilder::kOutputs);
using DesignOutputs = std::array<TovikValue, kDesignOutputCount>;
// The enumerators serve as indexes into the outputs array, which is filled in the order of
// kOutputs, so both lists must keep the same order and length.
enum class DesignOutput { tokens, count, mode, modes, canEdit, error, kit, kitStale, kits };

// An input the document may bind to a variable (read through it) or give as plain text.
struct DesignInput {
  language::TovikSubscribeVariablePtr variable;
  std::string text;

  // The variable's value when it is a text (empty allowed unless `nonEmpty`), else the plain text.
  std::string current(bool nonEmpty) const {
    // A bound variable holding something other than text falls through to the plain text, which is
    // empty for a bound input.
    if (variable) {
      const TovikValue value = variable->value();
      if (value.isText() && (!nonEmpty || !value.asText().empty())) return value.asText();
    }
    return text;
  }
};

DesignInput readDesignInput(const render::TovikParams& params, const char* name) {
  DesignInput input;
  const TovikValue raw = params[name];
  // A member path is a subscribe variable too: it reads and notifies through its root.
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>())
    input.variable = variable;
  else
    input.text = params.get<std::optional<std::string>>(name).value_or("");
  return input;
}

class DesignSystemDataView : public quillon::StatefulView {
 public:
  DesignSystemDataView(const std::function<DesignSystemController*()>* controller, DesignInput filter,
                       DesignInput viewMode, DesignOutputs outputs, render::TovikLifecycleSlots slots,
                       quillon::KeyRef key)
      : StatefulView(std::move(key)),
        controller(controller),
        filter(std::move(filter)),
        viewMode(std::move(viewMode)),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  // Points at the builder's own function member rather than a copy, so that member must still
  // exist when initState calls through it.
  const std::function<DesignSystemController*()>* controller;
  DesignInput filter;
  DesignInput viewMode;
  DesignOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class DesignSystemDataState : public quillon::StateOf<DesignSystemDataView> {
 public:
  void initState() override {
    // The controller is looked up once, here. If there is none at this moment, the state stays
    // without one and publishes empty catalogues.
    if (view().controller && *view().controller) controller_ = (*view().controller)();
    if (controller_) controllerListener_ = controller_->addListener([this] { changed(); });
    // The inputs it started with stay the ones it follows.
    filter_ = view().filter;
    viewMode_ = view().viewMode;
    for (const DesignInput* input : {&filter_, &viewMode_}) {
      if (!input->variable) continue;
      auto listener = language::makeTovikListener([this] { changed(); });
      input->variable->addListener(listener);
      // The variable is kept beside its listener because dispose needs the same pair to unregister
      // it.
      inputListeners_.emplace_back(input->variable, listener);
    }
    recompute();
  }

  void dispose() override {
    // Ends the lifetime that pending continuations hold a token of, so an answer arriving later
    // returns before it touches this object.
    alive_.end();
    controllerListener_ = {};
    for (auto& [variable, listener] : inputListeners_) variable->removeListener(listener);
    inputListeners_.clear();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(
        view().slots, loaded_ ? render::TovikAsyncState::ready : render::TovikAsyncState::loading);
  }

 private:
  void changed() {
    if (mounted()) recompute();
  }

  void write(DesignOutput output, TovikValue value) {
    writeEditorOutput(view().outputs[static_cast<std::size_t>(output)], std::move(value));
  }

  void recompute() {
    // Each run takes a new number so that only the latest may publish. If run 1 is still reading
    // when a change starts run 2, the answer to run 1 finds generation_ at 2 and is dropped.
    const int generation = ++generation_;
    DesignSystemController* controller = controller_;
    // Written before any waiting, so a refused token write shows its message without a catalogue
    // read first.
    write(DesignOutput::error, controller ? controller->errorText() : "");
    if (!controller) {
      // Without a controller the kit outputs are not written; only the error and the catalogue
      // outputs are.
      showCatalogues({}, generation);
      return;
    }
    const base::LifetimeToken alive = alive_.token();
    base::detach(controller->read().then([this, alive, generation](ThemeCatalogsByMode catalogs) {
      // The token is tested first because mounted() and generation_ belong to this object, which
      // may be gone by then.
      if (alive.ended() || !mounted() || generation != generation_) return;
      showCatalogues(catalogs, generation);
      // Kits are read only after the catalogues are shown, so the token rows do not wait for them.
      // The checks are repeated inside because a change or disposal can happen during this second
      // read too.
      base::detach(controller_->readKits().then([this, alive, generation](DesignSystemKits read) {
        if (alive.ended() || !mounted() || generation != generation_) return;
        showKits(read);
      }));
    }));
  }

  void showCatalogues(const ThemeCatalogsByMode& catalogs, int) {
    std::vector<std::string> available;
    if (controller_) {
      // The outer loop runs over the controller's modes, so their order is kept and modes without
      // a catalogue drop out. Modes light, dim, dark with catalogues for dark and light give
      // light, dark.
      for (const std::string& name : controller_->modes())
        for (const auto& [catalogMode, catalog] : catalogs)
          if (catalogMode == name) {
            available.push_back(name);
            break;
          }
    }
    const std::string shown = designSystemShownMode(available, viewMode_.current(true),
                                                    controller_ ? controller_->currentMode() : "");
    auto modeList = std::make_shared<TovikList>();
    for (const std::string& name : available) modeList->items.push_back(TovikValue(name));
    // Static, so the call below can bind to an existing set in either case without copying the
    // controller's one.
    static const std::set<std::string> kNoneCollapsed;
    language::TovikListPtr rows =
        designSystemRows(catalogs, shown, available, filter_.current(false),
                         controller_ ? controller_->collapsedGroups() : kNoneCollapsed);
    write(DesignOutput::canEdit, !catalogs.empty());
    write(DesignOutput::mode, shown);
    write(DesignOutput::modes, TovikValue(modeList));
    // The number of rows in the list just built, not the number of tokens in the catalogues.
    const auto rowCount = static_cast<std::int64_t>(rows->items.size());
    write(DesignOutput::tokens, TovikValue(rows));
    write(DesignOutput::count, rowCount);
    // loaded_ turns true once and is never reset, so the loading slot appears only before the
    // first catalogues; later recomputes keep the ready slot while they read. The empty setState
    // still asks for a rebuild.
    if (!loaded_)
      setState([this] { loaded_ = true; });
    else
      setState([] {});
  }

  void showKits(const DesignSystemKits& read) {
    auto rows = std::make_shared<TovikList>();
    for (const editor_ui::BrandKitOption& option : read.kits) {
      auto row = std::make_shared<TovikMap>();
      // A kit without a name is listed under its id, and that substitute is also what the applied
      // test below compares.
      const std::string name = option.name.empty() ? option.id : option.name;
      row->set("id", option.id);
      row->set("name", name);
      // The controller reports the applied kit by name, so names are compared here, not ids. The
      // emptiness test keeps a row from matching when no kit is applied.
      row->set("isApplied", !read.applied.empty() && name == read.applied);
      // The id is appended to a fixed prefix: a kit with id "bk_0a1b2c3d" gets
      // "design:kit:apply:bk_0a1b2c3d".
      row->set("applyAction", "design:kit:apply:" + option.id);
      rows->items.push_back(TovikValue(row));
    }
    write(DesignOutput::kit, read.applied);
    write(DesignOutput::kitStale, !read.applied.empty() && read.stale);
    write(DesignOutput::kits, TovikValue(rows));
  }

  DesignSystemController* controller_ = nullptr;
  quillon::ListenerHandle controllerListener_;
  DesignInput filter_;
  DesignInput viewMode_;
  std::vector<std::pair<language::TovikSubscribeVariablePtr, language::TovikListener>> inputListeners_;
  int generation_ = 0;
  bool loaded_ = false;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> DesignSystemDataView::createState() const {
  return std::make_unique<DesignSystemDataState>();
}

}  // namespace

quillon::ViewRef DesignSystemDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  DesignOutputs outputs;
  // Position i of the array takes the parameter named by kOutputs[i], which is the position
  // write() later addresses through DesignOutput.
  for (std::size_t i = 0; i < kDesignOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<DesignSystemDataView>(
      &controller_, readDesignInput(*params, "filter"), readDesignInput(*params, "viewMode"),
      std::move(outputs), render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* DesignSystemDataBuilder::paramTable() const {
  // Built on the first call and kept for the program's run, so the returned pointer stays valid
  // for callers.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs{
        render::tovikParamSpec("filter", "dynamic", std::nullopt,
                               "The search query, or a variable holding it."),
        render::tovikParamSpec("viewMode", "dynamic", std::nullopt,
                               "The theme mode asked for, or a variable.")};
    // The output parameters come from kOutputs itself, so a name added there is declared here
    // without a further edit.
    for (const char* name : kOutputs)
      specs.push_back(render::tovikOutputParamSpec(name, "Variable the design system publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the open project's theme tokens into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
