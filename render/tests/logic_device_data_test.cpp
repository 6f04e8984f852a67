#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "language/variables/tovik_callback_variable.h"
#include "quillon/services/clipboard.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_geolocation_interface.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace logic_device_data_test {

using language::TovikValue;

// Answers each request when told to, counting the requests.
class HeldGeolocation : public TovikGeolocationInterface {
 public:
  base::Future<TovikGeoResult> requestPosition() override {
    ++requests;
    promise = std::make_unique<base::Promise<TovikGeoResult>>();
    return promise->future();
  }
  int requests = 0;
  std::unique_ptr<base::Promise<TovikGeoResult>> promise;
};

class DeviceDataTest : public testing::HeadlessDocumentTest {
 protected:
  void TearDown() override {
    tovikRenderHost().services.defaultGeolocation = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  void call(const std::string& name) { valueOf(name).objectAs<language::TovikCallbackVariable>()->call(); }
  void pump() { clock.advance(std::chrono::milliseconds(20)); }
};

TEST_F(DeviceDataTest, GeoDataWithoutAHostIsUnavailable) {
  show("Column @s: 0 @st: 0 @r: 0\n  GeoData supported: $s status: $st request: $r\n", {100, 100});
  EXPECT_TRUE(valueOf("s") == TovikValue(false));
  EXPECT_TRUE(valueOf("st") == TovikValue("unavailable"));
  call("r");
  EXPECT_TRUE(valueOf("st") == TovikValue("unavailable"));
}

TEST_F(DeviceDataTest, GeoDataPublishesAGrantedFixOnce) {
  auto geo = std::make_shared<HeldGeolocation>();
  tovikRenderHost().services.defaultGeolocation = geo;
  show("Column @s: 0 @st: 0 @r: 0 @lat: 0 @lng: 0 @seen: 0\n"
       "  GeoData supported: $s status: $st request: $r latitude: $lat longitude: $lng "
       "onLocated: (a, b){ seen = a + b }\n",
       {100, 100});
  EXPECT_TRUE(valueOf("s") == TovikValue(true));
  EXPECT_TRUE(valueOf("st") == TovikValue("idle"));
  call("r");
  call("r");
  EXPECT_EQ(geo->requests, 1) << "a second request waits for the first";
  EXPECT_TRUE(valueOf("st") == TovikValue("requesting"));
  geo->promise->setValue(TovikGeoResult{TovikGeoStatus::granted, TovikGeoPosition{52.5, 13.25}});
  pump();
  EXPECT_TRUE(valueOf("st") == TovikValue("granted"));
  EXPECT_DOUBLE_EQ(valueOf("lat").asDouble(), 52.5);
  EXPECT_DOUBLE_EQ(valueOf("lng").asDouble(), 13.25);
  EXPECT_DOUBLE_EQ(valueOf("seen").asDouble(), 65.75);
  call("r");
  geo->promise->setValue(TovikGeoResult{TovikGeoStatus::deniedForever, std::nullopt});
  pump();
  EXPECT_TRUE(valueOf("st") == TovikValue("deniedForever"));
  call("r");
  geo->promise->setError(std::make_exception_ptr(std::runtime_error("gone")));
  pump();
  EXPECT_TRUE(valueOf("st") == TovikValue("unavailable"));
  EXPECT_EQ(geo->requests, 3);
}

TEST_F(DeviceDataTest, PermissionDataIsNeverSupportedHere) {
  show("Column @s: 0 @st: 0 @r: 0\n  PermissionData \"camera\" supported: $s status: $st request: $r\n", {100, 100});
  EXPECT_TRUE(valueOf("s") == TovikValue(false));
  EXPECT_TRUE(valueOf("st") == TovikValue("unavailable"));
  call("r");
  EXPECT_TRUE(valueOf("st") == TovikValue("unavailable"));
}

TEST_F(DeviceDataTest, ClipboardCopiesTheCurrentText) {
  show("Column @c: 0 @t: \"abc\"\n  Clipboard copy: $c text: $t\n", {100, 100});
  quillon::Clipboard::setData("before");
  call("c");
  EXPECT_EQ(quillon::Clipboard::getData(), std::optional<std::string>("abc"));
  valueOf("t");
  root->children.at(0)->params.find("t")->objectPtr<language::TovikSubscribeVariable>()->setValue(TovikValue(""));
  pump();
  call("c");  // an empty text copies nothing
  EXPECT_EQ(quillon::Clipboard::getData(), std::optional<std::string>("abc"));
}

}  // namespace logic_device_data_test
}  // namespace tovik::render
