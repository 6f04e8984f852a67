/*
 * Checks that a host offering storage, HTTP, data loading and a record store gets real builders
 * for the data elements. Because the controllers live as long as the process, the check is split
 * in two: one test does the work but skips itself unless an environment variable is set, and the
 * other starts this same binary with that variable and a filter for the first. The parent then
 * judges the child by its exit code and printed output.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/process/run_process.h"

#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/hosts/tovik_http_headers_interface.h"
#include "render/tests/records_test_support.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace data_register_test {

// Answers each request at once with status 501 and an empty body, so no network is touched. The
// test needs a client to be present, not a useful reply.
class NoClient : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string&, const std::string&, const TovikHttpRequestOptions&) override {
    return base::makeReadyFuture(TovikHttpResponse{501, ""});
  }
};

class NoHeaders : public TovikHttpHeadersInterface {
 public:
  void setHeader(const std::string&, const std::string&) override {}
};

// The controllers are made once per process, so the check runs in a child of its own.
TEST(DataRegisterChild, AHostWithEveryServiceGetsEveryDataElementBuilt) {
  // In an ordinary run this test skips, so it does not create the once-per-process controllers
  // that other tests in the binary would then share.
  if (!std::getenv("TOVIK_TEST_DATA_REGISTER")) GTEST_SKIP() << "run by DataRegister in a child process";
  base::EventLoop loop;
  // The services are set before registration and cleared only after the controllers have been
  // asked for. Clearing them earlier could leave a controller with nothing to work on.
  tovikRenderHost().services.defaultStorage = std::make_shared<testing::FakeStorage>();
  tovikRenderHost().services.defaultHttpClient = std::make_shared<NoClient>();
  tovikRenderHost().services.defaultHttpHeaders = std::make_shared<NoHeaders>();
  tovikRenderHost().services.defaultDataLoader = std::make_shared<testing::FakeDataLoader>();
  tovikRenderHost().services.defaultRecordStore = std::make_shared<testing::FakeRecordStore>();
  std::unique_ptr<TovikRegister> made = TovikRegister::registerDefault();
  EXPECT_NE(TovikRegister::recordsController(), nullptr);
  EXPECT_EQ(TovikRegister::recordsController(), TovikRegister::recordsController()) << "made once";
  EXPECT_NE(TovikRegister::storageController(), nullptr);
  tovikRenderHost().services.defaultStorage = nullptr;
  tovikRenderHost().services.defaultHttpClient = nullptr;
  tovikRenderHost().services.defaultHttpHeaders = nullptr;
  tovikRenderHost().services.defaultDataLoader = nullptr;
  tovikRenderHost().services.defaultRecordStore = nullptr;
  for (const char* name : {"Storage", "HttpHeaders", "JsonData", "Records", "HttpData", "Session"}) {
    const TovikElementBuilderPtr builder = made->builderFor(name);
    ASSERT_NE(builder, nullptr) << name;
    // Finding a builder is not enough, since a placeholder would also be non-null. The element
    // must have a builder of its own and a parameter table with a summary.
    EXPECT_FALSE(isTovikPlaceholderBuilder(builder.get())) << name;
    ASSERT_NE(builder->paramTable(), nullptr) << name;
    EXPECT_FALSE(builder->paramTable()->summary.empty()) << name;
  }
}

TEST(DataRegister, AHostWithEveryServiceGetsEveryDataElementBuilt) {
  base::EventLoop loop;
  base::ProcessOptions options;
  // On Linux this path leads to the running executable, so the child is the same test binary.
  options.program = "/proc/self/exe";
  options.arguments = {"--gtest_filter=DataRegisterChild.*"};
  options.environment = {{"TOVIK_TEST_DATA_REGISTER", "1"}};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(60)));
  EXPECT_EQ(result.exitCode, 0) << result.standardOutput;
  // A skipped test also exits with 0. Looking for one passed test in the output proves that the
  // child ran the check, for instance after a rename that the filter or variable no longer
  // matches.
  EXPECT_NE(result.standardOutput.find("[  PASSED  ] 1 test"), std::string::npos) << result.standardOutput;
}

}  // namespace data_register_test
}  // namespace tovik::render
