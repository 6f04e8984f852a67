#pragma once

// The attributes the scrolling elements share, their table rows, and the item templates of the
// lazily built lists and grids.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scrolling/scroll_physics.h"
#include "quillon/scrolling/sliver_child_delegate.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"


namespace quillon {
class ScrollView;
}

namespace tovik::language {
class TovikMacrosElement;
}

namespace tovik::render {

// What a scrolling element read of the shared attributes.
struct TovikScrollAttributes {
  quillon::Axis scrollDirection = quillon::Axis::vertical;
  bool reverse = false;
  std::optional<quillon::EdgeInsets> padding;
  bool shrinkWrap = false;
  quillon::Clip clipBehavior = quillon::Clip::hardEdge;
  quillon::ScrollPhysics::Ref physics;
  bool dismissKeyboardOnDrag = false;
  std::optional<double> itemExtent;
};

// Which shared attribute rows an element's table has.
enum class TovikScrollRow : unsigned {
  direction = 1,
  reverse = 2,
  padding = 4,
  shrinkWrap = 8,
  clip = 16,
  physics = 32,
  keyboardDismiss = 64,
  itemExtent = 128,
};
constexpr unsigned operator|(TovikScrollRow a, TovikScrollRow b) { return unsigned(a) | unsigned(b); }
constexpr unsigned operator|(unsigned a, TovikScrollRow b) { return a | unsigned(b); }

// The rows of the shared attributes in `rows`; `directionDefault` is the axis when absent.
std::vector<TovikParamSpec> tovikScrollRows(unsigned rows, const std::string& directionDefault = "vertical");

// Reads the shared attributes that `rows` names (the others keep their defaults).
TovikScrollAttributes tovikReadScrollAttributes(const TovikParams& params, const TovikParamTable& table, unsigned rows,
                                                const std::optional<std::string>& physicsDefault = std::nullopt);

// The toolkit's physics for a physics word: "never", "bouncing", "clamp"/"clamping", else always.
quillon::ScrollPhysics::Ref tovikScrollPhysicsFor(const std::string& word);

// Gives a toolkit scroll view the attributes it takes.
void tovikApplyScrollAttributes(quillon::ScrollView& view, const TovikScrollAttributes& attributes);

// The macros children, in order.
std::vector<language::TovikElementPtr> tovikMacrosChildren(const std::vector<language::TovikElementPtr>& children);
// Among the macros children: the one with `id` "itemBuilder", else the first; null when none.
std::shared_ptr<language::TovikMacrosElement> tovikItemTemplate(const std::vector<language::TovikElementPtr>& children);
// The macros child with `id` "separatorBuilder", or null.
std::shared_ptr<language::TovikMacrosElement> tovikSeparatorTemplate(const std::vector<language::TovikElementPtr>& children);

// Item i: the template expanded with {index: i}.
quillon::IndexedViewBuilder tovikTemplateItems(std::shared_ptr<language::TovikMacrosElement> itemTemplate);

// The most items a lazy list can index: only the items in view are built, so no smaller cap applies.
inline constexpr std::int64_t kTovikLazyItemLimit = std::numeric_limits<int>::max();

// `itemCount` of a list that builds lazily, as a count (below 0 is 0, unreadable is 0), capped with a
// report only where the list's int indices end.
std::optional<std::int64_t> tovikItemCount(const TovikParams& params);
// `itemCount` of something that builds every item at once, capped at the safe item limit with a report.
std::optional<std::int64_t> tovikEagerItemCount(const TovikParams& params);

// A row of an element's own table.
TovikParamSpec tovikScrollParam(std::string name, std::string type, std::optional<std::string> defaultValue,
                                std::string summary, std::vector<std::string> allowedValues = {});

}  // namespace tovik::render
