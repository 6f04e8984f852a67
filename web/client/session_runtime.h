#pragma once

// The session runtime cut to the transports a page's sessions use: the piece marks what only
// one transport runs with "cookie"/"bearer" blocks (statements) and "cookie-defs"/"bearer-defs"
// blocks (declarations). A page with sessions of both kinds keeps every block and tests the
// session's mode around the statement blocks.

#include <set>
#include <string>
#include <string_view>

namespace tovik::web {

struct SessionRuntimeUse {
  bool bearer = false;
  bool cookie = false;
  // Some session leaves for a signed-out route.
  bool signedOutRoute = false;
  // The public verbs any session of the page is called with.
  std::set<std::string> verbs;
};

std::string sessionRuntime(std::string_view piece, const SessionRuntimeUse& use);

// `block` with each session's settings (the object its `_rsess(` call is given) cut to the
// fields `runtime`, the shipped session runtime, reads: a cut runtime reads fewer of them.
std::string sessionSettingsReadBy(std::string_view block, std::string_view runtime);

}  // namespace tovik::web
