// The turn: a message typed into the agent's terminal, and the two ways it ends (the
// transcript's usage record, or a confirmed idle screen).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_allowed_dirs.h"
#include "agents/coding_agent/claude_chat_notes.h"
#include "agents/coding_agent/claude_context_key.h"
#include "agents/coding_agent/claude_project_memory.h"
#include "agents/coding_agent/claude_prompt_builder.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_activity_cubit.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/claude_sidechannel_tailer.h"
#include "agents/coding_agent/claude_terminal_session.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/paste_text.h"
#include "agents/coding_agent/prompt_submitter.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "agents/coding_agent/truncated_text.h"
#include "agents/interface/stopped_tool_calls.h"
#include "agents/interface/agent_message_context.h"
#include "base/async/exception_text.h"
#include "base/async/future_errors.h"
#include "base/async/lifetime.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/pty_process.h"
#include "base/text/utf8.h"

namespace tovik::agents {

using namespace std::chrono_literals;

namespace {

// The agent's terminal output goes to the log as text when TOVIK_AGENT_RAW_PTY is "1".
bool rawPtyLogging() {
  // The variable is read once, on the first call; changing it later in the same process has no
  // effect.
  static const bool on = [] {
    const char* value = std::getenv("TOVIK_AGENT_RAW_PTY");
    return value && std::string_view(value) == "1";
  }();
  return on;
}

}  // namespace

base::Future<void> ClaudeAgentPlugin::sendMessage(const std::string& text,
                                                  const std::optional<AgentMessageContext>& context) {
  return send_(text, context, std::nullopt, true);
}

// The text itself is not shown in the chat. Only a non-empty note appears, as a system message,
// and no editor context goes with the prompt.
base::Future<void> ClaudeAgentPlugin::sendSystemTurn(const std::string& text,
                                                     const std::optional<std::string>& note) {
  return send_(text, std::nullopt, note, false);
}

// Opens a turn and types the prompt, starting or replacing the process first where needed. The
// future completes once the prompt has been submitted or given up, not when the reply is finished:
// the end comes later through endTurn_, from the transcript or from a confirmed idle screen. Both
// checks at the top throw before any state is changed.
base::Future<void> ClaudeAgentPlugin::send_(std::string text, std::optional<AgentMessageContext> context,
                                            std::optional<std::string> note, bool showUser) {
  if (modelStatus_ != AgentModelStatus::ready) {
    throw std::logic_error(std::string("Agent is not ready (status: AgentModelStatus.") +
                           modelStatusName(modelStatus_) + "). Call initialize() first.");
  }
  if (state_.turnInProgress) throw std::logic_error("Turn already in progress — call cancelMessage() first.");
  const std::optional<EditorMcpServer> server = mcpConfigProvider_ ? mcpConfigProvider_() : std::nullopt;
  // Trust, server URL and trusted tools are fixed when the process starts, so a change in one of
  // them needs a new process. One branch at most runs, and that is enough: spawnSession_ records
  // all three afresh.
  if (state_.ptySession) {
    const std::optional<std::string> url = server ? std::optional<std::string>(server->sseUrl) : std::nullopt;
    if (state_.spawnedWithoutMcp && claudeTrustsWorkspace(workingFolder_())) {
      writeLog_(AgentLogLevel::info, "session", "Workspace trusted now — respawning with the editor tools");
      co_await killSession_();
    } else if (url != state_.mcpUrlAtSpawn) {
      writeLog_(AgentLogLevel::info, "session",
                "MCP URL changed (" + state_.mcpUrlAtSpawn.value_or("none") + " → " + url.value_or("none") +
                    "), respawning");
      co_await killSession_();
    } else if (state_.trustedToolsAtSpawn != state_.trustedTools) {
      writeLog_(AgentLogLevel::info, "session",
                "Trusted tools changed (" + std::to_string(state_.trustedToolsAtSpawn.size()) + " → " +
                    std::to_string(state_.trustedTools.size()) + "), respawning");
      co_await killSession_();
    }
  }
  if (showUser) {
    AgentChatMessageOptions options;
    if (context && context->attachments) options.attachments = shareList(*context->attachments);
    state_.messages.push_back(
        std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::user, text, options));
    publishMessages_();
  } else if (note && !note->empty()) {
    addSystemMessage_(*note);
  }
  if (!state_.ptySession) {
    const bool started = co_await startProcess_(server);
    if (!started) co_return;
  }
  // startProcess_ also returns true after a readiness timeout or a startup exit, so the session
  // can be gone by now even though the start was not refused.
  if (!state_.ptySession) {
    setPhase_(std::nullopt);
    co_return;
  }
  // What the stopped reply's agent wrote up to now is passed over unread, however long it grew,
  // before this turn's begins.
  if (replyStopped_ && state_.tailer) {
    state_.tailer->skipToEnd();
    stoppedTurnSkipped_ = true;
  }
  replyStopped_ = false;
  // Taken before the empty reply is added, so both indexes name that reply: with 4 messages in the
  // list, turnMessagesFrom_ is 4 and so is currentReplyIndex_. stopToolCallsInProgress_ starts
  // from the first, and endTurn_ writes the model name at the second.
  turnMessagesFrom_ = state_.messages.size();
  state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
  currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
  publishMessages_();
  replyBounded_ = false;
  replyRussian_ = context && context->locale && context->locale->rfind("ru", 0) == 0;
  // The turn is open before the prompt is typed. onScreenEvent_ drops working, idle, status and
  // answer events while no turn is open, so those that arrive during the typing would be lost if
  // this came after submitPrompt_.
  state_.turnInProgress = true;
  state_.turnEndedOnIdle = false;
  formAnsweredInTurn_ = false;
  beginScreenTurn_();
  hiddenToolUseIds_.clear();
  // A plan refined by this very message still has its result to come.
  if (pendingPlanToolUseId_) hiddenToolUseIds_.insert(*pendingPlanToolUseId_);
  setPhase_("Sending prompt…");
  // The editor context is repeated only when its key differs from the last one sent. This must
  // come after the start above, because spawnSession_ clears the stored key so that a new process
  // is given the context again.
  const std::string key = claudeContextKey(context);
  const bool include = !state_.lastContextKey || *state_.lastContextKey != key;
  const std::string prompt = ClaudePromptBuilder::build(context, include, text);
  state_.lastContextKey = key;
  writeLog_(AgentLogLevel::info, "turn",
            "START len=" + std::to_string(prompt.size()) + " ctx=" + (include ? "true" : "false") +
                " pid=" + std::to_string(state_.ptySession->pid()));
  // Kept only to compare addresses after the wait; the object behind it may be gone by then.
  ClaudePtySession* session = state_.ptySession.get();
  const TuiSubmitOutcome outcome = co_await submitPrompt_(prompt);
  if (outcome == TuiSubmitOutcome::submitted) {
    // A quick reply can end the turn before the submitter returns. Setting the phase then would
    // leave "Thinking…" showing with no turn to clear it.
    if (state_.turnInProgress) setPhase_("Thinking…");
    co_return;
  }
  // The process ended while the prompt was typed: its exit has been reported already.
  if (state_.ptySession.get() != session) co_return;
  if (outcome == TuiSubmitOutcome::blockedByQuestion) {
    writeLog_(AgentLogLevel::warning, "turn", "ABORT a question is waiting for an answer");
    addSystemMessage_(claude_chat_notes::questionWaiting());
  } else {
    writeLog_(AgentLogLevel::warning, "turn", "ABORT prompt never left the input box");
    addSystemMessage_(claude_chat_notes::promptNotSent());
  }
  setPhase_(std::nullopt);
}

// Returns false only when the session is already gone right after a spawn. A readiness timeout or
// a startup exit is logged and still gives true, so the caller has to look at ptySession again. An
// exception from the spawn itself passes through to the caller.
base::Future<bool> ClaudeAgentPlugin::startProcess_(std::optional<EditorMcpServer> server) {
  setPhase_("Spawning Claude…");
  co_await spawnSession_(server);
  setPhase_("Connecting…");
  if (!state_.ptySession) {
    setPhase_(std::nullopt);
    addSystemMessage_("Claude stopped right after starting. Send another message to retry.");
    co_return false;
  }
  bool resumeFailed = false;
  try {
    // What the agent drew while this start awaited its bookkeeping counts too.
    base::Future<void> ready = state_.ptySession->waitForReady(state_.screen ? state_.screen->screenLines()
                                                                             : std::vector<std::string>{});
    co_await ready;
  } catch (const ClaudeTuiNotReadyError&) {
    writeLog_(
        AgentLogLevel::warning, "spawn",
        "TUI ready timeout — proceeding anyway. If claude is stuck on a startup dialog (workspace-trust, MCP "
        "approval, or bypass-permissions), run `claude` once manually in this directory to clear it.");
  } catch (const ClaudeResumeNotFoundException& error) {
    writeLog_(AgentLogLevel::info, "spawn",
              std::string("Resume failed (") + error.what() + ") — starting a fresh session");
    // Only noted here, because C++ allows no co_await inside a catch block; the retry follows
    // below.
    resumeFailed = true;
  } catch (const ClaudeStartupExitException& error) {
    writeLog_(AgentLogLevel::warning, "spawn", std::string("Startup exit: ") + error.what());
  }
  if (resumeFailed) {
    // Both are cleared before the second spawn: without an id spawnSession_ generates a new one,
    // and without the flag it does not ask to resume. Leaving them would repeat the resume that
    // has just failed.
    state_.resumeOnSpawn = false;
    state_.sessionId.reset();
    co_await killSession_();
    setPhase_("Spawning Claude…");
    co_await spawnSession_(server);
    setPhase_("Connecting…");
    if (!state_.ptySession) {
      setPhase_(std::nullopt);
      addSystemMessage_("Claude stopped right after starting. Send another message to retry.");
      co_return false;
    }
    // Nothing is resumed this time, so there is no handler for a missing conversation, and this
    // second attempt is the last.
    try {
      base::Future<void> ready = state_.ptySession->waitForReady(state_.screen ? state_.screen->screenLines()
                                                                               : std::vector<std::string>{});
      co_await ready;
    } catch (const ClaudeTuiNotReadyError&) {
      writeLog_(AgentLogLevel::warning, "spawn", "TUI ready timeout on fresh retry");
    } catch (const ClaudeStartupExitException& error) {
      writeLog_(AgentLogLevel::warning, "spawn", std::string("Startup exit on fresh retry: ") + error.what());
    }
  }
  co_return true;
}

// Starts the process and ties everything that listens to it to the plug-in: screen, activity,
// terminal output, exit and, last, the transcript. It can return with no session, when the process
// ends while the session list is being published, so callers check ptySession afterwards.
base::Future<void> ClaudeAgentPlugin::spawnSession_(std::optional<EditorMcpServer> server) {
  // Both flags are read before an id is generated below; afterwards sessionId is set in every case
  // and newConversation could never be true. A stored id with resumeOnSpawn false gives neither
  // flag: the id is passed on, but not as a resume.
  const bool resume = state_.resumeOnSpawn && state_.sessionId.has_value();
  const bool newConversation = !state_.sessionId.has_value();
  if (!state_.sessionId) state_.sessionId = claude_code::generateClaudeSessionId();
  const std::string sessionId = *state_.sessionId;
  // send_ compares these recorded values with the current ones before each message to decide
  // whether this process is still usable.
  state_.mcpUrlAtSpawn = server ? std::optional<std::string>(server->sseUrl) : std::nullopt;
  state_.trustedToolsAtSpawn = state_.trustedTools;
  const std::string folder = workingFolder_();
  // The agent reads the project's tool servers only in a folder it trusts.
  state_.spawnedWithoutMcp = !claudeTrustsWorkspace(folder);
  if (state_.spawnedWithoutMcp)
    writeLog_(AgentLogLevel::info, "session", "No MCP tools: " + folder + " is not trusted yet");
  ClaudeSpawnRequest request;
  request.allowedTools = state_.trustedTools;
  if (capabilities_.supportsAddDir) request.extraDirectories = collectAllowedDirs(folder);
  // The choice "default" is passed as no model at all, while sessionModel keeps the word itself
  // for later messages to the user.
  request.model = selectedModel_ == "default" ? std::nullopt : std::optional<std::string>(selectedModel_);
  state_.sessionModel = selectedModel_;
  request.permissionMode = permissionMode_;
  request.resume = resume;
  request.sessionId = sessionId;
  if (server && !server->token.empty()) request.mcpToken = server->token;
  // These arguments serve only the log line below; the runner is given the request itself.
  const std::vector<std::string> args = ClaudePtyRunner::buildArgs(capabilities_, request, std::nullopt);
  writeLog_(AgentLogLevel::info, "spawn",
            std::string("Spawning (") + (resume ? "resume" : "new") + "): " + claudePath_.value_or("") + " " +
                ClaudePtyRunner::previewArgs(args) + " (cwd: " + folder + ")");
  // Guidance files are written before the process starts. Failing to write them is logged and does
  // not stop the start.
  if (state_.projectPath) {
    try {
      const ProjectMemory memory = installProjectMemory(folder, state_.mcpUrlAtSpawn);
      writeLog_(AgentLogLevel::info, "memory",
                "Guidance ready: " + memory.mode + " → " + folder + "/.claude/rules/tovik-ide.md" +
                    (memory.knowledgeInstalled ? " (+ .claude/agents/tovik-knowledge.md)" : ""));
      if (memory.warning) {
        writeLog_(AgentLogLevel::warning, "memory",
                  "Left the project's MCP config alone: " + *memory.warning);
      }
    } catch (const std::exception& error) {
      writeLog_(AgentLogLevel::warning, "memory", std::string("Guidance not written: ") + error.what());
    }
  }
  // A failed spawn drops the id as well, so the next attempt begins a new conversation instead of
  // resuming one that may never have existed. The exception goes on to the caller.
  try {
    state_.ptySession = runner_.spawn(*claudePath_, capabilities_, folder, request);
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::error, "spawn", std::string("Failed: ") + error.what());
    state_.sessionId.reset();
    state_.resumeOnSpawn = false;
    throw;
  }
  // From here on the id belongs to a started process, so a later spawn resumes it, unless a failed
  // resume or an unexpected exit clears the flag first.
  state_.resumeOnSpawn = true;
  reaimSubagentWatcher_();
  state_.lastContextKey.reset();
  ClaudePtySession* session = state_.ptySession.get();
  writeLog_(AgentLogLevel::info, "spawn", "Started pid=" + std::to_string(session->pid()));
  // The screen is read from the first byte: output that comes while this start still awaits
  // its bookkeeping would otherwise be lost, and with it the agent's first screen.
  state_.screen = std::make_unique<ClaudeTuiTextStreamer>();
  state_.screenSubscription = state_.screen->events().listen([this](const ClaudeTuiEvent& event) { onScreenEvent_(event); });
  state_.activity = std::make_unique<ClaudeActivityCubit>();
  lastActivity_ = ClaudeActivity::idle;
  state_.activitySubscription =
      state_.activity->states().listen([this](const ClaudeActivityState& activity) { onActivity_(activity); });
  terminalSession_->applyToNewSession();
  state_.ptyOutputSubscription = session->output().listen([this](const std::string& chunk) {
    if (state_.screen) state_.screen->feed(chunk);
    terminalSession_->publish(chunk);
    // Logging stays the last step of this handler: the return on empty text leaves the whole
    // lambda, so anything placed after it would be skipped for such chunks.
    if (rawPtyLogging()) {
      const std::string text = rawPtyLogText(chunk);
      if (text.empty()) return;
      writeLog_(AgentLogLevel::debug, "pty", text);
      std::fprintf(stderr, "[pty] %s\n", text.c_str());
    }
  });
  // The exit is watched before the first await below, so a process that dies while the sessions
  // are being published is still noticed.
  base::detach(watchExit_(session));

  // Only a new conversation inside a project is registered, and only if its id is not there yet.
  // The title is the first user message cut to 40; send_ adds that message before it starts the
  // process, so it is already in the list. A system turn may find none and leaves the title empty.
  if (newConversation && state_.projectPath && !state_.registry.byId(sessionId)) {
    std::string firstUserText;
    for (const AgentChatMessagePtr& message : state_.messages) {
      if (message->role == AgentMessageRole::user) {
        firstUserText = message->text;
        break;
      }
    }
    claude_code::SessionMeta meta;
    meta.id = sessionId;
    meta.title = firstUserText.empty() ? "" : truncated(firstUserText, 40);
    meta.createdAt = meta.updatedAt = std::chrono::system_clock::now();
    state_.registry = state_.registry.upsert(meta).withActive(sessionId);
    // If saving fails, the entry still stands in memory, and afterTurnEnd_ saves the registry
    // again after a later turn.
    try {
      registryStore_.saveNow(*state_.projectPath, state_.registry);
    } catch (const std::exception& error) {
      writeLog_(AgentLogLevel::warning, "registry",
                std::string("Failed to persist session: ") + error.what());
    }
    co_await emitSessions_();
    // The process may have ended meanwhile; its exit has dropped what belonged to it.
    if (state_.ptySession.get() != session) co_return;
  }

  const std::string transcript = registryStore_.transcriptPath(folder, sessionId);
  // A resumed conversation is read from the present end of its transcript, so old events are not
  // replayed into the chat: with 12000 bytes on disk, reading starts at 12000. For a new
  // conversation, or when the file cannot be found, it starts at 0.
  std::uint64_t offset = 0;
  if (resume) {
    if (const std::optional<base::FileStatus> status = base::statPath(transcript)) offset = status->size;
  }
  state_.tailer = std::make_unique<ClaudeSidechannelTailer>(transcript, offset);
  state_.tailerSubscription =
      state_.tailer->events().listen([this](const ClaudeAgentEvent& event) { onTranscriptEvent_(event); });
  // Started only after the listener is in place, so the first events have somewhere to go.
  state_.tailer->start();
  writeLog_(AgentLogLevel::debug, "observer", "Tailing " + transcript);
}

// Gives the submitter its four operations: write, press Enter, read the screen and wait. Without a
// session nothing is typed and the outcome is "stuck".
base::Future<TuiSubmitOutcome> ClaudeAgentPlugin::submitPrompt_(std::string prompt) {
  ClaudePtySession* session = state_.ptySession.get();
  if (!session) co_return TuiSubmitOutcome::stuck;
  // Every operation goes to the process the prompt was meant for; one that ended meanwhile takes
  // nothing and shows a blank screen.
  // The plug-in may go while the prompt is typed: its token is asked before its state is read.
  const auto current = [this, session, alive = alive_.token()] {
    return alive.alive() && state_.ptySession.get() == session;
  };
  TuiPromptSubmitter::Operations operations;
  operations.writeText = [session, current](const std::string& text) {
    if (current()) session->writeText(text);
  };
  operations.enter = [session, current] {
    if (current()) session->enter();
  };
  operations.screenLines = [this, current] {
    return current() && state_.screen ? state_.screen->screenLines() : std::vector<std::string>{};
  };
  operations.wait = [](base::Duration duration) { return loopDelay(duration); };
  TuiPromptSubmitter submitter(std::move(operations));
  // The submitter is a local object, and awaiting here keeps it in this coroutine's frame until
  // the sending is done. Returning the future without awaiting it would destroy the submitter too
  // early.
  base::Future<TuiSubmitOutcome> sent = submitter.send(std::move(prompt));
  co_return co_await sent;
}

void ClaudeAgentPlugin::onTranscriptEvent_(const ClaudeAgentEvent& event) {
  if (droppedAfterStop_(event)) return;
  // The event is handled before the usage check at the end, so its content reaches the reply while
  // the turn is still open.
  handleParserEvent_(event);
  const bool work = std::holds_alternative<ClaudeToolUseEvent>(event) ||
                    std::holds_alternative<ClaudeToolResultEvent>(event);
  // A screen read once its work was over (the spinner and the idle screen in one read) has
  // shown no work, yet its idle must end the turn.
  if (work && state_.turnInProgress && state_.activity) {
    // The pair stands in for the edges the screen did not give: work first, then idle if the
    // screen is quiet now. If the screen is still busy, its own idle edge will follow later.
    state_.activity->onWorking();
    if (state_.screen && !state_.screen->working()) state_.activity->onIdle();
  }
  if (const auto* usage = std::get_if<ClaudeUsageEvent>(&event)) endTurn_(*usage);
}

void ClaudeAgentPlugin::beginScreenTurn_() {
  // Without this, a status or an answer equal to the last turn's would count as already reported
  // and stay silent.
  if (state_.screen) state_.screen->resetTurn();
  if (!state_.activity) return;
  state_.activity->beginTurn();
  // A screen already busy when the turn opens shows no working edge, yet its work counts.
  if (state_.screen && state_.screen->working()) state_.activity->onWorking();
}

void ClaudeAgentPlugin::endScreenTurn_() {
  if (state_.activity) state_.activity->endTurnNow();
}

base::Future<void> ClaudeAgentPlugin::watchExit_(ClaudePtySession* session) {
  // survives-wait(session): only its address goes on, compared with the live session's
  const base::LifetimeToken alive = alive_.token();
  base::Future<int> exited = session->exitCode();
  // Stays -1 when the exit code cannot be read, and the exit message in the chat then shows that
  // value.
  int code = -1;
  try {
    code = co_await exited;
  } catch (const base::BrokenPromise&) {
    co_return;  // the process object went with its session: nothing exited on its own
  } catch (...) {
    if (!alive.alive()) co_return;
    writeLog_(AgentLogLevel::error, "session", "exitCode error: " + base::exceptionText(std::current_exception()));
    // The process has ended all the same, its code unknown: it is let go as an exit is, so the
    // next message starts a new one instead of typing into a dead terminal.
  }
  // Handled on the next turn of the loop: the process object that reports the exit is still
  // on the stack and must not be destroyed under it.
  base::EventLoop::current().post([this, alive, session, code] {
    // The token is asked again here, because the plug-in may go between the posting and this call.
    if (alive.alive()) onSessionExited_(session, code);
  });
}

// Turns screen changes into phase, activity and card updates. The mode is handled first because it
// matters with or without a turn. A reopened turn comes next, so that the very event that reopened
// it still runs through the branches below as part of that turn.
void ClaudeAgentPlugin::onScreenEvent_(const ClaudeTuiEvent& event) {
  if (const auto* mode = std::get_if<ClaudePermissionModeEvent>(&event)) {
    onPermissionMode_(mode->mode);
    return;
  }
  // Only a turn that ended on a quiet screen can be reopened. One ended by the transcript's usage
  // record or by cancelMessage has the flag down, so later screen activity does not bring it back.
  if (reopensIdleEndedTurn(event) && !state_.turnInProgress && state_.turnEndedOnIdle) {
    state_.turnEndedOnIdle = false;
    turnMessagesFrom_ = state_.messages.size();
    state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
    currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
    publishMessages_();
    state_.turnInProgress = true;
    beginScreenTurn_();
    writeLog_(AgentLogLevel::info, "turn", "RESURRECT (inferred idle end was premature)");
  }
  ClaudeActivityCubit* activity = state_.activity.get();
  // A question opens its turn first, so the activity marks it inside that turn.
  if (const auto* question = std::get_if<ClaudeQuestionPendingEvent>(&event)) {
    onPicker_(question->picker);
    // Read from state_ again, not from the pointer taken above, since onPicker_ has run in
    // between.
    if (state_.activity) state_.activity->questionPending();
  } else if (std::holds_alternative<ClaudeQuestionGoneEvent>(event)) {
    if (activity) activity->clearQuestion();
    onPickerGone_();
  } else if (const auto* dialog = std::get_if<ClaudeDialogEvent>(&event)) {
    onDialog_(dialog->dialog);
    if (state_.activity) state_.activity->questionPending();
  } else if (std::holds_alternative<ClaudeDialogGoneEvent>(event)) {
    if (activity) activity->clearQuestion();
    onDialogGone_();
  } else if (std::holds_alternative<ClaudeIdleEvent>(event)) {
    // With no turn open the screen's edges belong to nothing: they are dropped.
    if (!state_.turnInProgress) return;
    writeLog_(AgentLogLevel::info, "trace", "idle edge (arms debounce)");
    if (activity) activity->onIdle();
  } else if (std::holds_alternative<ClaudeWorkingEvent>(event)) {
    if (!state_.turnInProgress) return;
    writeLog_(AgentLogLevel::info, "trace", "WORKING edge (cancels debounce)");
    if (activity) activity->onWorking();
  } else if (const auto* status = std::get_if<ClaudeStatusEvent>(&event)) {
    if (!state_.turnInProgress) return;
    writeLog_(AgentLogLevel::info, "trace", "status \"" + status->text + "\"");
    setPhase_(status->text);
    if (activity) activity->onStatus(parseAgentStatus(status->text));
  } else if (const auto* answer = std::get_if<ClaudeAnswerEvent>(&event)) {
    // The transcript gives the chat its text; the screen's answer only shows the agent is alive.
    if (!state_.turnInProgress) return;
    writeLog_(AgentLogLevel::info, "trace",
              "tui answer (liveness only) len=" + std::to_string(base::utf16Length(answer->text)) +
                  " lines=" + std::to_string(std::count(answer->text.begin(), answer->text.end(), '\n') + 1));
    // Text alone is no proof of work: only an answer read from a busy screen counts as activity,
    // otherwise a redraw of finished text would hold the turn open.
    if (answer->working && activity) activity->onWorking();
  }
}

void ClaudeAgentPlugin::onPermissionMode_(const std::string& mode) {
  if (mode == permissionMode_) return;
  writeLog_(AgentLogLevel::info, "config", "Режим сессии: " + permissionMode_ + " → " + mode);
  // A mode switched inside the terminal becomes the plug-in's own, and spawnSession_ passes it to
  // the next process, so it survives a respawn. Equal modes return above, so listeners hear of
  // real changes only.
  permissionMode_ = mode;
  if (!permissionModeEvents_.isClosed()) permissionModeEvents_.add(mode);
  if (state_.screen && modeUnavailableForModel(state_.screen->screenLines())) {
    addSystemMessage_(claude_chat_notes::modeUnavailableForModel(state_.sessionModel));
  }
}

void ClaudeAgentPlugin::onActivity_(const ClaudeActivityState& state) {
  if (state.activity != lastActivity_) {
    lastActivity_ = state.activity;
    writeLog_(AgentLogLevel::info, "activity", std::string(claudeActivityName(state.activity)));
  }
  // Checked on every state, not only on a changed one, because the comparison above serves the log
  // alone.
  if (state.activity == ClaudeActivity::idle && state_.turnInProgress) onIdleConfirmed_();
}

void ClaudeAgentPlugin::onIdleConfirmed_() {
  // An idle that began under a menu, or while its answer is checked, ends no turn.
  if (!state_.turnInProgress || dialogCard_ || pendingPicker_ || pickerAnswerInFlight_) return;
  // The made-up record carries neither model nor token counts. endTurn_ therefore leaves the
  // reply's model as it is and logs the tokens as "?".
  ClaudeUsageEvent usage;
  usage.stopReason = "end_turn";
  endTurn_(usage);
  // Set after endTurn_ to mark this end as inferred; it is what allows onScreenEvent_ to reopen
  // the turn.
  state_.turnEndedOnIdle = true;
}

// May run twice for one reply: first on the idle screen, then when the transcript's usage record
// arrives. The second call still writes the model name and finishes the blocks, but the part under
// turnInProgress is skipped, so the turn is counted once.
void ClaudeAgentPlugin::endTurn_(const ClaudeUsageEvent& usage) {
  // Messages are shared as const, so the reply is replaced by a changed copy. The index is checked
  // against the list as it is now, which may no longer hold that reply.
  if (usage.model && !usage.model->empty() && currentReplyIndex_ >= 0 &&
      currentReplyIndex_ < static_cast<int>(state_.messages.size())) {
    AgentChatMessageChanges changes;
    changes.agentModel = *usage.model;
    state_.messages[static_cast<std::size_t>(currentReplyIndex_)] =
        state_.messages[static_cast<std::size_t>(currentReplyIndex_)]->copyWith(std::move(changes));
  }
  if (state_.turnInProgress) {
    // Lowered before the screen turn is ended: an idle state sent out by that call then finds no
    // open turn in onActivity_ and cannot end this one a second time.
    state_.turnInProgress = false;
    wakeTurnWaiter_();
    endScreenTurn_();
    const std::string tokens = usage.usage && base::getInt(*usage.usage, "output_tokens")
                                   ? std::to_string(*base::getInt(*usage.usage, "output_tokens"))
                                   : "?";
    writeLog_(AgentLogLevel::info, "usage", "stopReason=" + usage.stopReason + " tokens=" + tokens);
    applyModelChoice_();
    if (usage.model) state_.respondingModel = usage.model;
    // A missing, zero or negative count is passed as no value, so it is never presented as a
    // measured context size.
    const std::optional<long long> context = usage.contextTokens();
    state_.limitsSnapshot = state_.limitsSnapshot.copyWith(
        state_.limitsSnapshot.turns + 1,
        context && *context > 0 ? std::optional<std::int64_t>(*context) : std::nullopt);
    if (!limitsEvents_.isClosed()) limitsEvents_.add(limitsSnapshot());
  }
  finalizeStreamingBlocks_();
  (void)afterTurnEnd_(usage);
}

// Takes the record by value, because this coroutine goes on after endTurn_ has returned and a
// reference could dangle by then.
base::Future<void> ClaudeAgentPlugin::afterTurnEnd_(ClaudeUsageEvent usage) {
  const base::LifetimeToken alive = alive_.token();
  co_await loopDelay(base::Duration::zero());
  // The plug-in may have gone during the delay, so the token is checked before any member is
  // touched.
  if (alive.ended()) co_return;
  setPhase_(std::nullopt);
  state_.loggedMcpServers.clear();
  const std::string tokens = usage.usage && base::getInt(*usage.usage, "output_tokens")
                                 ? std::to_string(*base::getInt(*usage.usage, "output_tokens"))
                                 : "?";
  writeLog_(AgentLogLevel::info, "turn", "END stopReason=" + usage.stopReason + " tokens=" + tokens);
  // An answer given during the turn is the next message.
  flushDeliveredAnswer_();
  if (!state_.projectPath || !state_.registry.activeSessionId) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(*state_.registry.activeSessionId);
  if (!meta) co_return;
  meta->messageCount = static_cast<long long>(state_.messages.size());
  // The preview is the newest message with text, cut to 80. Empty replies are passed over: after
  // "Add tests" and an empty reply it is "Add tests". With no text anywhere it stays unset,
  // because the old one is cleared first.
  meta->lastPreview.reset();
  for (auto message = state_.messages.rbegin(); message != state_.messages.rend(); ++message) {
    if (!(*message)->text.empty()) {
      meta->lastPreview = truncated((*message)->text.str(), 80);
      break;
    }
  }
  meta->updatedAt = std::chrono::system_clock::now();
  state_.registry = state_.registry.upsert(*meta);
  try {
    registryStore_.saveNow(*state_.projectPath, state_.registry);
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "registry",
              std::string("Failed to update session metadata: ") + error.what());
  }
  co_await emitSessions_();
}

void ClaudeAgentPlugin::onSessionExited_(const ClaudePtySession* session, int code) {
  // An exit is handled one loop turn late, and by then the session may have been killed or
  // replaced on purpose. Such an exit is not reported as a crash.
  if (state_.ptySession.get() != session) return;
  writeLog_(AgentLogLevel::warning, "session",
            "Crashed code=" + std::to_string(code) +
                " turnInProgress=" + (state_.turnInProgress ? "true" : "false"));
  // The ended process finishes none of its calls.
  stopToolCallsInProgress_();
  addSystemMessage_("Claude process exited (code=" + std::to_string(code) +
                    "). Send another message to restart.");
  // Both are cleared so that the next message starts a new conversation rather than resuming the
  // one whose process has just ended.
  state_.resumeOnSpawn = false;
  state_.sessionId.reset();
  (void)killSession_();
}

// Whatever the transcript says of them after Stop is dropped, so they would spin forever.
void ClaudeAgentPlugin::stopToolCallsInProgress_() {
  bool changed = false;
  // The start is held within the list, which may have become shorter since the turn began: with a
  // start of 7 and 3 messages, the loop begins at 3 and does nothing.
  for (std::size_t i = std::min(turnMessagesFrom_, state_.messages.size()); i < state_.messages.size(); ++i) {
    AgentChatMessagePtr& message = state_.messages[i];
    if (!message->blocks) continue;
    std::optional<std::vector<AgentMessageBlockPtr>> blocks = withToolCallsStopped(*message->blocks, replyRussian_);
    // No value means that no call in this message needed stopping, so the message object is kept
    // and, if none changed, nothing is published.
    if (!blocks) continue;
    AgentChatMessageChanges changes;
    changes.blocks = shareList(std::move(*blocks));
    message = message->copyWith(std::move(changes));
    changed = true;
  }
  if (changed) publishMessages_();
}

// Interrupts the reply but keeps the session for the next message. replyStopped_ tells the next
// send_ to skip what the stopped reply has written to the transcript by then.
base::Future<void> ClaudeAgentPlugin::cancelMessage() {
  if (!state_.ptySession) co_return;
  writeLog_(AgentLogLevel::info, "cancel",
            "Interrupting session pid=" + std::to_string(state_.ptySession->pid()));
  state_.ptySession->interrupt();
  replyStopped_ = true;
  stopToolCallsInProgress_();
  state_.turnInProgress = false;
  wakeTurnWaiter_();
  // With this flag down, a late working edge or status line from the interrupted reply cannot
  // reopen the turn.
  state_.turnEndedOnIdle = false;
  endScreenTurn_();
  setPhase_(std::nullopt);
  addSystemMessage_("Cancelled by user");
}

// Types one of the listed commands into the terminal without opening a turn or adding a chat
// message. Each refusal is only logged, so the caller's future completes normally either way.
base::Future<void> ClaudeAgentPlugin::sendSlashCommand(const std::string& text) {
  // The slash is optional and only the first word is checked: "compact keep names" becomes
  // "/compact keep names" with the name "/compact". Without a space, find gives npos and the whole
  // command is the name.
  const std::string command = !text.empty() && text[0] == '/' ? text : "/" + text;
  const std::string name = command.substr(0, command.find(' '));
  static const std::vector<std::string> allowed = {"/compact", "/context", "/usage", "/help",   "/status",
                                                   "/model",   "/cost",    "/mcp",   "/config", "/doctor"};
  if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
    writeLog_(AgentLogLevel::warning, "slash",
              "sendSlashCommand: \"" + name + "\" not whitelisted — ignoring.");
    co_return;
  }
  const auto refuse = [&](const std::string& reason) {
    writeLog_(AgentLogLevel::warning, "slash", "sendSlashCommand(\"" + command + "\"): " + reason);
  };
  if (state_.turnInProgress) {
    refuse("turn in progress — ignoring.");
    co_return;
  }
  if (!state_.ptySession) {
    // spawnSession_ dereferences the path, so a missing one must be refused here. A missing id is
    // refused too, since that spawn would otherwise begin a new conversation just for the command.
    if (!claudePath_) {
      refuse("plugin not initialized (binary missing) — ignoring.");
      co_return;
    }
    if (!state_.sessionId) {
      refuse("no active session and no sessionId — ignoring.");
      co_return;
    }
    const std::optional<EditorMcpServer> server = mcpConfigProvider_ ? mcpConfigProvider_() : std::nullopt;
    co_await spawnSession_(server);
    if (!state_.ptySession) {
      refuse("claude stopped right after starting.");
      co_return;
    }
    try {
      base::Future<void> ready = state_.ptySession->waitForReady(state_.screen ? state_.screen->screenLines()
                                                                               : std::vector<std::string>{});
      co_await ready;
    } catch (const ClaudeTuiNotReadyError&) {
      writeLog_(AgentLogLevel::warning, "spawn", "sendSlashCommand: TUI ready timeout — proceeding anyway.");
    } catch (const std::exception& error) {
      writeLog_(AgentLogLevel::warning, "spawn",
                std::string("sendSlashCommand: startup exit: ") + error.what());
    }
    setPhase_(std::nullopt);
    if (!state_.ptySession) {
      refuse("session unavailable after spawn — ignoring.");
      co_return;
    }
  }
  if (name == "/compact") {
    // Clearing the key makes the next prompt carry the editor context again, since the compacted
    // conversation may no longer hold it.
    state_.lastContextKey.reset();
    writeLog_(AgentLogLevel::info, "cadence", "re-send editor context after " + name);
  }
  // Typed as keys, so it goes only into the input box and holds no key of its own.
  if (!state_.screen || !inputBoxReady(state_.screen->screenLines())) {
    refuse("the input box is not on screen — ignoring.");
    co_return;
  }
  std::string typed = pasteSafeText(command);
  // In a terminal a line break or a tab acts as a key press, so both become spaces: "/compact a"
  // and "b" on two lines are typed as "/compact a b".
  std::replace(typed.begin(), typed.end(), '\n', ' ');
  std::replace(typed.begin(), typed.end(), '\t', ' ');
  writeLog_(AgentLogLevel::info, "slash", "Sending slash command: " + typed);
  state_.ptySession->writeText(typed);
  // Byte 13 is the carriage return, the Enter key, sent separately once the text has been written.
  co_await state_.ptySession->sendKeys(KeyBytes(1, 13), 120ms);
}

}  // namespace tovik::agents
