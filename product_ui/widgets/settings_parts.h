#pragma once

#include <functional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/element.h"

// The small views the settings page's native panels are made of.
namespace tovik::product_ui::settings_parts {

using project::TovikColors;

quillon::ViewRef panelHead(const std::string& title, const std::string& subtitle, const TovikColors& colors);
// A framed card around a column.
quillon::ViewRef cardBlock(quillon::ViewList children, const TovikColors& colors, double padding = 24);
quillon::ViewRef blockTitle(const std::string& title, const std::string& subtitle, const std::string& icon,
                            const TovikColors& colors);
// A row not first has 16 above it and a line on top.
quillon::ViewRef settingRow(const std::string& label, const std::string& description,
                            quillon::ViewRef trailing, const TovikColors& colors, bool first,
                            const std::string& key = "");
quillon::ViewRef secondaryButton(const std::string& label, const TovikColors& colors,
                                 std::function<void()> onTap, const std::string& key);
quillon::ViewRef filterTab(const std::string& label, bool selected, const TovikColors& colors,
                           std::function<void()> onTap, const std::string& key);
quillon::ViewRef taskAssignRow(const std::string& label, const std::string& model, const TovikColors& colors,
                               bool first);
// A call to action whose tap does nothing.
// A rounded primarySoft square holding the icon in primary.
quillon::ViewRef iconSquare(const std::string& icon, const TovikColors& colors);
// Filled with primaryPressed, a white icon (when given) and a white semibold label, 36 high.
quillon::ViewRef primaryButton(const std::string& label, const std::string& icon, const TovikColors& colors,
                               std::function<void()> onTap, const std::string& key);
// No fill and no outline, a semibold label in textSecondary, 36 high.
quillon::ViewRef ghostButton(const std::string& label, std::function<void()> onTap, const TovikColors& colors,
                             const std::string& key);
// A group header of the section navigation: small bold capitals, a little spaced, in textFaint.
quillon::ViewRef navGroup(const std::string& label, const TovikColors& colors);
// The save bar's small warning dot on its warningSoft halo.
quillon::ViewRef warningDot(const TovikColors& colors);
quillon::ViewRef byokCta(const std::string& title, const std::string& subtitle, const TovikColors& colors);
quillon::ViewRef tapArea(quillon::ViewRef child, std::function<void()> onTap, const std::string& key);

}  // namespace tovik::product_ui::settings_parts
