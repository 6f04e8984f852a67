/*
 * These tests drive the font, icon font and glyph name data definitions without a document. A
 * fixture supplies loader callbacks that complete at once and record what was asked; `CatalogRun`
 * opens a session on a definition, starts it and feeds it new parameters. Each test runs the event
 * loop until idle before it reads values, because loaded results are expected only then. Published
 * values are read by position: rows come first, and the fourth is the flag that turns true when
 * loading fails.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

#include "base/loop/event_loop.h"
#include "product_ui/data/font_catalog_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using Names = std::optional<std::vector<std::string>>;

TovikValue catalogAt(const TovikValue& map, const char* key) { return map.asMap()->get(key); }
// The reference points into the list, so callers keep the published value in a local variable
// first; `values()` returns a temporary vector.
const std::vector<TovikValue>& catalogRows(const TovikValue& list) { return list.asList()->items; }

// Lowercases and turns spaces into dashes: "Roboto Slab" becomes "roboto-slab". The cast is needed
// because `tolower` is undefined for negative char values.
std::string catalogSlug(const std::string& family) {
  std::string slug;
  for (const char c : family) slug += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return slug;
}

editor::AiFontEntry font(std::string family, std::string category = "sans", bool cached = false,
                         std::vector<std::string> subsets = {}, bool variable = false) {
  editor::AiFontEntry entry;
  // Taken before `family` is moved from on the next line.
  entry.slug = catalogSlug(family);
  entry.family = std::move(family);
  entry.category = std::move(category);
  entry.subsets = std::move(subsets);
  entry.variable = variable;
  entry.cached = cached;
  return entry;
}

// One element's session outside a document, with the parameters it was given.
struct CatalogRun {
  std::shared_ptr<ProductDataSession> session;
  ProductDataInputs inputs;
  int changes = 0;
  CatalogRun(const ProductDataDefinition& definition, ProductDataInputs given)
      : session(definition.session()), inputs(std::move(given)) {
    // The session sees its inputs through `values` before it starts, and `update` keeps the same
    // order ahead of `updated`.
    session->values(inputs);
    // The callback captures `this`, so a run must not be copied or moved while its session lives.
    session->start([this] { ++changes; });
  }
  std::vector<TovikValue> values() { return session->values(inputs); }
  void update(ProductDataInputs now) {
    // A copy of the old inputs, because `updated` receives both the old and the new ones.
    const ProductDataInputs before = inputs;
    inputs = std::move(now);
    session->values(inputs);
    session->updated(before, inputs);
  }
  std::vector<std::string> column(const char* key) {
    std::vector<std::string> texts;
    const TovikValue rows = values()[0];
    for (const TovikValue& row : catalogRows(rows)) texts.push_back(catalogAt(row, key).asText());
    return texts;
  }
};

class FontCatalogDataTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::vector<std::string> offered;
  FontCatalogCallbacks callbacks;

  // Sets up both font callbacks: the loader returns the same entries on each call, and `ready` is
  // the answer to every preview request. The family is noted in `offered` even when the answer is
  // false.
  void fonts(std::vector<editor::AiFontEntry> entries, bool ready = false) {
    callbacks.loadFontCatalog = [entries] { return base::makeReadyFuture(entries); };
    callbacks.ensureFontPreview = [this, ready](const std::string&, const std::string& family) {
      offered.push_back(family);
      return base::makeReadyFuture(ready);
    };
  }
};

TEST_F(FontCatalogDataTest, AThrowingLoaderPublishesAnEmptyReadyCatalogWithTheError) {
  callbacks.loadFontCatalog = []() -> base::Future<std::vector<editor::AiFontEntry>> {
    // Thrown by the loader itself instead of arriving in a failed future, so the session has to
    // catch it around the call.
    throw std::runtime_error("offline");
  };
  CatalogRun run(fontCatalogDataDefinition(callbacks), {});
  loop.runUntilIdle();
  const std::vector<TovikValue> values = run.values();
  EXPECT_TRUE(catalogRows(values[0]).empty());
  EXPECT_EQ(values[1], TovikValue(std::int64_t{0}));
  EXPECT_EQ(values[2], TovikValue(false));
  EXPECT_EQ(values[3], TovikValue(true));
  // A failed load still ends in the ready state; the error is visible only through the published
  // flag.
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::ready);
}

TEST_F(FontCatalogDataTest, RowsPassTheQueryCategoryAndFlags) {
  fonts({font("Roboto"), font("Roboto Slab", "serif", false, {"latin", "cyrillic"}),
         font("Inter", "sans", false, {"cyrillic"}, true)});
  struct Case {
    const char* query;
    const char* category;
    bool cyrillicOnly;
    bool variableOnly;
    std::vector<std::string> families;
  };
  // The cases show that a query ignores case and outer spaces, so "  ROB " finds both Roboto
  // families, and that filters combine: "slab" matches Roboto Slab by name, but that font is
  // serif, so asking for sans as well leaves no rows.
  for (const Case& c : std::vector<Case>{{"", "", false, false, {"Roboto", "Roboto Slab", "Inter"}},
                                         {"  ROB ", "", false, false, {"Roboto", "Roboto Slab"}},
                                         {"", "serif", false, false, {"Roboto Slab"}},
                                         {"", "", true, false, {"Roboto Slab", "Inter"}},
                                         {"", "", false, true, {"Inter"}},
                                         {"slab", "sans", false, false, {}}}) {
    CatalogRun run(fontCatalogDataDefinition(callbacks), {{{"query", c.query}, {"category", c.category}},
                                                          nullptr,
                                                          {{"cyrillicOnly", TovikValue(c.cyrillicOnly)},
                                                           {"variableOnly", TovikValue(c.variableOnly)}}});
    loop.runUntilIdle();
    EXPECT_EQ(run.column("family"), c.families) << c.query << "/" << c.category;
  }
  CatalogRun run(fontCatalogDataDefinition(callbacks), {});
  loop.runUntilIdle();
  const TovikValue published = run.values()[0];
  // Index 1 relies on rows keeping the loader's order when nothing is filtered.
  const TovikValue slab = catalogRows(published)[1];
  EXPECT_EQ(catalogAt(slab, "hasCyrillic"), TovikValue(true));
  EXPECT_EQ(catalogAt(slab, "sub"), TovikValue("serif"));
  EXPECT_EQ(catalogAt(slab, "useAction"), TovikValue("bk.font.use:roboto-slab"));
}

TEST_F(FontCatalogDataTest, OnlyTheFirstWarmFamiliesAreOfferedOnceEach) {
  std::vector<editor::AiFontEntry> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(font("Family " + std::to_string(i)));
  // Cached already, so it should be ready without a preview being requested.
  ten[5].cached = true;
  fonts(ten, true);
  CatalogRun run(fontCatalogDataDefinition(callbacks),
                 {{}, nullptr, {{"warm", TovikValue(std::int64_t{3})}}});
  loop.runUntilIdle();
  // A warm count of 3 requests previews for the first three rows and no more.
  EXPECT_EQ(offered, (std::vector<std::string>{"Family 0", "Family 1", "Family 2"}));
  std::vector<std::string> ready;
  const TovikValue rows = run.values()[0];
  for (const TovikValue& row : catalogRows(rows))
    if (catalogAt(row, "previewReady").asBool()) ready.push_back(catalogAt(row, "family").asText());
  // The first three are ready because their preview request returned true, Family 5 because it was
  // cached.
  EXPECT_EQ(ready, (std::vector<std::string>{"Family 0", "Family 1", "Family 2", "Family 5"}));
  // A filter there and back offers nothing twice.
  run.update({{{"query", "family 1"}}, nullptr, {{"warm", TovikValue(std::int64_t{3})}}});
  run.update({{}, nullptr, {{"warm", TovikValue(std::int64_t{3})}}});
  loop.runUntilIdle();
  EXPECT_EQ(offered.size(), 3u);
}

class IconCatalogDataTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  int previews = 0;
  std::vector<std::pair<std::string, std::string>> nameCalls;
  FontCatalogCallbacks callbacks;

  IconCatalogDataTest() {
    editor::AiIconFontEntry material{"material", "Material Icons", true, false, false};
    editor::AiIconFontEntry empty{"empty", "Empty Icons", false, false, false};
    callbacks.loadIconCatalog = [material, empty] {
      return base::makeReadyFuture(std::vector<editor::AiIconFontEntry>{material, empty});
    };
    // Both answers hold a list, but the one for "empty" has no names in it. That differs from an
    // absent list, which the glyph test below uses for a failure.
    callbacks.ensureIconPreview = [this](const std::string& slug, const std::string&) {
      ++previews;
      return base::makeReadyFuture(slug == "material" ? Names(std::vector<std::string>{"add", "home"})
                                                      : Names(std::vector<std::string>{}));
    };
    callbacks.loadIconNames = [this](const std::string& slug, const std::string& family) {
      nameCalls.emplace_back(slug, family);
      // Two of the three names contain "home", which the query test counts on.
      return base::makeReadyFuture(Names(std::vector<std::string>{"arrow_back", "home", "home_work"}));
    };
  }
};

TEST_F(IconCatalogDataTest, SamplesComeOnceAndAnEmptyPreviewStaysNotReady) {
  CatalogRun run(iconFontCatalogDataDefinition(callbacks), {});
  loop.runUntilIdle();
  const TovikValue published = run.values()[0];
  const std::vector<TovikValue>& rows = catalogRows(published);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(catalogAt(rows[0], "previewReady"), TovikValue(true));
  EXPECT_EQ(catalogRows(catalogAt(rows[0], "sampleNames")).size(), 2u);
  EXPECT_EQ(catalogAt(rows[0], "previewSlug"), TovikValue("catalog:material"));
  // The preview request completed, yet without sample names the row must not claim to be ready.
  EXPECT_EQ(catalogAt(rows[1], "previewReady"), TovikValue(false));
  EXPECT_TRUE(catalogRows(catalogAt(rows[1], "sampleNames")).empty());
  EXPECT_EQ(catalogAt(rows[1], "useAction"), TovikValue("bk.icon.use:empty"));
  run.update({{{"query", "EMPTY"}}, nullptr});
  loop.runUntilIdle();
  EXPECT_EQ(run.column("slug"), (std::vector<std::string>{"empty"}));
  // One request for each of the two fonts; filtering down to a font already asked about adds none.
  EXPECT_EQ(previews, 2);
}

TEST_F(IconCatalogDataTest, GlyphNamesLoadForTheFontAndFilterWithoutAnotherCall) {
  // With no font given there is nothing to load: no call is made, and the session is ready with no
  // rows instead of waiting.
  CatalogRun idle(iconGlyphCatalogDataDefinition(callbacks), {});
  loop.runUntilIdle();
  EXPECT_TRUE(nameCalls.empty());
  EXPECT_EQ(idle.session->slot(), render::TovikAsyncState::ready);
  EXPECT_TRUE(catalogRows(idle.values()[0]).empty());

  CatalogRun run(iconGlyphCatalogDataDefinition(callbacks),
                 {{{"font", "material"}, {"family", "A"}}, nullptr});
  loop.runUntilIdle();
  const TovikValue first = run.values()[0];
  EXPECT_EQ(catalogRows(first).size(), 3u);
  // The loaded list itself is published again while there is no query.
  EXPECT_EQ(run.values()[0].asList(), first.asList());
  run.update({{{"font", "material"}, {"family", "A"}, {"query", " HOME"}}, nullptr});
  loop.runUntilIdle();
  // " HOME" is trimmed and lowercased, leaving home and home_work; the call count below stays at 1
  // because filtering works on the names already loaded.
  EXPECT_EQ(catalogRows(run.values()[0]).size(), 2u);
  EXPECT_EQ(nameCalls.size(), 1u);
  // The same font with another family is a different request, so names are loaded again.
  run.update({{{"font", "material"}, {"family", "B"}}, nullptr});
  loop.runUntilIdle();
  EXPECT_EQ(nameCalls,
            (std::vector<std::pair<std::string, std::string>>{{"material", "A"}, {"material", "B"}}));
  EXPECT_EQ(run.values()[3], TovikValue(false));

  // An absent list reports failure without an exception, and must raise the same flag as a loader
  // that throws.
  callbacks.loadIconNames = [](const std::string&, const std::string&) {
    return base::makeReadyFuture(Names());
  };
  CatalogRun failed(iconGlyphCatalogDataDefinition(callbacks), {{{"font", "gone"}}, nullptr});
  loop.runUntilIdle();
  EXPECT_EQ(failed.values()[3], TovikValue(true));
  EXPECT_EQ(failed.values()[2], TovikValue(false));
}

}  // namespace
}  // namespace tovik::product_ui
