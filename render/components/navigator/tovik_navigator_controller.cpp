/*
 * Sends navigation requests from documents and from the program to the right place, and opens and
 * closes dialogs by name. showRoute sorts a path into anchor, external link or route, and external
 * links must pass the scheme check before they reach the host's hook. Dialogs live in a
 * process-wide table that ties a name to a builder and a declaring context; show looks a name up
 * there, and close uses the table to find the root navigator. Contexts are held as raw pointers,
 * so each use is preceded by a mounted check.
 */
#include "render/components/navigator/tovik_navigator_controller.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <chrono>
#include <utility>
#include <vector>

#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_invocable.h"
#include "quillon/interaction/ensure_visible.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/page_route.h"
#include "quillon/views/binding.h"
#include "quillon/views/global_key.h"
#include "render/builders/widgets/scrolling/tovik_lazy_column_readers.h"
#include "render/components/navigator/tovik_shared_api_registration.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::render {
namespace {

using language::TovikValue;

// The context is not owned and may dangle once its element is gone.
struct Declaration {
  quillon::BuildContext* context = nullptr;
  TovikNavigatorController::DialogBuilder builder;
  std::weak_ptr<const void> alive;
  // alive has to be tested first: only while it has not expired may the context pointer be
  // followed.
  bool mounted() const { return !alive.expired() && context && context->mounted(); }
};

// In declaration order; a replaced declaration keeps its place.
std::vector<std::pair<std::string, Declaration>>& declared() {
  // A vector and not a map, because close depends on the order of declaration.
  static std::vector<std::pair<std::string, Declaration>> table;
  return table;
}

std::string lowerScheme(const std::string& link) {
  const auto colon = link.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = link.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

}  // namespace

TovikNavigatorController::TovikNavigatorController(TovikAmbientScope* scope)
    : scope_(scope ? scope : &TovikAmbient::scope()) {
  tovikRegisterSharedApi(*scope_, "navigator", api());
}

TovikNavigatorController::~TovikNavigatorController() { tovikUnregisterSharedApi(*scope_, "navigator"); }

TovikValue TovikNavigatorController::api() {
  auto map = TovikValue::map();
  map.asMap()->set("show", TovikValue(std::make_shared<language::TovikInvocable>(
                               [](const std::vector<TovikValue>& positional, const language::TovikMapPtr&) {
                                 // The first argument must be a text. The second may be any value
                                 // and reaches the route hook as it is; left out, it is an empty
                                 // value.
                                 if (positional.empty() || !positional[0].isText()) return TovikValue();
                                 showRoute(positional[0].asText(), positional.size() > 1 ? positional[1] : TovikValue());
                                 return TovikValue();
                               })));
  map.asMap()->set("showDialog", TovikValue(std::make_shared<language::TovikInvocable>(
                                     [](const std::vector<TovikValue>& positional, const language::TovikMapPtr&) {
                                       // The document gets its empty value at once and is not told
                                       // when the dialog closes.
                                       if (positional.empty() || !positional[0].isText()) return TovikValue();
                                       (void)show(positional[0].asText());
                                       return TovikValue();
                                     })));
  map.asMap()->set("close", TovikValue(std::make_shared<language::TovikInvocable>(
                                [](const std::vector<TovikValue>&, const language::TovikMapPtr&) {
                                  close();
                                  return TovikValue();
                                })));
  return map;
}

bool TovikNavigatorController::isExternal(const std::string& text) {
  // "://" counts anywhere in the text, while "//" counts only at the start.
  return text.find("://") != std::string::npos || text.rfind("//", 0) == 0;
}

bool TovikNavigatorController::isLaunchableLink(const std::string& link) {
  if (link.rfind("//", 0) == 0) return true;  // opened as https
  const std::string scheme = lowerScheme(link);
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

// The order of the tests matters: a leading '#' makes the path an anchor even if "://" follows.
// The argument goes to the route hook only; anchors and links drop it.
void TovikNavigatorController::showRoute(const std::string& path, const TovikValue& argument) {
  if (path.empty()) return;
  if (path[0] == '#') {
    scrollToAnchor_(path.substr(1));
    return;
  }
  if (isExternal(path)) {
    // A document must not make the platform open an arbitrary scheme (files, custom handlers).
    if (!isLaunchableLink(path)) {
      language::TovikExpressionContext::reportArgumentDegraded(
          "navigator.show", "\"" + path + "\" is not a link this program opens (http, https or mailto) — nothing happened");
      return;
    }
    // A hook that is not set makes the call do nothing, here and for routes below.
    if (const auto& hook = tovikRenderHost().navigation.externalLinkHook) hook(path);
    return;
  }
  if (const auto& hook = tovikRenderHost().navigation.routeHook) hook(path, argument);
}

void TovikNavigatorController::scrollToAnchor_(const std::string& id) {
  if (id.empty()) return;
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  // The lookup uses a key made here from the id, so an anchor is found only if its element carries
  // a global key of this same type and id.
  const quillon::KeyRef key = std::make_shared<quillon::GlobalValueKey<quillon::State>>(id);
  quillon::Element* element = binding->buildOwner().elementForGlobalKey(key);
  // Shared by both paths below, so an anchor that still has to be built is revealed with the same
  // 240 ms movement as one already present.
  auto reveal = [](quillon::Element& anchor) {
    quillon::ensureVisible(anchor, std::chrono::milliseconds(240),
                           quillon::curveFor(quillon::CurveKind::easeOutCubic));
  };
  // An anchor in a row of a long column not built yet is built by scrolling towards it.
  if (!element || !element->mounted()) {
    tovikRevealLazyAnchor(*binding, id, reveal);
    return;
  }
  reveal(*element);
}

// Stores the address of the context without extending its life, so alive must expire no later than
// the context does. An empty name is ignored.
void TovikNavigatorController::declare(const std::string& name, quillon::BuildContext& context,
                                       DialogBuilder builder, std::weak_ptr<const void> alive) {
  if (name.empty()) return;
  Declaration declaration{&context, std::move(builder), std::move(alive)};
  auto& table = declared();
  // Declaring a, b and then a again leaves the order a, b, so close still prefers b while it is
  // mounted.
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
  if (it != table.end()) it->second = std::move(declaration);
  else table.emplace_back(name, std::move(declaration));
}

void TovikNavigatorController::forget(const std::string& name) {
  // Only the table entry goes; a dialog already open is not closed by this.
  std::erase_if(declared(), [&](const auto& entry) { return entry.first == name; });
}

base::Future<void> TovikNavigatorController::show(const std::string& name) {
  auto& table = declared();
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
  // An unknown name and a declaration whose element is gone end the same way, and the context is
  // not touched before this test has passed.
  if (it == table.end() || !it->second.mounted()) return base::makeReadyFuture();
  // Without a root navigator above the context there is nothing to put the dialog on, so
  // showDialog is not reached.
  if (!quillon::Navigator::maybeOf(*it->second.context, quillon::Navigator::Which::root)) return base::makeReadyFuture();
  // The continuation drops the dialog's result, leaving a future that only signals completion.
  return quillon::showDialog(*it->second.context, it->second.builder).then([](const std::any&) {});
}

void TovikNavigatorController::close() {
  // The loop runs to the end on purpose, so the last mounted declaration wins: with a, b and c
  // declared and c gone, b is used. It only serves to reach the root navigator; the route popped
  // is whichever popup is on top, not necessarily the dialog of that declaration.
  const Declaration* last = nullptr;
  for (const auto& [name, declaration] : declared()) {
    if (declaration.mounted()) last = &declaration;
  }
  // With no declaring element mounted there is no dialog of ours to close; the page stays.
  if (!last) return;
  quillon::NavigatorState* navigator = quillon::Navigator::maybeOf(*last->context, quillon::Navigator::Which::root);
  // canPop keeps the navigator from being asked to pop when it has nothing to give up.
  if (!navigator || !navigator->canPop()) return;
  // Closing is for dialogs and other popups: a page on top means no dialog is open, and the
  // user's page must not go away.
  if (dynamic_cast<const quillon::PageRoute*>(navigator->currentRoute())) return;
  navigator->pop();
}

}  // namespace tovik::render
