#include "agent_chat/blocks/message_avatar.h"

#include <cstdio>
#include <ctime>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/chat_views.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/layout/container.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/gradient.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

constexpr double kSide = 28;

// `argb` with its alpha scaled by `opacity`.
std::uint32_t withOpacity(std::uint32_t argb, double opacity) {
  const auto alpha = static_cast<std::uint32_t>(((argb >> 24) & 0xFF) * opacity + 0.5);
  return (alpha << 24) | (argb & 0x00FFFFFF);
}

quillon::ViewRef square(quillon::BoxDecoration look, quillon::ViewRef content) {
  look.borderRadius = quillon::BorderRadius::circular(7);
  auto box = std::make_shared<quillon::Container>(quillon::makeView<quillon::Center>(std::move(content)));
  box->decoration = quillon::BoxDecorationPainter::of(look);
  return quillon::makeView<quillon::SizedBox>(kSide, kSide, box);
}

}  // namespace

quillon::ViewRef MessageAvatar::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::BoxDecoration look;
  if (role == "system") {
    look.color = quillon::Color(colors.backgroundElevated);
    return square(look, icons::glyph(icons::kInfo, 14, colors.textSecondary));
  }
  if (role == "user") {
    look.gradient = quillon::Gradient::linear({0, 0}, {kSide, kSide},
                                              {quillon::Color(0xFF6938EF), quillon::Color(0xFF9B8AFB)});
    return square(look, views::style::label(initials, 12, 0xFFFFFFFF, true));
  }
  const std::uint32_t ink = brandColor ? *brandColor : colors.accent;
  look.color = quillon::Color(brandColor ? withOpacity(*brandColor, 0.16) : colors.accentSoft);
  return square(look, views::style::label(initials, 11, ink, true));
}

std::string agentRoleInitials(const std::optional<std::string>& agentRole) {
  if (agentRole == "brain") return "Br";
  if (agentRole == "hands") return "Ha";
  if (agentRole == "vision") return "Vi";
  if (agentRole == "gateway") return "Gw";
  return "AI";
}

std::string labelInitial(const std::string& label) {
  if (label.empty()) return "?";
  std::size_t end = 0;
  (void)base::decodeCodePoint(label, end);
  return base::toUpperCase(std::string_view(label).substr(0, end));
}

std::string messageClockTime(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

}  // namespace tovik::agent_chat
