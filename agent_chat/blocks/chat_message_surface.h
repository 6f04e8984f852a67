#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agent_chat/sections/credits_notices.h"
#include "base/json/json_fwd.h"
#include "language/elements/tovik_root_element.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// The rows a message document reads, by variable name.
using ChatSurfaceVariables = std::shared_ptr<const std::map<std::string, base::Json>>;

// One message drawn by its markup document. The text is parsed once per surface and text; new
// rows only change the values of its variables, so the document redraws what reads them. A
// document that cannot be shown falls back to `fallback`, with one line in the debug log.
// Actions go to `onAction` first, then up to the nearest action handler.
class ChatMessageSurface : public quillon::StatefulView {
 public:
  ChatMessageSurface(std::string markup, ChatSurfaceVariables variables,
                     std::function<quillon::ViewRef(quillon::BuildContext&)> fallback,
                     std::function<bool(const std::string& action)> onAction, std::string documentPath,
                     quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        markup(std::move(markup)),
        variables(std::move(variables)),
        fallback(std::move(fallback)),
        onAction(std::move(onAction)),
        documentPath(std::move(documentPath)) {}
  std::string markup;
  ChatSurfaceVariables variables;
  std::function<quillon::ViewRef(quillon::BuildContext&)> fallback;
  std::function<bool(const std::string& action)> onAction;
  std::string documentPath;
  // Where a document's imports are read; a document that imports shows the fallback until then.
  ChatMarkupLoader imports;
  std::unique_ptr<quillon::State> createState() const override;
};

// What a mounted surface holds, for the studio's state and its tests.
class ChatMessageSurfaceFacts {
 public:
  virtual ~ChatMessageSurfaceFacts() = default;
  virtual bool failed() const = 0;
  virtual language::TovikRootElementPtr tree() const = 0;
};
std::vector<const ChatMessageSurfaceFacts*> chatMessageSurfacesUnder(quillon::Element& root);

// The debug-log line of a message document that cannot be shown.
std::string chatSurfaceFailureLine(const std::string& documentPath, const std::string& reason);

}  // namespace tovik::agent_chat
