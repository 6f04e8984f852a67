/*
 * Publishes the state of a git session into document variables and shows the builder's children in
 * their ready slot. The build method collects one output per name in kOutputs and hands them with
 * the session to GitDataView; its state listens to the session and, on each notification, computes
 * all values anew and writes them by index. Output names, collected outputs and values therefore
 * share one order. The message draft is the exception: it is written only when its revision has
 * moved, or after the outputs themselves changed.
 */
#include "editor/git_window/git_data_builder.h"

#include <array>
#include <string_view>

#include "base/json/json.h"
#include "editor/builders/editor_output_write.h"
#include "editor/git_window/git_data_rows.h"
#include "git/session/git_session.h"
#include "language/values/tovik_json.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using language::TovikMap;
using language::TovikValue;

constexpr std::size_t kGitOutputCount = std::size(GitDataBuilder::kOutputs);
// The publish method singles out the draft by this index, so the check below stops the build if a
// name is inserted or removed before it in kOutputs. It does not check the order in
// publishedValues, which must be kept by hand.
constexpr std::size_t kMessageOutput = 18;
static_assert(std::string_view(GitDataBuilder::kOutputs[kMessageOutput]) == "message");
using GitOutputs = std::array<TovikValue, kGitOutputCount>;

std::string outcomeName(const std::optional<GitOutcome>& outcome) {
  return outcome ? gitOutcomeName(*outcome) : "";
}

std::shared_ptr<TovikMap> mapOf(std::initializer_list<std::pair<const char*, TovikValue>> entries) {
  auto map = std::make_shared<TovikMap>();
  for (const auto& [key, value] : entries) map->set(key, value);
  return map;
}

// With no commit selected the map keeps all its keys, with empty texts, so a document can read
// them without testing first. The file list is filled apart from the commit, straight from
// selectedFiles.
std::shared_ptr<TovikMap> selectedSummary(const GitSession& session) {
  const std::optional<git::GitCommit>& commit = session.selectedCommit();
  auto files = std::make_shared<language::TovikList>();
  for (const GitChangeRow& file : session.selectedFiles())
    files->items.emplace_back(gitFileRow(session, file, false));
  // Counted from the built list, so fileCount always agrees with files.
  const auto count = static_cast<std::int64_t>(files->items.size());
  return mapOf({{"sha", commit ? commit->oid : ""},
                {"subject", commit ? commit->summary : ""},
                {"body", commit ? commit->body : ""},
                {"author", commit ? commit->authorName : ""},
                {"date", commit ? gitDisplayDate(commit->time) : ""},
                {"files", TovikValue(files)},
                {"fileCount", count}});
}

std::shared_ptr<TovikMap> pendingMap(const GitSession& session) {
  const std::optional<GitPending>& pending = session.pending();
  return mapOf({{"kind", pending ? gitPendingKindName(pending->kind) : ""},
                {"arg", pending ? pending->arg : ""},
                {"label", pending ? pending->label : ""},
                {"note", pending ? pending->note : ""}});
}

std::shared_ptr<TovikMap> connectMap(const GitConnectDraft& draft) {
  return mapOf({{"url", draft.url},
                {"method", draft.method},
                {"testing", draft.testing},
                {"testResult", draft.testResult},
                {"testError", draft.testError},
                {"sshPublicKey", draft.sshPublicKey},
                {"sshKeyReady", draft.sshKeyReady},
                {"sshAvailable", draft.sshAvailable},
                {"step", draft.step}});
}

// The policy as project.json holds it; an empty map while the project has no git section.
TovikValue policyValue(const GitSession& session) {
  const std::optional<project::ProjectGit> git = session.gitSection();
  if (!git) return TovikValue(std::make_shared<TovikMap>());
  // The policy crosses from the project's JSON type to a document value as text: written compact,
  // then decoded again. A failed decode ends as the same empty map as a missing section.
  const language::TovikJsonResult decoded =
      language::tovikJsonDecode(base::writeCompactJson(git->policy.toJson()));
  return decoded.ok ? decoded.value : TovikValue(std::make_shared<TovikMap>());
}

// Each position must match the name at the same position in kOutputs. A surplus value does not
// compile, but a missing one would: std::array fills the end with default values, and everything
// after the gap lands in the wrong variable.
GitOutputs publishedValues(const GitSession& session) {
  const git::GitStatus& status = session.status();
  const GitRemoteInfo& remote = session.remote();
  const std::string branch = status.branch.value_or("");
  auto changes = gitChangeRows(session);
  // Groups, commits, branches and conflicts are each built once and used for both the value and
  // its count, so the two cannot disagree within one publish.
  auto groups = gitChangeGroupRows(session);
  auto commits = gitCommitRows(session);
  auto branches = gitBranchRows(session);
  auto conflicts = gitConflictRows(session);
  auto count = [](const language::TovikListPtr& list) {
    return static_cast<std::int64_t>(list->items.size());
  };
  return {TovikValue(session.available()),
          TovikValue(gitSessionStateName(session.state())),
          TovikValue(session.connectReason()),
          TovikValue(session.busyOp()),
          TovikValue(session.error().value_or("")),
          TovikValue(session.errorDetail().value_or("")),
          TovikValue(branch),
          TovikValue(changes),
          TovikValue(static_cast<std::int64_t>(session.changeCount())),
          TovikValue(groups),
          TovikValue(count(groups)),
          TovikValue(status.ahead),
          TovikValue(status.behind),
          TovikValue(status.hasUpstream()),
          TovikValue(commits),
          TovikValue(count(commits)),
          TovikValue(session.selected()),
          TovikValue(selectedSummary(session)),
          TovikValue(session.message()),
          TovikValue(session.generating()),
          TovikValue(session.messageNote()),
          TovikValue(mapOf({{"name", session.author().name},
                            {"email", session.author().email},
                            {"known", session.author().known},
                            {"suggestedName", session.author().suggestedName},
                            {"suggestedEmail", session.author().suggestedEmail}})),
          TovikValue(pendingMap(session)),
          TovikValue(outcomeName(session.outcome())),
          TovikValue(session.outcomeLabel()),
          TovikValue(mapOf({{"maximized", session.maximized()},
                            {"toggleAction", "git:window"},
                            {"closeAction", "git:close"}})),
          policyValue(session),
          TovikValue(mapOf({{"url", remote.url},
                            {"host", remote.host()},
                            {"kind", remote.kind()},
                            {"hasCredential", remote.hasCredential}})),
          TovikValue(session.view()),
          TovikValue(connectMap(session.connectDraft())),
          TovikValue(session.conflictSource()),
          TovikValue(branches),
          TovikValue(count(branches)),
          TovikValue(session.defaultBranch()),
          TovikValue(session.isFeature()),
          TovikValue(conflicts),
          TovikValue(count(conflicts)),
          TovikValue(session.conflictsResolved()),
          TovikValue(git::gitRepoCommandsText(session.untrustedCommands())),
          TovikValue(git::commitFallbackKindName(session.messageFallback().kind)),
          TovikValue(session.messageFallback().backend),
          TovikValue(session.messageFallback().detail),
          TovikValue(session.leftOutNames()),
          TovikValue(static_cast<std::int64_t>(session.leftOut().size()))};
}

// The session is a plain pointer, not owned, and may be null; then the slot is shown and nothing
// is published.
class GitDataView : public quillon::StatefulView {
 public:
  GitDataView(GitSession* session, GitOutputs outputs, render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        session(session),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  GitSession* session;
  GitOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class GitDataState : public quillon::StateOf<GitDataView> {
 public:
  // The first publish is made quiet; those from notifications and changed outputs are not.
  void initState() override {
    listen();
    publish(true);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const GitDataView&>(oldView);
    if (old.session != view().session) listen();
    if (old.outputs != view().outputs) {
      // New variables: the draft is written into them again.
      messageRevision_ = -1;
      publish(false);
    }
  }
  // The listener captures this, so it has to go before the state does.
  void dispose() override { listener_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  void listen() {
    // Released even when the new session is null, or the former session would go on calling this
    // state.
    listener_.reset();
    if (GitSession* session = view().session)
      listener_ = session->addListener([this] {
        // A notification may find the state outside the tree, where setState has no place.
        if (!mounted()) return;
        publish(false);
        setState();
      });
  }
  void publish(bool quiet) {
    GitSession* session = view().session;
    if (!session) return;
    // All values are taken before the first write, so whatever a write sets off cannot mix two
    // states of the session in one round.
    const GitOutputs values = publishedValues(*session);
    // The draft goes out only when the session replaced it, so typing is never overwritten.
    const bool messageMoved = session->messageRevision() != messageRevision_;
    // Stored only after the comparison above, or the draft would never count as moved. With 3
    // stored and 3 in the session, index 18 is skipped; once the session reports 4, it is written
    // and 4 is stored.
    messageRevision_ = session->messageRevision();
    for (std::size_t i = 0; i < kGitOutputCount; ++i)
      if (i != kMessageOutput || messageMoved) assignEditorOutput(view().outputs[i], values[i], quiet);
  }
  int messageRevision_ = -1;
  quillon::ListenerHandle listener_;
};

std::unique_ptr<quillon::State> GitDataView::createState() const { return std::make_unique<GitDataState>(); }

}  // namespace

quillon::ViewRef GitDataBuilder::build(const render::TovikParamsPtr& params,
                                       const std::vector<language::TovikElementPtr>& children) const {
  GitOutputs outputs;
  // From here on an output is known only by its position in kOutputs, no longer by its name.
  for (std::size_t i = 0; i < kGitOutputCount; ++i) outputs[i] = (*params)[kOutputs[i]];
  return quillon::makeView<GitDataView>(session_ ? session_() : nullptr, std::move(outputs),
                                        render::TovikLifecycleSlots::fromChildren(children),
                                        params->getWidgetKey());
}

const render::TovikParamTable* GitDataBuilder::paramTable() const {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid and is the same each time.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    // Taken from kOutputs, so an added output becomes a parameter by itself; "key" is added apart
    // because it is no output.
    for (const char* name : kOutputs)
      specs.push_back(
          render::tovikParamSpec(name, "dynamic", std::nullopt, "Variable the git session publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the project's git session into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
