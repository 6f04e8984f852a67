#pragma once

// The last passes over a finished page tree before its markup is written: landmarks and
// headings, links for the page's locale, and the first images loading at once.

#include <functional>
#include <optional>
#include <string>

#include "web/web_node.h"

namespace tovik::web {

class SemanticPasses {
 public:
  // Gives the page a main landmark and headings, turns script navigations into links and gives
  // images an empty alternative text. The text of the heading made "h1", if any.
  static std::optional<std::string> inferSemanticTags(
      WebNode& root, const std::function<std::string(const std::string&)>& localised);
  // Every "href" through the rewrite.
  static void localiseLinks(WebNode& root, const std::function<std::string(const std::string&)>& localised);
  // The first three images of the page load at once.
  static void eagerFirstImages(WebNode& root);
};

}  // namespace tovik::web
