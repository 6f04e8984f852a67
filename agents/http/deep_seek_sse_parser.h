#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

// The server-sent-events framing of a chat-completions answer: text in, the data payloads of the
// events it completes out. Only "data:" lines count; comments, event names, ids and retry hints
// are ignored, and an event reaches the output only with the empty line that ends it (an event
// cut off by the end of the stream is lost). Lines end with a line feed; one carriage return
// before it is dropped, even when the two arrive in different chunks.
class DeepSeekSseParser {
 public:
  std::vector<std::string> addChunk(std::string_view text);

 private:
  void handleLine(std::string_view line, std::vector<std::string>& payloads);

  std::string unfinished_;
  std::vector<std::string> dataLines_;
};

}  // namespace tovik::agents
