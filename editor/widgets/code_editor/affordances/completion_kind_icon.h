#pragma once

#include <cstdint>
#include <string>

#include "analysis/completion/completion_item.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The 14-pixel mark in front of a completion row, one glyph and colour per proposal kind. The
// kind is looked up by its position in the declaration, so the table follows the enum's order.
struct CompletionKindGlyph {
  std::string glyph;
  std::uint32_t color = 0;
  bool operator==(const CompletionKindGlyph&) const = default;
};

[[nodiscard]] CompletionKindGlyph completionKindGlyph(analysis::CompletionKind kind);

class KindIcon : public quillon::StatelessView {
 public:
  static constexpr double kSize = 14;
  explicit KindIcon(analysis::CompletionKind kind, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), kind(kind) {}
  analysis::CompletionKind kind;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "KindIcon"; }
};

}  // namespace tovik::editor
