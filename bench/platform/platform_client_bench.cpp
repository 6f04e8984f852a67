// One authenticated JSON call of the platform client over loopback (goal: median at most 2 ms),
// beside the same request sent on the bare HTTP client.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/authed_http.h"
#include "platform/tests/platform_fakes.h"

namespace {

using namespace tovik;

const base::Json kScript = {{"routes", {{"/api/v1/organizations", {{{"body", R"([{"orgId":"o1","name":"A"}])"}}}}}}};

void BM_AuthedJsonCallOverLoopback(benchmark::State& state) {
  base::EventLoop loop;
  base::testing_http::ScriptedHttpServer server(kScript);
  platform::testing::MemoryTokenStore memory;
  base::waitFor(memory.store->setCurrent(std::string("me@x")));
  base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
  platform::AuthedHttp http({server.url("")}, memory.store, {}, std::make_shared<base::CurlHttpClient>());
  for (auto _ : state) {
    const base::Json answer = base::waitFor(http.sendJson({.path = "/api/v1/organizations"}));
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_AuthedJsonCallOverLoopback)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareHttpCallOverLoopback(benchmark::State& state) {
  base::EventLoop loop;
  base::testing_http::ScriptedHttpServer server(kScript);
  base::CurlHttpClient client;
  for (auto _ : state) {
    base::HttpRequest request;
    request.url = server.url("/api/v1/organizations");
    const base::HttpResponse response = base::waitFor(client.send(std::move(request)));
    benchmark::DoNotOptimize(response);
  }
}
BENCHMARK(BM_BareHttpCallOverLoopback)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
