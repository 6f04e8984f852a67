/*
 * Condenses a group of tool calls into one row of glyph, phrase, count of further calls and count
 * of failures. build picks a focus call, and that call's running flag decides both the glyph
 * (loader or activity) and whether the label is animated or plain. The phrase is looked up again
 * at each build in the strings published through the render host's ambient scope, with a word cut
 * from the key as fallback. No state is kept here between builds.
 */
#include "agent_chat/blocks/tool_activity_line.h"

#include <cctype>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/chat_views.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/transitions/animated_switcher.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/stack_views.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::agent_chat {
namespace {

// The running or waiting call, else the last.
const ToolActivity& focusOf(const std::vector<ToolActivity>& tools) {
  // Searching from the back makes the latest of several running calls win: with running flags
  // true, true, false the second call is chosen.
  for (auto it = tools.rbegin(); it != tools.rend(); ++it)
    if (it->running) return *it;
  // back() on an empty vector is undefined, so a caller must rule out an empty list first, as
  // build does.
  return tools.back();
}

quillon::ViewRef label(const std::string& text, const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.height = 1.3;
  style.color = quillon::Color(colors.textSecondary);
  // The key carries the text, so a changed phrase gives a label with a different key, while a
  // rebuild with the same phrase gives an equal one.
  auto view = std::make_shared<quillon::Text>(text, style, views::key("activity:" + text));
  view->maxLines = 1;
  view->softWrap = false;
  view->overflow = quillon::TextOverflow::ellipsis;
  return view;
}

// Each new text fades in while it rises from a third of its height below.
quillon::ViewRef slidingLabel(const std::string& text, const project::TovikColors& colors) {
  auto switcher = std::make_shared<quillon::AnimatedSwitcher>(label(text, colors));
  switcher->duration = std::chrono::milliseconds(kActivitySlideMs);
  switcher->transitionBuilder = [](quillon::ViewRef child, quillon::AnimationRef<double> animation) {
    // At t = 0 the offset is 0.35, at 0.5 it is 0.175 and at 1 it is zero, so the label comes to
    // rest exactly in its place in the row.
    auto rise = std::make_shared<quillon::MappedAnimation<quillon::Offset>>(
        animation, [](double t) { return quillon::Offset(0, 0.35 * (1 - t)); });
    return quillon::makeView<quillon::FadeTransition>(
        animation, quillon::makeView<quillon::SlideTransition>(rise, std::move(child)));
  };
  switcher->layoutBuilder = [](quillon::ViewRef current, quillon::ViewList previous) -> quillon::ViewRef {
    // The current label goes after the outgoing ones in the stack, and a null one is left out.
    if (current) previous.push_back(std::move(current));
    return std::make_shared<quillon::Stack>(std::move(previous),
                                            quillon::AlignmentDirectional::centerStart());
  };
  return switcher;
}

}  // namespace

std::string chatActivityPhrase(const std::string& key) {
  // Each condition guards the next; a missing scope, an expired controller, nothing published, or
  // an entry that is absent or not text ends in the fallback below.
  if (const auto& scope = render::tovikRenderHost().ambient.runtimeScope)
    if (auto strings = scope->stringsController.lock(); strings && strings->published()) {
      // Held in a local for as long as the entry found in its map is in use.
      const language::TovikValue all = strings->published()->value();
      if (all.isMap())
        if (const language::TovikValue* text = all.asMap()->find(language::TovikValue(key));
            text && text->isText())
          return text->asText();
    }
  const std::string prefix = "chatAct";
  // rfind from position 0 can match only at the start, so this is a prefix test. "chatActRead"
  // goes on and becomes "read"; "openFile" and a bare "chatAct" are returned unchanged.
  if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size()) return key;
  std::string word = key.substr(prefix.size());
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

quillon::ViewRef ToolActivityLine::build(quillon::BuildContext& context) const {
  // An empty group takes no space, and leaving here also keeps focusOf from being called without
  // an element.
  if (tools.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const ToolActivity& focus = focusOf(tools);
  const bool active = focus.running;
  const std::string& subject = focus.subject;
  const std::string text = chatActivityPhrase(focus.actKey) + (subject.empty() ? "" : ": " + subject);
  quillon::ViewList parts{
      icons::glyph(active ? icons::kLoader : icons::activityGlyph(focus.actKey), 13, colors.textFaint),
      quillon::makeView<quillon::Flexible>(active ? slidingLabel(text, colors) : label(text, colors))};
  // The focus call is already on the line, so three calls show "+2".
  if (tools.size() > 1)
    parts.push_back(views::style::label("+" + std::to_string(tools.size() - 1), 11, colors.textFaint));
  int failed = 0;
  // Failures are counted over the whole group, the focus call included.
  for (const ToolActivity& call : tools) failed += call.isError ? 1 : 0;
  if (failed > 0) {
    quillon::FlexConfig tight;
    tight.mainAxisSize = quillon::MainAxisSize::min;
    tight.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    tight.spacing = 3;
    parts.push_back(quillon::makeView<quillon::Row>(
        quillon::ViewList{icons::glyph(icons::kAlert, 12, colors.error),
                          views::style::label(std::to_string(failed), 11, colors.error)},
        tight));
  }
  quillon::ViewRef line = views::row(std::move(parts), 8);
  // Without a callback the line adds no tap area of its own; ToolGroupLine relies on this when it
  // passes null and wraps the line in its own.
  if (onTap) line = views::tappable(std::move(line), onTap, "");
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(0, 4), std::move(line));
}

}  // namespace tovik::agent_chat
