#pragma once

#include <memory>

namespace tovik::render {

class TovikAppUpdateInterface;
class TovikAssetBundle;
class TovikCacheInterface;
class TovikCredentialStoreInterface;
class TovikDataLoaderInterface;
class TovikGeolocationInterface;
class TovikHttpClientInterface;
class TovikHttpHeadersInterface;
class TovikRecordStoreInterface;
class TovikStorageInterface;
class TovikViewFactory;

// The services a host hands the renderer; each may be absent. Hosts fill them before the default
// register is first used: which host-dependent builders it holds is decided then.
struct TovikRegisterServices {
  std::shared_ptr<TovikStorageInterface> defaultStorage;
  std::shared_ptr<TovikHttpClientInterface> defaultHttpClient;
  std::shared_ptr<TovikHttpHeadersInterface> defaultHttpHeaders;
  std::shared_ptr<TovikViewFactory> defaultViewFactory;
  std::shared_ptr<TovikDataLoaderInterface> defaultDataLoader;
  std::shared_ptr<TovikCacheInterface> defaultCache;
  std::shared_ptr<TovikRecordStoreInterface> defaultRecordStore;
  // Where sign-in tokens are kept; without one they live only as long as the process.
  std::shared_ptr<TovikCredentialStoreInterface> defaultCredentialStore;
  // Read by the `AppUpdate` element when it builds, not when the register is made.
  std::shared_ptr<TovikAppUpdateInterface> defaultAppUpdate;
  std::shared_ptr<TovikGeolocationInterface> defaultGeolocation;
  // The bundle asset data loaders read from; the program's own bundle while null.
  std::shared_ptr<TovikAssetBundle> contentBundle;
};

}  // namespace tovik::render
