// The billing document's data: BillingData, registered as the studio registers it, publishing
// 20 plans, 10 credit packs and 200 credit history rows into a document's variables after the
// controller notifies. Goal: at most 2 ms per publication.
#include <benchmark/benchmark.h>

#include "base/loop/event_loop.h"
#include "language/parser/tovik_element_parser.h"
#include "product_ui/data/billing_rows.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace {

using tovik::product_ui::fakes::FakeBilling;

// Rows are appended, so this expects a billing object that is still empty; a second call would
// double the lists.
void fill(FakeBilling& billing) {
  for (int i = 0; i < 20; ++i) {
    tovik::platform::BillingPlan plan;
    plan.code = "plan-" + std::to_string(i);
    plan.name = "Plan " + std::to_string(i);
    plan.priceKopecks = 99000 + i * 10000;
    plan.currency = "RUB";
    // Plans come in pairs that share a family and a tier: plan-2 is monthly and plan-3 yearly,
    // both in family-1 with tier 1.
    plan.periodMonths = i % 2 ? 12 : 1;
    plan.family = "family-" + std::to_string(i / 2);
    plan.tier = i / 2;
    billing.planList.push_back(plan);
  }
  for (int i = 0; i < 10; ++i) {
    tovik::platform::CreditPack pack;
    pack.code = "pack-" + std::to_string(i);
    // The extra i * 7 keeps credits from being a plain multiple of the price: pack-3 has 421
    // credits for 40000.
    pack.credits = 100 * (i + 1) + i * 7;
    pack.priceKopecks = 10000 * (i + 1);
    pack.currency = "RUB";
    billing.packList.push_back(pack);
  }
  // Every third row from the first is a purchase, which makes 67 purchases and 133 debits.
  for (int i = 0; i < 200; ++i)
    billing.history.push_back({"h-" + std::to_string(i), i % 3 ? "debit" : "purchase", 10, 1000 - i,
                               tovik::platform::WallClock::now(), std::string("Project")});
  tovik::platform::BillingSubscription subscription;
  // The code has to be one of those made above, here the yearly plan of family-1.
  subscription.plan = subscription.effectivePlan = "plan-3";
  subscription.status = tovik::platform::BillingStatus::active;
  subscription.cardMask = "**42";
  billing.subscribed = subscription;
}

// A notification of the controller through to the document's variables and the element's rebuild.
void BM_BillingDataPublishes(benchmark::State& state) {
  base::EventLoop loop;
  FakeBilling billing;
  fill(billing);
  // The builder is registered before the document is shown, because the document refers to
  // BillingData by name.
  tovik::render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<tovik::product_ui::ProductDataBuilder>(
          tovik::product_ui::billingDataDefinition(billing))});
  quillon::HeadlessHost host{{1440, 900}};
  // The column declares the variables with starting values and the element below binds to them, so
  // a publication has somewhere to land.
  auto root = tovik::language::TovikElementParser::fromString(
      "Column @plans: 0 @count: 0 @subscription: null @packs: 0 @creditHistory: 0 @payments: 0\n"
      "  BillingData plans: $plans count: $count subscription: $subscription packs: $packs "
      "creditHistory: $creditHistory payments: $payments\n"
      "    Text \"billing\"\n");
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(),
                                                     quillon::makeView<tovik::render::TovikBuilder>(root)));
  // The first build and the work it queued are finished here, before the clock starts.
  loop.runUntilIdle();
  host.pump();
  for (auto _ : state) {
    // The data is the same each time; the pump belongs to the measurement because it carries the
    // rebuild.
    billing.notifyListeners();
    host.pump();
  }
  // An empty root and one more pump take the document down while the billing object and the loop
  // still exist.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
}
BENCHMARK(BM_BillingDataPublishes)->Unit(benchmark::kMillisecond);

// The rows alone, beside it.
void BM_BillingRows(benchmark::State& state) {
  base::EventLoop loop;
  FakeBilling billing;
  fill(billing);
  // No host or document is involved, so the difference from the benchmark above is the cost of
  // publishing and rebuilding.
  for (auto _ : state) benchmark::DoNotOptimize(tovik::product_ui::billingValues(billing));
}
BENCHMARK(BM_BillingRows)->Unit(benchmark::kMillisecond);

}  // namespace
