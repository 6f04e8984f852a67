#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_save.h"
#include "product_ui/registration/studio_brand_kit_host.h"
#include "product_ui/screens/brand_kit_edit_session.h"
#include "product_ui/screens/brand_kits_actions.h"
#include "product_ui/widgets/brand_kits_catalog.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui::brand_kit_screens_test {
namespace {

BrandKitSummary screensKit(std::string id, std::string name) {
  BrandKitSummary summary;
  summary.id = std::move(id);
  summary.name = std::move(name);
  return summary;
}

TEST(BrandKitsActions, EachPrefixIsAnsweredAndOnlyTheseThree) {
  struct Case {
    const char* action;
    bool handled;
    const char* effect;
  };
  for (const Case& c :
       {Case{"open-kit:bk_1", true, "navigate /brand-kit/bk_1"},
        Case{"create-kit:  Sea  ", true, "create Sea"}, Case{"create-kit:   ", true, ""},
        Case{"create-kit:", true, ""}, Case{"delete-kit:bk_1", true, "remove bk_1"},
        Case{"open-kit", false, ""}, Case{"navigate:/home", false, ""}, Case{"bk.save", false, ""}}) {
    SCOPED_TRACE(c.action);
    std::string effect;
    const bool handled =
        handleBrandKitsAction(c.action, {[&](const std::string& path) { effect = "navigate " + path; },
                                         [&](const std::string& name) { effect = "create " + name; },
                                         [&](const std::string& id) { effect = "remove " + id; }});
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(effect, c.effect);
  }
}

TEST(BrandKitsCatalog, SourcesPassOnlyManualAndTheSearchIgnoresCaseAndBlanks) {
  const std::vector<BrandKitSummary> kits = {screensKit("a", "Ocean"), screensKit("b", "Sunset"),
                                             screensKit("c", "Океан")};
  struct Case {
    std::optional<BrandKitSource> source;
    const char* search;
    std::vector<std::string> ids;
  };
  for (const Case& c :
       {Case{std::nullopt, "", {"a", "b", "c"}}, Case{BrandKitSource::manual, "", {"a", "b", "c"}},
        Case{BrandKitSource::figma, "", {}}, Case{BrandKitSource::json, "", {}},
        Case{BrandKitSource::instagram, "", {}}, Case{std::nullopt, "  OCE ", {"a"}},
        Case{std::nullopt, "ОКЕ", {"c"}}, Case{BrandKitSource::figma, "oce", {}},
        Case{std::nullopt, "   ", {"a", "b", "c"}}}) {
    std::vector<std::string> ids;
    for (const BrandKitSummary& each : filterBrandKits(kits, c.source, c.search)) ids.push_back(each.id);
    EXPECT_EQ(ids, c.ids) << c.search;
  }
}

TEST(BrandKitsCatalog, GridColumnsChangeOnlyAboveTheirWidths) {
  for (auto [width, columns] :
       {std::pair{300.0, 1}, {560.0, 1}, {561.0, 2}, {900.0, 2}, {901.0, 3}, {1400.0, 3}})
    EXPECT_EQ(brandKitGridColumns(width), columns) << width;
}

TEST(BrandKitsCatalog, FontRowsTakeTheLargestHeadingWeightAndTheFirstBodyWeight) {
  BrandKitSummary summary = screensKit("a", "A");
  summary.fonts = {{"Mono", {500}, "mono"},
                   {"Inter", {400, 700, 600}, "heading"},
                   {"Lora", {400, 700}, "body"},
                   {"Late", {900}, "heading"}};
  EXPECT_EQ(brandKitFontRows(summary),
            (std::vector<BrandKitFontRow>{{"headline", "Inter · 700", true}, {"body", "Lora · 400", false}}));
  summary.fonts = {{"Inter", {}, "body"}};
  EXPECT_EQ(brandKitFontRows(summary), (std::vector<BrandKitFontRow>{{"body", "Inter", false}}));
  EXPECT_EQ(brandKitMonogram(""), "?");
  EXPECT_EQ(brandKitMonogram("ёжик"), "Ё");
}

BrandKitDraftView screensSampleView(const std::string& name) {
  BrandKitDraftView view;
  view.name = name;
  view.colors = {{"primary", "#FF1E40AF", "#FF3B82F6", "primary"}, {"accent", " #FFAA0000 ", "", "primary"}};
  view.textStyles = {{"h1", 32, 700}, {"body", 16, 400}, {"caption", 12, 400}};
  return view;
}

// A kit editor session over scripted host functions.
struct KitEditFixture {
  KitEditFixture() {
    inputs.projectDataRevision = &projectData;
    inputs.loadBrandKitView = [this](const std::string& id) {
      ++loads;
      return base::makeReadyFuture(std::optional<BrandKitDraftView>(
          id == "missing" ? std::nullopt : std::optional(screensSampleView("Kit " + std::to_string(loads)))));
    };
    inputs.loadBrandKitUsage = [](const std::string&) {
      return base::makeReadyFuture(std::optional<std::vector<std::string>>({"shop"}));
    };
    inputs.saveBrandKit = [this](const BrandKitSaveRequest& request) {
      saved.push_back(request);
      savePromise = std::make_unique<base::Promise<void>>();
      return savePromise->future();
    };
    inputs.deleteBrandKit = [this](const std::string& id) {
      deleted.push_back(id);
      return base::makeReadyFuture();
    };
    inputs.vendorFont = [](const std::string&, const std::string& slug) {
      return base::makeReadyFuture(std::optional<VendoredKitFile>(
          slug == "none" ? std::nullopt
                         : std::optional(VendoredKitFile{"Fam " + slug, "assets/fonts/" + slug + ".ttf"})));
    };
    inputs.publishBrandKitContext = [this](const std::optional<language::TovikValue>& snapshot) {
      contexts.push_back(snapshot.has_value());
    };
    inputs.navigate = [this](const std::string& path) { navigated.push_back(path); };
    effects.rebuild = [this] { ++rebuilds; };
    effects.copy = [this](const std::string& text) { copied.push_back(text); };
    effects.confirmDelete = [this](const std::string& name) {
      asked.push_back(name);
      return base::makeReadyFuture(bool(confirm));
    };
    effects.showFailure = [this](const std::string& key, const std::string& detail) {
      failures.push_back(key + ": " + detail);
    };
    session = std::make_shared<BrandKitEditSession>(inputs, effects);
    session->followRoute("bk_1");
    loop.runUntilIdle();
  }

  bool act(const std::string& action) {
    const bool handled = session->handle(action);
    loop.runUntilIdle();
    return handled;
  }

  base::EventLoop loop;
  quillon::ChangeNotifier projectData;
  BrandKitEditInputs inputs;
  BrandKitEditEffects effects;
  std::shared_ptr<BrandKitEditSession> session;
  std::unique_ptr<base::Promise<void>> savePromise;
  int loads = 0;
  int rebuilds = 0;
  bool confirm = false;
  std::vector<BrandKitSaveRequest> saved;
  std::vector<std::string> deleted, navigated, copied, asked, failures;
  std::vector<bool> contexts;
};

TEST(BrandKitEditSession, TheRouteLoadsTheKitItsUsageAndPublishesTheContext) {
  KitEditFixture f;
  const BrandKitDraft& draft = *f.session->draft();
  EXPECT_TRUE(draft.loaded);
  EXPECT_EQ(draft.name, "Kit 1");
  EXPECT_EQ(draft.uid, "bk_1");
  EXPECT_EQ(draft.usage, std::vector<std::string>{"shop"});
  EXPECT_EQ(f.contexts, std::vector<bool>{true});
  f.session->followRoute("bk_1");
  EXPECT_EQ(f.loads, 1) << "the same loaded kit is not loaded again";
  f.session->followRoute("missing");
  f.loop.runUntilIdle();
  EXPECT_EQ(f.session->kitId(), "missing");
  EXPECT_EQ(draft.name, "Kit 1") << "an unknown kit leaves the draft as it was";
}

TEST(BrandKitEditSession, ActionsWithMalformedArgumentsAreHandledAndLeaveTheDraftClean) {
  KitEditFixture f;
  const std::size_t spacing = f.session->draft()->spacing.size();
  for (const char* action :
       {"bk.set:name", "bk.num:styles.0.size:abc", "bk.num:styles.0.size", "bk.token.perclass:spacing",
        "bk.token.remove:spacing:x", "bk.token.add:spacing:extra", "bk.token.grow:spacing", "bk.color.copy:2",
        "bk.color.remove:two", "bk.style.remove:9", "bk.font.pick.style:x", "bk.icon.pick",
        "bk.icon.glyph:   ", "bk.neutrals.generate"}) {
    SCOPED_TRACE(action);
    // The accent row is the only one left for the neutrals to find when the primary is gone.
    if (std::string(action) == "bk.neutrals.generate") f.session->draft()->colors[0].token = "brand";
    EXPECT_TRUE(f.act(action));
    EXPECT_FALSE(f.session->dirty());
  }
  EXPECT_EQ(f.session->draft()->spacing.size(), spacing);
  EXPECT_TRUE(f.copied.empty());
  EXPECT_FALSE(f.act("bk.unknown"));
  EXPECT_FALSE(f.act("open-kit:bk_1"));
}

TEST(BrandKitEditSession, EditsMarkTheDraftDirtyAndSplitOnlyAtTheFirstColon) {
  struct Case {
    const char* action;
    std::function<bool(const BrandKitDraft&)> holds;
  };
  for (const Case& c : {
           Case{"bk.set:name:Sea: Deep", [](const BrandKitDraft& d) { return d.name == "Sea: Deep"; }},
           Case{"bk.num:styles.0.size:18.5",
                [](const BrandKitDraft& d) { return d.styles[0].size == "18.5"; }},
           Case{"bk.color:colors.0.light:#FF00FF00",
                [](const BrandKitDraft& d) { return d.colors[0].light == "#FF00FF00"; }},
           Case{"bk.token.add:spacing",
                [](const BrandKitDraft& d) { return d.spacing.back().name == "sp-1"; }},
           Case{"bk.color.add:semantic",
                [](const BrandKitDraft& d) { return d.colors.back().role == "success"; }},
           Case{"bk.color.remove:1", [](const BrandKitDraft& d) { return d.colors.size() == 1; }},
           Case{"bk.style.add", [](const BrandKitDraft& d) { return d.styles.size() == 4; }},
           Case{"bk.component.add", [](const BrandKitDraft& d) { return d.components.size() == 1; }},
           Case{"bk.neutrals.generate", [](const BrandKitDraft& d) { return d.colors.size() > 2; }},
       }) {
    SCOPED_TRACE(c.action);
    KitEditFixture f;
    EXPECT_TRUE(f.act(c.action));
    EXPECT_TRUE(f.session->dirty());
    EXPECT_TRUE(c.holds(*f.session->draft()));
  }
}

TEST(BrandKitEditSession, CopiesTheTrimmedLightValueAndGlyphsOfRowsThatExist) {
  KitEditFixture f;
  f.act("bk.color.copy:1");
  f.act("bk.icon.glyph: star ");
  EXPECT_EQ(f.copied, (std::vector<std::string>{"#FFAA0000", "star"}));
  EXPECT_FALSE(f.session->dirty());
  EXPECT_FALSE(handleBrandKitGlyphAction("bk.icon.use:x", nullptr));
}

TEST(BrandKitEditSession, ChosenFontsGoToThePickedStyleUntilTheDefaultIsPickedAgain) {
  {
    KitEditFixture f;
    f.act("bk.font.pick.style:2");
    f.act("bk.font.use:lora");
    EXPECT_EQ(f.session->draft()->styles[2].fontFamily, "Fam lora");
    EXPECT_EQ(f.session->fontPickTarget(), 2u);
    f.act("bk.font.pick");
    f.act("bk.font.use:inter");
    EXPECT_EQ(f.session->draft()->fontFamily, "Fam inter");
    EXPECT_TRUE(f.session->dirty());
  }
  KitEditFixture clean;
  clean.act("bk.font.use:none");
  EXPECT_FALSE(clean.session->dirty()) << "a font that could not be copied changes nothing";
}

TEST(BrandKitEditSession, AnUploadedLogoJoinsTheDraftUnderItsFileNameAndIsSaved) {
  KitEditFixture f;
  std::vector<std::string> uploadsFor;
  std::optional<std::string> answer = "assets/mark.svg";
  f.session = std::make_shared<BrandKitEditSession>(
      [&] {
        BrandKitEditInputs inputs = f.inputs;
        inputs.uploadLogo = [&](const std::string& id, ShownContext) {
          uploadsFor.push_back(id);
          return base::makeReadyFuture(answer);
        };
        return inputs;
      }(),
      f.effects);
  f.session->followRoute("bk_1");
  f.loop.runUntilIdle();
  const std::size_t before = f.session->draft()->logos.size();
  answer = std::nullopt;
  EXPECT_TRUE(f.act("bk.logo.upload"));
  EXPECT_EQ(f.session->draft()->logos.size(), before);
  EXPECT_FALSE(f.session->dirty()) << "a cancelled pick changes nothing";
  answer = "assets/mark.svg";
  EXPECT_TRUE(f.act("bk.logo.upload"));
  EXPECT_EQ(uploadsFor, (std::vector<std::string>{"bk_1", "bk_1"}));
  ASSERT_EQ(f.session->draft()->logos.size(), before + 1);
  EXPECT_EQ(f.session->draft()->logos.back().name, "mark");
  EXPECT_EQ(f.session->draft()->logos.back().path, "assets/mark.svg");
  EXPECT_TRUE(f.session->dirty());
  f.act("bk.save");
  ASSERT_EQ(f.saved.size(), 1u);
  ASSERT_FALSE(f.saved[0].logos.empty());
  EXPECT_EQ(f.saved[0].logos.back().path, "assets/mark.svg");
}

TEST(BrandKitEditSession, OneSaveAtATimeAndOutsideChangesReloadOnlyWhileClean) {
  KitEditFixture f;
  f.act("bk.set:name:Sea");
  f.projectData.notifyListeners();
  f.loop.runUntilIdle();
  EXPECT_EQ(f.loads, 1) << "unsaved edits are not overwritten";
  f.act("bk.save");
  EXPECT_TRUE(f.session->saving());
  EXPECT_TRUE(f.session->draft()->saving);
  f.act("bk.save");
  ASSERT_EQ(f.saved.size(), 1u);
  EXPECT_EQ(f.saved[0].name, "Sea");
  f.projectData.notifyListeners();
  f.loop.runUntilIdle();
  EXPECT_EQ(f.loads, 1) << "nothing reloads while saving";
  f.savePromise->setValue();
  f.loop.runUntilIdle();
  EXPECT_FALSE(f.session->saving());
  EXPECT_FALSE(f.session->dirty());
  EXPECT_FALSE(f.session->draft()->dirty);
  f.projectData.notifyListeners();
  f.loop.runUntilIdle();
  EXPECT_EQ(f.loads, 2);
  EXPECT_EQ(f.session->draft()->name, "Kit 2");
}

TEST(BrandKitEditSession, AFailedSaveEndsSavingKeepsTheEditsAndSaysWhy) {
  KitEditFixture f;
  f.act("bk.set:name:Sea");
  f.act("bk.save");
  f.savePromise->setError(std::make_exception_ptr(std::runtime_error("disk full")));
  f.loop.runUntilIdle();
  EXPECT_FALSE(f.session->saving());
  EXPECT_FALSE(f.session->draft()->saving);
  EXPECT_TRUE(f.session->dirty());
  EXPECT_TRUE(f.session->draft()->dirty);
  EXPECT_EQ(f.failures, std::vector<std::string>{"saveFailed: disk full"});
  f.act("bk.save");
  EXPECT_EQ(f.saved.size(), 2u) << "the next save runs";
}

TEST(BrandKitEditSession, DeletingAsksFirstAndGoesBackToTheListAfterwards) {
  KitEditFixture f;
  f.act("bk.delete");
  EXPECT_EQ(f.asked, std::vector<std::string>{"Kit 1"});
  EXPECT_TRUE(f.deleted.empty());
  f.confirm = true;
  f.act("bk.delete");
  EXPECT_EQ(f.deleted, std::vector<std::string>{"bk_1"});
  EXPECT_EQ(f.navigated, std::vector<std::string>{"/brand-kits"});
  f.act("bk.back");
  EXPECT_EQ(f.navigated.size(), 2u);
}

TEST(BrandKitEditSession, ThePaneStaysBetweenItsBoundsAndClosingClearsTheContext) {
  KitEditFixture f;
  EXPECT_EQ(f.session->paneWidth(), 360);
  f.session->dragPane(-500);
  EXPECT_EQ(f.session->paneWidth(), 280);
  f.session->dragPane(40);
  EXPECT_EQ(f.session->paneWidth(), 320);
  f.session->dragPane(900);
  EXPECT_EQ(f.session->paneWidth(), 560);
  f.session->close();
  EXPECT_EQ(f.contexts, (std::vector<bool>{true, false}));
  f.act("bk.set:name:Late");
  f.projectData.notifyListeners();
  f.loop.runUntilIdle();
  EXPECT_EQ(f.loads, 1) << "a closed editor loads nothing";
}

TEST(BrandKitSave, KeepsTheScaleAndUidTrimsFamiliesAndDropsTheLegacyVoiceLines) {
  project::BrandKit stored;
  stored.uid = "bk_1";
  stored.name = "Old";
  stored.voiceTone = {"calm", "warm"};
  project::BrandKitTypography typography;
  typography.scale = {{"base", project::BrandNumber::whole(16)}};
  stored.typography = typography;
  BrandKitSaveRequest request;
  request.uid = "bk_1";
  request.name = "New";
  request.fontFamily = "   ";
  request.fontFamilyMono = " Mono ";
  request.textStyles = {{"h1", 30, 700}, {"h1", 32.5, 800}};
  request.spacing = {{"sp-1", 4.0}};
  request.components = {{"Text.h1", "", true}, {"Card", "@Card\n  Box", false}};
  const project::BrandKit saved = savedBrandKit(stored, request);
  EXPECT_EQ(saved.uid, "bk_1");
  EXPECT_EQ(saved.name, "New");
  ASSERT_TRUE(saved.typography);
  EXPECT_FALSE(saved.typography->fontFamily.has_value());
  EXPECT_EQ(saved.typography->fontFamilyMono, "Mono");
  EXPECT_EQ(saved.typography->scale, typography.scale);
  ASSERT_EQ(saved.typography->styles.size(), 1u);
  EXPECT_EQ(saved.typography->styles[0].second.fontSize, project::BrandNumber::real(32.5));
  EXPECT_TRUE(saved.voiceTone.empty());
  ASSERT_EQ(saved.components.size(), 1u) << "derived text-style entries are not stored";
  EXPECT_EQ(saved.components[0].name, "Card");
  EXPECT_EQ(saved.spacing[0].second.value,
            (std::variant<project::BrandNumber, project::BrandNumberMap>(project::BrandNumber::whole(4))));
}

TEST(BrandKitUsage, NamesTheProjectsThatApplyTheKitByTheirLastSegment) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "brand-kit-usage-test";
  std::filesystem::remove_all(root);
  auto project = [&root](const std::string& name, const std::string& manifest) {
    std::filesystem::create_directories(root / name);
    std::ofstream(root / name / "project.json") << manifest;
    return (root / name).string();
  };
  const std::string uses =
      R"({"schemaVersion": 1, "version": "1.0.0", "entry": "tovik/main.tovik", "brandKit": {"uid": "bk_1"}})";
  const std::string app = project("app", uses);
  const std::string other = project(
      "other",
      R"({"schemaVersion": 1, "version": "1.0.0", "entry": "tovik/main.tovik", "brandKit": {"uid": "bk_2"}})");
  const std::string broken = project("broken", "{ not json");
  EXPECT_EQ(brandKitUsage({app, app + "/", other, broken, (root / "missing").string()}, "bk_1"),
            (std::vector<std::string>{"app", "app"}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tovik::product_ui::brand_kit_screens_test
