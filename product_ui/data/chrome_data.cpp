/*
 * Loads one JSON asset as text, decodes it and publishes the value with its item count. The order
 * of calls matters: values() must run before start(), because it records the source that start()
 * loads from. When the load ends, the coroutine stores the value, turns the slot ready and
 * announces the change.
 */
#include "language/values/tovik_json.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// One JSON asset of the interface project, loaded once per element from the "src" it was first
// shown with; a missing asset, a failed load and bad JSON all leave "data" absent.
class ChromeDataSession final : public ProductDataSession,
                                public std::enable_shared_from_this<ChromeDataSession> {
 public:
  explicit ChromeDataSession(ChromeTextLoader loader) : loader_(std::move(loader)) {}

  void start(std::function<void()> changed) override {
    // With nothing to load, the slot turns ready straight away and "data" stays absent.
    if (source_.empty() || !loader_) {
      state_ = render::TovikAsyncState::ready;
      return changed();
    }
    (void)load(weak_from_this(), loader_(source_), std::move(changed));
  }

  std::vector<TovikValue> values(const ProductDataInputs& inputs) override {
    // Only the first call reads the source, so a later change of "src" has no effect on this
    // session.
    if (!asked_) source_ = inputs.text("src");
    asked_ = true;
    // The list [1,2,3] counts 3; a map, a single value or absent data counts 0.
    const std::size_t count = data_.isList() ? data_.asList()->items.size() : 0;
    return {data_, TovikValue(static_cast<std::int64_t>(count))};
  }

  render::TovikAsyncState slot() const override { return state_; }

 private:
  static base::Future<void> load(std::weak_ptr<ChromeDataSession> weak,
                                 base::Future<std::optional<std::string>> loading,
                                 std::function<void()> changed) {
    std::optional<std::string> text;
    // A failed load leaves the text empty and goes on like a missing asset, so the slot still
    // leaves its loading state.
    try {
      text = co_await loading;
    } catch (...) {
    }
    // The wait holds no owning pointer. If the session has gone, neither its fields nor the
    // callback are touched.
    std::shared_ptr<ChromeDataSession> self = weak.lock();
    if (!self) co_return;
    self->data_ = decoded(text);
    self->state_ = render::TovikAsyncState::ready;
    changed();
  }

  static TovikValue decoded(const std::optional<std::string>& text) {
    // Blank text is treated as absent without being handed to the decoder.
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) return TovikValue();
    language::TovikJsonResult read = language::tovikJsonDecode(*text);
    return read.ok ? read.value : TovikValue();
  }

  ChromeTextLoader loader_;
  std::string source_;
  bool asked_ = false;
  TovikValue data_;
  render::TovikAsyncState state_ = render::TovikAsyncState::loading;
};

}  // namespace

ProductDataDefinition chromeDataDefinition(ChromeTextLoader loader) {
  ProductDataDefinition definition;
  definition.name = "ChromeData";
  definition.summary = "Publishes a JSON asset of the interface project and how many items its list holds.";
  definition.texts = {"src"};
  definition.outputs = {"data", "count"};
  definition.session = [loader] { return std::make_shared<ChromeDataSession>(loader); };
  return definition;
}

}  // namespace tovik::product_ui
