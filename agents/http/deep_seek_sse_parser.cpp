#include "agents/http/deep_seek_sse_parser.h"

namespace tovik::agents {

std::vector<std::string> DeepSeekSseParser::addChunk(std::string_view text) {
  std::vector<std::string> payloads;
  std::size_t start = 0;
  std::size_t feed = text.find('\n');
  if (feed != std::string_view::npos && !unfinished_.empty()) {
    unfinished_.append(text.data(), feed);
    const std::string line = std::move(unfinished_);
    unfinished_.clear();
    handleLine(line, payloads);
    start = feed + 1;
    feed = text.find('\n', start);
  }
  while (feed != std::string_view::npos) {
    handleLine(text.substr(start, feed - start), payloads);
    start = feed + 1;
    feed = text.find('\n', start);
  }
  unfinished_.append(text.data() + start, text.size() - start);
  return payloads;
}

void DeepSeekSseParser::handleLine(std::string_view line, std::vector<std::string>& payloads) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) {
    if (dataLines_.empty()) return;
    std::string payload = std::move(dataLines_.front());
    for (std::size_t i = 1; i < dataLines_.size(); ++i) {
      payload += '\n';
      payload += dataLines_[i];
    }
    dataLines_.clear();
    payloads.push_back(std::move(payload));
    return;
  }
  if (line.front() == ':') return;
  if (line.substr(0, 5) != "data:") return;
  line.remove_prefix(5);
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  dataLines_.emplace_back(line);
}

}  // namespace tovik::agents
