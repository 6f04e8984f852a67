#include "web/client/client_script_writer.h"

#include <algorithm>

#include "web/client/client_effects.h"
#include "web/client/client_sections.h"
#include "web/client/client_state.h"
#include "web/client/form_runtime.h"
#include "web/reactive/js_emitter.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

std::string leanScript(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    std::size_t first = line.find_first_not_of(" \t");
    bool comment = first != std::string_view::npos && line.substr(first).starts_with("//");
    if (!comment) {
      out += line;
      if (end != std::string::npos) out += "\n";
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string writeClientScript(const ClientScriptInput& input) {
  if (!input.origins) return "";
  const OriginModel& origins = *input.origins;
  JsEmitter emitter(
      [&origins](const language::TovikSubscribeVariable& variable) { return origins.jsKey(variable); });
  ClientScriptParts parts = ClientEffects(input, emitter).build();
  const std::set<std::string> validatorNames =
      input.root ? validatorNamesIn(*input.root) : std::set<std::string>{};
  // Clipboards, actions, sessions or fetch functions alone do not keep a script.
  const ClientScriptFields& fields = input.fields;
  const bool formActions = input.root && formActionsIn(*input.root);
  // An observer's start line publishes into the state on its own, so it keeps the script too.
  const bool observers = std::any_of(parts.initCalls.begin(), parts.initCalls.end(),
                                     [](const std::string& call) { return !call.starts_with("_recBind("); });
  if (parts.effects.empty() && parts.statements.empty() && validatorNames.empty() && !formActions && !observers &&
      fields.animatedSizeNodes.empty() && fields.animatedDraws.empty() && !fields.hasLoops) {
    return "";
  }
  ClientState state(input, parts.referenced);
  return assembleClientScript(input, parts, state, validatorNames);
}

}  // namespace tovik::web
