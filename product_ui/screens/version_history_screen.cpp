/*
 * Draws the version history page from a source's callbacks and offers it as the fallback of a
 * markup surface. The feed asks the source to reload once, after the frame in which it appeared;
 * if the source has a change listenable, each notification calls versions again and redraws the
 * page alone.
 */
#include "product_ui/screens/version_history_screen.h"

#include "base/async/lifetime.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/shell/borrowed_listenable.h"
#include "product_ui/widgets/version_history_page.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
namespace {

class VersionHistoryFeed : public quillon::StatefulView {
 public:
  explicit VersionHistoryFeed(ProjectVersionSource source) : source(std::move(source)) {}
  ProjectVersionSource source;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "VersionHistoryFeed"; }
};

class VersionHistoryFeedState : public quillon::StateOf<VersionHistoryFeed> {
 public:
  // After the first frame: reading again notifies, which must not land in a build.
  void initState() override {
    if (!view().source.reload) return;
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // The callback captures this, so the token is asked before mounted(), which reads the state
      // itself.
      const base::LifetimeToken alive = alive_.token();
      binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
        if (alive.alive() && mounted()) view().source.reload();
      });
    }
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const ProjectVersionSource& source = view().source;
    // With nothing to listen to, the versions are read when the feed is built, and a reload shows
    // only at its next build.
    if (!source.changes) return quillon::makeView<VersionHistoryPage>(source.versions());
    // The builder keeps its own copy of the callback, because source refers into a view that may
    // be replaced before the next change.
    auto versions = source.versions;
    return std::make_shared<quillon::AnimatedBuilder>(
        borrowedListenable(source.changes), [versions](quillon::BuildContext&, const quillon::ViewRef&) {
          return quillon::makeView<VersionHistoryPage>(versions());
        });
  }

 private:
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> VersionHistoryFeed::createState() const {
  return std::make_unique<VersionHistoryFeedState>();
}

}  // namespace

quillon::ViewRef versionHistoryFeed(const ProjectVersionSource& versions) {
  // A source that tests false gets the page without versions, so the feed, which calls
  // source.versions() unchecked, is never made for it.
  if (!versions) return quillon::makeView<VersionHistoryPage>();
  return quillon::makeView<VersionHistoryFeed>(versions);
}

quillon::ViewRef versionHistoryScreen(const VersionHistoryScreenInputs& inputs) {
  ScreenSurfaceSetup setup;
  setup.document = "chrome/version_history";
  setup.fallback = [versions = inputs.versions](quillon::BuildContext&) { return versionHistoryFeed(versions); };
  return screenSurface(inputs.loadMarkup, std::move(setup));
}

}  // namespace tovik::product_ui
