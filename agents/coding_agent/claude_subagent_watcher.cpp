/*
 * Turns the growing files of one folder into a live list of running sub-agents. A timer calls
 * State::poll(), which takes ids from the file names, fills one SubagentTrack per id from its
 * .meta.json and the new bytes of its .jsonl, and publishes a fresh list when something changed.
 * The ended set filters this: start() puts the ids already in the folder there before the first
 * poll, markFinished() adds to it later, and both poll() and current() skip what it holds.
 */
#include "agents/coding_agent/claude_subagent_watcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/session_registry.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/timer.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

struct SubagentTrack {
  std::string agentType;
  std::string description;
  std::optional<std::string> toolUseId;
  std::optional<std::chrono::system_clock::time_point> startedAt;
  std::optional<std::string> lastTool;
  std::int64_t outputTokens = 0;
  // Bytes of the .jsonl taken so far, counted before decoding, so it stays a valid position to
  // seek to. The buffer below holds decoded text whose line end has not been read yet.
  std::uint64_t offset = 0;
  std::string buffer;
};

// The id between "agent-" (6 characters) and a known suffix: "agent-7f.meta.json" has 18
// characters, so 18 - 6 - 10 leaves the 2 of "7f". An empty id, as in "agent-.jsonl", gives
// nullopt.
std::optional<std::string> agentIdOf(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (name.rfind("agent-", 0) != 0) return std::nullopt;
  for (const std::string suffix : {".meta.json", ".jsonl"}) {
    if (name.size() > suffix.size() + 6 && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return name.substr(6, name.size() - 6 - suffix.size());
    }
  }
  return std::nullopt;
}

// Folds one transcript line into the track and returns whether a listed value changed, which
// decides if poll() publishes. The first timestamp that parses becomes the start time and later
// ones are ignored. It counts as a change even when the record has no message.
bool absorb(SubagentTrack& track, std::string_view line) {
  const std::optional<base::Json> record = base::tryParseJson(line);
  if (!record || !record->is_object()) return false;
  bool changed = false;
  if (!track.startedAt) {
    if (const std::optional<std::string> stamp = base::getString(*record, "timestamp")) {
      if (const auto parsed = claude_code::parseSessionTime(*stamp)) {
        track.startedAt = *parsed;
        changed = true;
      }
    }
  }
  const base::Json* message = base::getObject(*record, "message");
  if (!message) return changed;
  if (const base::Json* content = base::getArray(*message, "content")) {
    for (const base::Json& block : *content) {
      if (!block.is_object() || base::getString(block, "type") != "tool_use") continue;
      const std::optional<std::string> name = base::getString(block, "name");
      // Blocks are taken in order, so the last named tool of the record wins. Repeating the tool
      // already shown is no change.
      if (name && name != track.lastTool) {
        track.lastTool = name;
        changed = true;
      }
    }
  }
  if (const base::Json* usage = base::getObject(*message, "usage")) {
    const std::optional<double> tokens = base::getDouble(*usage, "output_tokens");
    if (tokens && *tokens > 0) {
      track.outputTokens += static_cast<std::int64_t>(*tokens);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

struct ClaudeSubagentWatcher::State {
  std::string folder;
  base::StreamController<SharedList<AgentSubagentStatus>> changes;
  // Ids as first seen. Each must have an entry in tracks, since current() looks it up with at(),
  // which throws for a missing key.
  std::vector<std::string> order;
  std::map<std::string, SubagentTrack> tracks;
  // Ids to hide: those in the folder when start() ran and those reported finished. Their tracks,
  // if any, stay in place.
  std::set<std::string> ended;
  base::Timer timer;
  bool started = false;

  SharedList<AgentSubagentStatus> current() const {
    std::vector<AgentSubagentStatus> rows;
    for (const std::string& id : order) {
      if (ended.count(id)) continue;
      const SubagentTrack& track = tracks.at(id);
      rows.push_back({id, track.agentType.empty() ? "agent" : track.agentType, track.toolUseId, track.description,
                      track.startedAt, track.lastTool, track.outputTokens});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const AgentSubagentStatus& a, const AgentSubagentStatus& b) {
      if (!a.startedAt || !b.startedAt) return a.key < b.key;
      return *a.startedAt < *b.startedAt;
    });
    return shareList(std::move(rows));
  }

  void publish() {
    if (!changes.isClosed()) changes.add(current());
  }

  // Tried again on each poll until an agentType is known, because the description file may appear
  // later than the transcript or be read before it holds valid JSON.
  bool readDescription(const std::string& id, SubagentTrack& track) {
    if (!track.agentType.empty()) return false;
    const std::string path = folder + "/agent-" + id + ".meta.json";
    if (!base::isFile(path)) return false;
    const std::optional<base::Json> meta = base::tryParseJson(base::readFile(path));
    if (!meta || !meta->is_object()) return false;
    track.agentType = base::getString(*meta, "agentType").value_or("");
    track.description = base::getString(*meta, "description").value_or("");
    track.toolUseId = base::getString(*meta, "toolUseId");
    return !track.agentType.empty() || !track.description.empty();
  }

  bool readRecords(const std::string& id, SubagentTrack& track) {
    const std::string path = folder + "/agent-" + id + ".jsonl";
    const std::optional<base::FileStatus> status = base::statPath(path);
    // Besides saving a read, this keeps the unsigned subtraction below from wrapping when the file
    // is shorter than the offset.
    if (!status || status->size <= track.offset) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string bytes(static_cast<std::size_t>(status->size - track.offset), '\0');
    std::size_t got = 0;
    if (::fseeko(file, static_cast<off_t>(track.offset), SEEK_SET) == 0) got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    // Advances by what was really read: if 300 of 500 bytes arrive, the next poll goes on with the
    // other 200.
    track.offset += got;
    track.buffer += decodeUtf8Lossy(bytes);
    bool changed = false;
    std::size_t start = 0;
    for (std::size_t end; (end = track.buffer.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line = base::trim(std::string_view(track.buffer).substr(start, end - start));
      if (!line.empty() && absorb(track, line)) changed = true;
    }
    // Drops the lines handled and keeps an unfinished one for the next read. With {"a":1}, a line
    // end and {"b" in the buffer, start is 8 and {"b" remains.
    track.buffer.erase(0, start);
    return changed;
  }

  void poll() {
    try {
      if (!base::isDirectory(folder)) return;
      bool changed = false;
      for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
        if (entry.type != base::FileType::file) continue;
        const std::optional<std::string> id = agentIdOf(entry.path);
        if (!id || ended.count(*id)) continue;
        // Must come before tracks[*id], which creates the entry. The second file of the same agent
        // then finds the track and adds no second row.
        if (!tracks.count(*id)) order.push_back(*id);
        SubagentTrack& track = tracks[*id];
        if (readDescription(*id, track)) changed = true;
        if (readRecords(*id, track)) changed = true;
      }
      if (changed) publish();
    } catch (...) {
      // The next poll tries again.
    }
  }
};

ClaudeSubagentWatcher::ClaudeSubagentWatcher(std::string folder) : state_(std::make_shared<State>()) {
  state_->folder = std::move(folder);
}

ClaudeSubagentWatcher::~ClaudeSubagentWatcher() { state_->timer.cancel(); }

base::Stream<SharedList<AgentSubagentStatus>> ClaudeSubagentWatcher::changes() const { return state_->changes.stream(); }
SharedList<AgentSubagentStatus> ClaudeSubagentWatcher::current() const { return state_->current(); }
void ClaudeSubagentWatcher::poll() { state_->poll(); }

void ClaudeSubagentWatcher::start() {
  if (state_->started) return;
  state_->started = true;
  try {
    if (base::isDirectory(state_->folder)) {
      for (const base::DirectoryEntry& entry : base::listDirectory(state_->folder)) {
        if (const std::optional<std::string> id = agentIdOf(entry.path)) state_->ended.insert(*id);
      }
    }
  } catch (...) {
  }
  // State owns the timer and the timer owns this callback, so a shared_ptr captured here would
  // keep State alive in a cycle.
  std::weak_ptr<State> weak = state_;
  state_->timer = base::Timer::periodic(std::chrono::milliseconds(500), [weak] {
    if (auto state = weak.lock()) state->poll();
  });
  state_->poll();
}

// Works for an id not seen yet too: its files are then skipped when they appear. A repeated call
// publishes nothing.
void ClaudeSubagentWatcher::markFinished(const std::string& agentId) {
  if (state_->ended.insert(agentId).second) state_->publish();
}

// Keeps the tracks and the ended ids. A later start() lists the folder anew and hides what is
// there by then.
void ClaudeSubagentWatcher::stop() {
  state_->timer.cancel();
  state_->started = false;
}

void ClaudeSubagentWatcher::dispose() {
  stop();
  if (!state_->changes.isClosed()) state_->changes.close();
}

}  // namespace tovik::agents
