#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

// The server-sent-events framing of a chat-completions answer: text in, the data payloads of the
// events it completes out. Only "data:" lines count; comments, event names, ids and retry hints
// are ignored, and an event reaches the output only with the empty line that ends it (an event
// cut off by the end of the stream is lost). Lines end with a line feed; one carriage return
// before it is dropped, even when the two arrive in different chunks.
//
// The stream comes from outside: a line longer than kMaxSseLineBytes or an event whose data lines
// pass kMaxSseEventBytes fails it (DeepSeekStreamException, oversized), so that memory stays
// bounded. A reply's deltas are a few hundred bytes each; a tool call's arguments arrive in many.
inline constexpr std::size_t kMaxSseLineBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxSseEventBytes = std::size_t{8} << 20;

class DeepSeekSseParser {
 public:
  std::vector<std::string> addChunk(std::string_view text);

 private:
  void handleLine(std::string_view line, std::vector<std::string>& payloads);

  std::string unfinished_;
  std::vector<std::string> dataLines_;
  std::size_t eventBytes_ = 0;
};

}  // namespace tovik::agents
