/*
 * Cuts the session runtime down to what a page uses. The requested verbs, the signed-out route and
 * the transports in use become a set of names, which runtimeWithMembers gets together with the
 * piece. When both transports are in use, the marker lines are first rewritten into run-time tests
 * of cookie.
 */
#include "web/src/client/session_runtime.h"

#include "web/src/client/runtime_members.h"

namespace tovik::web {

namespace {

// Statement blocks of one transport become tests of the session's own mode.
std::string sessionModeTests(std::string_view piece) {
  std::string out;
  std::size_t start = 0;
  while (start < piece.size()) {
    std::size_t end = piece.find('\n', start);
    std::string_view line =
        piece.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? piece.size() : end + 1;
    // A marker must fill the whole line; an indented one is copied as ordinary text. Each marker
    // is replaced in place, so the number of lines stays the same.
    if (line == "//+cookie") {
      out += "if (cookie) {";
    } else if (line == "//+bearer") {
      out += "if (!cookie) {";
    } else if (line == "//-cookie" || line == "//-bearer") {
      out += "}";
    } else {
      out += line;
    }
    if (end != std::string_view::npos) out += '\n';
  }
  return out;
}

}  // namespace

std::string sessionRuntime(std::string_view piece, const SessionRuntimeUse& use) {
  std::set<std::string> kept = use.verbs;
  if (use.signedOutRoute) kept.insert("route");
  if (use.bearer) kept.insert("bearer-defs");
  if (use.cookie) kept.insert("cookie-defs");
  if (use.bearer && use.cookie) {
    kept.insert("mixed");
    return runtimeWithMembers(sessionModeTests(piece), kept);
  }
  // At most one transport is set here, so the markers stay in the piece; with neither set,
  // "bearer" is kept.
  kept.insert(use.cookie ? "cookie" : "bearer");
  return runtimeWithMembers(piece, kept);
}

}  // namespace tovik::web
