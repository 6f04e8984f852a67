#pragma once

#include <cstddef>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

// One server-sent event of a local model server's task stream.
struct NarveEvent {
  // From the block's "event:" line; "message" without one.
  std::string name;
  // The block's data lines joined with "\n".
  std::string data;

  std::string toString() const { return "NarveEvent(" + name + ", " + data + ")"; }
  bool operator==(const NarveEvent&) const = default;
};

// The stream comes from another program: a line or an event past these bounds, or no event for
// the idle bound, ends it, so its memory and its wait stay bounded.
struct NarveStreamLimits {
  std::size_t maxLineBytes = std::size_t{4} << 20;
  std::size_t maxEventBytes = std::size_t{8} << 20;
  std::chrono::seconds idle{120};
};

// A stream that broke one of its bounds; what() says which in plain words.
class NarveStreamLimitError : public std::runtime_error {
 public:
  // A line or event too large, a server silent too long, bytes that are not text, a reply past
  // its size bound.
  enum class Kind { oversized, silent, notText, replyBound };
  NarveStreamLimitError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
  Kind kind;
};

// Cuts decoded text, chunk by chunk, into events. One parser per task. Throws
// NarveStreamLimitError (oversized) for a line or an event past the limits.
class NarveSseParser {
 public:
  explicit NarveSseParser(NarveStreamLimits limits = {}) : limits_(limits) {}
  // The events this chunk completes, in order.
  std::vector<NarveEvent> addChunk(std::string_view chunk);

 private:
  void handleLine(std::string_view line, std::vector<NarveEvent>& events);
  void checkLine(std::size_t bytes) const;

  NarveStreamLimits limits_;
  std::size_t eventBytes_ = 0;
  std::string buffer_;
  std::optional<std::string> eventName_;
  std::vector<std::string> dataLines_;
};

// One step of the server's work, the JSON object of a "round" event; every key is optional.
struct NarveStep {
  long round = 0;
  std::string action;
  std::string role;
  std::string model;
  std::string input;
  std::string output;
  long ms = 0;
  long outTokens = 0;
  long promptTokens = 0;
  std::string thinking;
  std::string raw;
  std::string rawIn;

  // None when the text is no JSON object or a key has the wrong JSON type: the data is then
  // plain text.
  static std::optional<NarveStep> tryParse(std::string_view text);
  bool operator==(const NarveStep&) const = default;
};

}  // namespace tovik::agents
