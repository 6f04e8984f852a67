/*
 * Rewrites tags and attributes of a page tree in place, without adding, removing or moving nodes.
 * inferSemanticTags first walks the whole tree to collect facts and heading candidates, and only
 * then picks headings, since the choice depends on the sizes found across the page. It already
 * localises the links it creates, so a later localiseLinks on the same tree puts those through the
 * rewrite a second time.
 */
#include "web/compile/semantic_passes.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "base/text/utf8.h"

namespace tovik::web {

namespace {

using Localise = std::function<std::string(const std::string&)>;

// Zero means no usable pixel size. "clamp(18px, 4vw, 32px)" gives 18, while a size in other units
// alone, such as "2rem", gives 0 and keeps the span from becoming a heading.
double semanticFontSize(const WebNode& node) {
  const std::string* size = node.styles.find("font-size");
  if (!size) return 0;
  // The number of the first "<digits>[.<digits>]px".
  for (std::size_t at = size->find("px"); at != std::string::npos; at = size->find("px", at + 1)) {
    std::size_t start = at;
    while (start > 0 &&
           (std::isdigit(static_cast<unsigned char>((*size)[start - 1])) || (*size)[start - 1] == '.')) {
      --start;
    }
    std::string number = size->substr(start, at - start);
    while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number.front()))) number.erase(0, 1);
    if (!number.empty() && std::count(number.begin(), number.end(), '.') <= 1 && number.back() != '.') {
      return std::strtod(number.c_str(), nullptr);
    }
  }
  return 0;
}

// Without a weight, or with a word other than "bold", the normal 400 applies. Otherwise the first
// run of digits counts, so "var(--w, 650)" gives 650.
int semanticFontWeight(const WebNode& node) {
  const std::string* weight = node.styles.find("font-weight");
  if (!weight) return 400;
  if (*weight == "bold") return 700;
  auto digit = std::find_if(weight->begin(), weight->end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  if (digit == weight->end()) return 400;
  return std::atoi(&*digit);
}

bool hasTextBinding(const WebNode& node) {
  return std::any_of(node.bindings.begin(), node.bindings.end(),
                     [](const Binding& binding) { return binding.target == BindTarget::text; });
}

bool isTextSpan(const WebNode& node) {
  return node.tag == "span" && !node.tagFixed && (node.text || hasTextBinding(node));
}

// Decoding moves `at` to the next code point. Letters of any script count, while a text such as
// "12 %" has none.
bool semanticHasLetter(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t point = base::decodeCodePoint(text, at);
    if (u_isalpha(static_cast<UChar32>(point))) return true;
  }
  return false;
}

bool isHeadingCandidate(const WebNode& node) {
  if (!isTextSpan(node) || semanticFontSize(node) <= 0 || node.attributes.contains("data-icon")) return false;
  // Bound text may only be known in the browser, so it qualifies without the letter test.
  return hasTextBinding(node) || (node.text && semanticHasLetter(*node.text));
}

// The candidates point into the tree, so they hold only while its nodes stay in place.
struct SemanticWalk {
  bool heading = false;
  bool landmark = false;
  std::vector<WebNode*> candidates;
};

// The site path of a script navigation: the first "+'/…'" of the handler.
std::optional<std::string> navigationPath(const std::string& handler) {
  // For "location.href=b+'/about'" the match starts at the plus, and the text from the slash to
  // the closing quote gives "/about".
  for (std::size_t at = handler.find("+'/"); at != std::string::npos; at = handler.find("+'/", at + 1)) {
    std::size_t close = handler.find('\'', at + 2);
    if (close != std::string::npos) return handler.substr(at + 2, close - at - 2);
  }
  return std::nullopt;
}

void semanticVisit(WebNode& node, SemanticWalk& walk, const Localise& localised) {
  static const std::array<const char*, 7> landmarks = {"main",    "header", "nav",  "section",
                                                       "article", "footer", "aside"};
  if (node.tag.size() == 2 && node.tag[0] == 'h' && node.tag[1] >= '1' && node.tag[1] <= '6')
    walk.heading = true;
  for (const char* landmark : landmarks) walk.landmark = walk.landmark || node.tag == landmark;
  if (!node.tagFixed) {
    if (const std::string* handler = node.attributes.find("onclick");
        handler && handler->find("location.href=") != std::string::npos) {
      // The path is a copy, so it outlives the erased handler. A handler without such a path keeps
      // its tag and its script.
      if (auto path = navigationPath(*handler)) {
        node.tag = "a";
        node.attributes.set("href", localised(*path));
        node.attributes.erase("onclick");
        // A link has no button type; the attribute would be read as a media type.
        node.attributes.erase("type");
      }
    }
  }
  // An empty text marks the image as decorative for screen readers; one already set is kept.
  if (node.tag == "img" && !node.attributes.contains("alt")) node.attributes.set("alt", "");
  std::vector<WebNode*> spans;
  for (auto& child : node.children) {
    if (isTextSpan(*child)) spans.push_back(child.get());
  }
  const std::string* display = node.styles.find("display");
  const std::string* direction = node.styles.find("flex-direction");
  bool column = display && *display == "flex" && direction && *direction == "column";
  // A lone text span or the spans of a flex column may be titles. Several spans in another layout,
  // such as a row of labels, are passed over.
  if (spans.size() == 1 || (!spans.empty() && column)) {
    for (WebNode* span : spans) {
      if (isHeadingCandidate(*span)) walk.candidates.push_back(span);
    }
  }
  for (auto& child : node.children) semanticVisit(*child, walk, localised);
}

void localiseVisit(WebNode& node, const Localise& localised) {
  if (const std::string* href = node.attributes.find("href")) node.attributes.set("href", localised(*href));
  for (auto& child : node.children) localiseVisit(*child, localised);
}

// False means the budget is used up and ends the whole walk, not just this branch. The budget must
// start above zero. Without the "loading" attribute a browser loads the image eagerly.
bool eagerVisit(WebNode& node, int& budget) {
  if (node.tag == "img") {
    node.attributes.erase("loading");
    if (--budget == 0) return false;
  }
  for (auto& child : node.children) {
    if (!eagerVisit(*child, budget)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SemanticPasses::inferSemanticTags(WebNode& root, const Localise& localised) {
  SemanticWalk walk;
  semanticVisit(root, walk, localised);
  if (!walk.landmark && root.tag == "div") root.tag = "main";
  // A page that already has a heading keeps its own outline.
  if (walk.heading || walk.candidates.empty()) return std::nullopt;
  // The stable sort lets the span met first win among equal sizes.
  std::stable_sort(walk.candidates.begin(), walk.candidates.end(), [](const WebNode* a, const WebNode* b) {
    return semanticFontSize(*a) > semanticFontSize(*b);
  });
  WebNode& first = *walk.candidates.front();
  if (semanticFontSize(first) < 18) return std::nullopt;
  first.tag = "h1";
  // Sizes 32, 20 at weight 700, 20 at weight 400 and 14 become h1, h2 and two unchanged spans.
  for (std::size_t i = 1; i < walk.candidates.size(); ++i) {
    WebNode& other = *walk.candidates[i];
    if (semanticFontSize(other) >= 18 && semanticFontWeight(other) >= 600) other.tag = "h2";
  }
  // Empty when the heading gets its text only from a binding.
  return first.text;
}

void SemanticPasses::localiseLinks(WebNode& root, const Localise& localised) {
  localiseVisit(root, localised);
}

void SemanticPasses::eagerFirstImages(WebNode& root) {
  int budget = 3;
  eagerVisit(root, budget);
}

}  // namespace tovik::web
