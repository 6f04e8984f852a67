#pragma once

// The readers of the whole tree that reach the rows of a lazily built column not built: the
// screen checks, which see every row, the anchors, which are scrolled to, and the studio's view
// of the variables, which sees those every row declares.

#include <functional>
#include <string>

namespace quillon {
class Element;
class PipelineOwner;
class RenderObject;
class WidgetsQuillonBinding;
}  // namespace quillon

namespace tovik::render {

// Has every lazily built column under `root` lay out all its rows at the next layout (`every`),
// or again only those near its viewport: for the readers of the whole tree (the screen checks),
// which then see every row where the whole column would place it.
void tovikLayOutEveryLazyRow(quillon::Element& root, bool every);

// The screen facts (as screenFactsJson gives them) of the tree of `root`, whose render view is
// `view` and whose layout `pipeline` runs, with every row of its lazily built columns where the
// whole column places it. A tree with one long lazily built column has its rows built a part at
// a time, each part let go before the next, so that the walk never holds the whole column; the
// rows built before stay, as they were.
std::string tovikEveryRowScreenFactsJson(quillon::Element& root, quillon::RenderObject& view,
                                         quillon::PipelineOwner& pipeline);

// For an anchor (`key: "#id"`) in a row of a lazily built column that is not built: scrolls the
// column, frame by frame, until that row is built and laid out, then calls `reached` with the
// anchor's element. False when no lazily built column of the binding's views holds the anchor.
bool tovikRevealLazyAnchor(quillon::WidgetsQuillonBinding& binding, const std::string& id,
                           std::function<void(quillon::Element&)> reached);

// Mounts the elements that declare variables in the rows of every lazily built column under
// `root`, built or not, as building them would, so that a walk of the document's variables sees
// and sets them all; a row built later shows the values set. Each column does this once.
void tovikMountLazyRowVariables(quillon::Element& root);

}  // namespace tovik::render
