/*
 * Turns scripted JSON into futures that are already complete, so a fake studio can reply without
 * waiting. The three small readers give nullopt or an empty list when the value is no object, the
 * key is absent or the type is wrong. The two reply builders test for no answer first, then for an
 * error, and call read only when nothing earlier applied.
 */
#pragma once

// Reading a test script's JSON answer into a studio part's typed reply: a text "error" is the
// failure, a pending consent with its text is the card, anything else is read into the report.

#include <optional>
#include <string>

#include "agent_tools/studio/studio_reply.h"
#include "base/json/json.h"

namespace tovik::agent_tools::testing {

using ScriptedAnswer = std::optional<base::Json>;

inline std::optional<std::string> scriptedText(const base::Json& a, const char* key) {
  if (!a.is_object() || !a.contains(key) || !a[key].is_string()) return std::nullopt;
  return a[key].get<std::string>();
}

// A fraction or a number written as text gives nullopt and is not converted.
inline std::optional<long long> scriptedInteger(const base::Json& a, const char* key) {
  if (!a.is_object() || !a.contains(key) || !a[key].is_number_integer()) return std::nullopt;
  return a[key].get<long long>();
}

inline base::Json scriptedList(const base::Json& a, const char* key) {
  if (!a.is_object() || !a.contains(key) || !a[key].is_array()) return base::Json::array();
  return a[key];
}

// T appears only in the return type, so callers must name it, while Read is deduced. An absent or
// non-object script yields an empty optional, which stays distinct from a StudioError.
template <typename T, typename Read>
StudioAnswer<StudioReply<T>> scriptedReply(const ScriptedAnswer& given, Read read) {
  using Reply = StudioReply<T>;
  if (!given || !given->is_object()) return base::makeReadyFuture(std::optional<Reply>());
  if (std::optional<std::string> error = scriptedText(*given, "error"))
    return base::makeReadyFuture(std::optional<Reply>(StudioError{*error}));
  return base::makeReadyFuture(std::optional<Reply>(Reply(read(*given))));
}

template <typename T, typename Read>
StudioAnswer<ConsentReply<T>> scriptedConsent(const ScriptedAnswer& given, Read read) {
  using Reply = ConsentReply<T>;
  if (!given || !given->is_object()) return base::makeReadyFuture(std::optional<Reply>());
  if (std::optional<std::string> error = scriptedText(*given, "error"))
    return base::makeReadyFuture(std::optional<Reply>(StudioError{*error}));
  // The object check above must come first, because value() throws on other JSON types. A pending
  // consent without a text falls through to read.
  if (given->value("consent", base::Json()) == "pending" && scriptedText(*given, "text"))
    return base::makeReadyFuture(std::optional<Reply>(ConsentAsked{*scriptedText(*given, "text")}));
  return base::makeReadyFuture(std::optional<Reply>(Reply(read(*given))));
}

}  // namespace tovik::agent_tools::testing
