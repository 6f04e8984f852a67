#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/screen_facts/screen_text.h"

namespace quillon {
class RenderObjectKindReader;
class RenderParagraph;
}

namespace tovik::render {

class RenderInspectorTag;

// The font families whose glyphs are icons: the icon font registry's plus the two built-in sets.
std::vector<std::string> screenIconFamilies();

// The text paragraphs under the tag, not looking into nested tags or into paragraphs.
std::vector<const quillon::RenderParagraph*> resolvedParagraphsOf(const RenderInspectorTag& tag);
std::vector<const quillon::RenderParagraph*> resolvedParagraphsOf(const RenderInspectorTag& tag,
                                                                  quillon::RenderObjectKindReader& kinds);
const quillon::RenderParagraph* resolvedParagraphOf(const RenderInspectorTag& tag);
const quillon::RenderParagraph* resolvedParagraphOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds);

// None when the tag's subtree holds no paragraph.
std::optional<ScreenText> screenTextOf(const RenderInspectorTag& tag);
std::optional<ScreenText> screenTextOf(const RenderInspectorTag& tag, const std::vector<std::string>& iconFamilies,
                                       quillon::RenderObjectKindReader& kinds);
// The text facts of a tag whose resolved paragraphs are `paragraphs`.
std::optional<ScreenText> screenTextOf(const std::vector<const quillon::RenderParagraph*>& paragraphs,
                                       const std::vector<std::string>& iconFamilies);

}  // namespace tovik::render
