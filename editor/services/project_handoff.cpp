/*
 * Moves an agent's conversation along when another project is opened or created, and copies files
 * a conversation produced into a project folder. The handoff has two halves: the carry is
 * requested from the agent before the switch, and its answer, awaited afterwards, decides which
 * message the agent gets. Those messages are started without waiting, so their failures reach only
 * the print callback and never change the returned result. Copying is separate and best effort: a
 * file or folder that fails is reported and the rest continue.
 */
#include "editor/services/project_handoff.h"

#include <exception>
#include <utility>
#include <vector>

#include "agents/interface/agent_interface.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/project_handoff_texts.h"

namespace tovik::editor {
namespace {

// Relative to the source folder; files keep the same relative path below the target.
constexpr const char* kHomeArtifactFolders[] = {".tovik/attachments", ".tovik/generations", "data/images"};

// An empty callback is allowed and drops the line.
void say(const HandoffPrint& print, const std::string& line) {
  if (print) print(line);
}

// Sent and not awaited: the agent hears it when its turn comes, and a failure is only printed.
base::Future<void> sendUnawaited(base::Future<void> sending, std::string failureLead, HandoffPrint print) {
  std::exception_ptr failure;
  try {
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) say(print, failureLead + base::exceptionText(failure));
}

// Everything is taken by value because the send may finish after the caller has returned.
void startSending(base::Future<void> sending, std::string failureLead, HandoffPrint print) {
  (void)sendUnawaited(std::move(sending), std::move(failureLead), std::move(print));
}

void copyArtifact(const std::string& file, const std::string& target, const HandoffPrint& print) {
  // What the project already holds wins over the conversation's copy.
  if (base::pathExists(target)) return;
  try {
    // For "/p/data/images/a.png" the last slash is at 14, so "/p/data/images" is created first. A
    // target directly below "/" needs no folder.
    const std::size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0) base::makeDirectories(target.substr(0, slash));
    base::writeFileAtomically(target, base::readFile(file));
  } catch (...) {
    say(print,
        "[generation] carry: " + file + " did not travel: " + base::exceptionText(std::current_exception()));
  }
}

}  // namespace

base::Future<bool> armProjectHandoff(std::shared_ptr<agents::AgentInterface> agent, std::string path,
                                     ProjectOpenOrigin origin) {
  // A project the person opened is never carried, so finishProjectHandoff then takes its
  // not-carried path.
  if (origin == ProjectOpenOrigin::person || !agent) return base::makeReadyFuture(false);
  // The router hands this to its active back end.
  return agent->beginProjectHandoff(path);
}

base::Future<bool> finishProjectHandoff(std::shared_ptr<agents::AgentInterface> agent,
                                        base::Future<bool> carried, ProjectHandoffKind kind,
                                        std::optional<std::string> name, ProjectOpenOrigin origin,
                                        std::string path, HandoffPrint print) {
  // Awaited before the agent check, so an exception from the carry reaches the caller even without
  // an agent.
  const bool wasCarried = co_await carried;
  if (!agent) co_return false;
  if (wasCarried) {
    agent->logUiAction("generation", "conversation carried into " + path);
    startSending(
        agent->sendSystemTurn(projectHandoffContinuePrompt(path), projectHandoffContinueNote(kind, name)),
        "[generation] continue turn failed: ", print);
    co_return true;
  }
  // Without a carry, a created project gets the nudge whatever the origin, while one opened by the
  // person gets no message.
  if (origin == ProjectOpenOrigin::agent && kind == ProjectHandoffKind::opened) {
    agent->logUiAction("generation", "opened " + path + " without carrying the conversation");
    startSending(agent->sendMessage(projectHandoffOpenedPrompt(path)),
                 "[generation] opened note failed: ", print);
  } else if (kind == ProjectHandoffKind::created) {
    agent->logUiAction("generation", "nudging the new session to implement the plan");
    startSending(agent->sendMessage(projectHandoffCreatedPrompt()),
                 "[generation] implement nudge failed: ", print);
  }
  co_return false;
}

base::Future<bool> handOffToProject(std::shared_ptr<agents::AgentInterface> agent,
                                    std::optional<std::string> name,
                                    std::function<base::Future<void>()> create, std::string path,
                                    HandoffPrint print) {
  // Armed before create() starts; agent and path are copied here because both are moved into the
  // finishing step below.
  base::Future<bool> carried = armProjectHandoff(agent, path, ProjectOpenOrigin::agent);
  base::Future<void> created = create();
  // If creation fails, the exception leaves here and no message is sent.
  co_await created;
  base::Future<bool> finished =
      finishProjectHandoff(std::move(agent), std::move(carried), ProjectHandoffKind::created, std::move(name),
                           ProjectOpenOrigin::agent, std::move(path), std::move(print));
  co_return co_await finished;
}

base::Future<void> carryHomeArtifacts(std::string from, std::string to, HandoffPrint print) {
  if (from == to) co_return;
  const std::shared_ptr<LocalEditorFileSystem> files = LocalEditorFileSystem::shared();
  for (const char* folder : kHomeArtifactFolders) {
    const std::string source = from + "/" + folder;
    if (!base::pathExists(source)) continue;
    std::vector<std::string> listed;
    std::exception_ptr failure;
    try {
      base::Future<std::vector<std::string>> listing = files->listFilesRecursive(source);
      listed = co_await listing;
    } catch (...) {
      failure = std::current_exception();
    }
    // An unreadable folder is skipped, and the remaining ones are still tried.
    if (failure) {
      say(print, "[generation] carry: cannot list " + source + ": " + base::exceptionText(failure));
      continue;
    }
    // Listed paths must start with `from` and one slash: with from "/home",
    // "/home/data/images/a.png" is cut at 6 to "data/images/a.png", then put below `to`.
    for (const std::string& file : listed) copyArtifact(file, to + "/" + file.substr(from.size() + 1), print);
  }
}

}  // namespace tovik::editor
