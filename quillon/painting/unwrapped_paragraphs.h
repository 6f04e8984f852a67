#pragma once

#include <memory>

#include "quillon/painting/paragraph.h"

namespace quillon {

// Whether text laid out with `style` can never wrap: its layout does not depend on a width.
bool paragraphNeverWraps(const ParagraphStyle& style);

// The paragraph of `text` in `style`, laid out unbounded, shared by every layout and measure of
// the same text and style on this thread, so that text shown and measured is shaped once. The
// most recently used few hundred are kept. `style` must never wrap.
std::shared_ptr<const Paragraph> unwrappedParagraph(const TextSpan& text, const ParagraphStyle& style);

// How many paragraphs `unwrappedParagraph` has shaped on this thread (tests check that it shares).
int unwrappedParagraphsShaped();

}  // namespace quillon
