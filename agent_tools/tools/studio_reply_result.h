#pragma once

// A typed studio answer as the tool's result, in the fixed order: no answer, a failure, a consent
// card's text (unchanged, not an error), else the rendered report.

#include <optional>
#include <string>
#include <variant>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/studio/studio_reply.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

template <typename T, typename Render>
base::Json studioReplyResult(const std::optional<StudioReply<T>>& reply, const std::string& noResult,
                             Render render) {
  if (!reply) return mdErrorResult(noResult);
  if (const StudioError* error = std::get_if<StudioError>(&*reply)) return mdErrorResult(error->message);
  return mdResult(render(std::get<T>(*reply)));
}

template <typename T, typename Render>
base::Json consentReplyResult(const std::optional<ConsentReply<T>>& reply, const std::string& noResult,
                              Render render) {
  if (!reply) return mdErrorResult(noResult);
  if (const StudioError* error = std::get_if<StudioError>(&*reply)) return mdErrorResult(error->message);
  if (const ConsentAsked* asked = std::get_if<ConsentAsked>(&*reply)) return mdResult(asked->text);
  return mdResult(render(std::get<T>(*reply)));
}

}  // namespace tovik::agent_tools
