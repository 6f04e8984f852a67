#pragma once

// Writes a page's one client script: the client state, the effects that push it into the DOM
// and into CSS custom properties, the event wiring, and only the runtime pieces the page uses.
// A page with nothing dynamic gets the empty text.

#include <functional>
#include <string>

#include "web/src/compile/script_fragments.h"
#include "web/src/web_node.h"

namespace tovik::web {

class OriginModel;

using WarnFunction = std::function<void(const std::string& code, const std::string& message)>;

enum class PreviewExposure { off, on };

struct ClientScriptInput {
  WebNode* root = nullptr;
  const OriginModel* origins = nullptr;
  // The variables CSS reads through "--v-" and "--b-" custom properties.
  VariableSet numberStyleVars;
  VariableSet boolStyleVars;
  // The ambient's brightness variable; kept in the state only when emitted code reads it.
  VariablePtr themeVariable;
  PreviewExposure exposure = PreviewExposure::off;
  WarnFunction warn;
};

std::string writeClientScript(const ClientScriptInput& input);

// Drops every line whose first non-blank characters are "//".
std::string leanScript(const std::string& text);

}  // namespace tovik::web
