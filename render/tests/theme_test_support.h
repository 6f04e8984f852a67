#pragma once

// Fakes of the host's data loader and storage, and a way to evaluate one expression of a
// document, for the theme, strings and ambient tests.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_report.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render::testing {

// Files by path. A held path answers only when released, so a test can order completions.
class FakeDataLoader : public TovikDataLoaderInterface {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    requests.push_back(path);
    if (held.count(path)) {
      pending.emplace_back(path, base::Promise<std::optional<std::string>>());
      return pending.back().second.future();
    }
    auto file = files.find(path);
    return base::makeReadyFuture(file == files.end() ? std::optional<std::string>() : std::optional(file->second));
  }
  // Answers every held request of the path with the file as it is now.
  void release(const std::string& path) {
    held.erase(path);
    for (auto& [requested, promise] : pending) {
      if (requested != path || promise.isCompleted()) continue;
      auto file = files.find(path);
      promise.setValue(file == files.end() ? std::optional<std::string>() : std::optional(file->second));
    }
  }
  std::map<std::string, std::string> files;
  std::map<std::string, bool> held;
  std::vector<std::string> requests;
  std::vector<std::pair<std::string, base::Promise<std::optional<std::string>>>> pending;
};

class FakeStorage : public TovikStorageInterface {
 public:
  base::Future<language::TovikValue> getValue(const std::string& key) override {
    auto value = values.find(key);
    return base::makeReadyFuture(value == values.end() ? language::TovikValue() : value->second);
  }
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override {
    values[key] = value;
    ++writes;
    base::Promise<void> done;
    done.setValue();
    return done.future();
  }
  std::map<std::string, language::TovikValue> values;
  int writes = 0;
};

// Collects the degrade reports of expression evaluations while it lives.
class DegradeRecorder {
 public:
  DegradeRecorder() {
    language::TovikExpressionContext::onDegrade = [this](const language::TovikExpressionDegradeWarning& warning) {
      messages.push_back(warning.message);
    };
  }
  ~DegradeRecorder() { language::TovikExpressionContext::onDegrade = nullptr; }
  std::vector<std::string> messages;
};

// Evaluates `expression` as the attribute of an element of a document of its own, whose root
// looks names up through `root` set-up (none: the process-wide lookup).
inline language::TovikValue evaluateInDocument(const std::string& expression,
                                               const std::function<void(language::TovikRootElement&)>& bind = {}) {
  auto root = language::TovikElementParser::fromString("Probe v: {" + expression + "}\n");
  if (bind) bind(*root);
  mountTovikElement(*root);
  language::TovikElement& element = *root->children.at(0);
  mountTovikElement(element);
  const language::TovikValue* raw = element.params.find("v");
  if (!raw) return {};
  if (auto context = raw->objectAs<language::TovikExpressionContext>()) return context->evaluate();
  if (auto variable = raw->objectAs<language::TovikSubscribeVariable>()) return variable->value();
  return *raw;
}

inline language::TovikMapPtr jsonMap(const std::string& text) {
  language::TovikJsonResult decoded = language::tovikJsonDecode(text);
  EXPECT_TRUE(decoded.ok) << decoded.error;
  return decoded.value.isMap() ? decoded.value.asMap() : std::make_shared<language::TovikMap>();
}

}  // namespace tovik::render::testing
