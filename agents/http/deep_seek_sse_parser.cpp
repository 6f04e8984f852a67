/*
 * Cuts chunks of any size into lines and joins each event's data lines into one payload. The
 * unfinished line, the open event's data lines and their byte count carry over between calls, so
 * one parser must get one stream's chunks in order.
 */
#include "agents/http/deep_seek_sse_parser.h"

#include "agents/http/deep_seek_errors.h"

namespace tovik::agents {

std::vector<std::string> DeepSeekSseParser::addChunk(std::string_view text) {
  std::vector<std::string> payloads;
  std::size_t start = 0;
  std::size_t feed = text.find('\n');
  // Only a chunk's first line can continue held-over text: "da" and then "ta: x" with a line feed
  // make one line.
  if (feed != std::string_view::npos && !unfinished_.empty()) {
    if (unfinished_.size() + feed > kMaxSseLineBytes) throw DeepSeekStreamException::oversized();
    unfinished_.append(text.data(), feed);
    const std::string line = std::move(unfinished_);
    unfinished_.clear();
    handleLine(line, payloads);
    start = feed + 1;
    feed = text.find('\n', start);
  }
  while (feed != std::string_view::npos) {
    if (feed - start > kMaxSseLineBytes) throw DeepSeekStreamException::oversized();
    handleLine(text.substr(start, feed - start), payloads);
    start = feed + 1;
    feed = text.find('\n', start);
  }
  // Bounds a line whose end has not come yet, which would otherwise grow with each chunk.
  if (unfinished_.size() + (text.size() - start) > kMaxSseLineBytes) throw DeepSeekStreamException::oversized();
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
    eventBytes_ = 0;
    payloads.push_back(std::move(payload));
    return;
  }
  if (line.front() == ':') return;
  if (line.substr(0, 5) != "data:") return;
  line.remove_prefix(5);
  // Only one space is dropped; further ones belong to the data.
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // The extra 1 stands for the joining line feed, so empty data lines count toward the bound too.
  eventBytes_ += line.size() + 1;
  if (eventBytes_ > kMaxSseEventBytes) throw DeepSeekStreamException::oversized();
  dataLines_.emplace_back(line);
}

}  // namespace tovik::agents
