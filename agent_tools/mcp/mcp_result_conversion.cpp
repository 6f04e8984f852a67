/*
 * Checks and rebuilds a tool's result map so that only the protocol's fields remain. Each content
 * item is copied field by field into a new list, and other keys are dropped. A value of the wrong
 * type throws std::invalid_argument instead of being converted.
 */
#include "agent_tools/mcp/mcp_result_conversion.h"

#include <stdexcept>

#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// The fallback is for an absent key only; a key that is present with a value other than text
// throws.
std::string stringField(const base::Json& item, const char* key, const char* fallback) {
  if (!item.contains(key)) return fallback;
  if (!item[key].is_string()) throw std::invalid_argument(std::string("A result item's \"") + key + "\" is not a text");
  return item[key].get<std::string>();
}

}  // namespace

base::Json toProtocolToolResult(const base::Json& result) {
  if (!result.is_object()) throw std::invalid_argument("A tool result is not a map");
  base::Json items = base::Json::array();
  if (result.contains("content")) {
    const base::Json& content = result["content"];
    if (!content.is_array()) throw std::invalid_argument("A tool result's \"content\" is not a list");
    for (const base::Json& item : content) {
      if (!item.is_object()) throw std::invalid_argument("A tool result item is not a map");
      const bool image = item.contains("type") && item["type"] == "image";
      if (image) {
        items.push_back(base::Json{{"type", "image"},
                                   {"data", stringField(item, "data", "")},
                                   {"mimeType", stringField(item, "mimeType", "image/png")}});
      } else {
        // An item of another type keeps just its "text": {"type": "audio", "data": "x"} becomes a
        // text item with empty text.
        items.push_back(base::Json{{"type", "text"}, {"text", stringField(item, "text", "")}});
      }
    }
  }
  // Covers both a missing "content" and an empty list.
  if (items.empty()) items.push_back(base::Json{{"type", "text"}, {"text", ""}});
  bool isError = false;
  if (result.contains("isError")) {
    if (!result["isError"].is_boolean()) throw std::invalid_argument("A tool result's \"isError\" is not a flag");
    isError = result["isError"].get<bool>();
  }
  return base::Json{{"content", items}, {"isError", isError}};
}

// Returns a flagged result instead of throwing, so the caller can pass it on like the outcome of a
// tool that ran.
base::Json unknownToolResult(const std::string& name) {
  base::Json item{{"type", "text"}, {"text", "Unknown tool: " + name}};
  return base::Json{{"content", base::Json::array({item})}, {"isError", true}};
}

}  // namespace tovik::agent_tools
