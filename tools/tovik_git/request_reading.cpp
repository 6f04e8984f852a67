#include "tools/tovik_git/request_reading.h"

#include "tools/tovik_git/utf8_repair.h"

namespace tovik_git {
namespace {

// Parses without building anything nested deeper than the bound; `tooDeep` says whether
// something was left out.
Json parseBounded(const std::string& text, bool& tooDeep) {
  const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxRequestNesting) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  return Json::parse(text, bound, false);
}

}  // namespace

RequestLine readRequestLine(const std::string& line) {
  RequestLine read;
  bool tooDeep = false;
  read.request = parseBounded(line, tooDeep);
  if (read.request.is_discarded() && !isWellFormedUtf8(line)) {
    // Read again with the bad bytes replaced, only to learn the id to answer.
    read.request = parseBounded(withUtf8Repaired(line), tooDeep);
    read.problem = "the request is not valid UTF-8";
  }
  if (read.request.is_discarded() || !read.request.is_object()) {
    if (!read.problem) read.problem = "the request is not a JSON object";
    read.request = Json::object();
    return read;
  }
  if (const auto id = read.request.find("id"); id != read.request.end() && id->is_number()) {
    read.id =
        id->is_number_integer() ? id->get<std::int64_t>() : static_cast<std::int64_t>(id->get<double>());
  } else if (!read.problem) {
    read.problem = "the request has no numeric \"id\"";
  }
  if (tooDeep && !read.problem) {
    read.problem = "the request nests deeper than " + std::to_string(kMaxRequestNesting) + " levels";
  }
  return read;
}

}  // namespace tovik_git
