/*
 * Gives the views of a document with several elements their titles and lays them out in one
 * scrolling column. The source is scanned line by line, without the parser, to map element numbers
 * to comment titles; extractSections joins that map with the views by position, and
 * buildExamplesView arranges the result.
 */
#include "preview_engine/client/preview_examples_view.h"

#include <map>

#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::preview_engine {
namespace {

constexpr const char* kExamplesWhitespace = " \t\r\n\f\v";

std::string examplesTrimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(kExamplesWhitespace);
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(kExamplesWhitespace);
  return text.substr(first, last - first + 1);
}

// Titles by the number of the top-level element they stand above.
std::map<size_t, std::string> examplesTitlesByNumber(const std::string& source) {
  std::map<size_t, std::string> titles;
  std::vector<std::string> pending;
  size_t number = 0;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    // The last line may lack a line break. Its end is then the size of the text, so `start` moves
    // one past it and the loop stops.
    if (end == std::string::npos) end = source.size();
    const std::string line = source.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(kExamplesWhitespace);
    if (first == std::string::npos) continue;
    const std::string cut = line.substr(first);
    const bool comment = cut.rfind("//", 0) == 0;
    // Indented lines belong to an element's body; only their comments are kept.
    if (first > 0 && !comment) continue;
    // Skipped lines leave `pending` alone, so a comment above an import still titles the next
    // element.
    if (cut.rfind("import ", 0) == 0 || cut.front() == '@') continue;
    if (comment) {
      // A bare "//" adds an empty text, which shows as a blank line between two others but
      // vanishes at the start of a title.
      pending.push_back(examplesTrimmed(cut.substr(2)));
      continue;
    }
    if (!pending.empty()) {
      std::string title;
      for (const std::string& text : pending) title += (title.empty() ? "" : "\n") + text;
      titles[number] = std::move(title);
      pending.clear();
    }
    // Counts untitled elements as well, so that the numbers stay in step with the views.
    ++number;
  }
  return titles;
}

quillon::ViewRef examplesTitleView(const std::string& title) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 12;
  style.color = quillon::Color(0xFF4CAF50);
  return quillon::makeView<quillon::Text>(title, style);
}

}  // namespace

std::vector<PreviewSection> extractSections(const std::optional<std::string>& source,
                                            quillon::ViewList views) {
  // The map is looked up per view, so a number without a view is ignored and a view without an
  // entry gets no title.
  const std::map<size_t, std::string> titles =
      source ? examplesTitlesByNumber(*source) : std::map<size_t, std::string>{};
  std::vector<PreviewSection> sections;
  sections.reserve(views.size());
  for (size_t number = 0; number < views.size(); ++number) {
    const auto title = titles.find(number);
    sections.push_back({title != titles.end() ? std::optional<std::string>(title->second) : std::nullopt,
                        std::move(views[number])});
  }
  return sections;
}

quillon::ViewRef buildExamplesView(std::vector<PreviewSection> sections) {
  quillon::ViewList children;
  for (size_t i = 0; i < sections.size(); ++i) {
    // The gap goes before every section but the first, and above the title, which keeps each title
    // directly over its own view.
    if (i > 0) children.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 24.0));
    if (sections[i].title) children.push_back(examplesTitleView(*sections[i].title));
    children.push_back(std::move(sections[i].view));
  }
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.mainAxisSize = quillon::MainAxisSize::min;
  auto scroll = std::make_shared<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Column>(std::move(children), column));
  scroll->padding = quillon::EdgeInsets::all(16);
  return scroll;
}

}  // namespace tovik::preview_engine
