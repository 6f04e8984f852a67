#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillon/foundation/matrix4.h"
#include "quillon/rendering/render_object_kind.h"
#include "render/screen_facts/screen_node.h"
#include "render/screen_facts/screen_paint.h"
#include "render/screen_facts/screen_text.h"

namespace quillon {
class RenderObject;
class RenderParagraph;
}

namespace tovik::render {

// Reads the effective paint of the nodes of one screen. It remembers, for the length of one
// request (up to a bound), which ancestors can matter for a background, so that deep trees are
// not climbed object by object once per node.
class ScreenPaintReader {
 public:
  explicit ScreenPaintReader(const quillon::RenderObject& root);
  // The node's text facts (screenTextOf of its tag).
  std::optional<ScreenText> textOf(const ScreenNode& node);
  // `text` is the node's text facts.
  ScreenPaint paintOf(const ScreenNode& node, const std::optional<ScreenText>& text);

 private:
  // Lets go of the remembered ancestors and transforms once they are many.
  void forgetWhenLarge();
  // The tag's first paragraph, taken from the last textOf when it read the same tag.
  const quillon::RenderParagraph* firstParagraphOf(const RenderInspectorTag& tag);
  std::optional<ScreenColor> backgroundOf(const RenderInspectorTag& tag, const quillon::Rect& area);
  // The nearest object above `object` that can stop or fill a background search, or null.
  const quillon::RenderObject* relevantAbove(const quillon::RenderObject& object);
  bool isRelevant(const quillon::RenderObject& object);
  // Whether the box of `above` holds the tag's box, mapped through the transforms to the root.
  bool covers(const quillon::RenderObject& above, const RenderInspectorTag& tag);
  quillon::Matrix4 toRoot(const quillon::RenderObject& object);
  const quillon::Matrix4& ancestorToRoot(const quillon::RenderObject& object);
  // The inverse of the object's transform to the root; none when it cannot be inverted.
  const std::optional<quillon::Matrix4>& fromRoot(const quillon::RenderObject& object);

  struct KnownToRoot {
    const quillon::RenderObject* object = nullptr;
    quillon::Matrix4 matrix;
  };
  struct KnownFromRoot {
    const quillon::RenderObject* object = nullptr;
    std::optional<quillon::Matrix4> matrix;
  };
  struct KnownParagraph {
    const RenderInspectorTag* tag = nullptr;
    const quillon::RenderParagraph* paragraph = nullptr;
  };

  const quillon::RenderObject& root_;
  quillon::RenderObjectKindReader kinds_;
  std::vector<std::string> iconFamilies_;
  std::unordered_map<const quillon::RenderObject*, const quillon::RenderObject*> relevantAbove_;
  // Transforms to the root, built from the parent's so that deep trees cost one product per object.
  std::unordered_map<const quillon::RenderObject*, quillon::Matrix4> toRoot_;
  KnownToRoot lastToRoot_;
  KnownFromRoot lastFromRoot_;
  KnownParagraph lastParagraph_;
  // Reused by the climbs, so that a climb does not allocate.
  std::vector<const quillon::RenderObject*> climbScratch_;
  std::vector<const quillon::RenderObject*> chainScratch_;
  std::vector<ScreenColor> fillScratch_;
  // The most objects one climb passed, which bounds what is remembered from below.
  std::size_t deepestClimb_ = 0;
};

ScreenPaint effectivePaintOf(const ScreenNode& node, const quillon::RenderObject& root);

}  // namespace tovik::render
