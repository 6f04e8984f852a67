/*
 * Turns the end of an agent's busy phase into bookkeeping for the home conversation. watch()
 * subscribes to one agent, every phase event goes through onPhase(), and a change from busy to
 * idle with a home session id at hand leads to finishHomeTurn(). That updates the session store
 * first and only then decides whether a notice is posted. The agent is held weakly, so its
 * messages are read only while something else keeps it alive.
 */
#include "editor/plugin/agent_phase_watch.h"

#include <algorithm>
#include <cctype>

#include "agents/interface/agent_interface.h"
#include "editor/core/project/home_session_store.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/studio_notice_texts.h"

namespace tovik::editor {
namespace {

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// keeps bytes above 127 from reaching isspace as negative values, which is undefined behaviour.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The newest agent message with more than white space, newest first.
std::optional<std::string> newestReply(const agents::AgentMessageList& messages) {
  if (!messages) return std::nullopt;
  for (auto message = messages->rbegin(); message != messages->rend(); ++message) {
    if (*message && (*message)->role == agents::AgentMessageRole::agent && !isBlank((*message)->text))
      return (*message)->text.str();
  }
  return std::nullopt;
}

}  // namespace

AgentPhaseWatch::AgentPhaseWatch(Wiring wiring) : wiring_(std::move(wiring)) {}

void AgentPhaseWatch::watch(const std::shared_ptr<agents::AgentInterface>& agent) {
  if (!agent) return;
  subscription_.cancel();
  agent_ = agent;
  subscription_ =
      agent->currentPhaseStream().listen([this](const std::optional<std::string>& phase) { onPhase(phase); });
}

void AgentPhaseWatch::onPhase(const std::optional<std::string>& phase) {
  const bool busy = phase.has_value();
  // Reads the previous agentBusy_, so it must come before the assignment below. The phases none,
  // "a", "b", none finish one turn, at the last event.
  const bool finished = agentBusy_ && !busy;
  agentBusy_ = busy;
  if (!finished) return;
  if (const std::optional<std::string> id = wiring_.homeSessionId ? wiring_.homeSessionId() : std::nullopt)
    finishHomeTurn(*id);
}

void AgentPhaseWatch::finishHomeTurn(const std::string& sessionId) {
  HomeSessionStore& sessions = wiring_.sessions();
  sessions.touch(sessionId);
  // With the agent gone or no reply that has text, the session stays touched and only the reply is
  // left out.
  if (const std::shared_ptr<agents::AgentInterface> agent = agent_.lock())
    if (const std::optional<std::string> reply = newestReply(agent->messages()))
      sessions.noteReply(sessionId, *reply);
  // A missing homeVisible callback counts as not visible, so the notice still goes out.
  if (wiring_.homeVisible && wiring_.homeVisible()) return;
  if (!wiring_.post) return;
  const std::optional<HomeSessionEntry> entry = sessions.entry(sessionId);
  AgentFinishNotice notice;
  notice.id = sessionId;
  const bool russian = wiring_.russianTexts && wiring_.russianTexts();
  notice.title =
      editor_ui::studioNoticeTexts(*editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en"))
          .agentFinished;
  // An empty title falls back to the prompt; a session the store does not know leaves the body
  // empty.
  if (entry) notice.body = entry->title && !entry->title->empty() ? *entry->title : entry->prompt;
  notice.action = "home-session:" + sessionId;
  wiring_.post(notice);
}

}  // namespace tovik::editor
