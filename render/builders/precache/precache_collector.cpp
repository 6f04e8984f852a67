/*
 * Walks a document's elements and turns the resources they name literally into warm-up requests,
 * without starting any. Each element is matched by name, its attributes are reduced to literal
 * values, and a request is queued under a key that identifies the resource. The key set spans the
 * whole walk, so a resource named twice is requested once. The closures own copies of what they
 * need and can run after the collector is gone.
 */
#include "render/builders/precache/precache_collector.h"

#include <charconv>
#include <set>

#include "project/assets/tovik_asset_ref.h"
#include "quillon/images/image_provider.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/components/images/tovik_project_svg_loader.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

using language::TovikElement;
using language::TovikValue;

// Gives the text only if it is fixed in the document: empty text and text that starts with $, { or
// @ yields nothing, so the callers treat it like a missing attribute.
std::optional<std::string> asLiteral(const TovikValue& value) {
  if (!value.isText()) return std::nullopt;
  const std::string& text = value.asText();
  if (text.empty() || text.front() == '$' || text.front() == '{' || text.front() == '@') return std::nullopt;
  return text;
}

// An absent attribute becomes a default TovikValue, so the readers below need no null check.
TovikValue raw(const TovikElement& element, const std::string& attribute) {
  const TovikValue* value = element.params.find(attribute);
  return value ? *value : TovikValue();
}

std::optional<std::string> literalParam(const TovikElement& element, const std::string& attribute) {
  return asLiteral(raw(element, attribute));
}

std::optional<std::string> literalArg(const TovikElement& element) {
  return element.positional.empty() ? std::nullopt : asLiteral(element.positional.front());
}

// Accepts a number or text that is a number to its last character. "120" gives 120, while "120px"
// gives nothing because stod used 3 of its 5 characters. Text that stod rejects by throwing ends
// up as nothing too.
std::optional<double> literalNum(const TovikElement& element, const std::string& attribute) {
  const TovikValue value = raw(element, attribute);
  if (value.isNumber()) return value.asDouble();
  if (!value.isText()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double number = std::stod(value.asText(), &used);
    if (used == value.asText().size()) return number;
  } catch (...) {
  }
  return std::nullopt;
}

// True for the boolean true or the exact text "true"; an absent attribute or any other text counts
// as false.
bool boolParam(const TovikElement& element) {
  const TovikValue value = raw(element, "cache");
  return value.identical(TovikValue(true)) || value == TovikValue("true");
}

std::string sizeText(const std::optional<std::int64_t>& size) { return size ? std::to_string(*size) : "null"; }

// Changes ASCII letters only, so the result does not depend on the locale.
std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The parameters are taken by value because a coroutine keeps them in its own frame; references
// could dangle once the starting closure has returned. SVG files go through their own loader and
// leave early, so the target sizes matter only to the other images.
base::Future<void> warmImage(std::string path, std::optional<std::int64_t> w, std::optional<std::int64_t> h) {
  if (project::tovikAssetExtension(path) == ".svg") {
    base::Future<std::optional<std::vector<std::uint8_t>>> bytes = TovikProjectSvgLoader(path, std::nullopt).prepareMessage();
    (void)co_await bytes;
    co_return;
  }
  TovikProjectImageProvider::Options options;
  options.cacheWidth = w;
  options.cacheHeight = h;
  base::Future<quillon::ImageLoadResult> image = quillon::resolveImage(TovikProjectImageProvider::current(path, options));
  (void)co_await image;
}

class Collector {
 public:
  // The host's services are read once, when the walk begins. Loader, client and records may be
  // null, and handle then skips the elements that depend on them. The records controller is
  // fetched only when the host has a record store.
  Collector()
      : loader_(tovikRenderHost().services.defaultDataLoader),
        client_(tovikRenderHost().services.defaultHttpClient),
        cache_(tovikRenderHost().services.defaultCache),
        records_(tovikRenderHost().services.defaultRecordStore ? TovikRegister::recordsController()
                                                               : nullptr) {}

  // Visits a parent before its children, which sets the order of the requests. The element passed
  // in first is not handled itself, only what lies beneath it.
  void visitChildren(const TovikElement& element) {
    for (const language::TovikElementPtr& child : element.childElements()) {
      if (!child) continue;
      handle(*child);
      visitChildren(*child);
    }
  }

  std::vector<PrecacheRequest> requests;

 private:
  // The first request under a key wins and later ones are dropped, so a key must contain whatever
  // makes two resources different.
  void add(const std::string& key, PrecacheRequest request) {
    if (!keys_.insert(key).second) return;
    requests.push_back(std::move(request));
  }

  // Priority 0 together with blocking is the combination that PrecacheCoordinator::warmAll waits
  // for; image and http requests use priority 1 without blocking.
  static PrecacheRequest local(std::string kind, std::function<base::Future<void>()> start) {
    return PrecacheRequest{std::move(kind), 0, true, std::move(start)};
  }

  void handle(const TovikElement& element) {
    const std::string name = element.name.value_or("");
    if (name == "JsonData") {
      std::optional<std::string> path = literalParam(element, "src");
      // The second attribute is tried whenever the first is not literal, not just when it is
      // absent: a src of "$x" beside a file of "a.json" requests a.json.
      if (!path) path = literalParam(element, "file");
      if (!loader_ || !path) return;
      add("json:" + *path, local("json", [loader = loader_, path = *path] {
            return TovikJsonDataBuilder::memoLoad(loader, path, std::nullopt).then([](std::optional<std::string>) {});
          }));
    } else if (name == "Records") {
      std::optional<std::string> collection = literalParam(element, "collection");
      if (!collection) collection = literalParam(element, "name");
      if (!records_ || !collection) return;
      add("records:" + *collection,
          local("records", [records = records_, collection = *collection] { return records->warm(collection); }));
    } else if (name == "Image") {
      std::optional<std::string> source = literalParam(element, "src");
      if (!source) source = literalParam(element, "url");
      if (!source) source = literalArg(element);
      addImage(source, literalNum(element, "width"), literalNum(element, "height"));
    } else if (name == "CircleAvatar") {
      // The avatar's images are nested elements, not texts, so the source is read from the nested
      // element: its first positional value, then its path. No size is passed for them.
      for (const char* attribute : {"backgroundImage", "foregroundImage"}) {
        auto* object = raw(element, attribute).objectPtr<TovikElement>();
        if (!object) continue;
        std::optional<std::string> source = literalArg(*object);
        if (!source) source = literalParam(*object, "path");
        addImage(source, std::nullopt, std::nullopt);
      }
    } else if (name == "HttpData") {
      const std::optional<std::string> url = literalParam(element, "url");
      if (!client_ || !url) return;
      // Upper-casing before the key is built lets "post" and "POST" share one request.
      const std::string method = upperCase(literalParam(element, "method").value_or("GET"));
      const std::optional<std::string> body = literalParam(element, "body");
      add("http:" + method + ":" + *url + "|" + body.value_or(""),
          PrecacheRequest{"http", 1, false,
                          [body, cache = cache_, client = client_, method, url = *url, flag = boolParam(element)] {
                            return TovikHttpDataBuilder::warm(body, cache, client, method, url, flag);
                          }});
    }
  }

  // Queues an image only if its source parses to a project asset; other kinds, and whatever a
  // missing source parses to, add nothing.
  void addImage(const std::optional<std::string>& source, std::optional<double> width, std::optional<double> height) {
    const project::TovikAssetRef ref = project::TovikAssetRef::parse(source);
    if (ref.kind != project::TovikAssetRef::Kind::project) return;
    const std::optional<std::int64_t> w = TovikProjectImageProvider::decodeTarget(width);
    const std::optional<std::int64_t> h = TovikProjectImageProvider::decodeTarget(height);
    // The target sizes belong to the key because they are also the decode sizes: one picture at
    // two sizes is two requests. A reference text of a.png without sizes has the key
    // "image:a.png|null|null".
    add("image:" + ref.text + "|" + sizeText(w) + "|" + sizeText(h),
        PrecacheRequest{"image", 1, false, [path = ref.text, w, h] { return warmImage(path, w, h); }});
  }

  std::shared_ptr<TovikDataLoaderInterface> loader_;
  std::shared_ptr<TovikHttpClientInterface> client_;
  std::shared_ptr<TovikCacheInterface> cache_;
  std::shared_ptr<TovikRecordsController> records_;
  std::set<std::string> keys_;
};

}  // namespace

std::vector<PrecacheRequest> collectPrecacheRequests(const language::TovikElement& root) {
  Collector collector;
  collector.visitChildren(root);
  // The explicit move is needed, as returning a member of a local object would copy the vector.
  return std::move(collector.requests);
}

}  // namespace tovik::render
