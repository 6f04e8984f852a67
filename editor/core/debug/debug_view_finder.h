#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quillon {
class Element;
}

namespace tovik::editor {

// Where the window shows a control, for scripts that click what they find instead of guessing
// coordinates. The control is the first view whose key is the text `key` (a string value key),
// or the first text view showing exactly `text`, that is laid out with a size and shown: not in
// a hidden page, its centre inside the window and the clips above it, and for a key also on top
// at its centre (a tap there reaches it, no overlay or other pane over it). Answers JSON
// {"found":true,"x":..,"y":..,"w":..,"h":..} in logical pixels of the window ("cut": true for a
// text whose one line is wider than its box, shortened or clipped). A text whose middle its row pushed
// past a clip, or squeezed to nothing, where part of it or its place is in sight, is found too,
// with "cut" and "clipped" true. Else {"found":false,"hidden":n} with the number of matching views that are not
// on screen. The search covers the whole window
// `inWindow` is in, dialogs over it included; with `across` (from, to) only views whose centre
// lies at an x from `from` up to `to` count.
std::string debugFindView(quillon::Element& inWindow, const std::optional<std::string>& key,
                          const std::optional<std::string>& text,
                          std::optional<std::pair<double, double>> across = std::nullopt);

// Every text the window shows (not in a hidden page, offstage or transparent subtree, its centre
// inside the window and the clips above it), dialogs and menus over it included, in tree order:
// JSON {"texts":[{"text":..,"x":..,"y":..}, ...]} in logical pixels of the window.
std::string debugShownTexts(quillon::Element& inWindow);

}  // namespace tovik::editor
