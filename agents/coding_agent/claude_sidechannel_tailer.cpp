#include "agents/coding_agent/claude_sidechannel_tailer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/loop/timer.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

struct ClaudeSidechannelTailer::State {
  std::string path;
  std::uint64_t offset = 0;
  std::string buffer;
  // A read can end inside a character: its first bytes wait for the rest.
  LossyUtf8Carry carry;
  TranscriptParserContext context;
  base::StreamController<ClaudeAgentEvent> events;
  base::Timer timer;
  bool started = false;
  // Skipped to an end inside a line: its rest is no event.
  bool inSkippedLine = false;

  void emit(ClaudeAgentEvent event) {
    if (!events.isClosed()) events.add(event);
  }

  void parse(std::string_view line) {
    parseTranscriptLine(line, context, [this](ClaudeAgentEvent event) { emit(std::move(event)); });
  }

  void chunk(const std::string& text) {
    buffer += text;
    if (inSkippedLine) {
      const std::size_t end = buffer.find('\n');
      buffer.erase(0, end == std::string::npos ? buffer.size() : end + 1);
      inSkippedLine = end == std::string::npos;
    }
    std::size_t start = 0;
    while (true) {
      const std::size_t end = buffer.find('\n', start);
      if (end == std::string::npos) break;
      const std::string line(base::trim(std::string_view(buffer).substr(start, end - start)));
      start = end + 1;
      if (!line.empty()) parse(line);
    }
    buffer.erase(0, start);
  }

  // Whether there was something to read.
  bool poll() {
    try {
      const std::optional<base::FileStatus> status = base::statPath(path);
      if (!status || status->type != base::FileType::file || status->size <= offset) return false;
      std::FILE* file = std::fopen(path.c_str(), "rb");
      if (!file) return false;
      std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(status->size - offset), kReadBytes), '\0');
      std::size_t got = 0;
      if (::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0) got = std::fread(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
      if (got == 0) return false;
      bytes.resize(got);
      offset += got;
      chunk(carry.decode(bytes));
      return true;
    } catch (...) {
      // The next tick tries again.
      return false;
    }
  }
};

ClaudeSidechannelTailer::ClaudeSidechannelTailer(std::string transcriptPath, std::uint64_t startOffset)
    : state_(std::make_shared<State>()) {
  state_->path = std::move(transcriptPath);
  state_->offset = startOffset;
}

ClaudeSidechannelTailer::~ClaudeSidechannelTailer() { state_->timer.cancel(); }

base::Stream<ClaudeAgentEvent> ClaudeSidechannelTailer::events() const { return state_->events.stream(); }

std::uint64_t ClaudeSidechannelTailer::offset() const { return state_->offset; }

void ClaudeSidechannelTailer::poll() { (void)state_->poll(); }

void ClaudeSidechannelTailer::catchUp() {
  // Up to the end as it is now: an agent still writing cannot keep the read going.
  const std::optional<base::FileStatus> status = base::statPath(state_->path);
  const std::uint64_t end = status ? status->size : 0;
  while (state_->offset < end && state_->poll()) {
  }
}

void ClaudeSidechannelTailer::skipToEnd() {
  const std::optional<base::FileStatus> status = base::statPath(state_->path);
  const std::uint64_t end = status ? status->size : 0;
  if (end <= state_->offset) return;
  // The byte before the end says whether it ends a line; unread, the line is taken as cut.
  int last = EOF;
  if (std::FILE* file = std::fopen(state_->path.c_str(), "rb")) {
    if (::fseeko(file, static_cast<off_t>(end - 1), SEEK_SET) == 0) last = std::fgetc(file);
    std::fclose(file);
  }
  state_->offset = end;
  state_->buffer.clear();
  state_->carry = LossyUtf8Carry();
  state_->inSkippedLine = last != '\n';
}

void ClaudeSidechannelTailer::start() {
  if (state_->started) return;
  state_->started = true;
  std::weak_ptr<State> weak = state_;
  state_->timer = base::Timer::periodic(std::chrono::milliseconds(100), [weak] {
    if (auto state = weak.lock()) state->poll();
  });
  state_->poll();
}

void ClaudeSidechannelTailer::stop() {
  state_->started = false;
  state_->timer.cancel();
  catchUp();
  const std::string rest(base::trim(state_->buffer));
  state_->buffer.clear();
  if (!rest.empty()) state_->parse(rest);
}

void ClaudeSidechannelTailer::dispose() {
  stop();
  if (!state_->events.isClosed()) state_->events.close();
}

}  // namespace tovik::agents
