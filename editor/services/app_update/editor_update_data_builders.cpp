/*
 * Publishes the build details and the state of the self-update into document variables, through
 * two elements that share one view and state class. The builders resolve the output variables and
 * pass them on in a fixed order; the state computes a list of values in the same order and assigns
 * them pair by pair. It publishes once at the start and again when the service, its set-up, the
 * channel revision or the content source reports a change. Callbacks among the values lead back
 * from the document to the updates object.
 */
#include "editor/services/app_update/editor_update_data_builders.h"

#include <string>

#include "app/content/app_content_source.h"
#include "app/content/app_update_source.h"
#include "base/async/exception_text.h"
#include "editor/builders/editor_output_write.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/editor_build_info.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace update_elements_detail {

using language::TovikValue;

enum class UpdateElement { build, updates };

// Wraps a plain function as a callback the document can call: no parameters, and a single
// statement that ignores the variables it is handed and returns an empty value.
TovikValue callbackValue(std::function<void()> run) {
  return TovikValue(std::make_shared<language::TovikCallbackVariable>(
      std::vector<std::string>{}, std::vector<language::TovikCallbackVariable::Statement>{
                                      [run = std::move(run)](const language::TovikMapPtr&) {
                                        run();
                                        return TovikValue();
                                      }}));
}

// The caller drops the returned future, so errors are printed here and go no further. The channel
// is taken by value because its text must outlast the wait; updates is a bare pointer and has to
// live until the change is done.
base::Future<void> chooseChannel(StudioAppUpdates* updates, std::string channel) {
  try {
    base::Future<void> changed = updates->changeChannel(channel);
    co_await changed;
  } catch (...) {
    printDiagnosticLine("[app-update] the channel stays: " + base::exceptionText(std::current_exception()));
  }
}

// Build 1042 gives "1042"; without a service or a prepared build the text is empty.
std::string preparedBuildOf(const AppUpdateService* service) {
  if (!service || !service->prepared()) return "";
  return std::to_string(service->prepared()->updateBuild);
}

// The values must stand in the order of the build element's output names, because publish matches
// them by position alone.
std::vector<TovikValue> buildValues(StudioAppUpdates* updates, const TovikValue& apply) {
  const EditorBuildInfo info = EditorBuildInfo::read();
  // Bundled means only that there is no revision, so it is also true for a development checkout.
  // The source tells them apart: it tests the checkout first and gives "checkout", then "bundle",
  // then "revision".
  const bool bundled = !info.revision.has_value();
  const char* source = info.devCheckout ? "checkout" : bundled ? "bundle" : "revision";
  return {TovikValue(info.channel),
          info.build ? TovikValue(*info.build) : TovikValue(),
          bundled ? TovikValue() : TovikValue(*info.revision),
          TovikValue(bundled),
          TovikValue(source),
          TovikValue(preparedBuildOf(updates ? updates->service() : nullptr)),
          apply};
}

std::vector<TovikValue> updatesValues(StudioAppUpdates* updates) {
  // Without a service the element still publishes a full list: status idle, empty refusal and
  // build texts, and false as the last value. The order must match the updates element's output
  // names.
  const AppUpdateService* service = updates ? updates->service() : nullptr;
  const auto refusal = service ? service->refusal() : std::nullopt;
  // The channel is captured as a bare pointer, which holds because the calls below pass string
  // literals.
  auto choose = [updates](const char* channel) {
    return callbackValue([updates, channel] {
      if (updates) (void)chooseChannel(updates, channel);
    });
  };
  return {TovikValue(EditorBuildInfo::read().channel),
          TovikValue(app::update::nameOf(service ? service->status() : app::update::AppUpdateStatus::idle)),
          TovikValue(refusal ? app::update::nameOf(*refusal) : ""),
          TovikValue(preparedBuildOf(service)),
          choose("stable"),
          choose("nightly"),
          callbackValue([updates] {
            if (updates) updates->apply();
          }),
          TovikValue(service != nullptr)};
}

// Carries what the builder resolved to the state, which does the listening and publishing.
class UpdateDataView : public quillon::StatefulView {
 public:
  UpdateDataView(UpdateElement element, const StudioAppUpdatesGetter* updates,
                 std::vector<TovikValue> outputs, render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        element(element),
        updates(updates),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  UpdateElement element;
  // Points to the getter inside the builder, which therefore has to outlive the view until
  // initState has called it.
  const StudioAppUpdatesGetter* updates;
  std::vector<TovikValue> outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

// Both elements show their ready child whatever happens; only the variables follow the sources.
class UpdateDataState : public quillon::StateOf<UpdateDataView> {
 public:
  void initState() override {
    // Two tests, because both the pointer and the function it leads to may be empty. Without a
    // getter updates_ stays null, and the code below publishes fallback values.
    if (view().updates && *view().updates) updates_ = (*view().updates)();
    if (view().element == UpdateElement::build) contentSource_ = app::AppContentSource::updateSource();
    if (updates_) {
      // The service is set up after the first documents are shown.
      setUpListener_ = updates_->setUp().addListener([this] {
        // A notification may arrive when the state is no longer mounted, and then there is nothing
        // to publish for.
        if (!mounted()) return;
        // Listening comes before publishing: the service may have been null when initState ran,
        // and without this step its later status changes would go unnoticed.
        listenToService();
        publish();
      });
      // Only the updates element follows the revision, just as only the build element follows the
      // content source.
      if (view().element == UpdateElement::updates)
        revisionListener_ = updates_->revision().addListener([this] { onChange(); });
    }
    if (contentSource_) contentListener_ = contentSource_->addListener([this] { onChange(); });
    // Covers a service that already exists when the element is made; the publish after it gives
    // the variables their first values without waiting for a change.
    listenToService();
    publish();
  }
  // The listeners capture this state, so their handles are let go here, before the state goes
  // away.
  void dispose() override {
    serviceListener_.reset();
    setUpListener_.reset();
    revisionListener_.reset();
    contentListener_.reset();
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  void onChange() {
    if (mounted()) publish();
  }
  void listenToService() {
    // The old handle goes first, so a repeated call leaves at most one listener, and none when
    // there is no service.
    serviceListener_.reset();
    if (AppUpdateService* service = updates_ ? updates_->service() : nullptr)
      serviceListener_ = service->addListener([this] { onChange(); });
  }
  void publish() {
    std::vector<TovikValue> values;
    if (view().element == UpdateElement::build) {
      // Made on the first publish, after initState has set updates_, whose value the callback
      // copies. The callbacks of the updates element are made anew on each publish.
      if (apply_.isNone())
        apply_ = callbackValue([updates = updates_] {
          if (updates) updates->apply();
        });
      values = buildValues(updates_, apply_);
    } else {
      values = updatesValues(updates_);
    }
    // Pairs values and outputs by position and stops at the shorter list, so neither can be read
    // past its end.
    for (std::size_t i = 0; i < values.size() && i < view().outputs.size(); ++i)
      assignEditorOutput(view().outputs[i], values[i]);
  }

  StudioAppUpdates* updates_ = nullptr;
  std::shared_ptr<app::AppUpdateSource> contentSource_;
  // Made once: the document keeps one apply operation for the element's life.
  TovikValue apply_;
  quillon::ListenerHandle serviceListener_;
  quillon::ListenerHandle setUpListener_;
  quillon::ListenerHandle revisionListener_;
  quillon::ListenerHandle contentListener_;
};

std::unique_ptr<quillon::State> UpdateDataView::createState() const {
  return std::make_unique<UpdateDataState>();
}

// Takes the names as a reference to an array, so their number is known from the type and the loop
// covers exactly the outputs the builder declares.
template <std::size_t N>
quillon::ViewRef buildUpdateView(const std::string& elementName, UpdateElement element,
                                 const StudioAppUpdatesGetter* updates,
                                 const char* const (&names)[N], const render::TovikParamsPtr& params,
                                 const std::vector<language::TovikElementPtr>& children) {
  std::vector<TovikValue> outputs;
  // Resolved once, in the order of the names; the order of the values in publish relies on it.
  for (const char* name : names) outputs.push_back(editorOutputParam(*params, elementName, name));
  return quillon::makeView<UpdateDataView>(element, updates, std::move(outputs),
                                           render::TovikLifecycleSlots::fromChildren(children),
                                           params->getWidgetKey());
}

// Builds the parameter table from the same names that the view resolves, so the declared outputs
// and those published into cannot drift apart. The optional key is added after them.
template <std::size_t N>
render::TovikParamTable outputTable(const char* purpose, const char* const (&names)[N]) {
  std::vector<render::TovikParamSpec> specs;
  for (const char* name : names)
    specs.push_back(
        render::tovikOutputParamSpec(name, "Variable the element publishes into."));
  specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
  return render::TovikParamTable{purpose, std::move(specs), {{std::nullopt, false}}, false};
}

}  // namespace update_elements_detail

quillon::ViewRef EditorBuildDataBuilder::build(const render::TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  return update_elements_detail::buildUpdateView(elementName(), update_elements_detail::UpdateElement::build, &updates_,
                                                 kOutputs, params, children);
}

const render::TovikParamTable* EditorBuildDataBuilder::paramTable() const {
  // Built at the first call and kept until the program ends, so the returned pointer stays valid
  // for callers.
  static const render::TovikParamTable table = update_elements_detail::outputTable(
      "Publishes the running build, its update channel and interface revision.", kOutputs);
  return &table;
}

quillon::ViewRef EditorUpdatesDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  return update_elements_detail::buildUpdateView(elementName(), update_elements_detail::UpdateElement::updates, &updates_,
                                                 kOutputs, params, children);
}

const render::TovikParamTable* EditorUpdatesDataBuilder::paramTable() const {
  // Kept apart from the build element's table, as each has its own purpose text and output names.
  static const render::TovikParamTable table = update_elements_detail::outputTable(
      "Publishes the studio's self-update and the operations that switch its channel.", kOutputs);
  return &table;
}

}  // namespace tovik::editor
