/*
 * Copies a session's state into document variables and shows the lifecycle slot that fits it. The
 * builder resolves one output per name and passes them, with the session, to a stateful view. The
 * view's state writes all values when it mounts and again at each session notification, which also
 * rebuilds the slot. Names, outputs and values are matched by index alone, so kOutputs and
 * publishedValues must change together.
 */
#include "editor/version_history/version_history_data_builder.h"

#include <array>

#include "editor/builders/editor_output_write.h"
#include "editor/services/version_history_session.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

// Follows the length of the name list. A name added without a value in publishedValues still
// compiles and leaves a default TovikValue in the last place.
constexpr std::size_t kHistoryOutputCount = std::size(VersionHistoryDataBuilder::kOutputs);
using HistoryOutputs = std::array<language::TovikValue, kHistoryOutputCount>;

// The order of the tests matters: an unlinked session says "notLinked" even while loading, and an
// empty list counts as "empty" only when a load is done and no other is running.
std::string listStateOf(const VersionHistorySession& session) {
  if (!session.isLinked()) return "notLinked";
  if (session.loading() || !session.loaded()) return "loading";
  return session.revisions().empty() ? "empty" : "ready";
}

HistoryOutputs publishedValues(const VersionHistorySession& session) {
  auto window = std::make_shared<language::TovikMap>();
  window->set("maximized", session.maximized());
  window->set("toggleAction", "history:window");
  window->set("closeAction", "history:close");
  auto items = std::make_shared<language::TovikList>();
  for (const platform::RevisionSummary& revision : session.revisions()) {
    // While the session knows no current id, no row is marked as current.
    const bool current = session.currentRevisionId() && *session.currentRevisionId() == revision.revisionId;
    auto row = std::make_shared<language::TovikMap>();
    row->set("revisionId", revision.revisionId);
    row->set("label", VersionHistorySession::labelOf(revision));
    row->set("date", VersionHistorySession::dateOf(revision.committedAt));
    // An unknown file count becomes empty text, which keeps it apart from a known count of "0".
    row->set("files", revision.fileCount ? std::to_string(*revision.fileCount) : "");
    row->set("isCurrent", current);
    // Empty text means the row offers no restore: it is the current revision, or a restore is
    // already running. Otherwise the id follows the prefix, and handleVersionHistoryAction hands
    // it to the session whole, even if it contains colons.
    row->set("restoreAction",
             current || session.restoring() ? std::string() : "history:restore:" + revision.revisionId);
    items->items.emplace_back(row);
  }
  const auto& pending = session.pending();
  const char* outcome = session.outcome() == RestoreOutcome::restored ? "restored"
                        : session.outcome() == RestoreOutcome::failed ? "failed"
                                                                       : "";
  return {language::TovikValue(window),
          language::TovikValue(session.isLinked()),
          language::TovikValue(session.loading()),
          language::TovikValue(session.restoring()),
          language::TovikValue(listStateOf(session)),
          language::TovikValue(items),
          language::TovikValue(static_cast<std::int64_t>(items->items.size())),
          language::TovikValue(pending ? pending->revisionId : ""),
          language::TovikValue(pending ? VersionHistorySession::labelOf(*pending) : ""),
          language::TovikValue(outcome),
          language::TovikValue(session.outcomeLabel().value_or(""))};
}

class VersionHistoryDataView : public quillon::StatefulView {
 public:
  VersionHistoryDataView(VersionHistorySession* session, HistoryOutputs outputs, render::TovikLifecycleSlots slots,
                         quillon::KeyRef key)
      : StatefulView(std::move(key)), session(session), outputs(std::move(outputs)), slots(std::move(slots)) {}
  VersionHistorySession* session;
  HistoryOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class VersionHistoryDataState : public quillon::StateOf<VersionHistoryDataView> {
 public:
  void initState() override {
    listen();
    // The first write happens during mounting and is the only quiet one; later writes pass false.
    publish(true);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const VersionHistoryDataView&>(oldView);
    if (old.session != view().session) listen();
    // Replaced outputs get the present values at once instead of waiting for the next
    // notification.
    if (old.outputs != view().outputs) publish(false);
  }
  void dispose() override { listener_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    const VersionHistorySession* session = view().session;
    // Without a session nothing is going to load, so the slot is shown as ready.
    const bool waiting = session && (session->loading() || !session->loaded());
    return render::buildLifecycleSlot(view().slots,
                                      waiting ? render::TovikAsyncState::loading : render::TovikAsyncState::ready);
  }

 private:
  void listen() {
    // The old handle goes first, so switching to a null session does not keep the previous
    // subscription.
    listener_.reset();
    if (VersionHistorySession* session = view().session)
      listener_ = session->addListener([this] {
        if (!mounted()) return;
        publish(false);
        setState();
      });
  }
  void publish(bool quiet) {
    // With no session the outputs are left untouched.
    if (!view().session) return;
    const HistoryOutputs values = publishedValues(*view().session);
    for (std::size_t i = 0; i < kHistoryOutputCount; ++i) assignEditorOutput(view().outputs[i], values[i], quiet);
  }
  quillon::ListenerHandle listener_;
};

std::unique_ptr<quillon::State> VersionHistoryDataView::createState() const {
  return std::make_unique<VersionHistoryDataState>();
}

}  // namespace

quillon::ViewRef VersionHistoryDataBuilder::build(const render::TovikParamsPtr& params,
                                                  const std::vector<language::TovikElementPtr>& children) const {
  HistoryOutputs outputs;
  for (std::size_t i = 0; i < kHistoryOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  // An unset getter gives a null session, which the view's state accepts throughout.
  return quillon::makeView<VersionHistoryDataView>(session_ ? session_() : nullptr, std::move(outputs),
                                                   render::TovikLifecycleSlots::fromChildren(children),
                                                   params->getWidgetKey());
}

const render::TovikParamTable* VersionHistoryDataBuilder::paramTable() const {
  // The table is built on the first call and lives until the program ends, so the returned pointer
  // stays valid and is not the caller's to delete.
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    for (const char* name : kOutputs)
      specs.push_back(render::tovikOutputParamSpec(name, "Variable the history publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the project's version history into document variables.",
                                   std::move(specs), {{std::nullopt, false}}, false};
  }();
  return &table;
}

}  // namespace tovik::editor
