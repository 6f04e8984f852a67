/*
 * Publishes the studio header's state into document variables. The builder turns its parameters
 * into one output per name in kOutputs and hands them to a stateful view, whose state listens to
 * the project and the header sources. publish() computes the whole set of values and writes it
 * again after a change of dependencies, of outputs or of a listened source. Outputs and values are
 * matched by index alone, so the order of kOutputs has to be kept in step with publish().
 */
#include "editor/shell/editor_shell/editor_header_data_builder.h"

#include <array>

#include "editor/builders/editor_output_write.h"
#include "editor/core/project/project_service.h"
#include "editor/shell/editor_shell/studio_scope.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

constexpr std::size_t kHeaderOutputCount = std::size(EditorHeaderDataBuilder::kOutputs);
using HeaderOutputs = std::array<language::TovikValue, kHeaderOutputCount>;

// Rows come out enabled and inactive whatever the mode. The actions passed in below,
// "studio:skills" and "studio:history", are both verbs that handleEditorHeaderAction knows; a
// different spelling would not be recognised there.
language::TovikValue buttonRow(const char* id, const char* icon, std::string tooltip, const char* action) {
  auto row = std::make_shared<language::TovikMap>();
  row->set("id", id);
  row->set("icon", icon);
  row->set("tooltip", std::move(tooltip));
  row->set("action", action);
  row->set("enabled", true);
  row->set("active", false);
  return language::TovikValue(row);
}

// `sources` points at the builder's own member, so the builder must outlive the views it makes.
// The address is the same on each rebuild by one builder, which lets didUpdateView keep its
// listeners.
class EditorHeaderDataView : public quillon::StatefulView {
 public:
  EditorHeaderDataView(ProjectService* projectService, const EditorHeaderSources* sources,
                       HeaderOutputs outputs, render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        projectService(projectService),
        sources(sources),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  ProjectService* projectService;
  const EditorHeaderSources* sources;
  HeaderOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class EditorHeaderDataState : public quillon::StateOf<EditorHeaderDataView> {
 public:
  // Only registers listeners. The mode and the texts come from the context and are read in
  // didChangeDependencies, which then publishes.
  void initState() override { listen(); }

  void didChangeDependencies() override {
    // No scope means the element stands outside the studio shell: the mode is empty, no buttons
    // are listed and the export action is blank.
    const StudioScope* scope = StudioScope::of(context());
    mode_ = scope ? scope->modeName : "";
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context());
    inShell_ = scope != nullptr;
    texts_ = texts;
    publish();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const EditorHeaderDataView&>(oldView);
    if (old.projectService != view().projectService || old.sources != view().sources) listen();
    // One changed output is enough: publish() writes the full set, so the loop stops at the first
    // difference.
    for (std::size_t i = 0; i < kHeaderOutputCount; ++i) {
      if (old.outputs[i] == view().outputs[i]) continue;
      publish();
      return;
    }
  }

  // The listeners capture `this`, so their handles must not outlast the state.
  void dispose() override { handles_.clear(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  void listen() {
    // Old handles go first; otherwise a second call, made when the project or sources change,
    // would leave two registrations for the same notifier.
    handles_.clear();
    auto changed = [this] {
      // A notification that arrives while the state is not mounted is ignored.
      if (!mounted()) return;
      publish();
    };
    if (ProjectService* project = view().projectService) {
      handles_.push_back(project->manifest.addListener(changed));
      handles_.push_back(project->selectedConfigurationName.addListener(changed));
    }
    if (const EditorHeaderSources* sources = view().sources) {
      for (quillon::Listenable* source : sources->changes)
        if (source) handles_.push_back(source->addListener(changed));
      // Both the function and its answer may be null. It is asked only when listen() runs, so a
      // notifier created later is not picked up until then.
      if (sources->revisionChanges)
        if (quillon::Listenable* revision = sources->revisionChanges())
          handles_.push_back(revision->addListener(changed));
    }
  }

  // Each source may be missing: without a project the name, kind and target are published as empty
  // strings.
  void publish() {
    const ProjectService* project = view().projectService;
    const project::BuildConfiguration* selected = project ? project->selectedConfiguration() : nullptr;
    const EditorHeaderSources* sources = view().sources;
    auto actions = std::make_shared<language::TovikList>();
    // The labels need the localized texts, so the list holds either both buttons or none, and
    // `count` is 2 or 0.
    if (inShell_ && texts_) {
      actions->items.push_back(buttonRow("skills", "sparkles", texts_->skillsAndPlugins(), "studio:skills"));
      actions->items.push_back(buttonRow("history", "history", texts_->versionHistory(), "studio:history"));
    }
    const auto count = static_cast<std::int64_t>(actions->items.size());
    // Positional, in kOutputs order: after `actions` come backAction ("navigate:/home"),
    // shareAction (empty), exportAction and count. A missing entry at the end would still compile
    // and publish a default value, so a new output needs its value added at the same index.
    const HeaderOutputs values = {
        language::TovikValue(project ? project->projectName().value_or("") : ""),
        language::TovikValue(selected ? selected->kind : ""),
        language::TovikValue(selected ? selected->target : ""),
        language::TovikValue(sources && sources->revisionLabel ? sources->revisionLabel() : ""),
        language::TovikValue(sources && sources->saveState ? sources->saveState() : "idle"),
        language::TovikValue(mode_),
        language::TovikValue(actions),
        language::TovikValue("navigate:/home"),
        language::TovikValue(""),
        language::TovikValue(inShell_ ? "studio:export" : ""),
        language::TovikValue(count),
    };
    for (std::size_t i = 0; i < kHeaderOutputCount; ++i) writeEditorOutput(view().outputs[i], values[i]);
  }

  std::string mode_;
  bool inShell_ = false;
  const editor_ui::EditorLocalizations* texts_ = nullptr;
  std::vector<quillon::ListenerHandle> handles_;
};

std::unique_ptr<quillon::State> EditorHeaderDataView::createState() const {
  return std::make_unique<EditorHeaderDataState>();
}

}  // namespace

quillon::ViewRef EditorHeaderDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  HeaderOutputs outputs;
  // Index i stands for the same name here and in publish(); slot 4, for example, is "saveState" in
  // both.
  for (std::size_t i = 0; i < kHeaderOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<EditorHeaderDataView>(projectService_, &sources_, std::move(outputs),
                                                 render::TovikLifecycleSlots::fromChildren(children),
                                                 params->getWidgetKey());
}

const render::TovikParamTable* EditorHeaderDataBuilder::paramTable() const {
  // Built once, on the first call, and static so that the returned pointer stays valid.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    // The specs come from kOutputs, so a new output name is declared here without further edits;
    // only "key" is written by hand.
    for (const char* name : kOutputs)
      specs.push_back(
          render::tovikOutputParamSpec(name, "Variable the header publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the studio header's state into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
