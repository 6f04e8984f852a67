#pragma once

// Stands in for a built-in element whose own builder has not been written yet: it keeps the
// name's kind and markers, so the pipeline treats the element as it will, and shows plainly
// that the element is not built yet, above whatever children it has.

#include <string>

#include "quillon/views/view.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_builtin_elements.h"

namespace tovik::render {

// The text a placeholder shows: "Not built yet: " and the element name.
std::string tovikNotBuiltYetText(const std::string& elementName);
quillon::ViewRef tovikNotBuiltYetView(const std::string& elementName);

// A placeholder builder of the entry's kind, carrying its markers.
TovikElementBuilderPtr makeTovikPlaceholderBuilder(const TovikBuiltinElement& entry);

// Whether the builder is such a placeholder.
bool isTovikPlaceholderBuilder(const TovikElementBuilder* builder);

}  // namespace tovik::render
