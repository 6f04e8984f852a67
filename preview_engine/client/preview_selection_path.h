#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillon/foundation/geometry.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::preview_engine {

// One node of the screen facts as the selection sees it: its depth and its tag's element.
struct OrderedElement {
  int depth = 0;
  std::shared_ptr<language::TovikElement> element;
};

// Positions among siblings, from the outermost tag down to the selected one.
using TagPath = std::vector<int>;

// "name · W × H" for the selection badge, the name alone for the hover badge.
std::string badgeLabel(const std::optional<std::string>& name, bool showSize, quillon::Size size);

// Which hit a commit selects: the innermost on a new point, one further out on a repeated one.
int drillIndex(int hitCount, int lastIndex, bool samePoint);

// A repeated pick lies within 6 logical pixels of the last one.
bool samePickPoint(const std::optional<quillon::Offset>& last, quillon::Offset point);

std::optional<TagPath> tagPathTo(const std::vector<OrderedElement>& ordered, const language::TovikElement* element);

// The element a path leads to and how many of its steps could be taken.
std::pair<std::shared_ptr<language::TovikElement>, int> descendTagPath(const std::vector<OrderedElement>& ordered,
                                                                       const TagPath& path);

// Where a selection lands after a re-render: the element at the old path when it is still the
// same element, else the deepest place of the path that survived, else the old parent's place.
std::shared_ptr<language::TovikElement> reanchorTarget(const std::vector<OrderedElement>& ordered,
                                                       const TagPath& path,
                                                       const std::optional<std::string>& expectedName,
                                                       const std::optional<std::string>& expectedFile,
                                                       const std::optional<int64_t>& expectedOffset);

}  // namespace tovik::preview_engine
