#pragma once

// The data elements the product screens' documents bind, registered over sample sources that
// live as long as this value: three templates, and a signed-in account with one publication
// whose Android package is saved.

#include <memory>

#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/data/project_versions.h"
#include "product_ui/tests/product_fakes.h"
#include "project/templates/project_template.h"
#include "quillon/foundation/change_notifier.h"
#include "render/register/tovik_register.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui::screen_fixture {

inline std::vector<project::ProjectTemplate> sampleTemplates() {
  std::vector<project::ProjectTemplate> list(3);
  list[0].id = "landing";
  list[0].name = "Landing page";
  list[0].description = "A hero, three features and a sign-up form.";
  list[0].tags = {"web"};
  list[1].id = "shop";
  list[1].name = "Shop";
  list[1].description = "A catalogue with a cart and a checkout.";
  list[1].tags = {"commerce"};
  list[2].id = "notes";
  list[2].name = "Notes";
  list[2].description = "Folders of notes with search.";
  list[2].tags = {"web"};
  return list;
}

struct ProductDocumentData {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
  ProductDocumentData() {
    auth.current = platform::AccountState::signedIn("me@example.com");
    platform::Publication shop;
    shop.projectId = "pr-1";
    shop.projectSlug = "shop";
    shop.name = "Shop";
    shop.state = platform::PublicationState::published;
    shop.url = "https://shop.tovik.site";
    shop.hasWebsite = true;
    shop.hasApps = true;
    shop.apps = {{"pr-1", "shop", "android", true, 3, "t-1"},
                 {"pr-1", "shop", "ios", true, std::nullopt, "t-2"}};
    publications.list = {shop};
    saved.record("pr-1:android:rev3", "/tmp/shop.rev3.apk");
    scopedBuilders_.add(
        {std::make_shared<ProductDataBuilder>(
             templatesDataDefinition([] { return base::makeReadyFuture(sampleTemplates()); })),
         std::make_shared<ProductDataBuilder>(
             publicationsDataDefinition({publications, auth, states, transfers, saved})),
         std::make_shared<ProductDataBuilder>(projectVersionsDataDefinition({}))});
  }

  testing_fakes::FakeAuth auth;
  testing_fakes::FakePublications publications;
  quillon::ChangeNotifier states;
  platform::Transfers transfers;
  platform::SavedFiles saved;
};

}  // namespace tovik::product_ui::screen_fixture
