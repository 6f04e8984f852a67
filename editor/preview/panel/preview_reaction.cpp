/*
 * Spells a reaction as its qualified enumerator name; a value outside the three cases falls past
 * the switch and reads as reloadWeb.
 */
#include "editor/preview/panel/preview_reaction.h"

namespace tovik::editor {

std::string toString(PreviewReaction reaction) {
  switch (reaction) {
    case PreviewReaction::reloadWeb:
      return "PreviewReaction.reloadWeb";
    case PreviewReaction::refreshAmbient:
      return "PreviewReaction.refreshAmbient";
    case PreviewReaction::refreshAssets:
      return "PreviewReaction.refreshAssets";
  }
  return "PreviewReaction.reloadWeb";
}

}  // namespace tovik::editor
