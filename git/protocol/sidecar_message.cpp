/*
 * Translates between engine lines and typed messages. parseSidecarMessage parses a line, picks its
 * kind from the "event" and "ok" keys and passes the object to the matching reader. The readers
 * throw WrongType on a mistyped known key, and the parser turns that into monostate, so such a
 * line never surfaces as an exception. encodeRequest covers the other direction.
 */
#include "git/protocol/sidecar_message.h"

#include <stdexcept>

namespace tovik::git {
namespace {

// Its own type, so that the parser catches just this failure and lets others through.
struct WrongType : std::runtime_error {
  WrongType() : std::runtime_error("wrong type") {}
};

std::optional<std::int64_t> optionalInteger(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) throw WrongType();
  return static_cast<std::int64_t>(found->get<double>());
}

std::optional<std::string> optionalText(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw WrongType();
  return found->get<std::string>();
}

SidecarHello readHello(const base::Json& object) {
  SidecarHello hello;
  // A hello without "protocol" gets -1, which keeps it apart from a reported 0.
  hello.protocol = static_cast<int>(optionalInteger(object, "protocol").value_or(-1));
  hello.engine = optionalText(object, "engine").value_or("");
  hello.libgit2 = optionalText(object, "libgit2").value_or("");
  if (auto features = object.find("features"); features != object.end() && !features->is_null()) {
    if (!features->is_array()) throw WrongType();
    for (const base::Json& feature : *features) {
      if (feature.is_string()) hello.features.push_back(feature.get<std::string>());
    }
  }
  hello.pid = optionalInteger(object, "pid");
  return hello;
}

SidecarEvent readEvent(const base::Json& object) {
  SidecarEvent event;
  // The caller has already checked that "event" is a string; indexing a const object needs the key
  // to exist.
  event.event = object["event"].get<std::string>();
  event.id = optionalInteger(object, "id");
  if (auto data = object.find("data"); data != object.end() && data->is_object()) event.data = *data;
  return event;
}

// Takes the result out of the parsed line, which is dropped afterwards: an answer of thousands of
// rows is not copied.
SidecarResponse readResponse(base::Json& object) {
  SidecarResponse response;
  response.id = optionalInteger(object, "id");
  const base::Json& ok = object["ok"];
  // An "ok" that is not a boolean counts as false instead of dropping the line.
  response.ok = ok.is_boolean() && ok.get<bool>();
  if (auto result = object.find("result"); result != object.end()) response.result = std::move(*result);
  if (auto error = object.find("error"); error != object.end() && error->is_object()) {
    const GitErrorCode code = fromWire(optionalText(*error, "code"));
    const std::string message = optionalText(*error, "message").value_or("");
    base::Json detail = base::Json::object();
    if (auto given = error->find("detail"); given != error->end() && !given->is_null()) {
      // A mistyped "detail" discards the whole response, its id included, while a null or missing
      // one leaves {}.
      if (!given->is_object()) throw WrongType();
      detail = *given;
    }
    response.error = GitError(code, message, detail);
  }
  return response;
}

}  // namespace

SidecarMessage parseSidecarMessage(const std::string& line) {
  auto parsed = base::tryParseJson(line);
  if (!parsed || !parsed->is_object()) return std::monostate{};
  base::Json& object = *parsed;
  try {
    // Tested before "ok", so a line with both keys is an event. If "event" is not a string, the
    // line can still be read as a response.
    auto event = object.find("event");
    if (event != object.end() && event->is_string()) {
      if (event->get<std::string>() == "hello") return readHello(object);
      return readEvent(object);
    }
    if (object.contains("ok")) return readResponse(object);
  } catch (const WrongType&) {
  }
  return std::monostate{};
}

std::string encodeRequest(const base::Json& args, std::int64_t id, const std::string& op,
                          const std::optional<std::string>& repo) {
  base::Json request = base::Json::object();
  request["id"] = id;
  request["op"] = op;
  if (repo) request["repo"] = *repo;
  // The key is written even without arguments: a null or a list in args is sent as {}.
  request["args"] = args.is_object() ? args : base::Json::object();
  return base::writeCompactJson(request);
}

}  // namespace tovik::git
