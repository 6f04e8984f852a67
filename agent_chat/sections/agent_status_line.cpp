/*
 * Turns an agent's raw phase text into the live status line of the chat, with one line below it
 * for each running sub-agent. readAgentPhase splits the raw text into a phrase and optional
 * telemetry, agentStatusParts flattens that into ordered texts, and the zone's state draws them,
 * telling the figures apart by their prefixes. Those prefixes are therefore shared between the
 * function that writes them and the one that draws them. A one-second timer rebuilds the zone
 * while sub-agents are listed, since their elapsed times are worked out from the clock at each
 * build.
 */
#include "agent_chat/sections/agent_status_line.h"

#include <cctype>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/spinning_glyph.h"
#include "agent_chat/blocks/stable_height.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "base/loop/timer.h"
#include "base/regex/js_regex.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"

namespace tovik::agent_chat {
namespace {

// Works byte by byte and keeps the length, so offsets found in the lowered text also fit the
// original. The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which the bytes of "…" can be.
std::string lowerCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Removes each "…" wherever it stands, not just at the end, and trims last so that no blank is
// left at the edges: "Reading files …" becomes "Reading files".
std::string withoutEllipses(std::string text) {
  const std::string ellipsis = "…";
  for (std::size_t at = text.find(ellipsis); at != std::string::npos; at = text.find(ellipsis))
    text.erase(at, ellipsis.size());
  return std::string(base::trim(text));
}

bool hasTelemetry(const std::string& phase) {
  // Compiled once, on first use. The match is case-sensitive, and one hit is enough: "(12s", an
  // arrow, "Retrying" or "error attempt".
  static const base::JsRegex pattern = base::JsRegex::compile("\\(\\d+s|↓|↑|Retrying|error attempt");
  return pattern.test(phase);
}

}  // namespace

// The checks run from the most specific to the most general. A tool phase is taken first, so a
// tool text that holds an arrow is not parsed as telemetry. Case is ignored only for matching:
// "Tool: Bash" gives "Using Bash", with the name's own capitals kept. Telemetry is handed to the
// parser before any ellipsis is removed.
AgentPhaseReading readAgentPhase(const std::string& raw) {
  const std::string phase(base::trim(raw));
  const std::string lowered = lowerCased(phase);
  if (lowered.rfind("tool:", 0) == 0)
    return {"Using " + std::string(base::trim(phase.substr(5))), std::nullopt};
  if (hasTelemetry(phase)) {
    agents::AgentStatusData telemetry = agents::parseAgentStatus(phase);
    return {telemetry.phase, telemetry};
  }
  if (lowered == "thinking" || lowered == "thinking…") return {"Thinking", std::nullopt};
  return {withoutEllipses(phase), std::nullopt};
}

// The phrase is always the first entry, even when empty, and statusLine_ relies on that index.
// Absent figures are left out rather than held as blanks: phrase "Thinking", elapsed "12s" and
// down "1.2k" give "Thinking", "12s", "↓ 1.2k". The "attempt ", "↓ " and "↑ " prefixes are matched
// again in statusLine_, so change both together.
std::vector<std::string> agentStatusParts(const AgentPhaseReading& reading) {
  std::vector<std::string> parts{reading.phrase};
  if (!reading.telemetry) return parts;
  const agents::AgentStatusData& t = *reading.telemetry;
  if (t.elapsed) parts.push_back(*t.elapsed);
  if (t.isRetry && t.retryAttempt) parts.push_back("attempt " + *t.retryAttempt);
  if (t.down) parts.push_back("↓ " + *t.down);
  if (t.up) parts.push_back("↑ " + *t.up);
  if (t.rate) parts.push_back(*t.rate + " tok/s");
  return parts;
}

// The caller passes `now`, so lines built together measure from the same instant. A sub-agent
// without a last tool or a start time simply loses that piece and its dot.
std::string subagentLineText(const agents::AgentSubagentStatus& subagent,
                             std::chrono::system_clock::time_point now) {
  std::string text = subagent.agentType;
  if (subagent.lastTool) text += " · " + toolWordOf(*subagent.lastTool);
  if (subagent.startedAt) text += " · " + agents::formatElapsed(now - *subagent.startedAt);
  return text;
}

std::string agentStatusBrand(const std::string& backendId) {
  if (backendId == "claude") return "Claude";
  if (backendId == "local") return "Local LLM";
  if (backendId == "deepseek") return "DeepSeek";
  // An id with no name above is shown as it is.
  return backendId;
}

namespace {

class LiveActivityZoneState : public quillon::StateOf<LiveActivityZone> {
 public:
  void initState() override { retimeTick_(); }
  // Sub-agents can come or go with a new view, so the timer is checked again here; initState alone
  // would leave it in its first state.
  void didUpdateView(const quillon::View&) override { retimeTick_(); }
  // The timer's callback holds a bare `this`, so it must not outlive the state.
  void dispose() override { tick_.cancel(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const LiveActivityZone& zone = view();
    // Either a phase or a sub-agent is enough, so sub-agents stay visible when no phase is set.
    const bool shown = zone.phase || !zone.subagents.empty();
    // The zone keeps its tallest height through a turn, and folds away when it is over.
    if (!shown)
      return std::make_shared<StableHeight>(quillon::makeView<quillon::SizedBox>(quillon::kInfinity, 0.0),
                                            false);
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    quillon::ViewList lines;
    if (zone.phase) lines.push_back(statusLine_(*zone.phase, colors));
    const auto now = std::chrono::system_clock::now();
    for (const agents::AgentSubagentStatus& subagent : zone.subagents)
      lines.push_back(subagentLine_(subagent, now, colors));
    return std::make_shared<StableHeight>(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(56, 4, 6, 6),
                                            views::column(std::move(lines), 0)),
        true);
  }

 private:
  // Ticks each second while sub-agents run, so their times advance by themselves.
  void retimeTick_() {
    const bool wanted = !view().subagents.empty();
    // Returning when nothing changes keeps a running timer's rhythm; restarting it on each view
    // update could put off the next tick again and again.
    if (wanted == tick_.isActive()) return;
    if (!wanted) {
      tick_.cancel();
      return;
    }
    tick_ = base::Timer::periodic(std::chrono::seconds(1), [this] {
      // The empty change is enough, because build reads the clock anew.
      if (mounted()) setState([] {});
    });
  }

  // Draws spinner, brand, phrase and figures in one row, for example "Brand · Thinking · 12s"
  // followed by an arrow glyph and "1.2k". A retry swaps both the spinner's glyph and the accent
  // colour.
  quillon::ViewRef statusLine_(const std::string& phase, const project::TovikColors& colors) {
    const AgentPhaseReading reading = readAgentPhase(phase);
    const bool retrying = reading.telemetry && reading.telemetry->isRetry;
    const std::uint32_t accent = retrying ? colors.warning : colors.primary;
    quillon::ViewList parts{std::make_shared<SpinningGlyph>(retrying ? icons::kRefresh : icons::kLoader, 13,
                                                            accent, views::key("chat.status.spinner")),
                            views::style::label(view().brand, 12, accent, true)};
    const std::vector<std::string> figures = agentStatusParts(reading);
    for (std::size_t at = 0; at < figures.size(); ++at) {
      const std::string& part = figures[at];
      // Token counts stand after an arrow glyph of their own, without a separator.
      const bool down = part.rfind("↓ ", 0) == 0;
      const bool up = part.rfind("↑ ", 0) == 0;
      if (down || up) {
        parts.push_back(icons::glyph(down ? icons::kArrowDown : icons::kArrowUp, 11, colors.textSecondary));
        // Both arrows take the same number of bytes in UTF-8, so the length of "↓ " also cuts "↑ "
        // correctly: "↑ 300" leaves "300".
        parts.push_back(views::style::label(part.substr(std::string("↓ ").size()), 12, colors.textSecondary));
        continue;
      }
      // The phrase gets a dot too, which parts it from the brand before it.
      parts.push_back(views::style::label("·", 12, colors.textMuted));
      if (at == 0) {
        // What the agent does gives way first, cut with an ellipsis, when the pane is narrow.
        parts.push_back(quillon::makeView<quillon::Flexible>(phrase_(part, colors)));
        continue;
      }
      const bool attempt = part.rfind("attempt ", 0) == 0;
      parts.push_back(views::style::label(part, 12, attempt ? colors.warning : colors.textSecondary));
    }
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(0, 2),
                                               views::row(std::move(parts), 6));
  }

  static quillon::ViewRef phrase_(const std::string& text, const project::TovikColors& colors) {
    quillon::TextStyle style;
    style.fontSize = 12;
    style.fontStyle = quillon::FontStyle::italic;
    style.color = quillon::Color(colors.textSecondary);
    auto view = std::make_shared<quillon::Text>(text, style);
    // One line without wrapping, so a long phrase is cut inside its Flexible instead of making the
    // row taller.
    view->maxLines = 1;
    view->softWrap = false;
    view->overflow = quillon::TextOverflow::ellipsis;
    return view;
  }

  // "⤷", what the sub-agent does, then its tokens after the down glyph.
  static quillon::ViewRef subagentLine_(const agents::AgentSubagentStatus& subagent,
                                        std::chrono::system_clock::time_point now,
                                        const project::TovikColors& colors) {
    // Only the text is flexible; the mark and the token count keep their width in a narrow pane.
    quillon::ViewList parts{views::style::label("⤷", 11, colors.textFaint),
                            quillon::makeView<quillon::Flexible>(
                                views::style::label(subagentLineText(subagent, now), 11, colors.textMuted))};
    // A count of zero draws neither the arrow nor a number.
    if (subagent.outputTokens > 0) {
      parts.push_back(icons::glyph(icons::kArrowDown, 10, colors.textFaint));
      parts.push_back(views::style::label(agents::formatTokens(subagent.outputTokens), 11, colors.textFaint));
    }
    // The inset adds to the zone's own 56, so these rows start 77 from its left edge, further in
    // than the status line.
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(21, 1, 0, 0),
                                               views::row(std::move(parts), 6));
  }

  // Runs only while the current view lists sub-agents; a phase alone does not start it.
  base::Timer tick_;
};

}  // namespace

std::unique_ptr<quillon::State> LiveActivityZone::createState() const {
  return std::make_unique<LiveActivityZoneState>();
}

}  // namespace tovik::agent_chat
