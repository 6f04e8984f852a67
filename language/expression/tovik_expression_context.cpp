/*
 * Compiles an expression's tokens into node trees and evaluates them. prepare hands back a
 * callback variable, the context itself or a value computed on the spot; evaluate later runs the
 * kept root again and turns failures into a report and none. evaluateNode is the recursive core:
 * it throws on malformed trees, while softer trouble is reported and gives none. Listeners spread
 * to the variables read and to nested contexts, which is how asVariable keeps its mirror current.
 * Until prepare has set a root, evaluate yields none.
 */
#include "language/expression/tovik_expression_context.h"

#include <algorithm>
#include <utility>

#include "language/elements/tovik_element_arena.h"
#include "language/expression/expression_compiler.h"
#include "language/expression/tovik_async_value.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_arithmetic.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"

namespace tovik::language {

namespace {

// Both are plain globals without a lock, shared by all contexts, so evaluation has to stay on one
// thread.
TovikExpressionContext* gCurrent = nullptr;
int gEvaluationDepth = 0;

// Sets the running context for the length of a function or host call.
class CurrentScope {
 public:
  // Remembers the context that was running, so scopes nest: when an inner call ends, by return or
  // by exception, the outer one is current again.
  explicit CurrentScope(TovikExpressionContext* context) : previous_(gCurrent) { gCurrent = context; }
  ~CurrentScope() { gCurrent = previous_; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  TovikExpressionContext* previous_;
};

// Counts live evaluateNode calls across all contexts, so a chain of nested expressions uses up the
// same limit as one deep tree.
class DepthScope {
 public:
  DepthScope() {
    if (++gEvaluationDepth > TovikExpressionContext::kMaxEvaluationDepth) {
      // A constructor that throws gets no destructor call, so the count is taken back by hand.
      // Without this, each refusal would leave the limit one level lower for good.
      --gEvaluationDepth;
      throw TovikExpressionError("expression nesting is deeper than " +
                                 std::to_string(TovikExpressionContext::kMaxEvaluationDepth) + " levels");
    }
  }
  ~DepthScope() { --gEvaluationDepth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
};

// Completes with the host's value, or reports the failure to the context that started the write
// and completes with none.
base::Future<TovikValue> guardWrite(base::Future<TovikValue> write, std::weak_ptr<TovikObject> context) {
  // The parameters are taken by value, so they live in the coroutine frame while the write is
  // pending. The weak pointer does not keep the context alive; if it is gone by then, the failure
  // goes unreported and the result is still none.
  std::string failure;
  try {
    co_return co_await write;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (auto owner = std::static_pointer_cast<TovikExpressionContext>(context.lock()))
    owner->reportDegrade("the write failed: " + failure);
  co_return TovikValue();
}

[[noreturn]] void failMissingOperand(const ExprNode& node) {
  throw TovikExpressionError(std::string("missing operand of ") + exprNodeKindName(node.kind));
}

std::int64_t wrapStep(std::int64_t value, std::int64_t step) {
  // Adding as unsigned makes overflow wrap, where signed overflow would be undefined:
  // 9223372036854775807 plus 1 gives -9223372036854775808. A step of -1 works the same way, so 5
  // becomes 4.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(step));
}

// Whether statements have effects: writes, invocations, actions and namespace calls.
class ReachesHostProbe : public ExpressionVisitor<bool> {
 public:
  bool literal(const TovikValue&) override { return false; }
  bool readVariable(const TovikSubscribeVariablePtr&) override { return false; }
  bool readArgument(const std::string&) override { return false; }
  // An empty template has no body to ask and counts as free of effects.
  bool templateString(std::optional<bool> body) override { return body.value_or(false); }
  bool binary(ExprBinaryOp, bool left, bool right) override { return left || right; }
  // An effect in either branch is enough, since which one will run is not known here.
  bool conditional(bool c, bool t, bool f) override { return c || t || f; }
  bool subscript(bool target, bool index) override { return target || index; }
  bool assign(const TovikSubscribeVariablePtr&, bool) override { return true; }
  bool increment(const TovikSubscribeVariablePtr&) override { return true; }
  bool decrement(const TovikSubscribeVariablePtr&) override { return true; }
  bool invokeVariable(const TovikSubscribeVariablePtr&, std::vector<bool>, Named) override { return true; }
  bool call(const std::string& name, std::vector<bool> positional, Named named) override {
    // A dot anywhere in the name marks a namespace call. Other calls count only through their
    // arguments: listOf(1, 2) is free of effects, but with an increment among its items it is not.
    if (name == "action" || name.find('.') != std::string::npos) return true;
    for (bool p : positional)
      if (p) return true;
    for (const auto& [n, p] : named)
      if (p) return true;
    return false;
  }
  // The cautious answer: with true, prepare returns the context and does not evaluate a tree the
  // probe could not read.
  bool unsupported(const std::string&) override { return true; }
};

}  // namespace

// Shared by all contexts. With no onDegrade, reports are dropped; with no onEvalError, a failed
// evaluate falls back to onDegrade.
std::function<void(const TovikExpressionDegradeWarning&)> TovikExpressionContext::onDegrade;
std::function<void(const TovikExpressionEvalError&)> TovikExpressionContext::onEvalError;

TovikExpressionContextPtr TovikExpressionContext::create(TovikExpressionOptions options) {
  return std::make_shared<TovikExpressionContext>(std::move(options));
}

TovikExpressionContextPtr TovikExpressionContext::create(TovikExpressionOptions options,
                                                         TovikElementArena* arena) {
  // Without an arena this is the plain create, and madeInArena_ is not set.
  if (!arena) return create(std::move(options));
  auto context = tovikAllocateShared<TovikExpressionContext>(*arena, std::move(options));
  context->madeInArena_ = true;
  return context;
}

TovikExpressionContext::TovikExpressionContext(TovikExpressionOptions options)
    : hasArguments_(options.hasArguments), isTemplate_(options.isTemplate) {
  // Without a separate list, every argument name counts as the context's own. This has to come
  // before the names are moved into ArgumentNames below, or the copy would be taken from an
  // emptied vector.
  std::vector<std::string> own =
      options.ownArgumentNames ? std::move(*options.ownArgumentNames) : options.argumentNames;
  // Contexts without names allocate nothing; the accessors then return a shared empty list.
  if (options.argumentNames.empty() && own.empty()) return;
  argumentNames_ =
      std::make_unique<const ArgumentNames>(ArgumentNames{std::move(options.argumentNames), std::move(own)});
}

const std::vector<std::string>& TovikExpressionContext::argumentNames() const {
  static const std::vector<std::string> kNone;
  return argumentNames_ ? argumentNames_->all : kNone;
}

const std::vector<std::string>& TovikExpressionContext::ownArgumentNames() const {
  static const std::vector<std::string> kNone;
  return argumentNames_ ? argumentNames_->own : kNone;
}

TovikExpressionContext::~TovikExpressionContext() = default;

TovikExpressionContext* TovikExpressionContext::current() { return gCurrent; }

// Creates the state on first use. Const readers go through preparedOrEmpty, which returns a shared
// empty state and allocates nothing.
TovikExpressionContext::Prepared& TovikExpressionContext::prepared() {
  if (!prepared_) prepared_ = std::make_unique<Prepared>();
  return *prepared_;
}

const TovikExpressionContext::Prepared& TovikExpressionContext::preparedOrEmpty() const {
  static const Prepared kUnprepared;
  return prepared_ ? *prepared_ : kUnprepared;
}

void TovikExpressionContext::addReadVariable(const TovikSubscribeVariablePtr& variable) {
  auto& read = prepared().readVariables;
  // Compares pointers, so two variables with equal values both stay. One entry per variable means
  // a listener is added to it once by this context, however often the expression reads it.
  if (std::find(read.begin(), read.end(), variable) == read.end()) read.push_back(variable);
}

void TovikExpressionContext::addNestedContext(const TovikExpressionContextPtr& context) {
  auto& nested = prepared().nestedContexts;
  if (std::find(nested.begin(), nested.end(), context) == nested.end()) nested.push_back(context);
}

// Joins the tokens with single spaces, so the tokens a, + and 1 read "a + 1" whatever the source
// spacing was. Reports use this text.
std::string TovikExpressionContext::expressionText() const {
  std::string out;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    if (i) out += ' ';
    out += tokens_[i];
  }
  return out;
}

// Compiles the tokens and picks the form of the result. Resets the old statements and root first,
// so a run that ends early leaves nothing pointing into a replaced arena. Clearing the reported
// messages lets the same message be reported once more after a new prepare.
TovikValue TovikExpressionContext::prepare(TovikExpressionScope& scope) {
  Prepared& state = prepared();
  state.reportedDegrades.clear();
  state.statements.clear();
  state.root = nullptr;
  if (tokens_.empty()) return {};
  state.arena = std::make_shared<ExprNodeArena>();
  ExpressionCompiler compiler(*this, scope, *state.arena);
  state.statements = compiler.compile();
  if (state.statements.empty()) return {};

  // Requires that the context is owned by a shared pointer, as both create functions arrange;
  // shared_from_this throws otherwise.
  auto self = std::static_pointer_cast<TovikExpressionContext>(shared_from_this());
  ExprNodeKind topKind = state.statements.front()->kind;
  // Declared arguments, several statements, or a single assignment or step make a callback that
  // runs when invoked. root stays null on this path, so evaluate on such a context yields none.
  if (hasArguments_ || state.statements.size() > 1 || topKind == ExprNodeKind::assignment ||
      topKind == ExprNodeKind::incrementValue || topKind == ExprNodeKind::decrementValue) {
    std::vector<TovikCallbackVariable::Statement> callbacks;
    for (const ExprNode* statement : state.statements) {
      // Holds the arena as well as the context: statement is a plain pointer into it, and a later
      // prepare replaces state.arena. The previous arguments are put back on return and on
      // exception, so a callback that calls itself with 2 while running with 1 sees 1 again
      // afterwards.
      callbacks.emplace_back([self, arena = state.arena, statement](const TovikMapPtr& arguments) {
        TovikMapPtr previous = std::move(self->prepared().callArguments);
        self->prepared().callArguments = arguments;
        try {
          TovikValue value = self->evaluateNode(statement);
          self->prepared().callArguments = std::move(previous);
          return value;
        } catch (...) {
          self->prepared().callArguments = std::move(previous);
          throw;
        }
      });
    }
    return TovikValue(
        std::make_shared<TovikCallbackVariable>(ownArgumentNames(), std::move(callbacks), self));
  }
  state.root = state.statements.front();
  // Only an expression that nothing can change is computed now: 2 + 3 becomes the value 5. One
  // that reads variables, takes arguments or has effects is returned as the context, so its
  // effects do not run during prepare.
  if (isReactive() || !argumentNames().empty() || reachesHost()) return TovikValue(self);
  try {
    return evaluateNode(state.root);
  } catch (const std::exception& error) {
    reportDegrade(std::string("expression failed: ") + error.what());
    return {};
  }
}

// Copies the tokens and source position but no compiled state, so the copy needs its own prepare
// before it can evaluate.
TovikExpressionContextPtr TovikExpressionContext::deepClone() const {
  TovikExpressionOptions options;
  options.argumentNames = argumentNames();
  options.hasArguments = hasArguments_;
  options.isTemplate = isTemplate_;
  auto copy = create(std::move(options));
  copy->tokens_ = tokens_;
  copy->sourceFile_ = sourceFile_;
  copy->sourceOffset_ = sourceOffset_;
  return copy;
}

TovikValue TovikExpressionContext::evaluate() {
  if (!preparedOrEmpty().root) return {};
  // Failures stop here. For a nested expression this means the outer one goes on with none in its
  // place.
  try {
    return evaluateNode(preparedOrEmpty().root);
  } catch (const std::exception& error) {
    if (onEvalError) {
      onEvalError(TovikExpressionEvalError{expressionText(), error.what(), sourceFile_, sourceOffset()});
    } else {
      reportDegrade(std::string("expression failed: ") + error.what());
    }
    return {};
  }
}

bool TovikExpressionContext::isReactive() const {
  if (!preparedOrEmpty().readVariables.empty()) return true;
  // visiting_ breaks cycles between nested contexts: one met again answers false, and the answer
  // comes from the others. It must be reset before returning, which is why the loop breaks out
  // instead of returning.
  if (visiting_) return false;
  visiting_ = true;
  bool reactive = false;
  for (const auto& nested : preparedOrEmpty().nestedContexts) {
    if (nested->isReactive()) {
      reactive = true;
      break;
    }
  }
  visiting_ = false;
  return reactive;
}

bool TovikExpressionContext::reachesHost() const {
  ReachesHostProbe probe;
  for (const ExprNode* statement : preparedOrEmpty().statements)
    if (acceptExpression(statement, probe)) return true;
  return false;
}

// Creates the mirror variable once; later calls return the same one. It starts with the current
// value and takes a new evaluation whenever the listener fires.
TovikSubscribeVariablePtr TovikExpressionContext::asVariable() {
  if (prepared().variable) return prepared().variable;
  prepared().variable = std::make_shared<TovikSubscribeVariable>(evaluate());
  std::weak_ptr<TovikObject> weak = weak_from_this();
  // Captures weakly because the context stores this listener itself; a strong pointer would form a
  // cycle and keep the context alive forever.
  prepared().mirrorListener = makeTovikListener([weak] {
    if (auto self = std::static_pointer_cast<TovikExpressionContext>(weak.lock()))
      self->prepared().variable->setValue(self->evaluate());
  });
  addListener(prepared().mirrorListener);
  return prepared().variable;
}

void TovikExpressionContext::addListener(const TovikListener& listener) {
  // The same guard as in isReactive: in a cycle of nested contexts each one is entered once per
  // pass, and the recursion ends.
  if (visiting_) return;
  visiting_ = true;
  for (const auto& variable : preparedOrEmpty().readVariables) variable->addListener(listener);
  for (const auto& nested : preparedOrEmpty().nestedContexts) nested->addListener(listener);
  visiting_ = false;
}

void TovikExpressionContext::removeListener(const TovikListener& listener) {
  if (visiting_) return;
  visiting_ = true;
  for (const auto& variable : preparedOrEmpty().readVariables) variable->removeListener(listener);
  for (const auto& nested : preparedOrEmpty().nestedContexts) nested->removeListener(listener);
  visiting_ = false;
}

void TovikExpressionContext::reportDegrade(const std::string& message) {
  // Returns before the message is recorded, so a handler installed later still receives it when it
  // next occurs.
  if (!onDegrade) return;
  if (std::find(prepared().reportedDegrades.begin(), prepared().reportedDegrades.end(), message) !=
      prepared().reportedDegrades.end())
    return;
  prepared().reportedDegrades.push_back(message);
  onDegrade(TovikExpressionDegradeWarning{expressionText(), message, sourceFile_, sourceOffset()});
}

// Reports to the context whose function or host call is running, if there is one. A callback run
// by a host call thus reports under the calling expression's text, not its own.
void TovikExpressionContext::reportEvaluatorDegrade(const std::string& message) {
  (gCurrent ? gCurrent : this)->reportDegrade(message);
}

void TovikExpressionContext::reportArgumentDegraded(const std::string& name, const std::string& text) {
  if (gCurrent) gCurrent->reportDegrade(name + ": " + text);
}

TovikValue TovikExpressionContext::evaluateNode(const ExprNode* node) {
  if (!node) throw TovikExpressionError("missing operand");
  DepthScope depth;
  switch (node->kind) {
    case ExprNodeKind::value:
      return node->value;
    case ExprNodeKind::variable:
      return node->variable->value();
    case ExprNodeKind::argument: {
      TovikValue key(node->name);
      const Prepared& state = preparedOrEmpty();
      // The innermost arguments win, then those of the parents going outward, then the outer
      // argument scope. A name that is present with the value none ends the search; it does not
      // fall through.
      if (state.callArguments) {
        if (const TovikValue* found = state.callArguments->find(key)) return *found;
      }
      for (auto context = state.parent.lock(); context; context = context->preparedOrEmpty().parent.lock()) {
        const TovikMapPtr& arguments = context->preparedOrEmpty().callArguments;
        if (arguments) {
          if (const TovikValue* found = arguments->find(key)) return *found;
        }
      }
      if (const auto& scope = argumentScope()) return scope->read(node->name);
      return {};
    }
    case ExprNodeKind::nestedExpression:
      return node->context->evaluate();
    case ExprNodeKind::group:
      if (!node->child) failMissingOperand(*node);
      return evaluateNode(node->child);
    case ExprNodeKind::templateString:
      if (!node->child) return std::string();
      return tovikTextForm(evaluateNode(node->child));
    case ExprNodeKind::listLiteral: {
      auto list = std::make_shared<TovikList>();
      list->items.reserve(node->nodes.size());
      for (const ExprNode* item : node->nodes) list->items.push_back(evaluateNode(item));
      return TovikValue(std::move(list));
    }
    case ExprNodeKind::mapLiteral: {
      auto map = std::make_shared<TovikMap>();
      for (const auto& [key, item] : node->entries) {
        // A step of its own fixes that the key is evaluated before its item.
        TovikValue k = evaluateNode(key);
        map->set(std::move(k), evaluateNode(item));
      }
      return TovikValue(std::move(map));
    }
    case ExprNodeKind::functionCall: {
      // Looked up before the arguments are evaluated, so an unknown function leaves their effects
      // undone.
      auto function = getFunction(node->name);
      if (!function) {
        reportEvaluatorDegrade(node->name + ": no such function — returned nothing");
        return {};
      }
      // Positional arguments go under the numbers 0, 1, … and named ones under their names: 5, 7
      // and step: 2 give the keys 0, 1 and step.
      TovikMap args;
      std::int64_t position = 0;
      for (const ExprNode* item : node->nodes) args.set(position++, evaluateNode(item));
      for (const auto& [name, item] : node->named) args.set(name, evaluateNode(item));
      // Opened only after the arguments are evaluated, so their reports are not yet credited to
      // this call.
      CurrentScope running(this);
      return function->call(args);
    }
    case ExprNodeKind::invoke: {
      if (!node->child) failMissingOperand(*node);
      TovikValue target = evaluateNode(node->child);
      std::vector<TovikValue> positional;
      positional.reserve(node->nodes.size());
      for (const ExprNode* item : node->nodes) positional.push_back(evaluateNode(item));
      auto named = std::make_shared<TovikMap>();
      for (const auto& [name, item] : node->named) named->set(name, evaluateNode(item));
      if (auto callback = target.objectAs<TovikCallbackVariable>()) {
        // Positional values take the declared names in order and extra ones are dropped: with
        // names a and b, the values 1, 2, 3 give a = 1 and b = 2.
        const auto& names = callback->argumentNames();
        for (std::size_t i = 0; i < positional.size() && i < names.size(); ++i)
          named->set(names[i], positional[i]);
        TovikValue result;
        // All statements share one argument map, and the result is that of the last one. An empty
        // statement or an empty list gives none.
        for (const auto& statement : callback->callbacks())
          result = statement ? statement(named) : TovikValue();
        return result;
      }
      if (auto invocable = target.objectAs<TovikInvocable>()) {
        TovikValue result;
        {
          CurrentScope running(this);
          result = invocable->invoke(positional, named);
        }
        // A pending result is wrapped so that its failure is reported under this expression and
        // completes with none. The running scope has already closed, as the write may finish much
        // later.
        if (auto async = result.objectAs<TovikAsyncValue>())
          return TovikValue(std::make_shared<TovikAsyncValue>(guardWrite(async->future(), weak_from_this())));
        return result;
      }
      if (auto host = target.objectAs<TovikHostFunction>()) {
        try {
          return host->call(positional);
        } catch (const std::exception&) {
          return {};
        }
      }
      return {};
    }
    case ExprNodeKind::incrementValue:
    case ExprNodeKind::decrementValue: {
      bool up = node->kind == ExprNodeKind::incrementValue;
      TovikValue value = node->variable->value();
      if (!value.isNumber()) {
        reportEvaluatorDegrade(std::string(up ? "++" : "--") + ": applied to " + tovikTypeName(value) +
                               ", not a number");
        return {};
      }
      // An integer stays an integer and wraps at the ends of its range; a real moves by 1.0, so
      // 2.5 becomes 3.5.
      TovikValue next = value.isInt() ? TovikValue(wrapStep(value.asInt(), up ? 1 : -1))
                                      : TovikValue(value.asReal() + (up ? 1.0 : -1.0));
      if (!dynamic_cast<TovikMemberSubscribeVariable*>(node->variable.get())) node->variable->setValue(next);
      return next;
    }
    case ExprNodeKind::assignment: {
      const ExprNode* left = node->left;
      if (!left || left->kind != ExprNodeKind::variable) {
        if (left && left->kind == ExprNodeKind::value)
          throw TovikExpressionError("Value is not variable in Assignment: " + tovikTextForm(left->value));
        throw TovikExpressionError(std::string("not supported in Assignment: ") +
                                   (left ? exprNodeKindName(left->kind) : "missing operand"));
      }
      if (!node->right) failMissingOperand(*node);
      // Evaluated even when the target is a member variable, which is not written here, so effects
      // on the right side still happen.
      TovikValue value = evaluateNode(node->right);
      if (dynamic_cast<TovikMemberSubscribeVariable*>(left->variable.get())) return left->variable->value();
      left->variable->setValue(std::move(value));
      return left->variable->value();
    }
    case ExprNodeKind::subscript: {
      if (!node->left) {
        reportDegrade(
            "subscript has no object on its left — in expressions build collections with listOf()/mapOf()");
        return {};
      }
      TovikValue target = evaluateNode(node->left);
      TovikValue index = node->index ? evaluateNode(node->index) : TovikValue();
      // None on either side gives none without a report. Both have been evaluated by then, so
      // effects in the index are not skipped.
      if (target.isNone() || index.isNone()) return {};
      if (auto* object = target.objectPtr<TovikSubscriptTarget>()) {
        if (index.isInt()) {
          std::int64_t i = index.asInt();
          // Out of range throws here, unlike the list case below, which gives none: with 3
          // entries, index 3 fails the whole evaluation here. Negative numbers do not count from
          // the end in either case.
          if (i < 0 || static_cast<std::size_t>(i) >= object->positionalCount())
            throw TovikExpressionError("RangeError: index " + std::to_string(i) + " is out of range 0.." +
                                       std::to_string(object->positionalCount()));
          return object->positionalAt(static_cast<std::size_t>(i));
        }
        if (index.isText()) return object->namedValue(index.asText());
        reportEvaluatorDegrade("[]: index " + tovikTypeName(index) + " is not a name or a number");
        return {};
      }
      if (target.isMap()) return target.asMap()->get(index);
      if (target.isList()) {
        if (!index.isInt()) {
          reportEvaluatorDegrade("[]: a list needs a number index, got " + tovikTypeName(index));
          return {};
        }
        const auto& items = target.asList()->items;
        std::int64_t i = index.asInt();
        if (i < 0 || static_cast<std::size_t>(i) >= items.size()) return {};
        return items[static_cast<std::size_t>(i)];
      }
      reportEvaluatorDegrade("[]: cannot index a " + tovikTypeName(target));
      return {};
    }
    case ExprNodeKind::conditional: {
      const ExprNode* colon = node->right;
      if (!colon || colon->kind != ExprNodeKind::colonConditional)
        throw TovikExpressionError("not supported: conditional without ':'");
      if (!node->left) failMissingOperand(*node);
      bool condition = TovikArithmetic::truthy(evaluateNode(node->left));
      // Only the chosen branch is evaluated, so effects in the other do not happen.
      const ExprNode* branch = condition ? colon->left : colon->right;
      if (!branch) failMissingOperand(*colon);
      return evaluateNode(branch);
    }
    case ExprNodeKind::logicalAnd:
      if (!node->left || !node->right) failMissingOperand(*node);
      // Both operators skip the right side once the left decides. Here the result is always a
      // boolean, while an or whose left is falsy returns the right value as it is.
      if (!TovikArithmetic::truthy(evaluateNode(node->left))) return false;
      return TovikArithmetic::truthy(evaluateNode(node->right));
    case ExprNodeKind::logicalOr: {
      if (!node->left || !node->right) failMissingOperand(*node);
      if (TovikArithmetic::truthy(evaluateNode(node->left))) return true;
      return evaluateNode(node->right);
    }
    case ExprNodeKind::nullCoalesce: {
      if (!node->left || !node->right) failMissingOperand(*node);
      TovikValue left = evaluateNode(node->left);
      // Only none gives way to the right side; 0, false and empty text are kept.
      if (!left.isNone()) return left;
      return evaluateNode(node->right);
    }
    case ExprNodeKind::equality:
    case ExprNodeKind::notEquality: {
      if (!node->left || !node->right) failMissingOperand(*node);
      TovikValue left = evaluateNode(node->left);
      TovikValue right = evaluateNode(node->right);
      bool equal = left == right;
      return node->kind == ExprNodeKind::equality ? equal : !equal;
    }
    default: {
      ExprBinaryOp op;
      if (!exprBinaryOpOf(node->kind, op))
        throw TovikExpressionError(std::string("not supported: ") + exprNodeKindName(node->kind));
      if (!node->left || !node->right) failMissingOperand(*node);
      TovikValue left = evaluateNode(node->left);
      TovikValue right = evaluateNode(node->right);
      // The reporter is built only when someone listens, which saves its cost on each operation.
      // It is a local passed by address, so it serves this one call only.
      if (onDegrade) {
        TovikReporter reporter = [this](const std::string& message) { reportDegrade(message); };
        return TovikArithmetic::binary(op, left, right, &reporter);
      }
      return TovikArithmetic::binary(op, left, right, nullptr);
    }
  }
}

}  // namespace tovik::language
