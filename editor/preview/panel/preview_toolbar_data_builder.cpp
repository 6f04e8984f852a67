/*
 * Publishes the preview toolbar's state into document variables and shows the ready child. The
 * builder resolves one variable for each name in kOutputs and hands them to a stateful view. Its
 * state gathers the panel's facts, the manifest, the issue counts and the localized texts, and
 * publish turns them into rows and values and writes those whose contents changed. Values are
 * matched to variables by position alone, so the list in publish must keep the order of kOutputs.
 */
#include "editor/preview/panel/preview_toolbar_data_builder.h"

#include <algorithm>
#include <array>

#include "editor/builders/editor_output_write.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/panel/device_size_preset.h"
#include "editor/preview/panel/preview_toolbar_facts.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "editor_ui/l10n/preview_toolbar_texts.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

// Sized from kOutputs, so a name added there widens the array. A value forgotten at the end of
// publish's list would still compile and be published as a default TovikValue.
constexpr std::size_t kToolbarOutputCount = std::size(PreviewToolbarDataBuilder::kOutputs);
using ToolbarOutputs = std::array<TovikValue, kToolbarOutputCount>;

// A missing number becomes a default TovikValue, not 0, so "no size" stays distinct from a size.
TovikValue optionalNumber(const std::optional<double>& number) {
  return number ? TovikValue(*number) : TovikValue();
}

// Both pointers may be null. The first row does not depend on the manifest; the configurations
// follow in manifest order.
std::shared_ptr<TovikList> sourceRows(const PreviewToolbarFacts* facts, const ProjectService* project) {
  auto rows = std::make_shared<TovikList>();
  const std::string active = facts ? facts->source : "";
  // The name serves as id, label and end of the action: a configuration "web" gives
  // "preview:source:web", which handlePreviewToolbarAction accepts through its "source" verb.
  auto row = [&](const std::string& name, const std::string& target) {
    auto entry = std::make_shared<TovikMap>();
    entry->set("id", name);
    entry->set("label", name);
    entry->set("target", target);
    entry->set("action", "preview:source:" + name);
    entry->set("current", name == active);
    rows->items.push_back(TovikValue(entry));
  };
  row("", "");
  // Without the panel's facts only the default source is offered.
  if (facts && project && project->manifest.value())
    for (const project::BuildConfiguration& configuration : project->manifest.value()->configurations)
      row(configuration.name, configuration.target);
  return rows;
}

// The device menu's rows as the native menu has them: Responsive, then each group under a divider
// and its header, each device with its size. Headers and dividers cannot be chosen.
std::shared_ptr<TovikList> presetRows(const PreviewToolbarFacts* facts, const editor_ui::EditorLocalizations& texts) {
  auto rows = std::make_shared<TovikList>();
  // Without facts presetByName receives none and the menu is still built, but no row is marked
  // current, because that flag below also needs the facts.
  const DeviceSizePreset& current = presetByName(facts ? std::optional(facts->preset) : std::nullopt);
  for (const DevicePresetMenuEntry& shown : devicePresetMenuEntries(current, texts)) {
    using Kind = DevicePresetMenuEntry::Kind;
    auto entry = std::make_shared<TovikMap>();
    // May be null, so each field taken from it below has a fallback.
    const DeviceSizePreset* preset = shown.preset;
    entry->set("kind", shown.kind == Kind::item ? "item" : shown.kind == Kind::header ? "header" : "divider");
    entry->set("id", preset ? preset->name : std::string());
    entry->set("label", shown.label);
    entry->set("width", preset ? optionalNumber(preset->width) : TovikValue());
    entry->set("height", preset ? optionalNumber(preset->height) : TovikValue());
    entry->set("category", preset ? preset->category.value_or("") : std::string());
    entry->set("custom", preset && preset->isCustom);
    entry->set("action", preset ? "preview:size:" + preset->name : std::string());
    entry->set("current", facts && preset && preset->name == facts->preset);
    entry->set("enabled", shown.kind == Kind::item);
    // Heights differ by kind: a divider, a header and two items take 9 + 24 + 64 = 97 in all.
    entry->set("rowHeight", shown.kind == Kind::item ? 32.0 : shown.kind == Kind::header ? 24.0 : 9.0);
    rows->items.push_back(TovikValue(entry));
  }
  return rows;
}

// The code the language switch shows: the simulated or matched one, else the first of the
// project's, so the switch has a label whatever the studio's own language.
std::string shownLocaleOf(const PreviewToolbarFacts* facts) {
  if (!facts) return "";
  // The panel's locale wins even if the project does not list it. Returning it for an empty list
  // as well keeps front() below off an empty vector: with no locale and the list ru, en the answer
  // is "ru".
  if (!facts->locale.empty() || facts->locales.empty()) return facts->locale;
  return facts->locales.front();
}

std::shared_ptr<TovikList> localeRows(const PreviewToolbarFacts* facts) {
  auto rows = std::make_shared<TovikList>();
  // A panel that cannot set the locale publishes no rows and a localeCount of 0, while
  // activeLocale may still carry a code.
  if (!facts || !facts->canSetLocale) return rows;
  const std::string shown = shownLocaleOf(facts);
  for (const std::string& locale : facts->locales) {
    auto entry = std::make_shared<TovikMap>();
    entry->set("id", locale);
    entry->set("label", locale);
    entry->set("action", "preview:locale:" + locale);
    // Compared with the shown code rather than facts->locale, so the fallback to the first locale
    // is marked as well.
    entry->set("current", locale == shown);
    rows->items.push_back(TovikValue(entry));
  }
  return rows;
}

// One button before it becomes a map. id and icon are bare pointers, so give them string literals;
// the tooltip is owned. The defaults let the website buttons name just their first three fields.
struct ToolbarButton {
  const char* id;
  const char* icon;
  std::string tooltip;
  bool enabled = true;
  bool active = false;
  bool busy = false;
};

std::shared_ptr<TovikList> buttonRows(const PreviewToolbarFacts* facts,
                                      const editor_ui::EditorLocalizations* texts) {
  auto rows = std::make_shared<TovikList>();
  // Missing texts also mean no buttons: the English fallback in publish serves the preset rows
  // only.
  if (!facts || !texts) return rows;
  const editor_ui::PreviewToolbarTexts& toolbar = editor_ui::previewToolbarTexts(*texts);
  // A running capture or restart makes its button disabled and busy at once. An active picker
  // instead changes the select button's tooltip and active flag and leaves it enabled as long as
  // canSelect holds.
  std::vector<ToolbarButton> buttons = {
      {"screenshot", "camera", texts->previewScreenshotTooltip(), facts->canScreenshot && !facts->capturing, false,
       facts->capturing},
      {"select", "mouse_pointer_click",
       facts->pickerActive ? texts->previewSelectActiveTooltip() : texts->previewSelectTooltip(),
       facts->canSelect, facts->pickerActive, false},
      {"restart", "refresh_cw", toolbar.restart, !facts->restarting, false,
       facts->restarting},
  };
  // A website preview has five buttons, an app preview three; actionCount follows from the list.
  if (facts->website) {
    buttons.push_back({"window", "app_window", toolbar.openInChrome});
    buttons.push_back({"browser", "external_link", toolbar.openInBrowser});
  }
  for (const ToolbarButton& button : buttons) {
    auto entry = std::make_shared<TovikMap>();
    entry->set("id", button.id);
    entry->set("icon", button.icon);
    entry->set("tooltip", button.tooltip);
    // The id doubles as the verb, so a new id must also join the plain verbs in
    // handlePreviewToolbarAction, or its action is not recognised there.
    entry->set("action", std::string("preview:") + button.id);
    entry->set("enabled", button.enabled);
    entry->set("active", button.active);
    entry->set("busy", button.busy);
    rows->items.push_back(TovikValue(entry));
  }
  return rows;
}

// Carries the builder's inputs to the state. The service and the hub getter are held by raw
// pointer and not owned; either pointer may be null.
class PreviewToolbarDataView : public quillon::StatefulView {
 public:
  PreviewToolbarDataView(ProjectService* projectService,
                         const std::function<DiagnosticsHub*()>* diagnosticsHub, ToolbarOutputs outputs,
                         render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        projectService(projectService),
        diagnosticsHub(diagnosticsHub),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  ProjectService* projectService;
  // Points at the builder's own member, so the builder has to outlive the views it makes.
  const std::function<DiagnosticsHub*()>* diagnosticsHub;
  ToolbarOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps copies of the facts and texts between updates, because listener news arrives outside
// didChangeDependencies and publish then works from what was last read.
class PreviewToolbarDataState : public quillon::StateOf<PreviewToolbarDataView> {
 public:
  void initState() override {
    // Checks the pointer and then the function itself, as calling an empty std::function throws.
    // The hub is fetched once per state; didUpdateView does not ask again.
    if (view().diagnosticsHub && *view().diagnosticsHub) hub_ = (*view().diagnosticsHub)();
    if (hub_) hubListener_ = hub_->addListener([this] { changed(); });
    listenToManifest();
  }

  void didChangeDependencies() override {
    const PreviewToolbarFacts* facts = PreviewToolbarScope::of(context());
    // Copied because PreviewToolbarScope::of points into the scope's view, which a rebuild can
    // replace.
    facts_ = facts ? std::optional<PreviewToolbarFacts>(*facts) : std::nullopt;
    // Shared, not borrowed: a rebuild of the view may come before the news of new texts.
    const auto* scope = context().dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
    texts_ = scope ? scope->texts : nullptr;
    publish();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const PreviewToolbarDataView&>(oldView);
    if (old.projectService != view().projectService) listenToManifest();
    // Other variables get everything once.
    if (old.outputs != view().outputs) published_.reset();
    publish();
  }

  void dispose() override {
    // Both listeners capture this, so their handles are given up before the state goes away.
    hubListener_ = {};
    manifestListener_ = {};
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // The slot is ready even without facts: the data leaves through the variables, and missing
    // facts show there as fallback values.
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  void listenToManifest() {
    // Cleared first, so that a change to a null service does not leave the old manifest's listener
    // in place.
    manifestListener_ = {};
    if (ProjectService* project = view().projectService)
      manifestListener_ = project->manifest.addListener([this] { changed(); });
  }

  void changed() {
    // News from the hub or manifest may come while the state is not mounted; neither the variables
    // nor setState are touched then.
    if (!mounted()) return;
    publish();
    // The outputs are already written; the empty setState only asks for a rebuild.
    setState([] {});
  }

  // Rebuilds every value from the current inputs and then writes the differences, so calling it
  // too often costs work but no repeated writes. Facts, texts, hub and project may each be absent.
  void publish() {
    const PreviewToolbarFacts* facts = facts_ ? &*facts_ : nullptr;
    auto locales = localeRows(facts);
    auto sources = sourceRows(facts, view().projectService);
    // Static, so the English texts are looked up once and stay alive for later calls.
    static const auto english = editor_ui::lookupEditorLocalizationsByName("en");
    auto presets = presetRows(facts, texts_ ? *texts_ : *english);
    auto buttons = buttonRows(facts, texts_.get());
    // Matches the exact name, with no fallback preset: an unknown name leaves both sizes unset.
    // Orientation is not applied, so a preset of 390 by 844 publishes those numbers in landscape
    // too, next to the landscape flag.
    const DeviceSizePreset* active = nullptr;
    if (facts)
      for (const DeviceSizePreset& preset : devicePresets())
        if (preset.name == facts->preset) {
          active = &preset;
          break;
        }
    const int errors = hub_ ? hub_->errorCount() : 0;
    const int warnings = hub_ ? hub_->warningCount() : 0;
    const auto countOf = [](const std::shared_ptr<TovikList>& rows) {
      return TovikValue(static_cast<std::int64_t>(rows->items.size()));
    };
    // sourceCount is 0 without facts although sources still holds its default row. issueCount
    // includes the errors: 2 errors and 3 warnings publish 5 and then 2.
    const ToolbarOutputs values = {
        TovikValue(sources),
        TovikValue(facts ? facts->source : ""),
        facts ? countOf(sources) : TovikValue(std::int64_t{0}),
        TovikValue(presets),
        TovikValue(facts ? facts->preset : ""),
        active ? optionalNumber(active->width) : TovikValue(),
        active ? optionalNumber(active->height) : TovikValue(),
        countOf(presets),
        TovikValue(facts && facts->landscape),
        TovikValue(facts && facts->canToggleMode ? (facts->editMode ? "edit" : "live") : ""),
        TovikValue(facts && facts->website ? "website" : "app"),
        TovikValue(buttons),
        countOf(buttons),
        TovikValue(facts && facts->canSetBrightness ? facts->brightness : ""),
        TovikValue(locales),
        TovikValue(shownLocaleOf(facts)),
        countOf(locales),
        TovikValue(static_cast<std::int64_t>(errors + warnings)),
        TovikValue(static_cast<std::int64_t>(errors)),
    };
    // The rows are made afresh on every publish and the document's variables compare lists by
    // identity: written again unchanged, they would rebuild the toolbar, which publishes again, every
    // frame. Only outputs whose contents changed are written.
    for (std::size_t i = 0; i < kToolbarOutputCount; ++i) {
      // With nothing published yet, or after didUpdateView cleared it for new variables, every
      // output is written.
      if (published_ && sameToolbarOutput(published_->at(i), values[i])) continue;
      writeEditorOutput(view().outputs[i], values[i]);
    }
    // Replaced after the loop, which still compares against the former values. Sharing the row
    // lists is fine because each publish makes new ones.
    published_ = values;
  }

  // Compares by content, through nested lists and maps, where == would see two different list
  // objects. Order counts, so the same rows in another order are written again.
  static bool sameToolbarOutput(const TovikValue& a, const TovikValue& b) {
    if (a.isList() && b.isList() && a.asList() && b.asList()) {
      const auto& x = a.asList()->items;
      const auto& y = b.asList()->items;
      // The sizes are compared first because this form of std::equal assumes the second range is
      // at least as long as the first.
      return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameToolbarOutput);
    }
    if (a.isMap() && b.isMap() && a.asMap() && b.asMap()) {
      const auto& x = a.asMap()->entries();
      const auto& y = b.asMap()->entries();
      return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
               return sameToolbarOutput(p.first, q.first) && sameToolbarOutput(p.second, q.second);
             });
    }
    // Reached by plain values, by values of different kinds and by lists or maps whose pointer is
    // null.
    return a == b;
  }

  // The values of the last publish; none forces a full write.
  std::optional<ToolbarOutputs> published_;

  std::optional<PreviewToolbarFacts> facts_;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_;
  // Not owned; null counts as no errors and no warnings.
  DiagnosticsHub* hub_ = nullptr;
  quillon::ListenerHandle hubListener_;
  quillon::ListenerHandle manifestListener_;
};

std::unique_ptr<quillon::State> PreviewToolbarDataView::createState() const {
  return std::make_unique<PreviewToolbarDataState>();
}

}  // namespace

quillon::ViewRef PreviewToolbarDataBuilder::build(
    const render::TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  ToolbarOutputs outputs;
  // Ties slot i to the name kOutputs[i], the same index publish writes by.
  for (std::size_t i = 0; i < kToolbarOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<PreviewToolbarDataView>(projectService_, &diagnosticsHub_, std::move(outputs),
                                                   render::TovikLifecycleSlots::fromChildren(children),
                                                   params->getWidgetKey());
}

const render::TovikParamTable* PreviewToolbarDataBuilder::paramTable() const {
  // Built on the first call and kept, so the returned pointer stays valid. The output specs come
  // from kOutputs and need no edit when a name is added.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    for (const char* name : kOutputs)
      specs.push_back(
          render::tovikOutputParamSpec(name, "Variable the toolbar publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the preview toolbar's state into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
