#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "agents/coding_agent/claude_agent_events.h"
#include "base/async/future.h"
#include "base/async/stream.h"

namespace tovik::agents {

// Follows the running session's transcript from a byte offset, every 100 ms, and publishes the
// events of its complete lines. Once started it reads on a worker, up to kSliceBytes at a time,
// and the loop takes the lines read in pieces of kAppliedBytes a turn: the chat keeps up with an
// agent that writes fast, and the loop never waits on a read or a long slice.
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
  static constexpr std::size_t kSliceBytes = 4 * 1024 * 1024;
  static constexpr std::size_t kAppliedBytes = 256 * 1024;

  // Where what has been taken into events ends (lines read on a worker and still waiting are not).
  std::uint64_t offset() const;
  // One read on the loop of what was appended, at most kReadBytes of it (tests call it).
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
