#include "agents/coding_agent/claude_sidechannel_tailer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"
#include "base/loop/timer.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

namespace {

// Where a read stands: the next byte's offset, a character and a line the last read cut, and
// whether the line it is in was skipped.
struct ReadPoint {
  std::uint64_t offset = 0;
  LossyUtf8Carry carry;
  std::string buffer;
  bool inSkippedLine = false;
};

// The complete lines `text` ends in the point's buffer, raw and in order; the rest waits there.
std::vector<std::string> cutLines(ReadPoint& point, const std::string& text) {
  point.buffer += text;
  if (point.inSkippedLine) {
    const std::size_t end = point.buffer.find('\n');
    point.buffer.erase(0, end == std::string::npos ? point.buffer.size() : end + 1);
    point.inSkippedLine = end == std::string::npos;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = point.buffer.find('\n', start);
    if (end == std::string::npos) break;
    lines.emplace_back(point.buffer, start, end - start);
    start = end + 1;
  }
  point.buffer.erase(0, start);
  return lines;
}

// Reads at most `most` bytes after the point, moving it on; false when nothing was there.
bool readAfter(const std::string& path, ReadPoint& point, std::size_t most, std::vector<std::string>& lines) {
  try {
    const std::optional<base::FileStatus> status = base::statPath(path);
    if (!status || status->type != base::FileType::file || status->size <= point.offset) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(status->size - point.offset), most), '\0');
    std::size_t got = 0;
    if (::fseeko(file, static_cast<off_t>(point.offset), SEEK_SET) == 0) got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (got == 0) return false;
    bytes.resize(got);
    point.offset += got;
    lines = cutLines(point, point.carry.decode(bytes));
    return true;
  } catch (...) {
    // The next tick tries again.
    return false;
  }
}

struct Slice {
  ReadPoint point;
  std::vector<std::string> lines;
};

}  // namespace

struct ClaudeSidechannelTailer::State {
  std::string path;
  ReadPoint point;
  TranscriptParserContext context;
  base::StreamController<ClaudeAgentEvent> events;
  base::Timer timer;
  bool started = false;
  // A slice is being read on a worker; one read later than the last skip or stop is taken.
  bool reading = false;
  std::uint64_t generation = 0;
  // Lines read and not yet taken, and their bytes with their line ends.
  std::deque<std::string> waiting;
  std::uint64_t waitingBytes = 0;

  void emit(ClaudeAgentEvent event) {
    if (!events.isClosed()) events.add(event);
  }

  void parse(std::string_view line) {
    parseTranscriptLine(line, context, [this](ClaudeAgentEvent event) { emit(std::move(event)); });
  }

  void take(const std::string& raw) {
    const std::string_view line = base::trim(std::string_view(raw));
    if (!line.empty()) parse(line);
  }

  // Whether there was something to read.
  bool poll() {
    std::vector<std::string> lines;
    if (!readAfter(path, point, kReadBytes, lines)) return false;
    for (const std::string& line : lines) take(line);
    return true;
  }

  // Takes the waiting lines up to `most` bytes (at least one line), leaving the rest for later.
  void takeWaiting(std::uint64_t most) {
    std::uint64_t taken = 0;
    while (!waiting.empty() && (taken == 0 || taken < most)) {
      const std::string line = std::move(waiting.front());
      waiting.pop_front();
      taken += line.size() + 1;
      waitingBytes -= line.size() + 1;
      take(line);
    }
  }

  void forgetWaiting() {
    waiting.clear();
    waitingBytes = 0;
    ++generation;
  }

  static void applySome(const std::weak_ptr<State>& weak) {
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    state->takeWaiting(kAppliedBytes);
    // The next piece in the loop's next turn, after the input and drawing due in this one.
    if (!state->waiting.empty()) base::EventLoop::current().post([weak] { applySome(weak); });
  }

  static base::Future<void> readAhead(std::weak_ptr<State> weak, std::string path, ReadPoint from,
                                      std::uint64_t generation) {
    std::function<Slice()> read = [path = std::move(path), from = std::move(from)]() mutable {
      Slice slice{std::move(from), {}};
      (void)readAfter(path, slice.point, kSliceBytes, slice.lines);
      return slice;
    };
    base::Future<Slice> reading = base::runOnWorker(std::move(read));
    Slice slice = co_await reading;
    std::shared_ptr<State> state = weak.lock();
    if (!state) co_return;
    state->reading = false;
    // Skipped or stopped meanwhile: what this read is of is nobody's.
    if (state->generation != generation) co_return;
    state->point = std::move(slice.point);
    for (std::string& line : slice.lines) {
      state->waitingBytes += line.size() + 1;
      state->waiting.push_back(std::move(line));
    }
    applySome(state);
  }

  // The timer's read: on a worker, once the last slice is all taken.
  void readOffLoop(const std::shared_ptr<State>& self) {
    if (reading || !waiting.empty()) return;
    reading = true;
    base::detach(readAhead(self, path, point, generation));
  }
};

ClaudeSidechannelTailer::ClaudeSidechannelTailer(std::string transcriptPath, std::uint64_t startOffset)
    : state_(std::make_shared<State>()) {
  state_->path = std::move(transcriptPath);
  state_->point.offset = startOffset;
}

ClaudeSidechannelTailer::~ClaudeSidechannelTailer() {
  state_->timer.cancel();
}

base::Stream<ClaudeAgentEvent> ClaudeSidechannelTailer::events() const { return state_->events.stream(); }

std::uint64_t ClaudeSidechannelTailer::offset() const { return state_->point.offset - state_->waitingBytes; }

void ClaudeSidechannelTailer::poll() { (void)state_->poll(); }

void ClaudeSidechannelTailer::catchUp() {
  // What a worker read is taken first, and a read still running there is dropped: the reads
  // here go on from the last point taken.
  state_->takeWaiting(UINT64_MAX);
  state_->forgetWaiting();
  // Up to the end as it is now: an agent still writing cannot keep the read going.
  const std::optional<base::FileStatus> status = base::statPath(state_->path);
  const std::uint64_t end = status ? status->size : 0;
  while (state_->point.offset < end && state_->poll()) {
  }
}

void ClaudeSidechannelTailer::skipToEnd() {
  state_->forgetWaiting();
  const std::optional<base::FileStatus> status = base::statPath(state_->path);
  const std::uint64_t end = status ? status->size : 0;
  if (end <= state_->point.offset) return;
  // The byte before the end says whether it ends a line; unread, the line is taken as cut.
  int last = EOF;
  if (std::FILE* file = std::fopen(state_->path.c_str(), "rb")) {
    if (::fseeko(file, static_cast<off_t>(end - 1), SEEK_SET) == 0) last = std::fgetc(file);
    std::fclose(file);
  }
  state_->point = ReadPoint{end, LossyUtf8Carry(), "", last != '\n'};
}

void ClaudeSidechannelTailer::start() {
  if (state_->started) return;
  state_->started = true;
  std::weak_ptr<State> weak = state_;
  state_->timer = base::Timer::periodic(std::chrono::milliseconds(100), [weak] {
    if (auto state = weak.lock()) state->readOffLoop(state);
  });
  state_->readOffLoop(state_);
}

void ClaudeSidechannelTailer::stop() {
  state_->started = false;
  state_->timer.cancel();
  catchUp();
  const std::string rest(base::trim(state_->point.buffer));
  state_->point.buffer.clear();
  if (!rest.empty()) state_->parse(rest);
}

void ClaudeSidechannelTailer::dispose() {
  stop();
  if (!state_->events.isClosed()) state_->events.close();
}

}  // namespace tovik::agents
