/*
 * Finds the containers in a parsed screen whose children are alternative states, and names those
 * states. The walk runs depth first, so an outer container comes before those inside it, and it
 * carries along the pins that lead to the current place. Element offsets count code points while
 * the source is cut in bytes, so switcherStateArg converts between them.
 */
#include "editor/edit_canvas/screen_state_containers.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "language/elements/tovik_multi_child_element.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

namespace {

// The line feed is left out because lines are already cut at it; the carriage return is needed to
// trim lines that end in CRLF.
bool stateContainersIsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view stateContainersTrimEnd(std::string_view text) {
  while (!text.empty() && stateContainersIsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view stateContainersTrimStart(std::string_view text) {
  while (!text.empty() && stateContainersIsSpace(text.front())) text.remove_prefix(1);
  return text;
}

// Refers to the source and the names without copying them, so both must outlive the walk.
struct StateContainerWalk {
  std::string_view source;
  const std::vector<std::string>& names;
  std::vector<SwitcherInfo> found;

  bool isContainerName(const std::optional<std::string>& name) const {
    return name && std::find(names.begin(), names.end(), *name) != names.end();
  }

  void visit(const language::TovikElementPtr& element, const std::vector<SwitcherPin>& enclosing) {
    auto multi = std::dynamic_pointer_cast<language::TovikMultiChildElement>(element);
    // Fewer than two children leave no states to choose from, and without a start there is no
    // offset to pin. Such an element is walked like an ordinary one.
    if (multi && isContainerName(multi->name) && multi->children.size() >= 2 && multi->start) {
      const std::string name = multi->name.value_or("Switcher");
      found.push_back({multi, *multi->start, switcherStateArg(source, *multi->start, name), enclosing, name});
      const std::vector<language::TovikElementPtr> children = multi->children;
      for (std::size_t i = 0; i < children.size(); ++i) {
        // If this container starts at offset 10, whatever lies in its second child gets the
        // enclosing pins plus {10, 1}.
        std::vector<SwitcherPin> pins = enclosing;
        pins.push_back({*multi->start, static_cast<int>(i)});
        visit(children[i], pins);
      }
      // The children have been visited with their pins; going on to the loop below would record
      // nested containers twice.
      return;
    }
    for (const language::TovikElementPtr& child : element->childElements()) visit(child, enclosing);
  }
};

}  // namespace

std::vector<SwitcherInfo> findScreenStateContainers(language::TovikElement& root, std::string_view source) {
  return findScreenStateContainers(root, source, render::TovikRegister::defaultRegister().variantContainerNames());
}

std::vector<SwitcherInfo> findScreenStateContainers(language::TovikElement& root, std::string_view source,
                                                    const std::vector<std::string>& containerNames) {
  StateContainerWalk walk{source, containerNames, {}};
  walk.visit(root.sharedFromThis(), {});
  return std::move(walk.found);
}

std::vector<ScreenVariant> containerVariants(const language::TovikMultiChildElement& container) {
  std::vector<ScreenVariant> variants;
  for (std::size_t i = 0; i < container.children.size(); ++i) {
    const int index = static_cast<int>(i);
    const language::TovikValue* id = container.children[i]->params.find("id");
    std::string text;
    if (id && !id->isNone()) {
      text = id->isText() ? id->asText() : language::tovikTextForm(*id);
    } else {
      // Without an id the position names the state: "default", "#1", "#2". Ids from the document
      // are not checked for duplicates, so the index is what identifies a state.
      text = index == 0 ? "default" : "#" + std::to_string(index);
    }
    variants.push_back({index, std::move(text)});
  }
  return variants;
}

// For the line "Switcher state.tab", with the offset at its first letter, the result is
// "state.tab". It is empty for other container names, for an offset outside the source, and when
// the word runs on, as in "Switchers".
std::string switcherStateArg(std::string_view source, std::int64_t offset, const std::string& name) {
  // Element offsets count code points.
  if (name != "Switcher" || offset < 0 || offset >= static_cast<std::int64_t>(base::codePointCount(source))) return {};
  std::string_view line = source.substr(base::byteOffsetOfCodePoint(source, static_cast<std::size_t>(offset)));
  line = stateContainersTrimEnd(line.substr(0, line.find('\n')));
  constexpr std::string_view word = "Switcher";
  if (line.substr(0, word.size()) != word) return {};
  const std::string_view rest = line.substr(word.size());
  if (rest.empty() || !stateContainersIsSpace(rest.front())) return {};
  return std::string(stateContainersTrimStart(rest));
}

}  // namespace tovik::editor
