/*
 * Registers the two debug hooks that look up controls and texts in the window, and turns their
 * text parameters into what the finder functions take. Both hooks ask `inWindow` anew at each call
 * and fall back to the window's root element. If there is no root either, they still answer
 * well-formed JSON that says nothing was found.
 */
#include "editor/core/debug/studio_view_finder_hook.h"

#include <charconv>
#include <optional>
#include <string>

#include "base/json/json.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/debug/debug_view_finder.h"

namespace tovik::editor {
namespace {

// Read whatever the process locale says a decimal point is.
std::optional<double> number(const std::optional<std::string>& text) {
  // The whole text must be a number: "12.5" gives 12.5, while "12px" stops before the end and
  // gives none, as does an empty text.
  if (!text) return std::nullopt;
  double value = 0;
  const char* end = text->data() + text->size();
  const auto [at, error] = std::from_chars(text->data(), end, value);
  return error == std::errc() && at == end ? std::optional(value) : std::nullopt;
}

}  // namespace

void registerViewFinderHook(DebugControlServer& server, std::function<quillon::Element*()> inWindow) {
  server.registerHook("ui.find", [inWindow](const DebugControlServer::Parameters& parameters) {
    const auto read = [&](const char* name) -> std::optional<std::string> {
      const auto found = parameters.find(name);
      if (found == parameters.end()) return std::nullopt;
      return found->second;
    };
    // Without the studio on screen (the product window), the whole window is searched.
    quillon::Element* element = inWindow ? inWindow() : nullptr;
    if (!element) element = windowRootElement();
    // "from" and "to": only what is shown between those x (a pane's own rows).
    std::optional<std::pair<double, double>> across;
    const std::optional<double> from = number(read("from")), to = number(read("to"));
    // Both bounds are needed. With one missing or unreadable the range stays unset and the search
    // covers the full width.
    if (from && to) across = std::pair{*from, *to};
    const std::string answer = element ? debugFindView(*element, read("key"), read("text"), across)
                                       : base::Json{{"found", false}, {"hidden", 0}}.dump();
    return base::makeReadyFuture(std::optional<std::string>(answer));
  });
  server.registerHook("ui.texts", [inWindow](const DebugControlServer::Parameters&) {
    quillon::Element* element = inWindow ? inWindow() : nullptr;
    if (!element) element = windowRootElement();
    const std::string answer = element ? debugShownTexts(*element) : std::string(R"({"texts":[]})");
    return base::makeReadyFuture(std::optional<std::string>(answer));
  });
}

}  // namespace tovik::editor
