/*
 * Checks that a back end is found by its id and built by the factory registered last, and that the
 * full capability set has its flags on. NamedBackend answers at once and keeps just the name and
 * root its factory passed in, so a test can tell which factory ran and with which context. The
 * registry is one object shared by the whole process, so a registration made here outlives its
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/json/json.h"
#include "editor/core/preview/backend_build_context.h"
#include "editor/core/preview/backend_registry.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/preview/preview_tree.h"

namespace tovik::editor {
namespace preview_backend_registry_test {

// A back end that only says which factory made it.
class NamedBackend : public LivePreviewBackend {
 public:
  // The parameters hide the members of the same name, so each initializer moves from the argument
  // into the member.
  NamedBackend(std::string name, std::string root) : name(std::move(name)), root(std::move(root)) {}
  base::Future<void> render(std::string, PreviewOverrides) override {
    return done();
  }
  base::Future<void> reload() override { return done(); }
  base::Future<void> setVariable(const std::string&, const base::Json&) override { return done(); }
  base::Future<void> setEnvironment(double) override { return done(); }
  base::Future<void> setAppearance(const std::string&, const std::optional<std::string>&) override {
    return done();
  }
  base::Future<void> highlightElement(const std::string&) override { return done(); }
  base::Future<void> clearHighlight() override { return done(); }
  base::Future<void> setSelectMode(bool) override { return done(); }
  // The inspecting calls hand back ready but empty results, so no event loop is needed to get
  // them.
  base::Future<PreviewTree> inspectTree() override { return base::makeReadyFuture(PreviewTree{}); }
  base::Future<std::optional<base::Json>> inspectScreen() override {
    return base::makeReadyFuture(std::optional<base::Json>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> screenshot(double) override {
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
  base::Future<void> commitSelection(PreviewPoint) override { return done(); }
  base::Future<void> navigate(const std::string&) override { return done(); }
  BackendCapabilities capabilities() const override { return BackendCapabilities::all(); }

  std::string name;
  std::string root;

 private:
  static base::Future<void> done() { return base::makeReadyFuture(); }
};

TEST(BackendRegistry, UnknownIdsGiveNothingAndALaterRegistrationReplacesTheEarlier) {
  BackendRegistry& registry = BackendRegistry::instance();
  EXPECT_EQ(&registry, &BackendRegistry::instance());
  BackendBuildContext context;
  context.projectRoot = "/work/p";
  EXPECT_FALSE(registry.isRegistered("never-registered"));
  // An unknown id yields a null pointer and not an exception, so a caller has to test what create
  // returns.
  EXPECT_EQ(registry.create("never-registered", context), nullptr);
  // An identifier of its own: the registry lives as long as the process, and the built-in
  // "website" back end must stay what the other tests of the binary find.
  registry.registerBackend("registry-test", [](const BackendBuildContext& c) {
    return std::make_unique<NamedBackend>("first", c.projectRoot);
  });
  registry.registerBackend("registry-test", [](const BackendBuildContext& c) {
    return std::make_unique<NamedBackend>("second", c.projectRoot);
  });
  EXPECT_TRUE(registry.isRegistered("registry-test"));
  std::unique_ptr<LivePreviewBackend> backend = registry.create("registry-test", context);
  // This pointer only looks at the object; backend keeps owning it. The cast gives null for a
  // missing object as well as for another type, so the assertion must come before the fields are
  // read.
  auto* named = dynamic_cast<NamedBackend*>(backend.get());
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name, "second");
  // The root arrives through the context given to create, not through anything captured at
  // registration.
  EXPECT_EQ(named->root, "/work/p");
}

TEST(BackendCapabilities, ThirteenFlagsAllOnForTheWebsite) {
  const BackendCapabilities all = BackendCapabilities::all();
  // Thirteen flags fill thirteen bytes. One more flag changes the size and stops the build here, a
  // reminder to extend the list below.
  static_assert(sizeof(BackendCapabilities) == 13);
  const bool flags[] = {all.render,        all.reload,           all.setVariable,     all.setEnvironment,
                        all.setAppearance, all.highlightElement, all.selectMode,      all.inspectTree,
                        all.inspectScreen, all.screenshot,       all.commitSelection, all.navigate,
                        all.devicePresets};
  for (bool flag : flags) EXPECT_TRUE(flag);
  EXPECT_NE(BackendCapabilities{}, all);
}

}  // namespace preview_backend_registry_test
}  // namespace tovik::editor
