/*
 * Finds the paragraphs under a tag and turns them into text facts. The overloads funnel into one
 * another: a tag is resolved to its paragraphs, and the last screenTextOf reads those. The first
 * paragraph supplies the style, the line limits and the main text, while later ones add plain text
 * only. Callers that handle many tags should pass in their own kind reader and icon families,
 * since the short forms build both anew on each call.
 */
#include "render/screen_facts/screen_text_facts.h"

#include <algorithm>

#include "quillon/rendering/render_paragraph.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_object_kinds.h"

namespace tovik::render {

namespace screen_text {

// Stands for "no style set": a span whose style equals it is passed over in favour of its
// children.
const quillon::TextStyle kNoStyle;

// A span's own style, else the first set style of the spans below it.
const quillon::TextStyle* styleOf(const quillon::TextSpan& span) {
  // The search is depth first and returns one whole style, without merging. If a parent sets only
  // a colour and its child only a font size, the parent's style wins and the size stays unknown.
  if (!(span.style == kNoStyle)) return &span.style;
  for (const quillon::TextSpan& child : span.children) {
    if (const quillon::TextStyle* style = styleOf(child)) return style;
  }
  return nullptr;
}

// A null style, or one without a font family, is not an icon.
bool isIconStyle(const quillon::TextStyle* style, const std::vector<std::string>& iconFamilies) {
  return style && style->fontFamily &&
         std::find(iconFamilies.begin(), iconFamilies.end(), *style->fontFamily) != iconFamilies.end();
}

const quillon::RenderParagraph* asParagraph(const quillon::RenderObject& object, quillon::RenderObjectKind kind) {
  // The kind is compared first, so the cast is made only for objects reported as paragraphs.
  if (kind != quillon::RenderObjectKind::paragraph) return nullptr;
  return dynamic_cast<const quillon::RenderParagraph*>(&object);
}

const quillon::RenderParagraph* asParagraph(const quillon::RenderObject* object, quillon::RenderObjectKindReader& kinds) {
  return object ? asParagraph(*object, kinds.kindOf(*object)) : nullptr;
}

}  // namespace screen_text

std::vector<std::string> screenIconFamilies() {
  // Taken as a copy, so the two names added below do not reach the registry.
  std::vector<std::string> families = IconFontRegistry::instance().families();
  families.emplace_back("MaterialIcons");
  families.emplace_back("CupertinoIcons");
  return families;
}

std::vector<const quillon::RenderParagraph*> resolvedParagraphsOf(const RenderInspectorTag& tag) {
  quillon::RenderObjectKindReader kinds;
  return resolvedParagraphsOf(tag, kinds);
}

std::vector<const quillon::RenderParagraph*> resolvedParagraphsOf(const RenderInspectorTag& tag,
                                                                  quillon::RenderObjectKindReader& kinds) {
  // When the tag's direct child is a paragraph, it is the whole answer and no visit is needed.
  if (const quillon::RenderParagraph* own = screen_text::asParagraph(tag.child(), kinds)) return {own};
  std::vector<const quillon::RenderParagraph*> paragraphs;
  screenVisitTagSubtree(tag, kinds, [&paragraphs](const quillon::RenderObject& object, quillon::RenderObjectKind kind) {
    const quillon::RenderParagraph* paragraph = screen_text::asParagraph(object, kind);
    if (!paragraph) return ScreenVisitStep::enter;
    paragraphs.push_back(paragraph);
    // Skip rather than stop: the paragraph's inside is left out, but the visit goes on to collect
    // the others.
    return ScreenVisitStep::skip;
  });
  return paragraphs;
}

const quillon::RenderParagraph* resolvedParagraphOf(const RenderInspectorTag& tag) {
  quillon::RenderObjectKindReader kinds;
  return resolvedParagraphOf(tag, kinds);
}

// Must agree with the front of resolvedParagraphsOf, because ScreenPaintReader uses either one for
// the same tag. It stops at the first hit instead of collecting all.
const quillon::RenderParagraph* resolvedParagraphOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds) {
  if (const quillon::RenderParagraph* own = screen_text::asParagraph(tag.child(), kinds)) return own;
  const quillon::RenderParagraph* first = nullptr;
  screenVisitTagSubtree(tag, kinds, [&first](const quillon::RenderObject& object, quillon::RenderObjectKind kind) {
    first = screen_text::asParagraph(object, kind);
    return first ? ScreenVisitStep::stop : ScreenVisitStep::enter;
  });
  return first;
}

std::optional<ScreenText> screenTextOf(const RenderInspectorTag& tag) {
  quillon::RenderObjectKindReader kinds;
  return screenTextOf(tag, screenIconFamilies(), kinds);
}

std::optional<ScreenText> screenTextOf(const RenderInspectorTag& tag, const std::vector<std::string>& iconFamilies,
                                       quillon::RenderObjectKindReader& kinds) {
  return screenTextOf(resolvedParagraphsOf(tag, kinds), iconFamilies);
}

std::optional<ScreenText> screenTextOf(const std::vector<const quillon::RenderParagraph*>& paragraphs,
                                       const std::vector<std::string>& iconFamilies) {
  // Keeps "no text here" apart from a paragraph whose text is empty, which still yields facts.
  if (paragraphs.empty()) return std::nullopt;
  const quillon::RenderParagraph& first = *paragraphs.front();
  const quillon::TextSpan& span = first.text();
  ScreenText text;
  text.resolvedText = span.toPlainText();
  const quillon::TextStyle* style = screen_text::styleOf(span);
  text.icon = screen_text::isIconStyle(style, iconFamilies);
  // Starts at 1 because the first paragraph is already in resolvedText, even when it is an icon.
  // With {icon, "Save", ""}, icon is true and furtherTexts is {"Save"}.
  for (std::size_t i = 1; i < paragraphs.size(); ++i) {
    const quillon::TextSpan& later = paragraphs[i]->text();
    if (screen_text::isIconStyle(screen_text::styleOf(later), iconFamilies)) continue;
    std::string plain = later.toPlainText();
    if (!plain.empty()) text.furtherTexts.push_back(std::move(plain));
  }
  // Whether lines were cut is known only after layout, so a paragraph without a size reports
  // false.
  text.exceededMaxLines = first.hasSize() && first.didExceedMaxLines();
  text.maxLines = first.config().maxLines;
  // Without a style, colour, size and weight stay unset instead of taking a default.
  if (style) {
    text.color = style->color;
    // A size of 14 with a scale factor of 1.5 is reported as 21.
    if (style->fontSize) text.fontSize = *style->fontSize * first.config().textScaleFactor;
    if (style->fontWeight) text.fontWeight = style->fontWeight->value;
  }
  return text;
}

}  // namespace tovik::render
