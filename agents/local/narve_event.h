#pragma once

#include <optional>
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

// Cuts decoded text, chunk by chunk, into events. One parser per task.
class NarveSseParser {
 public:
  // The events this chunk completes, in order.
  std::vector<NarveEvent> addChunk(std::string_view chunk);

 private:
  void handleLine(std::string_view line, std::vector<NarveEvent>& events);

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
