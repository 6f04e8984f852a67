#pragma once

#include <functional>
#include <memory>

#include "quillon/views/element.h"

namespace tovik::scroll {

using ScrollItemBuilder = std::function<quillon::ViewRef(quillon::BuildContext&, int index, bool isFocused)>;
using ScrollIndexBuilder = std::function<quillon::ViewRef(quillon::BuildContext&, int index)>;
using ScrollSelectorBuilder = std::function<quillon::ViewRef(quillon::BuildContext&, bool hasFocus)>;

// Builders are shared objects: a builder counts as replaced when it is another object.
using ScrollItemBuilderRef = std::shared_ptr<const ScrollItemBuilder>;
using ScrollIndexBuilderRef = std::shared_ptr<const ScrollIndexBuilder>;
using ScrollSelectorBuilderRef = std::shared_ptr<const ScrollSelectorBuilder>;

}  // namespace tovik::scroll
