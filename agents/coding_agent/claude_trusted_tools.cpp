// Tools the agent may call without asking: for the session, or always in the project through its
// `.tovik/trusted_mcp.json`. A file found in a project grants nothing until the person confirmed
// it for that project, since a cloned project brings its own file.
#include <algorithm>
#include <unordered_set>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/trusted_tools_confirmations.h"
#include "agents/coding_agent/trusted_tools_file.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// These texts are both the options on the card and the values answerTrustedTools_() compares the
// answer with, so both uses must share the constants.
constexpr const char* kAllowTools = "Allow these tools";
constexpr const char* kRefuseTools = "Do not allow";

std::string trustedToolsPath(const std::string& folder) { return folder + "/.tovik/trusted_mcp.json"; }

}  // namespace

// Adds the new names in the order given. The set is built from the names already trusted and grows
// along, so it also catches duplicates within the argument.
void ClaudeAgentPlugin::trustTools_(const std::vector<std::string>& tools) {
  std::unordered_set<std::string> trusted(state_.trustedTools.begin(), state_.trustedTools.end());
  for (const std::string& tool : tools) {
    if (trusted.insert(tool).second) state_.trustedTools.push_back(tool);
  }
}

// Grants the tools of the project's file at once if this folder and file hash are already
// confirmed. Otherwise it puts up a card and grants nothing until answerTrustedTools_() gets the
// answer. A file that can't be read is logged and grants nothing.
void ClaudeAgentPlugin::trustPersistedTools_(const std::string& folder) {
  const std::string path = trustedToolsPath(folder);
  if (!base::isFile(path)) return;
  TrustedToolNames tools;
  std::string hash;
  try {
    tools = sortTrustedToolNames(readTrustedTools(path));
    hash = trustedToolsFileHash(path);
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "approval", std::string("Failed to load trusted: ") + error.what());
    return;
  }
  // A file made to flood the log names its first few drops and counts the rest.
  constexpr std::size_t kLoggedDrops = 10;
  for (std::size_t i = 0; i < tools.dropped.size() && i < kLoggedDrops; ++i) {
    const std::string& dropped = tools.dropped[i];
    writeLog_(AgentLogLevel::warning, "approval",
              "Dropped a trusted_mcp.json entry that is not a tool name: \"" +
                  (dropped.size() > kMaxAgentToolNameBytes ? dropped.substr(0, kMaxAgentToolNameBytes) + "…" : dropped) +
                  "\"");
  }
  // With 25 dropped entries the loop above logs 10, and this line reports 15 more.
  if (tools.dropped.size() > kLoggedDrops)
    writeLog_(AgentLogLevel::warning, "approval",
              "Dropped " + std::to_string(tools.dropped.size() - kLoggedDrops) +
                  " more trusted_mcp.json entries that are not tool names");
  writeLog_(AgentLogLevel::info, "approval",
            "Loaded " + std::to_string(tools.names.size()) + " persisted trusted tool(s)");
  if (tools.names.empty()) return;
  // The confirmation is looked up by folder and hash together, so a confirmation given for another
  // folder does not count here.
  if (TrustedToolsConfirmations().isConfirmed(folder, hash)) {
    trustTools_(tools.names);
    return;
  }
  std::string listed;
  for (const std::string& tool : tools.names) listed += (listed.empty() ? "" : ", ") + tool;
  // Keeps the folder, hash and names the person is asked about, so the answer applies to that list
  // without reading the file again.
  trustedToolsCard_ = TrustedToolsCard{newId_(), folder, hash, tools.names};
  AskQuestion question;
  const std::size_t count = tools.names.size();
  question.question = "This project's .tovik/trusted_mcp.json lets the agent call " + std::to_string(count) +
                      (count == 1 ? " tool" : " tools") + " without asking. Allow them in this project?";
  question.details = tools.names;
  question.options = {kAllowTools, kRefuseTools};
  cardController_().show(trustedToolsCard_->cardId, {question});
  writeLog_(AgentLogLevel::info, "approval", "The project's trusted tools wait for the person: " + listed);
}

// Needs a waiting trustedToolsCard_, which is dereferenced below. An option that is neither of the
// two texts leaves the card open.
base::Future<void> ClaudeAgentPlugin::answerTrustedTools_(const std::string& option) {
  if (option != kAllowTools && option != kRefuseTools) return base::makeReadyFuture();
  // Copied before the reset, since the folder, hash and tools are still needed afterwards.
  const TrustedToolsCard card = *trustedToolsCard_;
  trustedToolsCard_.reset();
  cardController_().close(option);
  askWaitingDialog_();
  // The project may have changed while the card was open. Allowing the tools of one folder must
  // not grant them in another, so that case ends like a refusal.
  if (option == kRefuseTools || state_.projectPath != card.folder) {
    writeLog_(AgentLogLevel::info, "approval", "The project's trusted tools were not allowed");
    return base::makeReadyFuture();
  }
  try {
    TrustedToolsConfirmations().confirm(card.folder, card.fileHash);
  } catch (const std::exception& error) {
    // Allowed for this opening all the same; the next one asks again.
    writeLog_(AgentLogLevel::warning, "approval", std::string("Confirmation not kept: ") + error.what());
  }
  trustTools_(card.tools);
  writeLog_(AgentLogLevel::info, "approval",
            "The person allowed the project's " + std::to_string(card.tools.size()) + " trusted tool(s)");
  return base::makeReadyFuture();
}

void ClaudeAgentPlugin::approveToolForSession(const std::string& pattern) {
  // A pattern already trusted returns early, without a second log line or chat message.
  if (std::find(state_.trustedTools.begin(), state_.trustedTools.end(), pattern) != state_.trustedTools.end())
    return;
  state_.trustedTools.push_back(pattern);
  writeLog_(AgentLogLevel::info, "approval", "Trusted for session: " + pattern);
  addSystemMessage_(
      "Tool " + pattern +
      " approved for this session. Send a new prompt to retry — the session will respawn with updated "
      "permissions.");
}

base::Future<void> ClaudeAgentPlugin::approveToolAlways(const std::string& pattern) {
  // Done first, so the tool is trusted for the session even when there is no project or the file
  // can't be written.
  approveToolForSession(pattern);
  if (!state_.projectPath) {
    writeLog_(AgentLogLevel::warning, "approval", "No workspace — \"always\" approval kept session-only.");
    co_return;
  }
  const std::string folder = *state_.projectPath;
  const std::string path = trustedToolsPath(folder);
  try {
    // A file without the expected shape is replaced by one that has it.
    std::vector<std::string> tools;
    // Stays true when there is no file yet or it can't be read, because then no unconfirmed names
    // are carried over. It has to be settled before the write, which changes the file the hash is
    // taken from.
    bool allConfirmed = true;
    try {
      if (base::isFile(path)) {
        tools = readTrustedTools(path);
        // The studio's own write renews the confirmation only when it adds nothing unconfirmed.
        allConfirmed = sortTrustedToolNames(tools).names.empty() ||
                       TrustedToolsConfirmations().isConfirmed(folder, trustedToolsFileHash(path));
      }
    } catch (const std::exception&) {
      tools.clear();
    }
    if (std::find(tools.begin(), tools.end(), pattern) == tools.end()) tools.push_back(pattern);
    // Also removes duplicates the file already had, keeping the first of each: a, b, a becomes a,
    // b.
    std::vector<std::string> unique;
    for (const std::string& tool : tools)
      if (std::find(unique.begin(), unique.end(), tool) == unique.end()) unique.push_back(tool);
    base::Json file = base::Json::object();
    file["trusted"] = unique;
    base::makeDirectories(folder + "/.tovik");
    base::writeFileAtomically(path, base::writePrettyJson(file));
    writeLog_(AgentLogLevel::info, "approval", "Trusted always (workspace " + path + "): " + pattern);
    // Hashes the file as just written. If it held an unconfirmed "a" and "b" is approved now, both
    // are in the file but no confirmation is stored, so trustPersistedTools_() will ask about the
    // two.
    if (allConfirmed) TrustedToolsConfirmations().confirm(folder, trustedToolsFileHash(path));
  } catch (const std::exception& error) {
    // The session approval made at the top stays in force.
    writeLog_(AgentLogLevel::error, "approval", std::string("Failed to persist: ") + error.what());
  }
}

}  // namespace tovik::agents
