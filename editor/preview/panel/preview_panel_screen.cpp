#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "agent_tools/vision/screen_checks.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/frame_finding_locator.h"
#include "editor/core/diagnostics/issue_locations.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/backends/quillon_embedded_backend.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/manifest/project_manifest.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace {

// The guest's answer before its first frame, or a frame drawn before the document's views were
// built (a loaded machine can answer that first): the panel's checks run once the views are there.
bool guestHasNotDrawnYet(const base::Json& facts) {
  const auto error = facts.find("error");
  if (error != facts.end())
    return error->is_string() && error->get<std::string>() == "preview not rendered yet";
  const auto nodes = facts.find("n");
  if (nodes == facts.end() || !nodes->is_array()) return false;
  // Views built but not laid out yet have no size, not one of them.
  return std::none_of(nodes->begin(), nodes->end(), [](const base::Json& node) {
    return node.is_object() && node.contains("w") && node.contains("h");
  });
}

// A frame of this many elements or more is checked off the interface thread; a smaller one's
// checks cost less than a thread.
constexpr std::size_t kLargeFrameNodes = 2000;

bool factsOfALargeFrame(const std::optional<base::Json>& facts) {
  if (!facts || !facts->is_object()) return false;
  const auto nodes = facts->find("n");
  return nodes != facts->end() && nodes->is_array() && nodes->size() >= kLargeFrameNodes;
}

// What the checks made of one frame's facts.
struct ScreenCheckOutcome {
  bool notDrawnYet = false;
  bool unusable = false;
  // Why facts that came were not checked.
  std::optional<std::string> problem;
  std::vector<agent_tools::Finding> findings;
};

// Reads the facts and runs the checks: a large document's frame takes seconds of this, so it runs
// off the interface thread, and the facts are let go there too. Facts of a frame not drawn yet are
// checked only when no later attempt is left.
ScreenCheckOutcome checkScreenFacts(std::optional<base::Json> facts, bool retryIfNotDrawn) {
  ScreenCheckOutcome outcome;
  if (!facts || !facts->is_object()) {
    outcome.unusable = true;
    return outcome;
  }
  outcome.notDrawnYet = guestHasNotDrawnYet(*facts);
  if (outcome.notDrawnYet && retryIfNotDrawn) return outcome;
  if (facts->contains("error")) {
    outcome.unusable = true;
    return outcome;
  }
  try {
    const agent_tools::ScreenModel model = agent_tools::ScreenModel::fromWire(*facts);
    outcome.findings = agent_tools::suppressCascade(model, agent_tools::runScreenChecks(model));
  } catch (const std::exception& error) {
    outcome.unusable = true;
    outcome.problem = error.what();
  }
  return outcome;
}

// The work is made outside any coroutine: it owns the facts, which travel to the worker and end there.
base::Future<ScreenCheckOutcome> checkScreenFactsOffLoop(std::optional<base::Json> facts, bool retryIfNotDrawn) {
  auto owned = std::make_shared<std::optional<base::Json>>(std::move(facts));
  return base::runOnWorker([owned, retryIfNotDrawn] { return checkScreenFacts(std::move(*owned), retryIfNotDrawn); });
}

}  // namespace

const project::BuildConfiguration* PreviewPanelWidgetState::effectiveConfiguration() const {
  const project::ProjectManifest* manifest = loadedManifest();
  if (manifest && settings_.previewSource)
    if (const project::BuildConfiguration* named = manifest->configurationByName(*settings_.previewSource)) return named;
  return view().projectService ? view().projectService->selectedConfiguration() : nullptr;
}

base::Future<base::Json> PreviewPanelWidgetState::screenFactsForAgent() {
  return screenFacts().then([](std::optional<base::Json> facts) {
    return facts ? std::move(*facts) : base::Json();
  });
}

base::Future<std::optional<base::Json>> PreviewPanelWidgetState::screenFacts() {
  if (currentPreviewTarget().nothingToShow)
    co_return base::Json{{"error", previewNothingToShowHint(previewConfigurationNames(loadedManifest()))}};
  // In website mode the served page tells its facts.
  const std::shared_ptr<LivePreviewBackend> backend =
      webServer_ && externalBackend_ ? externalBackend_ : std::shared_ptr<LivePreviewBackend>(embeddedBackend_);
  if (!backend) co_return std::nullopt;
  const base::LifetimeToken alive = life_.token();
  std::optional<base::Json> facts = co_await backend->inspectScreen();
  if (!facts || alive.ended()) co_return facts;
  if (const project::BuildConfiguration* configuration = effectiveConfiguration();
      configuration && !configuration->target.empty() && facts->is_object())
    (*facts)["target"] = configuration->target;
  co_return facts;
}

bool PreviewPanelWidgetState::frameSawFileOf(const std::optional<std::string>& file,
                                             const RenderedTexts& renderedWith) const {
  const std::optional<std::string> root = view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!file || !root || root->empty()) return true;
  const std::string absolute = file->rfind("/", 0) == 0 ? *file : *root + "/" + *file;
  std::optional<std::string> rendered;
  if (renderedWith)
    if (const auto found = renderedWith->find(absolute); found != renderedWith->end()) rendered = *found->second;
  return frameSawSource(readSource(absolute), rendered);
}

base::Future<void> PreviewPanelWidgetState::publishScreenIssues(RenderedTexts renderedWith, int attemptsLeft) {
  DiagnosticsHub* hub = view().diagnosticsHub;
  const base::LifetimeToken alive = life_.token();
  const std::uint64_t run = ++screenIssuesRun_;
  std::optional<base::Json> facts;
  try {
    facts = co_await screenFacts();
  } catch (const std::exception&) {
    co_return;
  }
  if (alive.ended() || !hub) co_return;
  const bool retryIfNotDrawn = attemptsLeft > 1;
  ScreenCheckOutcome outcome;
  if (factsOfALargeFrame(facts)) {
    outcome = co_await checkScreenFactsOffLoop(std::move(facts), retryIfNotDrawn);
  } else {
    outcome = checkScreenFacts(std::move(facts), retryIfNotDrawn);
  }
  // A newer frame's facts are asked for: this frame's findings no longer speak for the screen.
  if (alive.ended() || run != screenIssuesRun_) co_return;
  if (mounted() && outcome.notDrawnYet && retryIfNotDrawn) {
    screenIssuesTimer_ = base::Timer(kScreenIssuesDelay, [this, renderedWith, attemptsLeft] {
      base::detach(publishScreenIssues(renderedWith, attemptsLeft - 1));
    });
    co_return;
  }
  if (!mounted() || outcome.unusable || (outcome.notDrawnYet && retryIfNotDrawn)) {
    // Facts this build cannot read give the frame no findings, never a failed frame callback.
    if (outcome.problem)
      std::cerr << "[preview] The screen facts of this frame were not checked: " << *outcome.problem << std::endl;
    hub->clearOrigin(analysis::IssueOrigin::screen);
    co_return;
  }
  const std::vector<agent_tools::Finding>& findings = outcome.findings;

  base::Future<std::vector<std::string>> listing = agentProjectFilesOffLoop();
  const std::vector<std::string> projectFiles = co_await listing;
  // The listing took its time on a worker: a newer frame may have been asked for meanwhile.
  if (alive.ended() || run != screenIssuesRun_) co_return;
  const std::optional<std::string> root = view().projectState ? view().projectState->projectRoot : std::nullopt;
  FrameFindingLocator locator(projectFiles, [this](const std::string& path) { return readSource(path); }, root);
  // Whether the frame saw a file's text is asked once per file: asking it per finding compares
  // the whole source again for each of a long document's thousands of findings.
  std::map<std::optional<std::string>, bool> sawFile;
  const auto frameSaw = [&](const std::optional<std::string>& file) {
    auto found = sawFile.find(file);
    if (found == sawFile.end()) found = sawFile.emplace(file, frameSawFileOf(file, renderedWith)).first;
    return found->second;
  };
  std::vector<std::pair<std::string, std::vector<analysis::TovikIssue>>> byFile;
  std::set<std::string> kept;
  for (const agent_tools::Finding& finding : findings) {
    const analysis::DiagnosticSpec* entry = analysis::diagnosticByWire(finding.code);
    if (!entry) continue;
    const auto [file, line] = locator.locate(finding.node.sourceFile, finding.node.sourceOffset);
    if (!frameSaw(file)) {
      kept.insert(*file);
      continue;
    }
    analysis::TovikIssue issue;
    issue.key = file.value_or("preview");
    analysis::SourceLocation at;
    at.offset = finding.node.sourceOffset.value_or(0);
    at.line = line.value_or(0);
    issue.range = {at, at};
    issue.severity = entry->severity;
    issue.code = entry->code;
    issue.message = finding.message;
    issue.messageRu = finding.messageRu;
    issue.origin = analysis::IssueOrigin::screen;
    auto list = std::find_if(byFile.begin(), byFile.end(), [&](const auto& each) { return each.first == issue.key; });
    if (list == byFile.end()) {
      byFile.push_back({issue.key, {}});
      list = std::prev(byFile.end());
    }
    list->second.push_back(std::move(issue));
  }
  hub->clearOrigin(analysis::IssueOrigin::screen, kept);
  for (auto& [key, issues] : byFile) hub->publish(analysis::IssueOrigin::screen, key, std::move(issues));
}

base::Future<std::optional<std::vector<std::uint8_t>>> PreviewPanelWidgetState::capturePreview() {
  LivePreviewBackend* backend = currentBackend();
  if (!backend) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  return backend->screenshot(2.0);
}

base::Future<void> PreviewPanelWidgetState::captureAndSave() {
  if (capturing_) co_return;
  const base::LifetimeToken alive = life_.token();
  setState([this] { capturing_ = true; });
  const auto* scope = context().getInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  // The texts outlive the waits below; a bare panel speaks English.
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      scope && scope->texts ? scope->texts : editor_ui::lookupEditorLocalizationsByName("en");
  try {
    std::optional<std::vector<std::uint8_t>> bytes = co_await capturePreview();
    if (!bytes) {
      if (alive.alive())
        showSnackBar(texts->previewScreenshotFailed());
    } else if (alive.alive()) {
      if (!view().saveDialog) throw std::runtime_error("no save dialog");
      const std::optional<std::string> saved =
          co_await savePngToDisk(std::move(*bytes), "tovik-preview.png", view().saveDialog);
      if (saved && alive.alive()) showSnackBar(texts->previewScreenshotSaved(*saved));
    }
  } catch (...) {
    if (alive.alive())
      showSnackBar(texts->previewScreenshotError(base::exceptionText(std::current_exception())));
  }
  if (alive.ended()) co_return;
  if (mounted()) {
    setState([this] { capturing_ = false; });
  } else {
    capturing_ = false;
  }
}

void PreviewPanelWidgetState::showSnackBar(const std::string& message) const {
  if (mounted() && view().showSnackBar) view().showSnackBar(message);
}

base::Future<void> PreviewPanelWidgetState::freezeForCapture() {
  const base::LifetimeToken alive = life_.token();
  // A still image taken now must not be dropped during the capture.
  snapshotEviction_.cancel();
  std::optional<std::vector<std::uint8_t>> bytes = co_await capturePreview();
  if (alive.ended() || !mounted() || !bytes) co_return;
  if (!co_await precacheSnapshot(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)))) co_return;
  setState([this] { frozen_ = true; });
  // The caller's capture comes after a frame that shows the still image.
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) co_return;
  auto drawn = std::make_shared<base::Promise<void>>();
  binding->scheduler().addPostFrameCallback([drawn](quillon::FrameDuration) { drawn->setValue(); });
  binding->scheduler().scheduleFrame();
  co_await drawn->future();
}

void PreviewPanelWidgetState::unfreezeAfterCapture() {
  if (!mounted()) return;
  beginReveal();
  setState([this] { frozen_ = false; });
}

}  // namespace tovik::editor
