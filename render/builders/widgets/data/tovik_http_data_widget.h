/*
 * Describes one HTTP data element as plain values, from which the state it creates runs the
 * request and publishes the results. The request says what to fetch and when, the outputs say
 * where results go, and the slots are what is shown meanwhile. The state reads these members
 * afresh through its widget, and compares old and new ones on an update to decide whether to fetch
 * again.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::render {

class TovikCacheInterface;
class TovikHttpClientInterface;

// Values naming the variables to write to. An update that brings another data or refresh variable
// makes the state publish refresh again.
struct TovikHttpDataOutputs {
  language::TovikValue data;
  language::TovikValue loaded;
  language::TovikValue error;
  language::TovikValue errorData;
  language::TovikValue status;
  language::TovikValue pending;
  language::TovikValue refresh;
};

struct TovikHttpDataRequest {
  std::string url;
  std::string method = "GET";
  std::optional<std::string> body;
  bool immediate = true;
  // Applies to url alone; other changed fields start no request.
  bool watch = true;
  // Stored bodies are read only if this is set and the widget also has a cache object.
  bool cache = false;
  // Read at the first watched change and then kept by the state, so later values have no effect on
  // it.
  std::int64_t debounceMs = 300;
};

class TovikHttpDataWidget : public quillon::StatefulView {
 public:
  TovikHttpDataWidget(TovikHttpDataRequest request, TovikHttpDataOutputs outputs,
                      std::shared_ptr<TovikHttpClientInterface> client, std::shared_ptr<TovikCacheInterface> cache,
                      std::optional<std::string> scopeKey, TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        request(std::move(request)),
        outputs(std::move(outputs)),
        client(std::move(client)),
        cache(std::move(cache)),
        scopeKey(std::move(scopeKey)),
        slots(std::move(slots)) {}
  std::unique_ptr<quillon::State> createState() const override;

  TovikHttpDataRequest request;
  TovikHttpDataOutputs outputs;
  std::shared_ptr<TovikHttpClientInterface> client;
  std::shared_ptr<TovikCacheInterface> cache;
  // Enters the cache key together with method, URL and body.
  std::optional<std::string> scopeKey;
  TovikLifecycleSlots slots;
};

}  // namespace tovik::render
