/*
 * Checks that an inspector tag is listed in its registry just while it is attached, and that its
 * hit testing and highlight frame follow its child. The tests build render trees by hand, attach
 * them to a PipelineOwner and compare the log that the fake registries write, where the order of
 * entries matters as much as their number. The last test goes through the view layer instead and
 * reads pixels from a rendered frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_padding.h"
#include "quillon/rendering/render_positioned_box.h"
#include "quillon/rendering/render_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/screen_facts/element_tag_registry.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/tovik_element_tag.h"

namespace tovik::render {
namespace inspector_tags_test {

// Writes "<name>+<element>" and "<name>-<element>" into a log that several registries share.
class LoggingRegistry : public InspectorRegistry {
 public:
  // The log is held by reference, so the vector must outlive the registry.
  LoggingRegistry(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void registerTag(RenderInspectorTag& tag) override {
    log_.push_back(name_ + "+" + elementName(tag));
    // The list holds plain pointers and owns no tag. A tag registered twice would appear twice,
    // while unregisterTag removes all entries equal to it.
    tags.push_back(&tag);
  }
  void unregisterTag(RenderInspectorTag& tag) override {
    log_.push_back(name_ + "-" + elementName(tag));
    std::erase(tags, &tag);
  }
  // An empty highlighted matches none of the fixture's elements, because Outer, Inner and Other
  // all have names.
  bool shouldHighlight(const language::TovikElement& element) override { return element.name == highlighted; }
  std::uint32_t highlightColorFor(const language::TovikElement&) override { return 0xFFFF0000; }

  std::vector<RenderInspectorTag*> tags;
  std::optional<std::string> highlighted;

 private:
  static std::string elementName(const RenderInspectorTag& tag) {
    auto element = tag.element();
    return element && element->name ? *element->name : "?";
  }
  std::string name_;
  std::vector<std::string>& log_;
};

class InspectorTags : public ::testing::Test {
 protected:
  // Index 0 is Outer, 1 is Inner and 2 is Other; at() throws for an index past the end.
  language::TovikElementPtr element(std::size_t index) { return document->children.at(index); }
  std::unique_ptr<RenderInspectorTag> tag(std::size_t index, std::shared_ptr<InspectorRegistry> registry,
                                          std::unique_ptr<quillon::RenderBox> child) {
    auto made = std::make_unique<RenderInspectorTag>(element(index), std::move(registry), TovikVisualKind::visual);
    made->setChild(std::move(child));
    return made;
  }
  // Tight constraints fix the box at exactly w by h, which makes the hit and layout positions
  // predictable.
  static std::unique_ptr<quillon::RenderBox> sized(double w, double h) {
    return std::make_unique<quillon::RenderConstrainedBox>(quillon::BoxConstraints::tightFor(w, h));
  }

  language::TovikRootElementPtr document = language::TovikElementParser::fromString("Outer\nInner\nOther\n");
  // Must stay declared before the two registries: they keep a reference to it, and members are
  // destroyed in reverse order.
  std::vector<std::string> log;
  std::shared_ptr<LoggingRegistry> first = std::make_shared<LoggingRegistry>("first", log);
  std::shared_ptr<LoggingRegistry> second = std::make_shared<LoggingRegistry>("second", log);
};

TEST_F(InspectorTags, DetachingASubtreeUnregistersEveryTagAndReattachingRegistersThem) {
  auto inner = tag(1, first, sized(10, 10));
  auto outer = tag(0, first, std::make_unique<quillon::RenderPadding>(quillon::EdgeInsets::all(2), std::move(inner)));
  // A plain proxy box serves as the root, so that one attach or detach call reaches both tags
  // through the tree.
  quillon::RenderProxyBox subtree(std::move(outer));
  EXPECT_TRUE(log.empty()) << "nothing registers before it is attached";

  quillon::PipelineOwner owner;
  subtree.attach(owner);
  // A tag attaches its child before it registers itself, so Inner comes first. Detaching runs the
  // other way round: Outer unregisters and then passes the detach on to Inner.
  EXPECT_EQ(log, (std::vector<std::string>{"first+Inner", "first+Outer"})) << "attached as usual, then registered";
  subtree.detach();
  EXPECT_EQ(log, (std::vector<std::string>{"first+Inner", "first+Outer", "first-Outer", "first-Inner"}));
  EXPECT_TRUE(first->tags.empty());
  subtree.attach(owner);
  EXPECT_EQ(first->tags.size(), 2u);
  // The owner is declared after the subtree and is destroyed first, so the subtree lets go of it
  // here.
  subtree.detach();
}

TEST_F(InspectorTags, ARegistryOrElementSwitchWhileAttachedUnregistersBeforeRegistering) {
  quillon::RenderProxyBox holder(tag(0, first, sized(10, 10)));
  // The holder now owns the tag, so the test reaches it through child(); the cast holds because
  // tag() makes a RenderInspectorTag.
  auto& tagged = static_cast<RenderInspectorTag&>(*holder.child());
  quillon::PipelineOwner owner;
  holder.attach(owner);
  // Drops the entry from attaching, so that the next comparison sees the switch alone.
  log.clear();

  tagged.setRegistry(second);
  EXPECT_EQ(log, (std::vector<std::string>{"first-Outer", "second+Outer"}));
  tagged.setRegistry(second);
  tagged.setElement(element(0));
  EXPECT_EQ(log.size(), 2u) << "the same registry or element changes nothing";

  log.clear();
  tagged.setElement(element(2));
  // The old name in the first entry shows that the tag unregisters while it still holds the old
  // element; the new element is in place only when it registers again.
  EXPECT_EQ(log, (std::vector<std::string>{"second-Outer", "second+Other"}));
  EXPECT_TRUE(first->tags.empty());
  EXPECT_EQ(second->tags, (std::vector<RenderInspectorTag*>{&tagged}));

  holder.detach();
  tagged.setRegistry(first);
  EXPECT_TRUE(first->tags.empty()) << "a detached tag registers nowhere";
}

TEST_F(InspectorTags, ATagDestroyedWhileAttachedLeavesNoEntryBehind) {
  quillon::PipelineOwner owner;
  {
    // Declared after the owner and inside the block, so the holder is destroyed while still
    // attached and with the owner alive. No detach is called, which leaves the unregistering to
    // destruction itself.
    quillon::RenderProxyBox holder(tag(0, first, sized(10, 10)));
    holder.attach(owner);
    EXPECT_EQ(first->tags.size(), 1u);
  }
  EXPECT_TRUE(first->tags.empty());
}

TEST_F(InspectorTags, HitsOnlyWhenLaidOutAndWhereItsChildIsHit) {
  quillon::RenderView view(quillon::ViewConfiguration{{100, 100}, 1});
  auto content = std::make_unique<quillon::RenderColoredBox>(quillon::colors::black, sized(20, 20));
  auto padded = std::make_unique<quillon::RenderPadding>(quillon::EdgeInsets::all(10), std::move(content));
  auto tagged = tag(0, first, std::move(padded));
  // Ownership moves into the view below, so a plain pointer is kept for calling hitTest on the tag
  // directly.
  RenderInspectorTag* tagPtr = tagged.get();
  view.setChild(std::make_unique<quillon::RenderPositionedBox>(quillon::Alignment::topLeft(), std::nullopt,
                                                               std::nullopt, std::move(tagged)));
  quillon::HitTestResult early;
  EXPECT_FALSE(tagPtr->hitTest(early, {15, 15})) << "no hit before layout";

  quillon::PipelineOwner owner;
  owner.setRootNode(&view);
  owner.flushLayout();
  quillon::HitTestResult onChild;
  // The 20 by 20 box with a padding of 10 makes the tag 40 by 40, with the box at 10 to 30 on both
  // axes. (15, 15) falls on the box; (3, 3) is within the tag's bounds but only on padding.
  EXPECT_TRUE(tagPtr->hitTest(onChild, {15, 15}));
  quillon::HitTestResult onPadding;
  EXPECT_FALSE(tagPtr->hitTest(onPadding, {3, 3})) << "the padding around the child reports no hit";
  // The view outlives the owner, so the link between them is cut before the owner goes.
  owner.setRootNode(nullptr);
}

TEST_F(InspectorTags, TheHighlightFrameIsStrokedOverTheChildInsideTheTag) {
  first->highlighted = "Outer";
  quillon::HeadlessHost host({60, 60});
  auto child = quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF0000FF),
                                                      quillon::makeView<quillon::SizedBox>(40, 30));
  auto tagged = quillon::makeView<TovikInspectorTag>(element(0), first, TovikVisualKind::visual, child);
  // Align loosens the host's 60 by 60 size, so the tag keeps the child's 40 by 30 at the origin.
  // Its outermost pixels are therefore x = 0 and 39, and y = 0 and 29.
  const quillon::Image frame =
      host.render(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), tagged));
  EXPECT_EQ(first->tags.size(), 1u);
  const quillon::Color red(0xFFFF0000), blue(0xFF0000FF);
  // The 2.0 stroke is centred on the edge: its inner pixel lies over the child.
  EXPECT_EQ(frame.pixelAt(0, 15), red);
  EXPECT_EQ(frame.pixelAt(39, 15), red);
  EXPECT_EQ(frame.pixelAt(20, 0), red);
  EXPECT_EQ(frame.pixelAt(20, 29), red);
  EXPECT_EQ(frame.pixelAt(20, 15), blue);
  // Two pixels in from the left edge is already past the stroke's inner half, so the child's
  // colour must show.
  EXPECT_EQ(frame.pixelAt(2, 15), blue);
  EXPECT_NE(frame.pixelAt(45, 15), red) << "nothing is drawn outside the tag";

  // The field is a plain value that sends no signal when it changes. The next render passes a tag
  // for element(1), so the element changes along with the highlight.
  first->highlighted.reset();
  const quillon::Image plain =
      host.render(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                    quillon::makeView<TovikInspectorTag>(
                                                        element(1), first, TovikVisualKind::visual, child)));
  EXPECT_EQ(plain.pixelAt(0, 15), blue);
}

}  // namespace inspector_tags_test
}  // namespace tovik::render
