/*
 * Produces the session script for one page and trims the settings passed to it. sessionRuntime
 * turns the page's use into a set of block names and lets runtimeWithMembers cut the piece by
 * them, after sessionModeTests has rewritten the statement blocks if both transports are in use.
 * sessionSettingsReadBy then needs the finished runtime text, since it looks there for each
 * settings field before keeping it.
 */
#include "web/client/session_runtime.h"

#include <vector>

#include "web/client/runtime_members.h"
#include "web/client/script_squeezer.h"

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
    // The whole line must equal the marker, so `//+cookie-defs` passes through unchanged. The
    // braces open a scope of their own, so a `let` or `const` inside such a block is not visible
    // after it.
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

// Whether the runtime reads the field: it reads its settings only as `settings.field`.
bool readsField(std::string_view runtime, std::string_view field) {
  const std::string member = "." + std::string(field);
  for (std::size_t at = runtime.find(member); at != std::string_view::npos;
       at = runtime.find(member, at + 1)) {
    const std::size_t after = at + member.size();
    // The name must end here: `.userName` is no read of `user`. Any object's member of that name
    // counts, which at worst keeps a field too many.
    if (after == runtime.size() || !script_squeezer::squeezeIdChar(runtime[after])) return true;
  }
  return false;
}

// The top-level entries of the object literal text[open, close]: "key:value" each.
std::vector<std::string_view> entriesOf(std::string_view text, std::size_t open, std::size_t& close) {
  std::vector<std::string_view> entries;
  int depth = 0;
  std::size_t start = open + 1;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' || c == '"' || c == '`') {
      // One less than the end, because the loop's own step moves past the closing quote.
      i = script_squeezer::squeezeQuotedEnd(text, i) - 1;
    } else if (c == '{' || c == '(' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ')' || c == ']') {
      if (--depth > 0) continue;
      // Nothing is added for `{}` or after a trailing comma.
      if (i > start) entries.push_back(text.substr(start, i - start));
      close = i;
      return entries;
    } else if (c == ',' && depth == 1) {
      // Only commas directly inside the outer braces split, so `{a:1,b:{c:2,d:3}}` gives `a:1` and
      // `b:{c:2,d:3}`.
      entries.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  close = std::string_view::npos;
  return {};
}

}  // namespace

std::string sessionSettingsReadBy(std::string_view block, std::string_view runtime) {
  static constexpr std::string_view kCall = "_rsess({";
  std::string out;
  std::size_t done = 0;
  for (std::size_t at = block.find(kCall); at != std::string_view::npos; at = block.find(kCall, done)) {
    // The call text ends with the opening brace, and this is its position.
    const std::size_t open = at + kCall.size() - 1;
    std::size_t close = 0;
    const std::vector<std::string_view> entries = entriesOf(block, open, close);
    // With no closing brace found, the rest of the block is copied unchanged below.
    if (close == std::string_view::npos) break;
    out.append(block.substr(done, open + 1 - done));
    bool first = true;
    for (std::string_view entry : entries) {
      const std::size_t colon = entry.find(':');
      // An entry of another form than "key:value" is kept as it is.
      if (colon != std::string_view::npos && !readsField(runtime, entry.substr(0, colon))) continue;
      if (!first) out.push_back(',');
      first = false;
      out.append(entry);
    }
    out.push_back('}');
    // Everything before `done` has been written or dropped, and the next search starts there, past
    // this object.
    done = close + 1;
  }
  out.append(block.substr(done));
  return out;
}

std::string sessionRuntime(std::string_view piece, const SessionRuntimeUse& use) {
  std::set<std::string> kept = use.verbs;
  if (use.signedOutRoute) kept.insert("route");
  if (use.bearer) kept.insert("bearer-defs");
  if (use.cookie) kept.insert("cookie-defs");
  if (use.bearer && use.cookie) {
    kept.insert("mixed");
    // The rewrite removes the statement markers first, so neither "cookie" nor "bearer" has to be
    // among the kept names.
    return runtimeWithMembers(sessionModeTests(piece), kept);
  }
  kept.insert(use.cookie ? "cookie" : "bearer");
  return runtimeWithMembers(piece, kept);
}

}  // namespace tovik::web
