/*
 * Keeps document variables in step with the builds session. The builder resolves one output per
 * name and hands them to a stateful view, whose state listens to the session and rewrites all
 * outputs on each notification. Its visible part is only a lifecycle slot, chosen by whether the
 * session's controller is loading.
 */
#include "editor/builds/project_builds_data_builder.h"

#include "editor/builders/editor_output_write.h"
#include "editor/builds/project_builds_rows.h"
#include "editor/services/project_builds_session.h"
#include "platform/client/account_model/builds_controller.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

constexpr std::size_t kBuildsOutputCount = std::size(ProjectBuildsDataBuilder::kOutputs);
// Names and values are paired by index in publish(), so both lists need the same length; their
// order is not checked here and has to be kept by hand.
static_assert(kBuildsOutputCount == std::tuple_size_v<ProjectBuildsValues>);
using BuildsOutputs = std::array<language::TovikValue, kBuildsOutputCount>;

class ProjectBuildsDataView : public quillon::StatefulView {
 public:
  ProjectBuildsDataView(ProjectBuildsSession* session, BuildsOutputs outputs,
                        render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        session(session),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  // Borrowed and possibly null; with null nothing is published and the ready slot is shown.
  ProjectBuildsSession* session;
  BuildsOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class ProjectBuildsDataState : public quillon::StateOf<ProjectBuildsDataView> {
 public:
  void initState() override {
    listen();
    publish(true);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const ProjectBuildsDataView&>(oldView);
    if (old.session != view().session) listen();
    // Replaced outputs have not received the current values yet, so they are written without
    // waiting for the session's next notification.
    if (old.outputs != view().outputs) publish(false);
  }
  // The listener captures this state, so its handle is let go before the state is.
  void dispose() override { listener_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    const ProjectBuildsSession* session = view().session;
    const bool loading = session && session->controller().loading();
    return render::buildLifecycleSlot(
        view().slots, loading ? render::TovikAsyncState::loading : render::TovikAsyncState::ready);
  }

 private:
  void listen() {
    // Dropped before the null check, so switching to no session also leaves the old one.
    listener_.reset();
    if (ProjectBuildsSession* session = view().session)
      listener_ = session->addListener([this] {
        if (!mounted()) return;
        // Variables are written first, then the rebuild picks the slot again, since loading may
        // have changed.
        publish(false);
        setState();
      });
  }
  // Quiet is true only for the first publish from initState; later writes pass false. The facts
  // take the current time, so values can differ between calls on an unchanged session.
  void publish(bool quiet) {
    if (!view().session) return;
    const ProjectBuildsValues values =
        projectBuildsValues(projectBuildsFactsOf(*view().session, platform::WallClock::now()));
    for (std::size_t i = 0; i < kBuildsOutputCount; ++i)
      assignEditorOutput(view().outputs[i], values[i], quiet);
  }
  quillon::ListenerHandle listener_;
};

std::unique_ptr<quillon::State> ProjectBuildsDataView::createState() const {
  return std::make_unique<ProjectBuildsDataState>();
}

}  // namespace

quillon::ViewRef ProjectBuildsDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  BuildsOutputs outputs;
  for (std::size_t i = 0; i < kBuildsOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<ProjectBuildsDataView>(session_ ? session_() : nullptr, std::move(outputs),
                                                  render::TovikLifecycleSlots::fromChildren(children),
                                                  params->getWidgetKey());
}

const render::TovikParamTable* ProjectBuildsDataBuilder::paramTable() const {
  // Built on the first call and kept for the whole run, so the returned pointer stays valid. Its
  // names come from kOutputs, the same list build() reads.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    for (const char* name : kOutputs)
      specs.push_back(render::tovikOutputParamSpec(name, "Variable the builds window publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the project's cloud builds into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
