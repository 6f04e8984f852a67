#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/stateful_view.h"
#include "render/session/tovik_session.h"

namespace tovik::render {

class TovikCacheInterface;
class TovikCredentialStoreInterface;
class TovikHttpClientInterface;
class TovikStorageInterface;

struct TovikSessionSlots {
  language::TovikElementPtr loading;
  language::TovikElementPtr signedOut;
  language::TovikElementPtr ready;
  bool hasSlots = false;
  static TovikSessionSlots of(const std::vector<language::TovikElementPtr>& children);
};

struct TovikSessionOutputs {
  language::TovikValue user, signedIn, accessToken, pending, signIn, signOut, refresh, acceptPair, status, error;
};

class TovikSessionWidget : public quillon::StatefulView {
 public:
  TovikSessionWidget(TovikSessionConfig config, std::string baseUrl, std::string storageKey,
                     std::optional<std::string> signedOutRoute, std::shared_ptr<TovikHttpClientInterface> client,
                     std::shared_ptr<TovikStorageInterface> storage, std::shared_ptr<TovikCacheInterface> cache,
                     std::shared_ptr<TovikCredentialStoreInterface> credentials, TovikSessionSlots slots,
                     TovikSessionOutputs outputs, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        config(std::move(config)),
        baseUrl(std::move(baseUrl)),
        storageKey(std::move(storageKey)),
        signedOutRoute(std::move(signedOutRoute)),
        client(std::move(client)),
        storage(std::move(storage)),
        cache(std::move(cache)),
        credentials(std::move(credentials)),
        slots(std::move(slots)),
        outputs(std::move(outputs)) {}
  std::unique_ptr<quillon::State> createState() const override;

  TovikSessionConfig config;
  std::string baseUrl;
  std::string storageKey;
  std::optional<std::string> signedOutRoute;
  std::shared_ptr<TovikHttpClientInterface> client;
  std::shared_ptr<TovikStorageInterface> storage;
  std::shared_ptr<TovikCacheInterface> cache;
  std::shared_ptr<TovikCredentialStoreInterface> credentials;
  TovikSessionSlots slots;
  TovikSessionOutputs outputs;
};

}  // namespace tovik::render
