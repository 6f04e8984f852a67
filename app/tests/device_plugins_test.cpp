#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/host/tovik_app_host.h"
#include "app/device/geo_plugin.h"
#include "app/device/info_plugin.h"
#include "app/shell/tovik_app_builders_plugin.h"
#include "app/device/location_platform.h"
#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "app/plugins/plugin_registrant.h"
#include "app/plugins/studio_plugin_registrations.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::app {
namespace device_plugins_test {

using render::TovikGeoPosition;
using render::TovikGeoResult;
using render::TovikGeoStatus;

TEST(InfoPlugin, ReadsTheLinuxDevice) {
  base::TempDir folder("tovik-device-test");
  base::writeFileAtomically(folder.file("machine-id"), "0123456789abcdef0123456789abcdef\n");
  base::writeFileAtomically(
      folder.file("os-release"),
      "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n# comment\nPRETTY_NAME='Debian 12 \"x\"'\n");
  base::writeFileAtomically(folder.file("vendor"), "QEMU\n");
  InfoPlugin plugin(
      LinuxDeviceInfo({folder.file("machine-id"), folder.file("os-release"), folder.file("vendor")}));
  EXPECT_EQ(plugin.systemInfo(), std::nullopt);
  base::EventLoop loop;
  base::waitFor(plugin.initialize());
  const SystemInfo& info = *plugin.systemInfo();
  EXPECT_EQ(info.osName, "Linux");
  EXPECT_EQ(info.osDisplayVersion, "12");
  EXPECT_EQ(info.osProductName, "Debian 12 \"x\"");
  EXPECT_EQ(info.manufacturer, "QEMU");
  EXPECT_THAT(info.deviceId, ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(info.deviceId.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(info.deviceId, LinuxDeviceInfo::deviceIdFor("0123456789abcdef0123456789abcdef"));
  EXPECT_NE(info.deviceId, LinuxDeviceInfo::deviceIdFor("0123456789abcdef0123456789abcdee"));

  InfoPlugin bare(LinuxDeviceInfo({folder.file("none"), folder.file("none"), folder.file("none")}));
  base::waitFor(bare.initialize());
  EXPECT_EQ(*bare.systemInfo(), (SystemInfo{"", "Linux", "", "", ""}));
}

TEST(StudioPluginRegistrations, InstallGeolocationAndJoinTheInformationPlugin) {
  TovikAppHost host;
  const TovikAppHostScope scope(host);
  PluginRegistrant::registerAll(studioPluginRegistrations());
  EXPECT_EQ(render::tovikRenderHost().services.defaultGeolocation, GeoPlugin::instance());
  EXPECT_EQ(PluginManager::instance().getFirst<InfoInterface>(), InfoPlugin::instance());
  // The information plug-in, then the app-shell builders.
  EXPECT_EQ(PluginManager::instance().getAllType().size(), 2u);
  EXPECT_TRUE(PluginManager::instance().getFirst<TovikAppBuildersPlugin>());
}

TEST(StudioPluginRegistrations, ThePanelsComeBeforeTheAppBuildersAndTheEditorAfterThem) {
  std::vector<std::string> ran;
  const auto mark = [&ran](std::string name) { return [&ran, name] { ran.push_back(name); }; };
  std::vector<std::string> packages;
  for (const PluginRegistration& registration :
       studioPluginRegistrations({"panels_plugins", mark("panels")}, {"tovik_editor", mark("editor")}))
    packages.push_back(registration.package);
  EXPECT_EQ(packages,
            (std::vector<std::string>{"geolocation", "information", "panels_plugins", "app_builders", "tovik_editor"}));
  // A registration that is not given keeps no place.
  EXPECT_EQ(studioPluginRegistrations({"panels_plugins", mark("panels")}).size(), 4u);
}

class FakeLocation final : public LocationPlatform {
 public:
  base::Future<bool> isLocationServiceEnabled() override { return base::makeReadyFuture(enabled); }
  base::Future<LocationPermission> checkPermission() override {
    ++checks;
    return base::makeReadyFuture(checks == 1 ? first : later);
  }
  base::Future<LocationPermission> requestPermission() override {
    ++requests;
    return base::makeReadyFuture(answer);
  }
  base::Stream<TovikGeoPosition> positionStream() override { return positions.stream(); }
  base::Future<std::optional<TovikGeoPosition>> lastKnownPosition() override {
    return base::makeReadyFuture(lastKnown);
  }

  bool enabled = true;
  LocationPermission first = LocationPermission::whileInUse;
  LocationPermission later = LocationPermission::whileInUse;
  LocationPermission answer = LocationPermission::denied;
  std::optional<TovikGeoPosition> lastKnown;
  base::StreamController<TovikGeoPosition> positions;
  int checks = 0;
  int requests = 0;
};

class GeoPluginTest : public ::testing::Test {
 protected:
  GeoPluginTest() { initializeAppLogger(); }

  // Runs a request, moving the clock by `wait` once it is under way.
  TovikGeoResult request(std::chrono::milliseconds wait, const std::function<void()>& meanwhile = {}) {
    base::Future<TovikGeoResult> result = plugin.requestPosition();
    loop.runUntilIdle();
    if (meanwhile) meanwhile();
    clock.advance(wait);
    loop.runUntilIdle();
    EXPECT_TRUE(result.isReady());
    return result.get();
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<FakeLocation> platform = std::make_shared<FakeLocation>();
  GeoPlugin plugin{platform};
};

TEST_F(GeoPluginTest, ServiceOffIsUnavailableWithoutAskingForPermission) {
  platform->enabled = false;
  EXPECT_EQ(request(std::chrono::milliseconds(0)),
            (TovikGeoResult{TovikGeoStatus::unavailable, std::nullopt}));
  EXPECT_EQ(platform->checks, 0);
}

TEST_F(GeoPluginTest, PermissionAnswersDecideTheStatus) {
  struct Case {
    LocationPermission first;
    LocationPermission answer;
    TovikGeoStatus status;
  };
  for (const Case& each :
       {Case{LocationPermission::denied, LocationPermission::denied, TovikGeoStatus::denied},
        Case{LocationPermission::deniedForever, LocationPermission::denied, TovikGeoStatus::deniedForever},
        Case{LocationPermission::unableToDetermine, LocationPermission::denied, TovikGeoStatus::unavailable},
        Case{LocationPermission::denied, LocationPermission::deniedForever, TovikGeoStatus::deniedForever}}) {
    platform->checks = 0;
    platform->first = each.first;
    platform->answer = each.answer;
    EXPECT_EQ(request(std::chrono::milliseconds(0)).status, each.status) << render::toString(each.status);
  }
}

TEST_F(GeoPluginTest, GrantedInTheDialogGoesOnToTheFix) {
  platform->first = LocationPermission::denied;
  platform->answer = LocationPermission::always;
  const TovikGeoResult result = request(std::chrono::milliseconds(100), [&] {
    platform->positions.addError(std::make_exception_ptr(std::runtime_error("glitch")));
    platform->positions.add({52.5, 13.4});
    platform->positions.add({0, 0});
  });
  EXPECT_EQ(result, (TovikGeoResult{TovikGeoStatus::granted, TovikGeoPosition{52.5, 13.4}}));
  EXPECT_EQ(platform->requests, 1);
}

TEST_F(GeoPluginTest, NoFixFallsBackToTheLastKnownPosition) {
  platform->lastKnown = TovikGeoPosition{1, 2};
  base::Future<TovikGeoResult> result = plugin.requestPosition();
  clock.advance(std::chrono::milliseconds(14999));
  EXPECT_FALSE(result.isReady());
  clock.advance(std::chrono::milliseconds(1));
  loop.runUntilIdle();
  ASSERT_TRUE(result.isReady());
  EXPECT_EQ(result.get(), (TovikGeoResult{TovikGeoStatus::granted, TovikGeoPosition{1, 2}}));
  // A late fix finds no one listening.
  EXPECT_FALSE(platform->positions.hasListeners());
}

TEST_F(GeoPluginTest, NoFixAndNoLastPositionChecksThePermissionAgain) {
  platform->later = LocationPermission::whileInUse;
  EXPECT_EQ(request(std::chrono::seconds(15)), (TovikGeoResult{TovikGeoStatus::unavailable, std::nullopt}));
  EXPECT_EQ(platform->checks, 2);
  EXPECT_FALSE(platform->positions.hasListeners());
  platform->checks = 0;
  platform->later = LocationPermission::deniedForever;
  EXPECT_EQ(request(std::chrono::seconds(15)).status, TovikGeoStatus::deniedForever);
}

TEST(TovikGeoStatus, TextForm) {
  EXPECT_EQ(render::toString(TovikGeoStatus::deniedForever), "TovikGeoStatus.deniedForever");
}

}  // namespace device_plugins_test
}  // namespace tovik::app
