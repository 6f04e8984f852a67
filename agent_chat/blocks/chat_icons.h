#pragma once

#include <cstdint>
#include <string>

#include "quillon/views/view.h"

// The chat's icons: glyphs of the Lucide icon font, which the studio's interface project registers.
namespace tovik::agent_chat::icons {

inline constexpr const char* kFamily = "Lucide";

inline constexpr char32_t kInfo = 0xE0F9;
inline constexpr char32_t kLoader = 0xE10A;
inline constexpr char32_t kRefresh = 0xE145;
inline constexpr char32_t kArrowDown = 0xE042;
inline constexpr char32_t kArrowUp = 0xE04A;
inline constexpr char32_t kAlert = 0xE193;
inline constexpr char32_t kFileText = 0xE0CC;
inline constexpr char32_t kFilePlus = 0xE0C9;
inline constexpr char32_t kPencil = 0xE1F9;
inline constexpr char32_t kTerminal = 0xE181;
inline constexpr char32_t kSearch = 0xE151;
inline constexpr char32_t kCamera = 0xE064;
inline constexpr char32_t kBot = 0xE1BB;
inline constexpr char32_t kListChecks = 0xE1D0;
inline constexpr char32_t kWrench = 0xE1B1;
inline constexpr char32_t kCopy = 0xE09E;
inline constexpr char32_t kCheck = 0xE06C;
inline constexpr char32_t kChevronDown = 0xE06D;
inline constexpr char32_t kChevronRight = 0xE06F;
inline constexpr char32_t kFolder = 0xE0D7;
inline constexpr char32_t kEye = 0xE0BA;
inline constexpr char32_t kAppWindow = 0xE426;
inline constexpr char32_t kListTodo = 0xE4C3;
inline constexpr char32_t kGlobe = 0xE0E8;
inline constexpr char32_t kNetwork = 0xE125;
inline constexpr char32_t kSliders = 0xE29A;
inline constexpr char32_t kClose = 0xE1B2;
inline constexpr char32_t kDownload = 0xE0B2;
inline constexpr char32_t kCircleX = 0xE084;
inline constexpr char32_t kCircleAlert = 0xE077;
inline constexpr char32_t kScrollText = 0xE45F;

// One glyph at `size` in the colour `argb`.
quillon::ViewRef glyph(char32_t codePoint, double size, std::uint32_t argb);

// The glyph of a tool activity key ("chatActRead", …); a key without its own glyph gets the wrench.
char32_t activityGlyph(const std::string& activityKey);

}  // namespace tovik::agent_chat::icons
