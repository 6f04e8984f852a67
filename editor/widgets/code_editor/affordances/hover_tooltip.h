#pragma once

#include <optional>
#include <string>

#include "analysis/hover/hover_info.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// What the language services know about the name under the mouse. The code editor view shows
// it for `HoverController.info()` at the hovered line and column, never left of its own edge.
class HoverTooltip : public quillon::StatelessView {
 public:
  static constexpr double kMaxWidth = 500;
  static constexpr double kMaxHeight = 300;
  // Parameters listed under an element before the rest are summed up as "...+N".
  static constexpr std::size_t kListedParams = 10;

  explicit HoverTooltip(analysis::HoverInfo info, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), info(std::move(info)) {}

  analysis::HoverInfo info;
  project::TovikColors colors = project::TovikColors::dark;
  // The language documentation paragraphs are translated to ("en" leaves them as written); none
  // follows the studio's localisation scope above the tooltip.
  std::optional<std::string> languageCode;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "HoverTooltip"; }

 private:
  quillon::ViewRef buildParamInfo(const analysis::ParamDescriptor& param, const std::string& language) const;
  quillon::ViewRef buildParamLine(const analysis::ParamDescriptor& param) const;
  quillon::ViewRef buildContentBlock(const analysis::ContentBlock& block, const std::string& language) const;
};

}  // namespace tovik::editor
