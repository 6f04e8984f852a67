#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "agents/coding_agent/claude_agent_events.h"
#include "base/async/future.h"
#include "base/async/stream.h"

namespace tovik::agents {

// Follows the running session's transcript from a byte offset, every 100 ms, and publishes the
// events of its complete lines. A read takes at most kReadBytes, so an agent that writes faster
// than the studio can show makes the chat lag behind, never the loop wait on a read.
class ClaudeSidechannelTailer {
 public:
  ClaudeSidechannelTailer(std::string transcriptPath, std::uint64_t startOffset);
  ~ClaudeSidechannelTailer();

  base::Stream<ClaudeAgentEvent> events() const;
  void start();
  // Stops following and parses what is left, an unfinished last line included.
  void stop();
  void dispose();

  static constexpr std::size_t kReadBytes = 256 * 1024;

  std::uint64_t offset() const;
  // One read of what was appended, at most kReadBytes of it; the timer calls it, tests may too.
  void poll();
  // Reads all that was appended up to now.
  void catchUp();
  // Goes on from the end as it is now, reading nothing of what lies before: the next event is of
  // the first line begun after it, however much a stopped turn's agent wrote meanwhile.
  void skipToEnd();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tovik::agents
