#pragma once

// The records that compile methods leave for the build-time resolvers: data elements and
// browser-side features whose variables the browser owns once the page runs.

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <unordered_map>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::language {
class TovikCallbackVariable;
class TovikElement;
class TovikExpressionContext;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

struct HttpClient {
  int number = 0;
  // An expression, a variable or a fixed text.
  language::TovikValue url;
  std::string method = "GET";
  // An expression, a variable, any fixed value, or none.
  language::TovikValue body;
  bool cache = false;
  int debounceMs = 300;
  bool watch = true;
  VariablePtr data;
  VariablePtr loaded;
  VariablePtr error;
  VariablePtr errorData;
  VariablePtr status;
  VariablePtr pending;
  VariablePtr refresh;
  bool immediate = true;
};

struct ClipboardOnPage {
  VariablePtr copy;
  // Set when the text reads page variables; the call then copies its value at that moment.
  std::shared_ptr<language::TovikExpressionContext> textExpression;
  std::string text;
  std::string message;
  std::string icon;
  int durationMs = 2000;
};

// A node and the display it had before a slot switch hid it; none when it had none.
using SlotDisplays = std::vector<std::pair<const WebNode*, std::optional<std::string>>>;

enum class DeletedRecords { exclude, include };

struct RecordsClient {
  std::string collection;
  DeletedRecords deleted = DeletedRecords::exclude;
  VariablePtr data;
  VariablePtr count;
  VariablePtr loaded;
  VariablePtr error;
};

enum class SessionTransport { bearer, cookie };

struct SessionOnPage {
  // The runtime's configuration as a script object literal.
  std::string config;
  // Read from the configuration, so the page carries only the runtime code the session can run.
  SessionTransport transport = SessionTransport::bearer;
  bool hasSignedOutRoute = false;
  VariablePtr user;
  VariablePtr signedIn;
  VariablePtr status;
  VariablePtr error;
  VariablePtr accessToken;
  VariablePtr csrfToken;
  VariablePtr pending;
  VariablePtr signIn;
  VariablePtr signOut;
  VariablePtr refresh;
  VariablePtr acceptPair;
  const WebNode* loading = nullptr;
  const WebNode* signedOut = nullptr;
  const WebNode* ready = nullptr;
  SlotDisplays displays;
};

struct HttpHeaderRecord {
  std::string name;
  language::TovikValue value;  // a fixed value or an expression
  bool operator==(const HttpHeaderRecord&) const = default;
};

struct LifecycleRunRecord {
  std::shared_ptr<language::TovikCallbackVariable> body;
  std::string name = "Initializes";
  bool once = true;
  bool operator==(const LifecycleRunRecord&) const = default;
};

// Loading, ready and error slots of a data element, each shown by its own display value. The
// nodes are the compile's own: they are read while it writes the page, and go with it.
struct LifecycleToggle {
  VariablePtr loaded;
  VariablePtr error;
  const WebNode* loading = nullptr;
  const WebNode* ready = nullptr;
  const WebNode* failed = nullptr;
  SlotDisplays displays;
  bool operator==(const LifecycleToggle&) const = default;
};

struct PageAction {
  std::string name;
  std::shared_ptr<language::TovikCallbackVariable> body;
};

struct MapValueClient {
  VariablePtr to;
  // The source: a variable, or else an expression.
  VariablePtr valueVariable;
  std::shared_ptr<language::TovikExpressionContext> valueExpression;
  // The target's value once the build-time generators ran.
  language::TovikValue initial;
  // Filled by the resolver: the sources the browser owns.
  VariableSet clientSources;
  // Text key to value, in insertion order; the default applies to a key the table lacks.
  std::vector<std::pair<std::string, language::TovikValue>> table;
  bool hasDefault = false;
  language::TovikValue defaultValue;
};

struct InViewClient {
  VariablePtr visible;
  VariablePtr amount;
  const WebNode* node = nullptr;
  bool once = false;
  double threshold = 0;
};

struct HoveredClient {
  VariablePtr hovered;
  const WebNode* node = nullptr;
};

struct ScrollDataClient {
  VariablePtr offset;
  VariablePtr progress;
};

struct ElementScroll {
  VariablePtr offset;
  const WebNode* node = nullptr;
};

struct PointerClient {
  VariablePtr x;
  VariablePtr y;
  const WebNode* node = nullptr;
};

struct SizeClient {
  // Output name ("maxWidth", "minWidth", ...) to its variable, in output order.
  std::vector<std::pair<std::string, VariablePtr>> outputs;
  double seedWidth = 0;
  const WebNode* node = nullptr;
};

struct AnimatedNumber {
  VariablePtr value;
  // The source: a variable, or else an expression.
  VariablePtr sourceVariable;
  std::shared_ptr<language::TovikExpressionContext> sourceExpression;
  int durationMs = 400;
  std::optional<std::string> curve;
};

// A list whose rows the browser may render. The compile method fills the first four fields;
// the resolver fills the rest or drops the list.
struct ClientList {
  int number = 0;
  WebNode* container = nullptr;
  std::shared_ptr<language::TovikElement> itemTemplate;
  // The item count: an expression, a number, or none.
  language::TovikValue itemCount;
  WebNodePtr rowTemplate;
  VariablePtr indexVariable;
  VariablePtr arrayVariable;
  std::vector<VariablePtr> clientVariables;
};

// Variable to the script expression that gives its first value in the browser.
using ClientValueExprs = std::unordered_map<const language::TovikSubscribeVariable*, std::string>;

// Every record of one compile, in the order the compile methods appended them.
struct ClientRecords {
  std::vector<HttpHeaderRecord> httpHeaders;
  std::vector<HttpClient> httpClients;
  int httpCount = 0;
  std::vector<LifecycleRunRecord> lifecycleRuns;
  std::vector<LifecycleToggle> lifecycleToggles;
  // In the order first declared; a later declaration of a name replaces the body.
  std::vector<PageAction> actions;
  std::vector<ClipboardOnPage> clipboards;
  std::vector<RecordsClient> recordsClients;
  std::vector<SessionOnPage> sessions;
  std::vector<VariablePtr> queryVariables;
  std::vector<MapValueClient> mapValueClients;
  std::vector<InViewClient> inViewClients;
  std::vector<HoveredClient> hoveredClients;
  std::vector<ScrollDataClient> scrollDataClients;
  std::vector<ElementScroll> elementScrolls;
  std::vector<PointerClient> pointerClients;
  std::vector<SizeClient> sizeClients;
  std::vector<ClientList> clientLists;
  std::vector<AnimatedNumber> animatedNumbers;
};

}  // namespace tovik::web
