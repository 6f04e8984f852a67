#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_box.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

// One element a web page reports for the inspector.
struct WebInspectNode {
  std::string id;
  std::string name;
  // The element's `data-tovik-src` text.
  std::optional<std::string> source;
  double left = 0, top = 0, width = 0, height = 0;
};

struct WebInspectVar {
  std::string name;
  // The page's value as it came.
  base::JsonBox value;
};

struct WebInspectResult {
  std::vector<WebInspectNode> nodes;
  std::vector<WebInspectVar> variables;
};

// What the website back end needs of the local server that serves the compiled site and of
// the message bridge to its open pages.
class WebPreviewServerBase {
 public:
  virtual ~WebPreviewServerBase() = default;

  // Unsaved texts by path; pages compile from them.
  virtual void setOverrides(std::map<std::string, std::string> overrides) = 0;
  // Tells every page to reload.
  virtual void notifyReload() = 0;
  // Reads the site from disk again.
  virtual base::Future<void> reload() = 0;
  virtual void setVariable(const std::string& name, const base::Json& value) = 0;
  virtual void setBrightness(const std::string& brightness) = 0;
  // Sent only when the code changed.
  virtual void setLocale(const std::string& code) = 0;
  virtual void highlightElement(const std::string& id) = 0;
  virtual void clearHighlight() = 0;
  virtual void setSelectMode(bool enabled) = 0;
  // "/" is put in front of a path without one.
  virtual void navigateTo(const std::string& path) = 0;
  // The first page answer within 2 s, else empty lists.
  virtual base::Future<WebInspectResult> requestInspect() = 0;
  // {"error": text} or the facts map; none after 6 s.
  virtual base::Future<std::optional<base::Json>> requestScreenFacts() = 0;
  // An in-memory page by name; none removes it.
  virtual void setVirtualPage(const std::string& name, const std::optional<std::string>& source) = 0;
  // The page's address, or none while the server is not bound.
  virtual std::optional<std::string> pageUrl(const std::string& path) const = 0;
};

}  // namespace tovik::editor
