/*
 * Finds which row of a lazily built column holds an anchor by walking the rows' document elements,
 * so no view has to be built for the search. The first lookup fills a map kept with the rows, and
 * later lookups read that map alone.
 */
#include "render/builders/widgets/scrolling/tovik_lazy_column_rows.h"

namespace tovik::render {
namespace {

using language::TovikElement;
using language::TovikElementPtr;

// The anchor name of an element's literal `key: "#name"`.
std::optional<std::string> anchorOf(const TovikElement& element) {
  const language::TovikValue* key = element.params.find("key");
  // An element not mounted yet may lack the key among its `params`, so its raw parameters are
  // tried as well.
  if (!key && !element.mounted) key = element.rawParams().find(language::TovikParamKey("key"));
  // A lone "#" is refused for its length, while "#top" gives "top".
  if (!key || !key->isText() || key->asText().size() < 2 || key->asText()[0] != '#') return std::nullopt;
  return key->asText().substr(1);
}

void collectAnchors(const TovikElement& element, int row, std::map<std::string, int>& into) {
  // `emplace` keeps an existing entry, so of two rows with the same anchor the earlier one wins.
  if (std::optional<std::string> anchor = anchorOf(element)) into.emplace(std::move(*anchor), row);
  for (const TovikElementPtr& child : element.childElements()) collectAnchors(*child, row, into);
}

}  // namespace

std::optional<int> TovikLazyColumnRows::rowOfAnchor(const std::string& id) {
  if (!anchors) {
    anchors.emplace();
    // A row whose element is gone adds no anchors, but the rows after it keep their own indices.
    for (std::size_t row = 0; row < elements.size(); ++row)
      if (const TovikElementPtr element = elements[row].lock()) collectAnchors(*element, int(row), *anchors);
  }
  const auto found = anchors->find(id);
  return found == anchors->end() ? std::nullopt : std::optional<int>(found->second);
}

}  // namespace tovik::render
