#include "editor/services/git/snapshot_variants.h"

#include <algorithm>

#include "analysis/format/tree_equivalence.h"
#include "editor/edit_canvas/screen_state_containers.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {
namespace {

using VariantList = std::vector<std::pair<std::string, SideVariant>>;

const SideVariant* find(const VariantList& list, const std::string& label) {
  auto found = std::ranges::find(list, label, &VariantList::value_type::first);
  return found == list.end() ? nullptr : &found->second;
}

// Two containers of one name on a screen are told apart by their place.
std::string containerLabel(const SwitcherInfo& info, std::size_t index,
                           const std::vector<std::string>& taken) {
  std::string label = info.stateText.empty() ? info.name : info.name + " " + info.stateText;
  if (std::ranges::find(taken, label) != taken.end()) label += " #" + std::to_string(index + 1);
  return label;
}

}  // namespace

VariantList screenVariants(const std::string& source, const std::string& path) {
  VariantList variants;
  try {
    language::TovikRootElementPtr root =
        language::TovikElementParser::fromString(source, nullptr, nullptr, path);
    const std::vector<SwitcherInfo> containers = findScreenStateContainers(*root, source);
    std::vector<std::string> labels;
    for (std::size_t index = 0; index < containers.size(); ++index) {
      const SwitcherInfo& info = containers[index];
      labels.push_back(containerLabel(info, index, labels));
      for (const ScreenVariant& variant : containerVariants(*info.element)) {
        SideVariant side;
        side.pin.pins = info.pins;
        side.pin.pins.push_back({info.offset, variant.index});
        analysis::tree_equivalence::dump(*info.element->children.at(variant.index), root.get(), side.text, 0);
        variants.emplace_back(labels.back() + " \u2192 " + variant.id, std::move(side));
      }
    }
  } catch (const std::exception&) {
    // What was listed before the failure is compared.
  }
  return variants;
}

std::vector<SnapshotState> pairSnapshotStates(const std::optional<std::string>& beforeSource,
                                              const std::string& afterSource, const std::string& path) {
  std::vector<SnapshotState> states{{"", beforeSource ? "changed" : "added", std::nullopt, std::nullopt}};
  if (!beforeSource) return states;
  const VariantList before = screenVariants(*beforeSource, path);
  const VariantList after = screenVariants(afterSource, path);
  std::vector<std::string> labels;
  for (const auto& [label, variant] : before) labels.push_back(label);
  for (const auto& [label, variant] : after)
    if (!find(before, label)) labels.push_back(label);
  for (const std::string& label : labels) {
    const SideVariant* was = find(before, label);
    const SideVariant* is = find(after, label);
    if (!was) {
      states.push_back({label, "added", std::nullopt, is->pin});
    } else if (!is) {
      states.push_back({label, "removed", was->pin, std::nullopt});
    } else {
      states.push_back({label, was->text == is->text ? "same" : "changed", was->pin, is->pin});
    }
  }
  return states;
}

}  // namespace tovik::editor
