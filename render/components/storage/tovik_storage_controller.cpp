/*
 * Resets stored values by key and remembers which keys there are to reset. The registry is itself
 * a stored value, a list encoded as JSON text under kRegistryKey: remember adds to it,
 * readRegistry decodes it, and reset runs clear over what it finds. clear asks the shared bindings
 * first and turns to the storage alone when no default was declared. Documents reach clear and
 * reset through the map that create registers; its functions hold the controller weakly, so the
 * caller of create has to keep it.
 */
#include "render/components/storage/tovik_storage_controller.h"

#include "language/expression/tovik_async_value.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"
#include "render/components/storage/tovik_storage_bindings.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render {

using language::TovikValue;

std::shared_ptr<TovikStorageController> TovikStorageController::create(std::shared_ptr<TovikStorageInterface> storage) {
  auto controller = std::make_shared<TovikStorageController>(PassKey{}, std::move(storage));
  TovikAmbient::scope().registerApi(kAmbientName, controller->ambientApi());
  return controller;
}

void TovikStorageController::dispose() { TovikAmbient::scope().unregisterApi(kAmbientName); }

base::Future<void> TovikStorageController::clear(const std::string& key) {
  if (TovikStorageBindings::instance().resetDeclaredKey(key, *storage_)) return base::makeReadyFuture();
  return storage_->setValue(key, TovikValue());
}

base::Future<std::int64_t> TovikStorageController::reset() {
  // Keeps the controller alive across the awaits, since clear uses storage_ after each of them.
  auto self = shared_from_this();
  base::Future<std::vector<std::string>> read = readRegistry();
  const std::vector<std::string> keys = co_await read;
  // One key at a time, each finished before the next. The registry itself is not emptied, so with
  // "a" and "b" registered the result is 2 whether or not either held a value.
  for (const std::string& key : keys) {
    base::Future<void> cleared = clear(key);
    co_await cleared;
  }
  co_return static_cast<std::int64_t>(keys.size());
}

base::Future<std::vector<std::string>> TovikStorageController::readRegistry() {
  auto self = shared_from_this();
  base::Future<TovikValue> read = storage_->getValue(kRegistryKey);
  const TovikValue stored = co_await read;
  std::vector<std::string> keys;
  // A registry that is absent, empty or not a JSON list counts as no keys, so the next remember
  // starts a new list.
  if (!stored.isText() || stored.asText().empty()) co_return keys;
  language::TovikJsonResult decoded = language::tovikJsonDecode(stored.asText());
  if (!decoded.ok || !decoded.value.isList()) co_return keys;
  for (const TovikValue& item : decoded.value.asList()->items) {
    if (item.isText()) keys.push_back(item.asText());
  }
  co_return keys;
}

base::Future<void> TovikStorageController::remember(const std::string& keyText) {
  auto self = shared_from_this();
  // Copied before the await, as the caller's string may be gone when the coroutine resumes.
  const std::string key = keyText;
  base::Future<std::vector<std::string>> read = readRegistry();
  std::vector<std::string> keys = co_await read;
  for (const std::string& known : keys) {
    // A known key ends the call without a write, so remembering it again adds no duplicate.
    if (known == key) co_return;
  }
  keys.push_back(key);
  std::vector<TovikValue> items(keys.begin(), keys.end());
  language::TovikJsonResult encoded = language::tovikJsonEncode(TovikValue::list(std::move(items)));
  base::Future<void> written = storage_->setValue(kRegistryKey, encoded.value);
  co_await written;
}

TovikValue TovikStorageController::ambientApi() {
  // Weak, so the registered functions do not keep the controller alive; once it is gone they
  // return none.
  std::weak_ptr<TovikStorageController> weak = weak_from_this();
  auto api = std::make_shared<language::TovikMap>();
  api->set(TovikValue("clear"),
           TovikValue(std::make_shared<language::TovikInvocable>(
               [weak](const std::vector<TovikValue>& args, const language::TovikMapPtr&) -> TovikValue {
                 auto self = weak.lock();
                 // No key at all is passed over silently, while a key of the wrong type or an
                 // empty one is reported below.
                 if (!self || args.empty() || args[0].isNone()) return {};
                 if (!args[0].isText() || args[0].asText().empty()) {
                   const std::string got = args[0].isText() ? "an empty string" : language::tovikTypeName(args[0]);
                   language::TovikExpressionContext::reportArgumentDegraded(
                       "storage.clear", "the key must be a non-empty name, got " + got + " \u2014 nothing was reset");
                   return {};
                 }
                 (void)self->clear(args[0].asText());
                 return {};
               })));
  api->set(TovikValue("reset"),
           TovikValue(std::make_shared<language::TovikInvocable>(
               [weak](const std::vector<TovikValue>&, const language::TovikMapPtr&) -> TovikValue {
                 auto self = weak.lock();
                 if (!self) return {};
                 base::Future<std::int64_t> count = self->reset();
                 // A count that is ready without error goes out as a plain number. A pending or
                 // failed one is wrapped as an async value, so get() is not called on an error.
                 if (count.isReady() && !count.hasError()) return TovikValue(count.get());
                 return TovikValue(std::make_shared<language::TovikAsyncValue>(
                     count.then([](std::int64_t n) { return TovikValue(n); })));
               })));
  return TovikValue(api);
}

}  // namespace tovik::render
