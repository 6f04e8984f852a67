#include "preview_engine/client/preview_records_command.h"

#include <chrono>
#include <stdexcept>

#include "base/async/exception_text.h"
#include "preview_engine/client/preview_state_values.h"
#include "preview_engine/protocol/preview_bridge_names.h"
#include "render/components/records/tovik_record_fixtures.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_record_store_interface.h"

namespace tovik::preview_engine {
namespace {

using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

std::optional<std::string> recordsTextArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value || value->isNull()) return std::nullopt;
  if (const auto* text = value->get<std::string>()) return *text;
  throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
}

const std::string& recordsCollectionOf(const std::optional<std::string>& collection) {
  if (!collection) throw std::invalid_argument("\"collection\" is required");
  return *collection;
}

int64_t recordsNowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

base::Future<EncodableMap> recordsReply(EncodableValue arguments) {
  const std::string action = recordsTextArgument(arguments, "action").value_or("list");
  const std::optional<std::string> collection = recordsTextArgument(arguments, "collection");
  const std::shared_ptr<render::TovikRecordStoreInterface> store =
      render::tovikRenderHost().services.defaultRecordStore;
  if (!store) co_return EncodableMap{{"error", "This preview has no record store."}};
  const std::shared_ptr<render::TovikRecordsController> controller = render::TovikRegister::recordsController();
  if (action == "read") {
    EncodableList records;
    for (const language::TovikMapPtr& record : co_await store->list(recordsCollectionOf(collection))) {
      records.emplace_back(language::tovikTextForm(language::TovikValue(record)));
    }
    co_return EncodableMap{{"records", std::move(records)}};
  }
  if (action == "fill") {
    const std::string& name = recordsCollectionOf(collection);
    EncodableList given;
    if (const EncodableValue* records = arguments.find("records"); records && !records->isNull()) {
      const auto* list = records->get<EncodableList>();
      if (!list) throw std::invalid_argument("\"records\" must be a list");
      given = *list;
    }
    const int64_t nowMs = render::TovikRecordsController::systemNowMs();
    int64_t written = 0;
    for (const EncodableValue& item : given) {
      const auto* map = item.get<EncodableMap>();
      if (!map) continue;
      auto fields = std::make_shared<language::TovikMap>();
      for (const auto& [key, value] : *map) {
        if (const auto* text = key.get<std::string>()) fields->set(*text, tovikValueFromEncodable(value));
      }
      fields = render::materializeFixtureRecord(fields, nowMs);
      if (controller) {
        (void)co_await controller->add(name, fields);
      } else {
        fields->set("id", "seed_" + std::to_string(recordsNowMicros()) + "_" + std::to_string(written));
        co_await store->put(name, fields);
      }
      ++written;
    }
    co_return EncodableMap{{"written", written}};
  }
  if (action == "clear") {
    const std::string& name = recordsCollectionOf(collection);
    if (controller) {
      co_await controller->clear(name);
    } else {
      co_await store->clear(name);
    }
    co_return EncodableMap{{"ok", true}};
  }
  EncodableList collections;
  for (const std::string& name : co_await store->collections()) {
    const auto records = co_await store->list(name);
    collections.emplace_back(EncodableMap{{"name", name}, {"count", int64_t(records.size())}});
  }
  co_return EncodableMap{{"collections", std::move(collections)}};
}

}  // namespace

base::Future<void> handleRecordsCommand(EncodableValue arguments, PreviewEventSender send) {
  const EncodableValue* given = arguments.find("requestId");
  EncodableMap data{{"requestId", given ? *given : EncodableValue()}};
  try {
    for (auto& field : co_await recordsReply(arguments)) data.push_back(std::move(field));
  } catch (...) {
    data.emplace_back("error", base::exceptionText(std::current_exception()));
  }
  send(bridge_event::records, std::move(data));
}

}  // namespace tovik::preview_engine
