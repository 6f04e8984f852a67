#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::git {

// Reads a server-sent event stream as text arrives, for the data of its first "done" event.
class DoneEventReader {
 public:
  // Takes the next piece of text; true once the "done" event has ended.
  bool add(std::string_view text);
  // The end of the stream: a "done" event still open counts.
  void finish();
  bool finished() const { return reply_.has_value(); }
  // The "done" event's data lines joined with "\n"; empty when there was none.
  std::string reply() const { return reply_.value_or(""); }

 private:
  void line(std::string_view text);
  void endEvent();

  std::string partial_;
  std::string event_;
  std::vector<std::string> data_;
  std::optional<std::string> reply_;
};

}  // namespace tovik::git
