#pragma once

// The messages of the screen checks' findings, in English and in Russian.

#include <cstdint>
#include <optional>
#include <string>

#include "agent_tools/vision/screen_model.h"
#include "analysis/diagnostics/finding_messages.h"

namespace tovik::agent_tools {

using analysis::FindingMessages;

// The finding of that code on that node with these messages.
[[nodiscard]] Finding findingWithMessages(std::string code, DiagnosticSeverity severity,
                                          const ScreenFactNode& node, FindingMessages messages);

// A child inset less than its container's border is wide.
[[nodiscard]] FindingMessages borderGapMessages(const std::string& child, const std::string& inset,
                                                const std::string& container, const std::string& border);
// A text that paints an empty string.
[[nodiscard]] FindingMessages emptyTextMessages(const std::string& name);
// A text that shows the word "null".
[[nodiscard]] FindingMessages nullTextMessages(const std::string& name);
// A size observer that never settles.
[[nodiscard]] FindingMessages layoutLoopMessages(const std::string& loop);
// A node that never went through layout.
[[nodiscard]] FindingMessages notLaidOutMessages(const std::string& name);
// Two children that overlap in a container that does not layer them.
[[nodiscard]] FindingMessages overlapMessages(const std::string& first, const std::string& second,
                                              const std::string& area, const std::string& container);
// An inner corner radius not parallel to its outer one.
[[nodiscard]] FindingMessages radiusParallelMessages(const std::string& child, const std::string& childRadius,
                                                     const std::string& outer, const std::string& radius,
                                                     const std::string& at, const std::string& keep);
// A text that shows an expression outside a template.
[[nodiscard]] FindingMessages rawTemplateTextMessages(const std::string& name);
// A text that shows a call as text.
[[nodiscard]] FindingMessages rawCallTextMessages(const std::string& name, const std::string& text);
// A text that shows a key path the catalogue does not have.
[[nodiscard]] FindingMessages rawKeyPathTextMessages(const std::string& name, const std::string& text);
// A tap target smaller than a finger needs.
[[nodiscard]] FindingMessages tapTargetMessages(const std::string& name, const std::string& size);
// The page script failed; how many more errors came after.
[[nodiscard]] FindingMessages webScriptErrorMessages(const std::string& error, const std::string& more);
enum class OffscreenSide { sideways, aboveOrBelow };
// A node laid out entirely outside what is visible, on that side of its container.
[[nodiscard]] FindingMessages offscreenMessages(const std::string& name, OffscreenSide side);
// A text cut off, at its line limit when it has one; what it shows.
[[nodiscard]] FindingMessages truncatedMessages(const std::string& name,
                                                const std::optional<std::int64_t>& maxLines,
                                                const std::string& shown);
// Elements moving back and forth with nobody touching the page; how many.
[[nodiscard]] FindingMessages renderShakeMessages(std::int64_t shaking);
// A text below the contrast its size needs against its background.
[[nodiscard]] FindingMessages contrastMessages(const std::string& name, const std::string& shown,
                                               const std::string& ratio, const std::string& background,
                                               const std::string& need);
enum class ZeroSide { both, height, width };
// A node with something to show and no size on that side.
[[nodiscard]] FindingMessages zeroSizeMessages(const std::string& name, ZeroSide side);
// A page wider than its viewport; the widest element when known.
[[nodiscard]] FindingMessages pageOverflowMessages(const std::string& over, const std::string& width,
                                                   const std::optional<std::string>& widest);
// A row without room for a child, which spills that far; how many children spill in all.
[[nodiscard]] FindingMessages rowOverflowMessages(const std::string& row, const std::string& worst,
                                                  std::int64_t worstSpill, int counting);

}  // namespace tovik::agent_tools
