#include "editor/services/project_diagnostics_sweeper.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "agent_tools/mcp/project_content.h"
#include "agent_tools/mcp/project_files.h"
#include "analysis/actions/code_action_provider.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "base/files/directory_watch.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/loop/event_loop.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/editor_finding_texts.h"
#include "editor/services/sweep_analysis_off_loop.h"
#include "editor/services/sweep_audit_off_loop.h"
#include "editor/services/sweep_documents_off_loop.h"

namespace tovik::editor {
namespace {

using analysis::IssueOrigin;
using analysis::TovikIssue;

bool isTovikDocumentPath(const std::string& path) { return path.ends_with(".tovik"); }

std::vector<TovikIssue> issuesOf(const analysis::AnalysisResult& result, const std::string& key,
                                 const analysis::CodeActionProvider* actions) {
  std::vector<TovikIssue> issues;
  // The file's key and the fixes' titles, one text each for every issue of the file.
  const analysis::FindingText sharedKey(key);
  std::unordered_map<std::string, analysis::FindingText> titles;
  for (const analysis::Diagnostic& diagnostic : result.diagnostics) {
    std::vector<analysis::IssueFix> fixes;
    if (actions) {
      for (analysis::CodeAction& action : actions->getActions(diagnostic)) {
        auto [title, added] = titles.try_emplace(action.title);
        if (added) title->second = analysis::FindingText(std::move(action.title));
        fixes.push_back({title->second});
      }
    }
    if (std::optional<TovikIssue> issue = TovikIssue::fromDiagnostic(diagnostic, sharedKey, std::move(fixes)))
      issues.push_back(std::move(*issue));
  }
  return issues;
}

// An issue at the very start of its file, for findings about the project rather than a line.
TovikIssue projectIssue(std::string key, const analysis::DiagnosticSpec& spec,
                        analysis::DiagnosticSeverity severity, std::string message, std::string messageRu) {
  TovikIssue issue;
  issue.key = std::move(key);
  issue.severity = severity;
  issue.code = spec.code;
  issue.message = std::move(message);
  issue.messageRu = std::move(messageRu);
  issue.origin = IssueOrigin::advisory;
  return issue;
}

}  // namespace

// A failed sweep shows nothing new; the next request sweeps again.
base::Future<void> ProjectDiagnosticsSweeper::sweepQuietly(ProjectDiagnosticsSweeper& sweeper) {
  try {
    base::Future<void> swept = sweeper.sweepAsked_();
    co_await swept;
  } catch (...) {
  }
}

ProjectDiagnosticsSweeper::ProjectDiagnosticsSweeper(DiagnosticsHub& hub, Inputs inputs)
    : hub_(hub), inputs_(std::move(inputs)) {}

ProjectDiagnosticsSweeper::~ProjectDiagnosticsSweeper() {
  alive_.end();
  abandonRunningSweep_();
  watchSubscription_.cancel();
  // A caller waiting for a sweep that will not come hears that it ended.
  if (base::EventLoop::currentOrNull())
    for (base::Promise<void>& waiter : waiting_) waiter.setValue();
}

void ProjectDiagnosticsSweeper::abandonRunningSweep_() {
  abandoned_->store(true);
  abandoned_ = std::make_shared<std::atomic<bool>>(false);
}

bool ProjectDiagnosticsSweeper::sweepHolds_(const std::string& root,
                                            const std::shared_ptr<const std::atomic<bool>>& abandoned) const {
  if (abandoned->load()) return false;
  const std::optional<std::string> open = inputs_.projectRoot ? inputs_.projectRoot() : std::nullopt;
  return open == root;
}

void ProjectDiagnosticsSweeper::scheduleSweep() {
  wholeAsked_ = true;
  scheduleSweepOfChanges();
}

void ProjectDiagnosticsSweeper::scheduleSweepOfChanges() {
  timer_.cancel();
  const base::LifetimeToken alive = alive_.token();
  timer_ = base::Timer(kDebounce, [this, alive] {
    if (alive.alive()) (void)sweepQuietly(*this);
  });
}

base::Future<void> ProjectDiagnosticsSweeper::sweep() {
  wholeAsked_ = true;
  return sweepAsked_();
}

base::Future<void> ProjectDiagnosticsSweeper::sweepAsked_() {
  const std::optional<std::string> root = inputs_.projectRoot ? inputs_.projectRoot() : std::nullopt;
  if (root && !root->empty()) {
    const std::optional<std::string> loaded = inputs_.registryRoot ? inputs_.registryRoot() : root;
    // Against the previous project's vocabulary every finding would be wrong.
    if (loaded != root) co_return;
  }
  if (running_) {
    again_ = true;
    base::Future<void> further = waiting_.emplace_back().future();
    co_await further;
    co_return;
  }
  running_ = true;
  const base::LifetimeToken alive = alive_.token();
  std::exception_ptr failed;
  do {
    again_ = false;
    // Whoever asked until now is answered by this sweep.
    std::vector<base::Promise<void>> answered = std::exchange(waiting_, {});
    bool finished = false;
    failed = nullptr;
    try {
      base::Future<bool> once = sweepOnce_();
      finished = co_await once;
    } catch (...) {
      failed = std::current_exception();
    }
    for (base::Promise<void>& waiter : answered) waiter.setValue();
    if (alive.ended()) {
      if (failed) std::rethrow_exception(failed);
      co_return;
    }
    if (finished) ++completedSweeps_;
    // A sweep that failed still owes those who asked during it the further sweep they asked for.
  } while (again_);
  running_ = false;
  if (failed) std::rethrow_exception(failed);
}

namespace {

// Folders the watch does not follow: a document whose imports read below one is analysed anew
// at every sweep, as no change there is heard.
bool readsUnwatched(const std::string& asked) {
  for (const char* folder : {".git", "node_modules", "build"}) {
    const std::string name(folder);
    if (asked == name || asked.starts_with(name + "/") || asked.find("/" + name + "/") != std::string::npos)
      return true;
  }
  return false;
}

// The stems an import of `name` is found by: among the documents, and as a path below the root.
std::vector<std::string> stemsAsked(const std::vector<std::string>& names) {
  std::vector<std::string> stems;
  for (const std::string& name : names) {
    std::string stem = agent_tools::tovikStem(name);
    std::string onDisk = agent_tools::tovikStem(base::normalizePath(name));
    if (onDisk != stem) stems.push_back(std::move(onDisk));
    stems.push_back(std::move(stem));
  }
  return stems;
}

// Whether an import asked for by `asked` can be answered by the file of stem `changed`: the stem
// itself, or a longer path ending in it.
bool answers(const std::string& changed, const std::string& asked) {
  return changed == asked ||
         (changed.size() > asked.size() && changed.ends_with(asked) && changed[changed.size() - asked.size() - 1] == '/');
}

// The stems of every document added, removed or changed since `before`, and of every file heard.
std::set<std::string> changedStems(const agent_tools::ProjectDocuments& before, const agent_tools::ProjectDocuments& now,
                                   const std::set<std::string>& heard, std::set<std::string>& changedKeys) {
  std::unordered_map<std::string_view, const std::string*> earlier;
  earlier.reserve(before.size());
  for (const auto& [key, text] : before) earlier.emplace(key, &text);
  std::set<std::string> stems;
  for (const auto& [key, text] : now) {
    const auto found = earlier.find(key);
    if (found != earlier.end()) {
      const bool same = *found->second == text;
      earlier.erase(found);
      if (same) continue;
    }
    changedKeys.insert(key);
    stems.insert(agent_tools::tovikStem(key));
  }
  for (const auto& [key, text] : earlier) stems.insert(agent_tools::tovikStem(key));
  for (const std::string& key : heard) stems.insert(agent_tools::tovikStem(key));
  return stems;
}

}  // namespace

ProjectDiagnosticsSweeper::Swept ProjectDiagnosticsSweeper::sweptInputs_(
    const std::string& root, const analysis::AnalyzerCollaborators& collaborators) const {
  Swept inputs;
  inputs.root = root;
  inputs.registry = collaborators.registry;
  if (collaborators.themeCatalog) inputs.theme = collaborators.themeCatalog();
  if (collaborators.assetCatalog) inputs.assets = collaborators.assetCatalog();
  if (collaborators.fontCatalog) inputs.fonts = collaborators.fontCatalog();
  if (collaborators.projectKinds) inputs.kinds = collaborators.projectKinds();
  return inputs;
}

base::Future<bool> ProjectDiagnosticsSweeper::sweepOnce_() {
  const std::optional<std::string> open = inputs_.projectRoot ? inputs_.projectRoot() : std::nullopt;
  if (!open || open->empty()) co_return true;
  const std::string root = *open;
  std::shared_ptr<agent_tools::TovikContentProvider> provider =
      inputs_.contentProvider ? inputs_.contentProvider() : nullptr;
  // The sweeper may go while a sweep awaits (the studio closing), or the user may open another
  // project: after every wait the sweep goes on only while the sweeper lives and its project is
  // still the open one, so no finding of one project is published under another's file names.
  const base::LifetimeToken alive = alive_.token();
  const std::shared_ptr<const std::atomic<bool>> abandoned = abandoned_;
  std::shared_ptr<const analysis::BuilderRegistry> registry = inputs_.registry ? inputs_.registry() : nullptr;
  analysis::AnalyzerCollaborators collaborators = inputs_.analyzerInputs;
  collaborators.registry = registry;
  collaborators.abandoned = abandoned;
  Swept now = sweptInputs_(root, collaborators);
  // Only what the watch of this very root heard can be trusted to name every change; what the
  // system has queued until now is heard first.
  if (watch_ && !watchLost_) watch_->readQueued();
  const bool whole = std::exchange(wholeAsked_, false) || !swept_ || !watch_ || watchLost_ || watchedRoot_ != root ||
                     swept_->root != root || swept_->registry != now.registry || swept_->theme != now.theme ||
                     swept_->assets != now.assets || swept_->fonts != now.fonts || swept_->kinds != now.kinds;
  const std::set<std::string> heard = std::exchange(heard_, {});
  std::optional<Swept> before = whole ? std::nullopt : std::move(swept_);
  // Until this sweep completes, the next one cannot lean on what the last one left.
  swept_.reset();
  SweptTexts kept;
  if (before) {
    kept = {before->documents, heard};
    kept.reread.insert(before->fromEditor.begin(), before->fromEditor.end());
  }
  auto fromEditor = std::make_shared<std::set<std::string>>();
  base::Future<agent_tools::ProjectDocuments> loading =
      loadSweptDocuments(provider, provider && inputs_.projectFilesAway ? inputs_.projectFilesAway() : nullptr, root,
                         std::move(kept), fromEditor);
  auto documents = std::make_shared<const agent_tools::ProjectDocuments>(co_await loading);
  if (alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
  std::set<std::string> changedKeys;
  const std::set<std::string> stems =
      before ? changedStems(*before->documents, *documents, heard, changedKeys) : std::set<std::string>();
  // What can have changed a document's findings since the last sweep.
  const auto mustAnalyse = [&](const std::string& key) {
    if (!before || changedKeys.count(key)) return true;
    const auto known = before->byKey.find(key);
    if (known == before->byKey.end() || !known->second.stamp || *known->second.stamp != hub_.analyzerStamp(key))
      return true;
    for (const std::string& asked : known->second.asked)
      for (const std::string& stem : stems)
        if (answers(stem, asked)) return true;
    return false;
  };
  // Made once for every document's analysis: each import is found by its stem without a walk.
  const std::shared_ptr<const agent_tools::ProjectStems> projectStems = agent_tools::projectStems(documents);
  const language::TovikImportLoader importLoader = agent_tools::projectImportLoader(projectStems, root, provider);
  const analysis::TovikDocumentAnalyzer analyzer(collaborators);
  // The same analyzer for the workers, reading copies of the catalogues taken now.
  const auto awayAnalyzer =
      std::make_shared<const analysis::TovikDocumentAnalyzer>(sweepCollaboratorsNow(collaborators));
  std::optional<analysis::CodeActionProvider> actions;
  if (registry) actions.emplace(*registry);

  std::set<std::string> files;
  std::size_t analysed = 0;
  for (const auto& [key, text] : *documents) {
    files.insert(key);
    if (!mustAnalyse(key)) {
      now.byKey.emplace(key, before->byKey.at(key));
      continue;
    }
    SweptDocument& record = now.byKey[key];
    if (inputs_.analysedInEditor && inputs_.analysedInEditor(key, text)) continue;
    ++analysed;
    std::vector<TovikIssue> issues;
    bool failed = false;
    try {
      // Each document is analysed on a worker, so the loop takes the user's keys between them.
      base::Future<SweptAnalysis> away = sweepAnalysisOffLoop(awayAnalyzer, projectStems, root, text, key);
      SweptAnalysis swept = co_await away;
      if (alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
      std::vector<std::string> asked = std::move(swept.asked);
      std::optional<analysis::AnalysisResult> result = std::move(swept.result);
      if (!result) {
        auto onLoop = std::make_shared<std::vector<std::string>>();
        base::Future<analysis::AnalysisResult> analysing =
            analyzer.analyzeAsync(text, key, importsNotedIn(importLoader, onLoop));
        result = co_await analysing;
        asked.insert(asked.end(), onLoop->begin(), onLoop->end());
      }
      record.asked = stemsAsked(asked);
      issues = issuesOf(*result, key, actions ? &*actions : nullptr);
    } catch (...) {
      issues.clear();
      failed = true;
    }
    if (alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
    hub_.publish(IssueOrigin::analyzer, key, std::move(issues));
    const bool heardInFull =
        !failed && std::none_of(record.asked.begin(), record.asked.end(), readsUnwatched);
    if (heardInFull) record.stamp = hub_.analyzerStamp(key);
  }
  base::Future<bool> advisories = publishAdvisories_(documents, root, registry, abandoned);
  const bool published = co_await advisories;
  // This goes on a turn after the advisories were published: the sweeper may have gone, or the
  // project changed, since.
  if (!published || alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
  for (const std::string& gone : lastFiles_) {
    if (!files.count(gone)) hub_.publish(IssueOrigin::analyzer, gone, {});
  }
  lastFiles_ = std::move(files);
  now.documents = std::move(documents);
  now.fromEditor = std::move(*fromEditor);
  swept_ = std::move(now);
  analysedInLastSweep_ = analysed;
  co_return true;
}

base::Future<bool> ProjectDiagnosticsSweeper::publishAdvisories_(
    std::shared_ptr<const agent_tools::ProjectDocuments> documents, std::string root,
    std::shared_ptr<const analysis::BuilderRegistry> registry, std::shared_ptr<const std::atomic<bool>> abandoned) {
  analysis::ProjectAuditInput input;
  if (registry) {
    for (const analysis::BuilderMetadata* builder : registry->allBuilders()) {
      if (builder->navigationSource) input.navigationSourceNames.insert(builder->name);
      if (builder->viewport) input.viewportNames.insert(builder->name);
    }
  }
  const analysis::AnalyzerCollaborators& catalogues = inputs_.analyzerInputs;
  if (catalogues.projectKinds && catalogues.projectKinds().count("website"))
    input.kind = analysis::AuditedProjectKind::website;

  const base::LifetimeToken alive = alive_.token();
  input.abandoned = abandoned;
  base::Future<std::vector<analysis::AdvisoryRecord>> audited =
      auditProjectOffLoop(std::move(documents), root, std::move(input));
  const std::vector<analysis::AdvisoryRecord> records = co_await audited;
  if (alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
  std::vector<TovikIssue> issues;
  for (const analysis::AdvisoryRecord& record : records) {
    const analysis::DiagnosticSpec* spec =
        analysis::diagnosticByWire(analysis::advisoryWireCode(record.code));
    if (!spec) continue;
    issues.push_back(projectIssue(record.file.value_or("project.json"), *spec, record.severity,
                                  record.message + " " + record.suggestion, record.messageRu));
  }
  std::vector<VendoredArtifactStatus> outdated;
  if (inputs_.outdatedVendored) {
    try {
      base::Future<std::vector<VendoredArtifactStatus>> asked = inputs_.outdatedVendored(root);
      outdated = co_await asked;
    } catch (...) {
      outdated.clear();
    }
    if (alive.ended() || !sweepHolds_(root, abandoned)) co_return false;
  }
  if (const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire("vendored_artifact_outdated")) {
    for (const VendoredArtifactStatus& status : outdated) {
      FindingMessages messages =
          vendoredArtifactOutdatedMessages(status.family, status.projectVersion, status.catalogueVersion);
      issues.push_back(projectIssue(status.path, *spec, spec->severity, std::move(messages.english),
                                    std::move(messages.russian)));
    }
  }
  std::vector<std::pair<std::string, std::vector<TovikIssue>>> groups;
  for (TovikIssue& issue : issues) {
    auto group =
        std::find_if(groups.begin(), groups.end(), [&](const auto& each) { return each.first == issue.key; });
    if (group == groups.end()) {
      groups.emplace_back(issue.key, std::vector<TovikIssue>{});
      group = std::prev(groups.end());
    }
    group->second.push_back(std::move(issue));
  }
  // The previous advisories stay listed until these replace them.
  hub_.clearOrigin(IssueOrigin::advisory);
  for (auto& [key, group] : groups) hub_.publish(IssueOrigin::advisory, key, std::move(group));
  co_return true;
}

void ProjectDiagnosticsSweeper::watchProject(const std::optional<std::string>& root) {
  if (root == watchedRoot_) return;
  // What runs for the folder watched until now is of no use any more.
  abandonRunningSweep_();
  watchSubscription_.cancel();
  watch_.reset();
  watchedRoot_ = root;
  heard_.clear();
  watchLost_ = false;
  wholeAsked_ = true;
  if (!root || root->empty() || !base::isDirectory(*root)) return;
  try {
    watch_ = base::DirectoryWatch::openSkipping(*root, {".git", "node_modules", "build"});
  } catch (const base::FileError&) {
    watch_.reset();
  }
  if (!watch_) return;
  const base::LifetimeToken alive = alive_.token();
  watchSubscription_ = watch_->changes().listen(
      [this, alive](const base::DirectoryChange& change) {
        if (!alive.alive()) return;
        if (change.kind == base::DirectoryChangeKind::overflowed) {
          scheduleSweep();
          return;
        }
        // Any file may be read by an import; only documents ask for a sweep.
        const std::string key =
            base::relativePathInside(base::normalizePath(*watchedRoot_), base::normalizePath(change.path));
        if (!key.empty()) heard_.insert(key);
        if (change.fromPath) {
          const std::string from =
              base::relativePathInside(base::normalizePath(*watchedRoot_), base::normalizePath(*change.fromPath));
          if (!from.empty()) heard_.insert(from);
        }
        if (isTovikDocumentPath(change.path) || (change.fromPath && isTovikDocumentPath(*change.fromPath)))
          scheduleSweepOfChanges();
      },
      [this, alive](std::exception_ptr) {
        // Changes may go unheard from now on: every sweep is whole (the watch is still reading).
        if (alive.alive()) watchLost_ = true;
      });
}

}  // namespace tovik::editor
