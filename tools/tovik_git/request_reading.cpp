#include "tools/tovik_git/request_reading.h"

#include "tools/tovik_git/request_builder.h"
#include "tools/tovik_git/utf8_repair.h"

namespace tovik_git {
namespace {

Json parseBounded(const std::string& text, bool& tooDeep) {
  return parseRequestTree(text, kMaxRequestNesting, tooDeep);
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
