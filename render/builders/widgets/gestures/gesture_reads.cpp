/*
 * Holds the small conversions that gesture builders share: event numbers into named arguments,
 * document callbacks into plain functions, and words into toolkit values. The word lists feed
 * parameter tables and are each built once, on first use.
 */
#include "render/builders/widgets/gestures/gesture_reads.h"

#include "render/values/words/tovik_motion_words.h"

namespace tovik::render {

language::TovikMapPtr tovikGestureArgs(std::initializer_list<std::pair<const char*, double>> entries) {
  auto map = std::make_shared<language::TovikMap>();
  for (const auto& [name, value] : entries) map->set(language::TovikValue(name), language::TovikValue(value));
  return map;
}

std::function<void()> tovikBindVoidCallback(const TovikVoidCallback& callback, quillon::BuildContext& context) {
  // Returning an empty function, not one that does nothing, lets callers test it and leave the
  // toolkit's handler unset.
  if (!callback) return nullptr;
  // The builder view's element lives as long as the view the callback is handed to.
  quillon::BuildContext* place = &context;
  return [callback, place] { callback(*place); };
}

quillon::DismissDirection tovikParseDismissDirection(const std::string& word) {
  using D = quillon::DismissDirection;
  if (word == "horizontal") return D::horizontal;
  if (word == "vertical") return D::vertical;
  if (word == "up") return D::up;
  if (word == "down") return D::down;
  if (word == "endToStart") return D::endToStart;
  if (word == "startToEnd") return D::startToEnd;
  if (word == "none") return D::none;
  // Reached only by a word outside the list; an empty string also ends here.
  return D::down;
}

// Keep this list in step with the comparisons in the parser above, since nothing ties the two
// together.
const std::vector<std::string>& tovikDismissDirectionWords() {
  static const std::vector<std::string> words = {"horizontal", "vertical",   "up",  "down",
                                                 "endToStart", "startToEnd", "none"};
  return words;
}

const std::vector<std::string>& tovikHitTestBehaviorWords() {
  static const std::vector<std::string> words = {"deferToChild", "opaque", "translucent"};
  return words;
}

const std::vector<std::string>& tovikMouseCursorWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all;
    // The loop needs enumerators numbered from 0 without gaps and `defer` as the last one; a
    // cursor added after it would be missing from the words.
    for (int i = 0; i <= static_cast<int>(TovikMouseCursor::defer); ++i) {
      all.emplace_back(tovikMouseCursorName(static_cast<TovikMouseCursor>(i)));
    }
    return all;
  }();
  return words;
}

}  // namespace tovik::render
