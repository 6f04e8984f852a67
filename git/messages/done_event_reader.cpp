/*
 * Cuts incoming text into lines and lines into events, keeping the data of the first one named
 * "done". Once the reply is set, further input is ignored.
 */
#include "git/messages/done_event_reader.h"

namespace tovik::git {
namespace {

std::string_view trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

bool DoneEventReader::add(std::string_view text) {
  if (finished()) return true;
  partial_.append(text);
  size_t start = 0;
  // Handles complete lines only. After "data: a\nda" the first line is consumed and "da" stays in
  // the buffer for the next piece.
  while (!finished()) {
    const size_t end = partial_.find('\n', start);
    if (end == std::string::npos) break;
    std::string_view one(partial_.data() + start, end - start);
    if (one.ends_with('\r')) one.remove_suffix(1);
    line(one);
    start = end + 1;
  }
  partial_.erase(0, start);
  return finished();
}

void DoneEventReader::finish() {
  if (finished()) return;
  if (!partial_.empty()) line(partial_);
  partial_.clear();
  endEvent();
  // An empty reply still marks the reader as finished, so later text cannot change the result.
  if (!finished()) reply_ = "";
}

void DoneEventReader::line(std::string_view text) {
  if (text.empty()) {
    endEvent();
  } else if (text.starts_with("event:")) {
    event_ = std::string(trimmed(text.substr(6)));
  } else if (text.starts_with("data:")) {
    std::string_view data = text.substr(5);
    // Drops a single space, so further indentation remains part of the data.
    if (data.starts_with(' ')) data.remove_prefix(1);
    data_.emplace_back(data);
  }
}

void DoneEventReader::endEvent() {
  if (event_ == "done") {
    std::string joined;
    for (size_t i = 0; i < data_.size(); ++i) joined += (i > 0 ? "\n" : "") + data_[i];
    reply_ = std::move(joined);
  }
  event_.clear();
  data_.clear();
}

}  // namespace tovik::git
