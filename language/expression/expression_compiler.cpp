/*
 * Compiles a context's tokens into operator trees in two stages. Mapper reads the tokens left to
 * right and builds flat node lists, saving the unfinished list on a stack at an opening bracket or
 * quote and taking it back at the closing one. groupList then turns a flat list into a tree by
 * operator priority; Mapper already calls it for call arguments, collection items, indexes and
 * strings, while plain brackets wait as tempGroup nodes until groupList reaches them. The
 * variables and nested contexts that names resolve to are registered with the context along the
 * way. Size and depth limits end the compile with a TovikExpressionError.
 */
#include "language/expression/expression_compiler.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "language/expression/tovik_expression_context.h"
#include "language/syntax/tovik_value_token.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language {

namespace {

// A call or collection literal that is still open. `depth` is the size of Mapper's list stack
// directly inside it, so in `f(a, (b, c))` the frame has depth 1, the inner bracket raises the
// stack to 2, and the comma between b and c does not split f's arguments.
struct CallFrame {
  std::string name;
  std::size_t depth = 0;
  ExprNode* target = nullptr;
  bool isCollection = false;
  // Set by a lone ':' so that `[:]` becomes an empty map, where `[]` becomes an empty list.
  bool isMap = false;
  std::vector<std::vector<ExprNode*>> positional;
  std::vector<std::pair<std::string, std::vector<ExprNode*>>> named;
  std::optional<std::string> pendingName;
};

// `end` is the index of the closing "}", so the token loop's own increment resumes just after the
// literal.
struct CallbackLiteralMatch {
  std::vector<std::string> argumentNames;
  std::vector<std::string> body;
  std::size_t end = 0;
};

bool isIdentifier(const std::string& text) {
  if (text.empty()) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::string trimAscii(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

// Looks ahead from the "(" at `at` for `(names) {body}` and consumes nothing, so on nullopt the
// caller can still read the bracket as a group or an invocation. `(a, b) {a + b}` yields the names
// a and b and the body tokens between the braces; `()` yields no names.
std::optional<CallbackLiteralMatch> matchCallbackLiteral(const TovikTokenList& tokens,
                                                         std::size_t at) {
  CallbackLiteralMatch match;
  std::size_t i = at + 1;
  for (; i < tokens.size() && tokens[i] != ")"; ++i) {
    if (tokens[i] == ",") continue;
    std::string name = trimAscii(tokens[i]);
    if (name.empty()) continue;
    if (!isIdentifier(name)) return std::nullopt;
    match.argumentNames.push_back(name);
  }
  if (i >= tokens.size()) return std::nullopt;
  ++i;
  if (i >= tokens.size() || tokens[i] != "{") return std::nullopt;
  // Counts braces opened inside the body, so in `{ {x} y }` the first "}" only lowers the count
  // and the second ends the literal. Unclosed braces are no match.
  int depth = 0;
  for (std::size_t j = i + 1; j < tokens.size(); ++j) {
    if (tokens[j] == "{") {
      ++depth;
    } else if (tokens[j] == "}") {
      if (depth == 0) {
        for (std::size_t k = i + 1; k < j; ++k) match.body.emplace_back(tokens[k]);
        match.end = j;
        return match;
      }
      --depth;
    }
  }
  return std::nullopt;
}

// Anything unlisted comes back as greaterThan, so callers must pass one of `*`, `%`, `~`, `<` or
// `>`.
ExprNodeKind operatorKindOf(std::string_view t) {
  if (t == "*") return ExprNodeKind::multiply;
  if (t == "%") return ExprNodeKind::remainder;
  if (t == "~") return ExprNodeKind::tilda;
  if (t == "<") return ExprNodeKind::lessThan;
  return ExprNodeKind::greaterThan;
}

// Holds the state of one pass over the tokens. `current_` is the list being filled, `stack_` the
// enclosing lists, and `last_` the newest node, which lets a second character turn `=` into `==`.
// `last_` is null where a new list or item starts, so operators do not merge across that border.
class Mapper {
 public:
  Mapper(TovikExpressionContext& context, TovikExpressionScope& scope, ExprNodeArena& arena,
         ExpressionCompiler& compiler)
      : context_(context), scope_(scope), arena_(arena), compiler_(compiler), inText_(context.isTemplate()) {}

  std::vector<std::vector<ExprNode*>> run();

  // Collected during the pass and reported by compile() after run() returns, so a pass that throws
  // reports none of them.
  std::vector<std::string> pendingDegrades;

 private:
  ExprNode* make(ExprNodeKind kind) { return arena_.make(kind); }
  ExprNode* valueNode(TovikValue value) {
    ExprNode* node = make(ExprNodeKind::value);
    node->value = std::move(value);
    return node;
  }
  void add(ExprNode* node) {
    current_.push_back(node);
    last_ = node;
  }
  bool directlyOpen() const { return !frames_.empty() && frames_.back().depth == stack_.size(); }
  ExprNode* resolve(const std::string& name);
  // Settles a name that was held back until the next token showed its role. If it resolves to
  // nothing, the name itself becomes a text value.
  void flush() {
    if (!pendingIdentifier_) return;
    std::string name = std::move(*pendingIdentifier_);
    pendingIdentifier_.reset();
    ExprNode* operand = resolve(name);
    add(operand ? operand : valueNode(name));
  }
  // Swaps in the merged form of a two-character operator. If the newest node is no longer at the
  // end of the list, the new one is appended instead.
  void replaceLast(ExprNode* node) {
    if (!current_.empty() && current_.back() == last_) current_.back() = node;
    else current_.push_back(node);
    last_ = node;
  }
  void pushList() {
    if (stack_.size() >= static_cast<std::size_t>(TovikExpressionContext::kMaxBracketDepth))
      throw TovikExpressionError("expression nests brackets too deeply");
    stack_.push_back(std::move(current_));
    current_.clear();
  }
  // Hands back the enclosing list. Callers assign it to `current_`, so they must have taken the
  // inner nodes out first or those are lost.
  std::vector<ExprNode*> popList() {
    if (stack_.empty()) throw TovikExpressionError("closing bracket with nothing open");
    std::vector<ExprNode*> list = std::move(stack_.back());
    stack_.pop_back();
    return list;
  }
  bool popText() {
    if (textStack_.empty()) return context_.isTemplate();
    bool value = textStack_.back();
    textStack_.pop_back();
    return value;
  }
  // `depth` is taken as the stack size plus one because pushList() runs afterwards. Collections
  // save no text mode, which is why closing one with "]" does not call popText().
  void openFrame(std::string name, ExprNode* target, bool isCollection) {
    CallFrame frame;
    frame.name = std::move(name);
    frame.target = target;
    frame.isCollection = isCollection;
    frame.depth = stack_.size() + 1;
    frames_.push_back(std::move(frame));
    if (!isCollection) textStack_.push_back(inText_);
    pushList();
    last_ = nullptr;
    inText_ = false;
  }
  // Files the nodes read so far as one item, under the pending name if there is one. An empty item
  // is skipped, so `f(a, )` has one argument. A repeated name keeps its first position but takes
  // the later value: `f(x: 1, x: 2)` passes x once, as 2.
  void commit(CallFrame& frame) {
    if (!current_.empty()) {
      if (!frame.pendingName) {
        frame.positional.push_back(std::move(current_));
      } else {
        bool stored = false;
        for (auto& entry : frame.named)
          if (entry.first == *frame.pendingName) {
            entry.second = std::move(current_);
            stored = true;
          }
        if (!stored) frame.named.emplace_back(*frame.pendingName, std::move(current_));
      }
      current_.clear();
    }
    frame.pendingName.reset();
  }
  void token(std::size_t& i);
  void nameToken(std::string_view t);
  void openCallbackLiteral(const CallbackLiteralMatch& match);

  TovikExpressionContext& context_;
  TovikExpressionScope& scope_;
  ExprNodeArena& arena_;
  ExpressionCompiler& compiler_;

  std::vector<std::vector<ExprNode*>> statements_;
  std::vector<ExprNode*> current_;
  ExprNode* last_ = nullptr;
  std::optional<std::string> pendingIdentifier_;
  std::vector<std::vector<ExprNode*>> stack_;
  // Text modes to return to when a call or a plain bracket closes, so that after `{name}` inside a
  // string the following tokens are text again.
  std::vector<bool> textStack_;
  std::vector<CallFrame> frames_;
  int templateDepth_ = 0;
  bool inText_;
};

// Variables and nested expressions go into the node as shared objects, while other values are
// fixed into it at compile time. Null means the name is unknown, which callers treat differently
// from a known variable that holds nothing.
ExprNode* Mapper::resolve(const std::string& rawName) {
  std::string name = scope_.expandName(rawName);
  TovikValue value = scope_.getVariableValue(name);
  if (auto variable = value.objectAs<TovikSubscribeVariable>()) {
    context_.addReadVariable(variable);
    ExprNode* node = make(ExprNodeKind::variable);
    node->variable = std::move(variable);
    return node;
  }
  if (auto nested = value.objectAs<TovikExpressionContext>()) {
    context_.addNestedContext(nested);
    ExprNode* node = make(ExprNodeKind::nestedExpression);
    node->context = std::move(nested);
    return node;
  }
  if (!value.isNone()) return valueNode(std::move(value));
  // A known variable without a value still becomes an operand, an empty one; without this check
  // its name would end up as text.
  if (scope_.hasVariable(name)) return valueNode(TovikValue());
  return nullptr;
}

// Gives the literal a context of its own, whose arguments are the enclosing ones followed by its
// own: inside a callback with argument a, `(b) {...}` sees a and b, but only b counts as its own.
// Tokens, parent and argument scope are set before prepare() runs. The enclosing context must
// already be owned by a shared_ptr, since shared_from_this() throws otherwise.
void Mapper::openCallbackLiteral(const CallbackLiteralMatch& match) {
  TovikExpressionOptions options;
  options.argumentNames = context_.argumentNames();
  options.argumentNames.insert(options.argumentNames.end(), match.argumentNames.begin(),
                               match.argumentNames.end());
  options.hasArguments = true;
  options.ownArgumentNames = match.argumentNames;
  auto literal = TovikExpressionContext::create(std::move(options));
  literal->setArgumentScope(context_.argumentScope());
  literal->setParent(std::static_pointer_cast<TovikExpressionContext>(context_.shared_from_this()));
  literal->setSource(context_.sourceFile(), context_.sourceOffset());
  for (const auto& t : match.body) literal->appendToken(t);
  TovikValue prepared = literal->prepare(scope_);
  context_.addNestedContext(literal);
  add(valueNode(std::move(prepared)));
}

// token() takes the index by reference because a callback literal moves it forward. The last flush
// is needed as a name at the very end has no following token to settle it, and a final statement
// needs no ';'.
std::vector<std::vector<ExprNode*>> Mapper::run() {
  const auto& tokens = context_.tokens();
  for (std::size_t i = 0; i < tokens.size(); ++i) token(i);
  flush();
  if (!current_.empty()) statements_.push_back(std::move(current_));
  return std::move(statements_);
}

// The order of the checks matters: text mode comes first so operators inside strings stay text,
// then a held name is settled, then a pending '!' is rewritten, and only then is the token itself
// read.
void Mapper::token(std::size_t& i) {
  const std::string_view t = context_.tokens()[i];
  if (inText_ && t != "{" && t != "}" && t != "\"") {
    add(valueNode(tovikUnescapeValue(t)));
    return;
  }
  // '(' may still make the held name a call and ':' may make it an argument name or key, so those
  // two must find it unsettled.
  if (pendingIdentifier_ && t != "(" && t != ":") flush();
  // A '!' not followed by '=' is rewritten as a comparison, so `!a` is compiled as `true != a`.
  // For `!=` the node is left in place, and the '=' branch turns it into notEquality.
  if (last_ && last_->kind == ExprNodeKind::notOperator && t != "=") {
    if (!current_.empty() && current_.back() == last_) current_.pop_back();
    add(valueNode(true));
    add(make(ExprNodeKind::notEquality));
  }
  // Every operator and bracket is a token of one character: longer ones are names and literals.
  if (t.size() != 1) {
    nameToken(t);
    return;
  }
  const char c = t[0];

  // A held name rules out a literal here, so the bracket in `f(x) {` is read as a call.
  if (c == '(' && !pendingIdentifier_ && !inText_) {
    if (auto match = matchCallbackLiteral(context_.tokens(), i)) {
      openCallbackLiteral(*match);
      i = match->end;
      return;
    }
  }
  if (c == ';') {
    flush();
    if (!current_.empty()) {
      statements_.push_back(std::move(current_));
      current_.clear();
    }
    last_ = nullptr;
    return;
  }
  if (c == '?') {
    if (last_ && last_->kind == ExprNodeKind::conditional && !last_->matched)
      replaceLast(make(ExprNodeKind::nullCoalesce));
    else
      add(make(ExprNodeKind::conditional));
    return;
  }
  // A colon has several roles, tried in order: it ends an argument name or key, as in `f(x: 1)`,
  // it marks the empty map `[:]`, or it belongs to a '?'. Once an item has its name, later colons
  // take the last role, so `f(x: a ? b : c)` passes one argument x.
  if (c == ':') {
    bool open = directlyOpen();
    CallFrame* frame = open ? &frames_.back() : nullptr;
    if (frame && !frame->pendingName && pendingIdentifier_ && current_.empty()) {
      frame->pendingName = std::move(*pendingIdentifier_);
      pendingIdentifier_.reset();
      last_ = nullptr;
      return;
    }
    if (frame && frame->isCollection && !frame->pendingName && !pendingIdentifier_) {
      if (current_.size() == 1 && current_[0]->kind == ExprNodeKind::value && current_[0]->value.isText()) {
        frame->pendingName = current_[0]->value.asText();
        current_.clear();
        last_ = nullptr;
        return;
      }
      if (current_.empty()) {
        frame->isMap = true;
        last_ = nullptr;
        return;
      }
    }
    flush();
    add(make(ExprNodeKind::colonConditional));
    return;
  }
  if (c == '!') {
    add(make(ExprNodeKind::notOperator));
    return;
  }
  if (c == '=') {
    if (last_) {
      switch (last_->kind) {
        case ExprNodeKind::assignment: replaceLast(make(ExprNodeKind::equality)); return;
        case ExprNodeKind::notOperator: replaceLast(make(ExprNodeKind::notEquality)); return;
        case ExprNodeKind::lessThan: replaceLast(make(ExprNodeKind::lessThanOrEqual)); return;
        case ExprNodeKind::greaterThan: replaceLast(make(ExprNodeKind::greaterThanOrEqual)); return;
        default: break;
      }
    }
    add(make(ExprNodeKind::assignment));
    return;
  }
  if (c == '|' || c == '&') {
    ExprNodeKind single = c == '|' ? ExprNodeKind::bitwiseOr : ExprNodeKind::bitwiseAnd;
    ExprNodeKind doubled = c == '|' ? ExprNodeKind::logicalOr : ExprNodeKind::logicalAnd;
    if (last_ && last_->kind == single) replaceLast(make(doubled));
    else add(make(single));
    return;
  }
  if (c == '<' || c == '>') {
    add(make(operatorKindOf(t)));
    return;
  }
  // A quote closes a string when one is open and text is being read, and is plain text in a
  // template outside any string. Elsewhere it opens a string, which may sit in the braces of
  // another one. As strings open only outside text mode, closing one can set the mode back to
  // false. An empty string gets a null child.
  if (c == '"') {
    if (templateDepth_ > 0 && inText_) {
      ExprNode* tree = compiler_.groupList(std::move(current_));
      current_ = popList();
      ExprNode* node = make(ExprNodeKind::templateString);
      node->child = tree;
      add(node);
      --templateDepth_;
      inText_ = false;
    } else if (inText_) {
      add(valueNode("\""));
    } else {
      flush();
      pushList();
      last_ = nullptr;
      ++templateDepth_;
      inText_ = true;
    }
    return;
  }
  if (c == '(' || c == '{') {
    if (c == '(' && pendingIdentifier_) {
      // Functions are looked up before variables, so a name that is both is called as the
      // function.
      if (TovikExpressionContext::hasFunction(*pendingIdentifier_)) {
        std::string name = std::move(*pendingIdentifier_);
        pendingIdentifier_.reset();
        openFrame(std::move(name), nullptr, false);
        return;
      }
      // The first name of an argument is held even if it is a variable. Resolving it here makes it
      // the newest operand, which the next step then takes as the target to invoke.
      if (ExprNode* operand = resolve(*pendingIdentifier_)) {
        pendingIdentifier_.reset();
        add(operand);
      }
    }
    if (c == '(' && !pendingIdentifier_ && last_ && last_->isOperand() && !current_.empty() &&
        current_.back() == last_) {
      ExprNode* target = last_;
      current_.pop_back();
      openFrame("", target, false);
      return;
    }
    flush();
    // Remaining brackets, including every '{', open a plain group. In text, `{` switches to
    // expression mode and the saved mode restores text at the closing bracket.
    textStack_.push_back(inText_);
    pushList();
    last_ = nullptr;
    inText_ = false;
    return;
  }
  if (c == ')' || c == '}') {
    if (c == ')' && directlyOpen() && !frames_.back().isCollection) {
      CallFrame frame = std::move(frames_.back());
      frames_.pop_back();
      // The last argument has no comma after it, so it is filed here, before popList() overwrites
      // `current_`.
      commit(frame);
      current_ = popList();
      ExprNode* node = make(frame.target ? ExprNodeKind::invoke : ExprNodeKind::functionCall);
      node->name = frame.name;
      node->child = frame.target;
      for (auto& list : frame.positional)
        if (ExprNode* tree = compiler_.groupList(std::move(list))) node->nodes.push_back(tree);
      for (auto& [name, list] : frame.named)
        if (ExprNode* tree = compiler_.groupList(std::move(list))) node->named.emplace_back(name, tree);
      inText_ = popText();
      add(node);
      return;
    }
    if (stack_.empty()) throw TovikExpressionError("closing bracket with nothing open");
    inText_ = popText();
    // The nodes stay ungrouped for now; groupList builds their tree when it meets the tempGroup.
    ExprNode* group = make(ExprNodeKind::tempGroup);
    group->nodes = std::move(current_);
    current_ = popList();
    add(group);
    return;
  }
  if (c == ',') {
    if (directlyOpen()) {
      commit(frames_.back());
      current_.clear();
      last_ = nullptr;
    }
    return;
  }
  // After a value or another subscript the bracket is an index, as in `a[0][1]`; elsewhere it
  // starts a collection. An index opens no frame, so commas in it separate nothing.
  if (c == '[') {
    if (!current_.empty() && last_ == current_.back() &&
        (last_->isOperand() || last_->kind == ExprNodeKind::subscript)) {
      pushList();
      last_ = nullptr;
    } else {
      openFrame("", nullptr, true);
    }
    return;
  }
  if (c == ']') {
    if (!frames_.empty() && frames_.back().isCollection && directlyOpen()) {
      CallFrame frame = std::move(frames_.back());
      frames_.pop_back();
      commit(frame);
      current_ = popList();
      std::vector<std::pair<ExprNode*, ExprNode*>> pairs;
      for (auto& [key, list] : frame.named)
        if (ExprNode* tree = compiler_.groupList(std::move(list))) pairs.emplace_back(valueNode(key), tree);
      ExprNode* node;
      // One keyed item is enough to make the whole literal a map.
      if (!pairs.empty() || frame.isMap) {
        node = make(ExprNodeKind::mapLiteral);
        node->entries = std::move(pairs);
        if (!frame.positional.empty())
          pendingDegrades.push_back(
              "collection literal mixes keyed and unkeyed items — the unkeyed ones are dropped");
      } else {
        node = make(ExprNodeKind::listLiteral);
        for (auto& list : frame.positional)
          if (ExprNode* tree = compiler_.groupList(std::move(list))) node->nodes.push_back(tree);
      }
      add(node);
      return;
    }
    if (stack_.empty()) throw TovikExpressionError("closing bracket with nothing open");
    ExprNode* index = compiler_.groupList(std::move(current_));
    current_ = popList();
    ExprNode* node = make(ExprNodeKind::subscript);
    node->index = index;
    add(node);
    return;
  }
  if (c == '+' || c == '-') {
    ExprNodeKind op = c == '+' ? ExprNodeKind::add : ExprNodeKind::sub;
    // In `x++` the list ends with the variable and the first '+' when the second arrives. Both are
    // removed and a single node carrying the variable takes their place. Without a variable there,
    // the second sign is added as an operator of its own.
    if (last_ && last_->kind == op && current_.size() >= 2 && current_.back() == last_ &&
        current_[current_.size() - 2]->kind == ExprNodeKind::variable) {
      ExprNode* variable = current_[current_.size() - 2];
      current_.resize(current_.size() - 2);
      ExprNode* node = make(c == '+' ? ExprNodeKind::incrementValue : ExprNodeKind::decrementValue);
      node->variable = variable->variable;
      add(node);
    } else {
      add(make(op));
    }
    return;
  }
  if (c == '*' || c == '%' || c == '~') {
    add(make(operatorKindOf(t)));
    return;
  }
  if (c == '/') {
    if (last_ && last_->kind == ExprNodeKind::tilda) replaceLast(make(ExprNodeKind::intDivide));
    else add(make(ExprNodeKind::divide));
    return;
  }
  nameToken(t);
}

// Tries the meanings of a name in a fixed order, so an argument hides a literal, function or
// variable of the same name. A leading '$' is dropped unless it is the whole token.
void Mapper::nameToken(std::string_view t) {
  std::string name(t);
  if (name.size() >= 2 && name[0] == '$') name.erase(0, 1);
  for (const auto& argument : context_.argumentNames()) {
    if (argument == name) {
      ExprNode* node = make(ExprNodeKind::argument);
      node->name = name;
      add(node);
      return;
    }
  }
  // If parsing gives back anything but the same text, the token was a literal.
  TovikValue converted = scope_.parseStringValue(name);
  if (!converted.isText() || converted.asText() != name) {
    add(valueNode(std::move(converted)));
    return;
  }
  // The first name of an item may turn out to be an argument name or key. It is held even if a
  // variable has that name, so that a following ':' can still claim it.
  if (directlyOpen() && !frames_.back().pendingName && current_.empty()) {
    pendingIdentifier_ = name;
    return;
  }
  if (TovikExpressionContext::hasFunction(name)) {
    pendingIdentifier_ = name;
    return;
  }
  if (ExprNode* operand = resolve(name)) {
    add(operand);
  } else {
    pendingIdentifier_ = name;
  }
}

}  // namespace

namespace {

// Shared by all compiles because a callback literal gets its own compiler, and only a common count
// sees how deep they nest.
int gCompileDepth = 0;

// Callback literals compile recursively; hostile nesting must not exhaust the stack.
class CompileDepthScope {
 public:
  CompileDepthScope() {
    if (++gCompileDepth > TovikExpressionContext::kMaxBracketDepth) {
      // The destructor does not run when the constructor throws, so the increment is taken back
      // here.
      --gCompileDepth;
      throw TovikExpressionError("expression nests callbacks too deeply");
    }
  }
  ~CompileDepthScope() { --gCompileDepth; }
  CompileDepthScope(const CompileDepthScope&) = delete;
  CompileDepthScope& operator=(const CompileDepthScope&) = delete;
};

// The deepest path from the tree's top, counted without recursion.
int treeDepth(const ExprNode* top) {
  int deepest = 0;
  std::vector<std::pair<const ExprNode*, int>> pending = {{top, 1}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node) continue;
    deepest = std::max(deepest, depth);
    // Stops at the first node past the limit. The result then only tells that the tree is too
    // deep, not how deep it is.
    if (depth > TovikExpressionContext::kMaxEvaluationDepth) return depth;
    for (const ExprNode* next : {node->left, node->right, node->index, node->child}) pending.emplace_back(next, depth + 1);
    for (const ExprNode* next : node->nodes) pending.emplace_back(next, depth + 1);
    for (const auto& [name, next] : node->named) pending.emplace_back(next, depth + 1);
    for (const auto& [key, next] : node->entries) pending.emplace_back(next, depth + 1);
  }
  return deepest;
}

}  // namespace

// The depth scope comes first so that compiles started by callback literals during mapping are
// counted, and the token limit is checked before any node is made. Tree depth can only be measured
// once a statement is grouped.
std::vector<const ExprNode*> ExpressionCompiler::compile() {
  CompileDepthScope depth;
  if (context_.tokens().size() > TovikExpressionContext::kMaxTokens)
    throw TovikExpressionError("expression has more than " + std::to_string(TovikExpressionContext::kMaxTokens) +
                               " tokens");
  Mapper mapper(context_, scope_, arena_, *this);
  auto lists = mapper.run();
  for (const auto& message : mapper.pendingDegrades) context_.reportDegrade(message);
  std::vector<const ExprNode*> trees;
  for (auto& list : lists) {
    ExprNode* tree = groupList(std::move(list));
    if (!tree) continue;
    if (treeDepth(tree) > TovikExpressionContext::kMaxEvaluationDepth)
      throw TovikExpressionError("expression nests deeper than " +
                                 std::to_string(TovikExpressionContext::kMaxEvaluationDepth) + " levels");
    trees.push_back(tree);
  }
  return trees;
}

namespace {

ExprNode* topOf(ExprNode* node) {
  while (node->parent) node = node->parent;
  return node;
}

// `replacement` takes the place of `old`: it becomes the right operand of old's parent, or the top.
void takePlace(ExprNode* old, ExprNode* replacement) {
  // Reads old's parent link, so it must run before setLeft() puts `old` under the replacement and
  // changes that link. A left operand is replaced on the left.
  ExprNode* parent = old->parent;
  replacement->parent = parent;
  if (parent) {
    if (parent->left == old) parent->left = replacement;
    else parent->right = replacement;
  }
}

void setLeft(ExprNode* op, ExprNode* operand) {
  op->left = operand;
  if (operand) operand->parent = op;
}

void setRight(ExprNode* op, ExprNode* operand) {
  op->right = operand;
  if (operand) operand->parent = op;
}

}  // namespace

// Places nodes one by one, with `prev` the node placed last. A new operator climbs from there past
// tighter ones: in `1 * 2 + 3` the '+' rises above '*' and takes it as left operand, while in `1 +
// 2 * 3` the '*' takes the 2 from '+' and becomes its right operand.
ExprNode* ExpressionCompiler::groupList(std::vector<ExprNode*> nodes) {
  if (nodes.empty()) return nullptr;
  auto toGroup = [this](ExprNode* temp) {
    ExprNode* group = arena_.make(ExprNodeKind::group);
    ExprNode* tree = groupList(std::move(temp->nodes));
    // Empty brackets still get a child, a value node left at its default.
    if (!tree) tree = arena_.make(ExprNodeKind::value);
    group->child = tree;
    tree->parent = group;
    return group;
  };
  auto zero = [this]() {
    ExprNode* node = arena_.make(ExprNodeKind::value);
    node->value = std::int64_t{0};
    return node;
  };

  // Unary minus: a '-' right after an operator folds with the node after it.
  for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
    // `2 * -3` becomes `2 * (0 - 3)`. Left alone, the '-' could not be placed after the tighter
    // '*' and would throw.
    if (nodes[i]->kind == ExprNodeKind::sub && nodes[i - 1]->isOperator() && !nodes[i]->left) {
      ExprNode* minus = nodes[i];
      ExprNode* next = nodes[i + 1];
      if (next->kind == ExprNodeKind::tempGroup) next = toGroup(next);
      setLeft(minus, zero());
      setRight(minus, next);
      ExprNode* group = arena_.make(ExprNodeKind::group);
      group->child = minus;
      minus->parent = group;
      nodes[i] = group;
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
  }

  ExprNode* prev = nullptr;
  for (ExprNode* r : nodes) {
    if (!prev) {
      if (r->kind == ExprNodeKind::tempGroup) r = toGroup(r);
      else if (r->kind == ExprNodeKind::sub) setLeft(r, zero());
      prev = r;
      continue;
    }
    if (r->kind == ExprNodeKind::colonConditional) {
      // Finds the nearest '?' that has no colon yet and puts the colon on its right side, so `a ?
      // b : c` becomes `?(a, :(b, c))`. Marking it matched sends the second colon of `a ? b ? c :
      // d : e` on to the outer '?'. A colon without a '?' leaves the whole list without a tree.
      ExprNode* node = prev->kind == ExprNodeKind::conditional ? prev : prev->parent;
      while (node && !(node->kind == ExprNodeKind::conditional && !node->matched)) node = node->parent;
      if (!node) return nullptr;
      node->matched = true;
      setLeft(r, node->right);
      setRight(node, r);
      prev = r;
      continue;
    }
    if (r->isOperator()) {
      ExprNode* above = prev->parent;
      if (above && above->priority > r->priority) {
        ExprNode* node = above;
        while (node->priority > r->priority && node->parent) node = node->parent;
        if (node->priority > r->priority) {
          r->parent = nullptr;
          setLeft(r, node);
        } else if (node->priority == r->priority && r->kind != ExprNodeKind::conditional) {
          takePlace(node, r);
          setLeft(r, node);
        } else {
          // `node` binds more loosely, so the new operator slips in beneath it: in `a || b * c &&
          // d` the '&&' takes `b * c` from '||' and becomes its right operand.
          ExprNode* formerRight = node->right;
          setRight(node, r);
          setLeft(r, formerRight);
        }
      } else if (prev->isOperand() || prev->kind == ExprNodeKind::subscript) {
        if (!above || above->right != prev) {
          if (above) takePlace(prev, r);
          else r->parent = nullptr;
          setLeft(r, prev);
        } else if (r->priority > above->priority || r->kind == ExprNodeKind::conditional) {
          takePlace(prev, r);
          setLeft(r, prev);
        } else {
          // Only equal priority gets here, as a tighter operator above was handled earlier: `10 -
          // 4 - 3` becomes `(10 - 4) - 3`.
          takePlace(above, r);
          setLeft(r, above);
        }
      } else if (prev->isOperator() && prev->priority < r->priority) {
        setRight(prev, r);
      } else {
        throw TovikExpressionError(std::string("cannot place ") + exprNodeKindName(r->kind) + " after " +
                                   exprNodeKindName(prev->kind));
      }
      prev = r;
      continue;
    }
    if (r->kind == ExprNodeKind::tempGroup) r = toGroup(r);
    if (prev->isOperand()) {
      // Neighbouring operands are joined by an implied add, which is how the pieces of a string
      // come together. It takes the place of `prev` whatever the operator above, so `a b c`
      // becomes `a + (b + c)` and `a * b c` becomes `a * (b + c)`.
      ExprNode* plus = arena_.make(ExprNodeKind::add);
      takePlace(prev, plus);
      setLeft(plus, prev);
      setRight(plus, r);
    } else {
      setRight(prev, r);
    }
    prev = r;
  }
  // The last node placed may lie deep in the tree, so the result is found by climbing from it.
  return topOf(prev);
}

}  // namespace tovik::language
