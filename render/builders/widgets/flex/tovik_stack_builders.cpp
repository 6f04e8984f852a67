/*
 * Builds layered layouts: stacks, stacks showing one child by index, and children placed by edges
 * and size. The two stack builders read their words through static tables and pass their alignment
 * through withStackAlignment(), which makes the view at once or waits for the reading direction. A
 * positioned child takes one of two paths: with pixel lengths only, it is placed directly in the
 * enclosing stack, otherwise a layout callback resolves its lengths against the space available
 * and places it in an inner stack.
 */
#include "render/builders/widgets/flex/tovik_stack_builders.h"

#include <array>

#include "quillon/views/layout_builder.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/values/lengths/tovik_with_lengths.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {

namespace {

// Shared by the "fit" of a Stack and the "sizing" of an IndexedStack, which both go through
// parseStackFit(), so a word added here must be one that parser knows.
const std::vector<std::string> kFitWords = {"loose", "expand", "passthrough"};

using DirectionalBuild = std::function<quillon::ViewRef(quillon::AlignmentDirectional)>;

// Stacks place children by a direction-aware alignment; an absolute one is turned into one in the
// enclosing reading direction.
quillon::ViewRef withStackAlignment(const TovikAlignmentGeometry& alignment, const DirectionalBuild& build) {
  if (auto* directional = std::get_if<quillon::AlignmentDirectional>(&alignment.value))
    return build(*directional);
  const quillon::Alignment absolute = std::get<quillon::Alignment>(alignment.value);
  // A horizontally centred alignment is the same in both reading directions, so it needs no
  // context and no extra Builder view.
  if (absolute.x == 0) return build({0, absolute.y});
  // The reading direction is known only from a build context, so the choice is put off to a
  // Builder. Both captures are copies, because the lambda outlives this call.
  return quillon::makeView<quillon::Builder>([absolute, build](quillon::BuildContext& context) {
    const bool rtl = quillon::Directionality::of(context) == quillon::TextDirection::rtl;
    // Start is on the right in right-to-left text, so x changes sign there to stay on the same
    // physical side: an x of 1 becomes -1, while in left-to-right text it stays 1. The vertical
    // part is untouched.
    return build({rtl ? -absolute.x : absolute.x, absolute.y});
  });
}

// The fallback for both stack builders, to be kept in step with the "topStart" default in their
// tables. Being directional, it takes the short path in withStackAlignment().
const TovikAlignmentGeometry kTopStart{quillon::AlignmentDirectional::topStart()};

}  // namespace

const TovikParamTable* TovikStackBuilder::paramTable() const {
  static const TovikParamTable table{
      "Layers its children on top of each other.",
      {tovikParamSpec("alignment", "Alignment", "topStart", "Where children without a position sit."),
       tovikParamSpec("fit", "String", "loose", "How children without a position are sized.", kFitWords),
       tovikParamSpec("clipBehavior", "String", "hardEdge", "How children reaching outside are clipped.",
                      tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikStackBuilder::build(const TovikParamsPtr& params,
                                          const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  const quillon::StackFit fit =
      TovikValueParser::parseStackFit(tovikTableGet<std::string>(*params, table, "fit"));
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(*params, table, "clipBehavior"));
  const quillon::ViewList views = tovikBuildChildren(children);
  const quillon::KeyRef key = params->getWidgetKey();
  // The lambda may run later, inside a Builder, so it holds copies of the views, fit, clip and key
  // instead of references to these locals.
  return withStackAlignment(tovikAlignmentParam(*params, "alignment", kTopStart),
                            [=](quillon::AlignmentDirectional alignment) {
                              return quillon::makeView<quillon::Stack>(views, alignment, fit, clip, key);
                            });
}

const TovikParamTable* TovikIndexedStackBuilder::paramTable() const {
  static const TovikParamTable table{
      "Shows one of its children, keeping all of them built.",
      {tovikParamSpec("index", "int", "0", "The child shown; outside the children none is."),
       tovikParamSpec("alignment", "Alignment", "topStart", "Where the children sit."),
       tovikParamSpec("sizing", "String", "loose", "How the children are sized.", kFitWords),
       tovikParamSpec("clipBehavior", "String", "hardEdge", "How a child reaching outside is clipped.",
                      tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikIndexedStackBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  // Handed to the view as it is, without a range check here. All the children are built below
  // whatever the index says.
  const int index = tovikTableGet<int>(*params, table, "index");
  const quillon::StackFit fit =
      TovikValueParser::parseStackFit(tovikTableGet<std::string>(*params, table, "sizing"));
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(*params, table, "clipBehavior"));
  const quillon::ViewList views = tovikBuildChildren(children);
  const quillon::KeyRef key = params->getWidgetKey();
  return withStackAlignment(
      tovikAlignmentParam(*params, "alignment", kTopStart), [=](quillon::AlignmentDirectional alignment) {
        // Made with its concrete type because the clip is a member set after construction, not a
        // constructor argument.
        auto view = std::make_shared<quillon::IndexedStack>(index, views, alignment, fit, key);
        view->clip = clip;
        return quillon::ViewRef(view);
      });
}

namespace {

// The position in this array is the index used throughout: verticalEdge(), the slots in place()
// and the arrays in build() all depend on this order, so a change here must be made in each of
// them.
constexpr std::array<const char*, 6> kEdges = {"top", "bottom", "left", "right", "width", "height"};

// True for top, bottom and height, which are measured along the vertical axis; left, right and
// width are horizontal.
bool verticalEdge(std::size_t index) { return index == 0 || index == 1 || index == 5; }

// Writes to the field whose slot has the same position as the name in kEdges, so index 4 sets the
// width. An empty value leaves that edge or size unset.
void place(quillon::StackParentData& position, std::size_t index, std::optional<double> value) {
  std::optional<double>* slots[] = {&position.top,   &position.bottom, &position.left,
                                    &position.right, &position.width,  &position.height};
  *slots[index] = value;
}

}  // namespace

const TovikParamTable* TovikPositionedBuilder::paramTable() const {
  static const TovikParamTable table{
      "Places its child in a stack by edges and size; percentages are of the stack's size.",
      {tovikParamSpec("top", "TovikLength?", std::nullopt, "Distance from the stack's top."),
       tovikParamSpec("bottom", "TovikLength?", std::nullopt, "Distance from the stack's bottom."),
       tovikParamSpec("left", "TovikLength?", std::nullopt, "Distance from the stack's left."),
       tovikParamSpec("right", "TovikLength?", std::nullopt, "Distance from the stack's right."),
       tovikParamSpec("width", "TovikLength?", std::nullopt, "The child's width."),
       tovikParamSpec("height", "TovikLength?", std::nullopt, "The child's height.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikPositionedBuilder::build(const TovikParamsPtr& params,
                                               const quillon::ViewRef& child) const {
  std::array<std::optional<TovikLength>, 6> lengths;
  std::vector<std::pair<language::TovikParamKey, std::optional<TovikLength>>> reported;
  bool relative = false;
  // Collects the six lengths and notes whether one of them needs a layout scope. A top of 10
  // pixels alone keeps relative false; adding a width in percent makes it true for the whole
  // element. Absent lengths do not count.
  for (std::size_t i = 0; i < kEdges.size(); ++i) {
    lengths[i] = tovikLengthParam(*params, kEdges[i]);
    reported.emplace_back(kEdges[i], lengths[i]);
    relative = relative || (lengths[i] && lengths[i]->unit != TovikLengthUnit::px);
  }
  // Called once with all six entries, before the two paths part, so reporting does not depend on
  // the path taken and is not repeated by the layout callback.
  tovikReportLengths(*params, reported);

  // An attribute that gave no length is read as a plain number, reported as "double" when it is none.
  std::array<std::optional<double>, 6> plain;
  // Read here and not in the layout callback, so a bad value is met once per build and not at each
  // layout. Entries that did give a length stay empty.
  for (std::size_t i = 0; i < kEdges.size(); ++i) {
    if (!lengths[i]) plain[i] = params->get<std::optional<double>>(kEdges[i]);
  }
  const quillon::ViewRef content = tovikChildOrEmpty(child);
  const quillon::KeyRef key = params->getWidgetKey();

  // Pixel lengths are final numbers, so the child can sit directly in the enclosing stack without
  // a layout callback.
  if (!relative) {
    quillon::StackParentData position;
    for (std::size_t i = 0; i < kEdges.size(); ++i)
      place(position, i, lengths[i] ? std::optional<double>(lengths[i]->value) : plain[i]);
    return quillon::makeView<quillon::Positioned>(position, content, key);
  }

  // Filling the enclosing stack makes the constraints seen by the LayoutBuilder those of the stack
  // itself, which is what percentages are measured against. In a stack of 400 by 300, a left of
  // 25% is 100 and a top of 25% is 75.
  return quillon::Positioned::fill(quillon::makeView<quillon::LayoutBuilder>(
      [lengths, plain, content, key](quillon::BuildContext& context,
                                     const quillon::BoxConstraints& constraints) {
        TovikLengthScope scope;
        scope.constraints = constraints;
        // Without a MediaQuery above, the pointer is null and the window size in the scope stays
        // as constructed.
        if (const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context))
          scope.windowSize = media->size;
        quillon::StackParentData position;
        for (std::size_t i = 0; i < kEdges.size(); ++i) {
          if (lengths[i]) {
            // The axis decides which side of the stack a percentage refers to, so it must match
            // the edge being set.
            place(
                position, i,
                scope.px(lengths[i], verticalEdge(i) ? quillon::Axis::vertical : quillon::Axis::horizontal));
          } else {
            place(position, i, plain[i]);
          }
        }
        // A Positioned takes effect only as a child of a stack, and the LayoutBuilder stands
        // between it and the enclosing one, so an inner stack is needed. It does not clip, which
        // leaves children that reach outside to the enclosing stack's own clip setting. The key
        // goes on the inner Positioned, as on the direct path.
        return quillon::makeView<quillon::Stack>(
            quillon::ViewList{quillon::makeView<quillon::Positioned>(position, content, key)},
            quillon::AlignmentDirectional::topStart(), quillon::StackFit::loose, quillon::Clip::none);
      }));
}

}  // namespace tovik::render
