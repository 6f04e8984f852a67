#include <array>
#include <cctype>
#include <string>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

constexpr std::array<std::string_view, kTovikCurveCount> kCurveNames = {
    "linear",
    "decelerate",
    "fastLinearToSlowEaseIn",
    "fastEaseInToSlowEaseOut",
    "ease",
    "easeIn",
    "easeInToLinear",
    "easeInSine",
    "easeInQuad",
    "easeInCubic",
    "easeInQuart",
    "easeInQuint",
    "easeInExpo",
    "easeInCirc",
    "easeInBack",
    "easeOut",
    "linearToEaseOut",
    "easeOutSine",
    "easeOutQuad",
    "easeOutCubic",
    "easeOutQuart",
    "easeOutQuint",
    "easeOutExpo",
    "easeOutCirc",
    "easeOutBack",
    "easeInOut",
    "easeInOutSine",
    "easeInOutQuad",
    "easeInOutCubic",
    "easeInOutCubicEmphasized",
    "easeInOutQuart",
    "easeInOutQuint",
    "easeInOutExpo",
    "easeInOutCirc",
    "easeInOutBack",
    "fastOutSlowIn",
    "slowMiddle",
    "bounceIn",
    "bounceOut",
    "bounceInOut",
    "elasticIn",
    "elasticOut",
    "elasticInOut",
};

constexpr std::array<std::string_view, kTovikSystemCursorCount + 2> kCursorNames = {
    "none",
    "basic",
    "click",
    "forbidden",
    "wait",
    "progress",
    "contextMenu",
    "help",
    "text",
    "verticalText",
    "cell",
    "precise",
    "move",
    "grab",
    "grabbing",
    "noDrop",
    "alias",
    "copy",
    "disappearing",
    "allScroll",
    "resizeLeftRight",
    "resizeUpDown",
    "resizeUpLeftDownRight",
    "resizeUpRightDownLeft",
    "resizeUp",
    "resizeDown",
    "resizeLeft",
    "resizeRight",
    "resizeUpLeft",
    "resizeUpRight",
    "resizeDownLeft",
    "resizeDownRight",
    "resizeColumn",
    "resizeRow",
    "zoomIn",
    "zoomOut",
    "uncontrolled",
    "defer",
};

template <class E, std::size_t N>
E pickMotionWord(std::string_view word, const std::pair<const char*, E> (&table)[N], E fallback) {
  for (const auto& [name, value] : table) {
    if (word == name) return value;
  }
  return fallback;
}

}  // namespace

std::string_view tovikCurveName(TovikCurve curve) { return kCurveNames[static_cast<int>(curve)]; }
std::string_view tovikMouseCursorName(TovikMouseCursor cursor) {
  return kCursorNames[static_cast<int>(cursor)];
}

quillon::Axis TovikValueParser::parseAxis(std::string_view word) {
  return word == "horizontal" ? quillon::Axis::horizontal : quillon::Axis::vertical;
}

quillon::MainAxisAlignment TovikValueParser::parseMainAxisAlignment(std::string_view word) {
  using M = quillon::MainAxisAlignment;
  static const std::pair<const char*, M> table[] = {{"start", M::start},
                                                    {"end", M::end},
                                                    {"center", M::center},
                                                    {"spaceBetween", M::spaceBetween},
                                                    {"spaceAround", M::spaceAround},
                                                    {"spaceEvenly", M::spaceEvenly}};
  return pickMotionWord(word, table, M::start);
}

quillon::MainAxisSize TovikValueParser::parseMainAxisSize(std::string_view word) {
  return word == "min" ? quillon::MainAxisSize::min : quillon::MainAxisSize::max;
}

quillon::CrossAxisAlignment TovikValueParser::parseCrossAxisAlignment(std::string_view word) {
  using C = quillon::CrossAxisAlignment;
  static const std::pair<const char*, C> table[] = {{"start", C::start},
                                                    {"end", C::end},
                                                    {"center", C::center},
                                                    {"stretch", C::stretch},
                                                    {"baseline", C::baseline}};
  return pickMotionWord(word, table, C::center);
}

quillon::WrapAlignment TovikValueParser::parseWrapAlignment(std::string_view word) {
  using W = quillon::WrapAlignment;
  static const std::pair<const char*, W> table[] = {{"start", W::start},
                                                    {"end", W::end},
                                                    {"center", W::center},
                                                    {"spaceBetween", W::spaceBetween},
                                                    {"spaceAround", W::spaceAround},
                                                    {"spaceEvenly", W::spaceEvenly}};
  return pickMotionWord(word, table, W::start);
}

quillon::WrapCrossAlignment TovikValueParser::parseWrapCrossAlignment(std::string_view word) {
  using W = quillon::WrapCrossAlignment;
  static const std::pair<const char*, W> table[] = {
      {"start", W::start}, {"end", W::end}, {"center", W::center}};
  return pickMotionWord(word, table, W::start);
}

quillon::VerticalDirection TovikValueParser::parseVerticalDirection(std::string_view word) {
  return word == "up" ? quillon::VerticalDirection::up : quillon::VerticalDirection::down;
}

quillon::StackFit TovikValueParser::parseStackFit(std::string_view word) {
  using S = quillon::StackFit;
  static const std::pair<const char*, S> table[] = {
      {"loose", S::loose}, {"expand", S::expand}, {"passthrough", S::passthrough}};
  return pickMotionWord(word, table, S::loose);
}

quillon::Clip TovikValueParser::parseClip(std::string_view word) {
  using C = quillon::Clip;
  static const std::pair<const char*, C> table[] = {{"none", C::none},
                                                    {"hardEdge", C::hardEdge},
                                                    {"antiAlias", C::antiAlias},
                                                    {"antiAliasWithSaveLayer", C::antiAliasWithSaveLayer}};
  return pickMotionWord(word, table, C::hardEdge);
}

quillon::BoxFit TovikValueParser::parseBoxFit(std::string_view word) {
  using B = quillon::BoxFit;
  static const std::pair<const char*, B> table[] = {{"fill", B::fill},           {"contain", B::contain},
                                                    {"cover", B::cover},         {"fitWidth", B::fitWidth},
                                                    {"fitHeight", B::fitHeight}, {"none", B::none},
                                                    {"scaleDown", B::scaleDown}};
  return pickMotionWord(word, table, B::cover);
}

quillon::HitTestBehavior TovikValueParser::parseHitTestBehavior(std::string_view word) {
  using H = quillon::HitTestBehavior;
  static const std::pair<const char*, H> table[] = {
      {"deferToChild", H::deferToChild}, {"opaque", H::opaque}, {"translucent", H::translucent}};
  return pickMotionWord(word, table, H::deferToChild);
}

TovikDragStartBehavior TovikValueParser::parseDragStartBehavior(std::string_view word) {
  return word == "down" ? TovikDragStartBehavior::down : TovikDragStartBehavior::start;
}

bool TovikValueParser::parseStorageScope(std::string_view word) { return word == "session"; }

TovikScrollPhysics TovikValueParser::parseScrollPhysics(std::string_view word) {
  using P = TovikScrollPhysics;
  static const std::pair<const char*, P> table[] = {
      {"never", P::never}, {"bouncing", P::bouncing}, {"clamp", P::clamping}, {"clamping", P::clamping}};
  return pickMotionWord(word, table, P::always);
}

TovikTolerance TovikValueParser::parseTolerance(const TovikValueObject& tolerance) {
  return {tolerance.getReal("distance", 0.001), tolerance.getReal("time", 0.001),
          tolerance.getReal("velocity", 0.001)};
}

TovikCurve TovikValueParser::parseCurve(std::string_view word) {
  for (int i = 0; i < kTovikCurveCount; ++i) {
    if (kCurveNames[i] == word) return static_cast<TovikCurve>(i);
  }
  return TovikCurve::linear;
}

TovikMouseCursor TovikValueParser::parseMouseCursor(std::string_view word) {
  for (std::size_t i = 0; i < kCursorNames.size(); ++i) {
    if (kCursorNames[i] == word) return static_cast<TovikMouseCursor>(i);
  }
  return TovikMouseCursor::defer;
}

TovikVisualDensity TovikValueParser::parseVisualDensity(const TovikValueObject& density) {
  using K = TovikVisualDensity::Kind;
  std::string kind = density.kindWord().value_or("");
  if (kind == "standard") return {K::standard, 0, 0};
  if (kind == "comfortable") return {K::comfortable, -1, -1};
  if (kind == "compact") return {K::compact, -2, -2};
  if (kind == "adaptivePlatformDensity") return {K::adaptivePlatformDensity, 0, 0};
  return {K::custom, density.getReal("horizontal", 0), density.getReal("vertical", 0)};
}

std::optional<TovikLogicalKey> TovikValueParser::parseLogicalKey(std::string_view word) {
  using K = TovikLogicalKey;
  if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') return static_cast<K>(word[0] - 'a');
  static const std::pair<const char*, K> named[] = {
      {"backspace", K::backspace}, {"escape", K::escape},   {"esc", K::escape}, {"tab", K::tab},
      {"enter", K::enter},         {"space", K::space},     {"up", K::arrowUp}, {"down", K::arrowDown},
      {"left", K::arrowLeft},      {"right", K::arrowRight}};
  for (const auto& [name, key] : named) {
    if (word == name) return key;
  }
  if (word.size() >= 2 && word.size() <= 3 && word[0] == 'f') {
    int number = 0;
    for (char c : word.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (word[1] != '0' && number >= 1 && number <= 12) {
      return static_cast<K>(static_cast<int>(K::f1) + number - 1);
    }
  }
  return std::nullopt;
}

std::optional<TovikShortcut> TovikValueParser::parseShortcut(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string_view> pieces;
  std::string_view rest = lower;
  for (;;) {
    std::size_t plus = rest.find('+');
    pieces.push_back(rest.substr(0, plus));
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  auto key = parseLogicalKey(pieces.back());
  if (!key) return std::nullopt;
  TovikShortcut shortcut;
  shortcut.key = *key;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    std::string_view m = pieces[i];
    if (m == "meta" || m == "cmd") shortcut.meta = true;
    if (m == "ctrl" || m == "control") shortcut.control = true;
    if (m == "alt" || m == "option") shortcut.alt = true;
    if (m == "shift") shortcut.shift = true;
  }
  return shortcut;
}

}  // namespace tovik::render
