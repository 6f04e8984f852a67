#pragma once

// The iOS system colours the list, picker and text field views are drawn with, and how a
// dynamic colour is resolved for a place in the tree.

#include "quillon/theme/cupertino_dynamic_color.h"

namespace quillon {

class Element;
using BuildContext = Element;

namespace cupertino_colors {
inline constexpr CupertinoDynamicColor systemGroupedBackground{
    Color(0xFFF2F2F7), Color(0xFF000000), Color(0xFFEBEBF0), Color(0xFF000000),
    Color(0xFFF2F2F7), Color(0xFF1C1C1E), Color(0xFFEBEBF0), Color(0xFF242426)};
inline constexpr CupertinoDynamicColor secondarySystemGroupedBackground{
    Color(0xFFFFFFFF), Color(0xFF1C1C1E), Color(0xFFFFFFFF), Color(0xFF242426),
    Color(0xFFFFFFFF), Color(0xFF2C2C2E), Color(0xFFFFFFFF), Color(0xFF363638)};
inline constexpr CupertinoDynamicColor secondaryLabel =
    CupertinoDynamicColor::withBrightness(Color(0x993C3C43), Color(0x99EBEBF5));
inline constexpr CupertinoDynamicColor separator =
    CupertinoDynamicColor::withBrightness(Color(0x493C3C43), Color(0x99545458));
inline constexpr CupertinoDynamicColor systemGrey4 =
    CupertinoDynamicColor::withBrightness(Color(0xFFD1D1D6), Color(0xFF3A3A3C));
inline constexpr CupertinoDynamicColor tertiarySystemFill =
    CupertinoDynamicColor::withBrightness(Color(0x1F767680), Color(0x3D767680));
inline constexpr CupertinoDynamicColor placeholderText =
    CupertinoDynamicColor::withBrightness(Color(0x4C3C3C43), Color(0x4CEBEBF5));
inline constexpr CupertinoDynamicColor textFieldBorder =
    CupertinoDynamicColor::withBrightness(Color(0x33000000), Color(0x33FFFFFF));
inline constexpr CupertinoDynamicColor textFieldBackground =
    CupertinoDynamicColor::withBrightness(Color(0xFFFFFFFF), Color(0xFF000000));
}  // namespace cupertino_colors

// The colour for the brightness in effect at `context`.
Color resolveCupertinoColor(const CupertinoDynamicColor& color, BuildContext& context);

}  // namespace quillon
