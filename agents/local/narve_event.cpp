/*
 * Cuts the local model server's event stream into named events and reads the JSON steps that some
 * of them carry. addChunk splits the incoming text into lines and keeps an unfinished one for the
 * next call, and handleLine gathers the fields of a block until a blank line completes the event.
 * Both enforce the size limits by throwing. Since a block may span many chunks, one parser must
 * see all chunks of a stream in order. NarveStep::tryParse is independent of the parser and works
 * on an event's data.
 */
#include "agents/local/narve_event.h"

#include <cmath>

#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

// Only the new chunk is searched for line ends and only the unfinished line is kept, so a line
// that arrives in many chunks costs time linear in its length.
void NarveSseParser::checkLine(std::size_t bytes) const {
  // A line of exactly the limit still passes. The shift by 20 turns bytes into MiB for the
  // message.
  if (bytes > limits_.maxLineBytes)
    throw NarveStreamLimitError(NarveStreamLimitError::Kind::oversized,
                                "the local model server sent a line longer than " +
                                    std::to_string(limits_.maxLineBytes >> 20) + " MiB");
}

std::vector<NarveEvent> NarveSseParser::addChunk(std::string_view chunk) {
  std::vector<NarveEvent> events;
  std::size_t start = 0;
  std::size_t end = chunk.find('\n');
  // Only the first line of a chunk can continue the kept text. After "data: a", the chunk "b\n\n"
  // first completes the line "data: ab", and the blank line after it then completes the event.
  if (end != std::string_view::npos && !buffer_.empty()) {
    checkLine(buffer_.size() + end);
    buffer_.append(chunk.substr(0, end));
    const std::string line = std::move(buffer_);
    // A moved-from string has no specified content, so it is cleared before it collects the next
    // unfinished line.
    buffer_.clear();
    handleLine(line, events);
    start = end + 1;
    end = chunk.find('\n', start);
  }
  for (; end != std::string_view::npos; end = chunk.find('\n', start)) {
    checkLine(end - start);
    handleLine(chunk.substr(start, end - start), events);
    start = end + 1;
  }
  // The rest is measured before it is appended, so the kept text never exceeds the line limit even
  // if no line end ever comes.
  checkLine(buffer_.size() + chunk.size() - start);
  buffer_.append(chunk.substr(start));
  return events;
}

void NarveSseParser::handleLine(std::string_view line, std::vector<NarveEvent>& events) {
  // Lines may end in CR LF. Without this a blank line would still hold the CR and no event would
  // ever be completed.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty()) {
    // Blank lines in a row, or after comments alone, give no event. A name without data does give
    // one, with empty data.
    if (!eventName_ && dataLines_.empty()) return;
    std::string data;
    for (std::size_t i = 0; i < dataLines_.size(); ++i) {
      if (i > 0) data += '\n';
      data += dataLines_[i];
    }
    events.push_back(NarveEvent{eventName_.value_or("message"), std::move(data)});
    eventName_.reset();
    dataLines_.clear();
    eventBytes_ = 0;
    return;
  }
  if (line.starts_with(':')) return;
  if (line.starts_with("event:")) {
    eventName_ = std::string(base::trim(line.substr(6)));
  } else if (line.starts_with("data:")) {
    std::string_view value = line.substr(5);
    // Only one space belongs to the format, so further indentation stays part of the data: two
    // spaces before "x" give " x".
    if (value.starts_with(' ')) value.remove_prefix(1);
    // The extra one stands for the joining line break. It also makes empty data lines count, so an
    // endless run of them still reaches the limit.
    eventBytes_ += value.size() + 1;
    if (eventBytes_ > limits_.maxEventBytes)
      throw NarveStreamLimitError(NarveStreamLimitError::Kind::oversized,
                                  "the local model server sent an event larger than " +
                                      std::to_string(limits_.maxEventBytes >> 20) + " MiB");
    dataLines_.emplace_back(value);
  }
}

namespace {

// Reads a key of the step; false when it has the wrong type. A missing key or null keeps the default.
bool readText(const base::Json& object, const char* key, std::string& into) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  into = found->get<std::string>();
  return true;
}

bool readNumber(const base::Json& object, const char* key, long& into) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_number()) return false;
  // The fraction is cut towards zero, so 12.9 is stored as 12.
  into = static_cast<long>(std::trunc(found->get<double>()));
  return true;
}

}  // namespace

std::optional<NarveStep> NarveStep::tryParse(std::string_view text) {
  // Plain text is turned away by its first visible character, which spares a parse attempt.
  if (!base::trimStart(text).starts_with('{')) return std::nullopt;
  const std::optional<base::Json> json = base::tryParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  NarveStep step;
  // The chain stops at the first key of a wrong type, and the half-filled step is then dropped, so
  // a caller gets either a complete reading or none. Keys not named here are ignored.
  const bool read = readNumber(*json, "round", step.round) && readText(*json, "action", step.action) &&
                    readText(*json, "role", step.role) && readText(*json, "model", step.model) &&
                    readText(*json, "input", step.input) && readText(*json, "output", step.output) &&
                    readNumber(*json, "ms", step.ms) && readNumber(*json, "out_tokens", step.outTokens) &&
                    readNumber(*json, "prompt_tokens", step.promptTokens) &&
                    readText(*json, "thinking", step.thinking) && readText(*json, "raw", step.raw) &&
                    readText(*json, "raw_in", step.rawIn);
  if (!read) return std::nullopt;
  return step;
}

}  // namespace tovik::agents
