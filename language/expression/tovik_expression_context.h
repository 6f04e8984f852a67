#pragma once

// One `{...}` value, `$"..."` template or callback literal of a document: its tokens, compiled
// once per mount into statement trees, then evaluated against the reactive variables it read.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "language/elements/tovik_compact_optional.h"
#include "language/expression/expression_node.h"
#include "language/expression/expression_visitor.h"
#include "language/expression/tovik_argument_scope.h"
#include "language/expression/tovik_expression_function.h"
#include "language/expression/tovik_expression_scope.h"
#include "language/expression/tovik_token_list.h"
#include "language/values/tovik_shared_text.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_listenable.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {

class TovikElementArena;

class TovikExpressionContext;
using TovikExpressionContextPtr = std::shared_ptr<TovikExpressionContext>;

// A failure raised while preparing or evaluating an expression.
class TovikExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TovikExpressionDegradeWarning {
  std::string expression;  // the tokens joined with single blanks
  std::string message;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
};

struct TovikExpressionEvalError {
  std::string expression;
  std::string error;  // the failure's text
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
};

struct TovikExpressionOptions {
  std::vector<std::string> argumentNames;
  bool hasArguments = false;
  bool isTemplate = false;
  // Defaults to argumentNames.
  std::optional<std::vector<std::string>> ownArgumentNames;
};

class TovikExpressionContext : public TovikListenable {
 public:
  // Deepest nesting of evaluations (callbacks calling callbacks included) before one fails.
  static constexpr int kMaxEvaluationDepth = 400;
  // Deepest bracket nesting the compiler accepts.
  static constexpr int kMaxBracketDepth = 200;
  // Most tokens the compiler accepts in one expression: a longer one is refused before any of
  // its tree is built, so a huge line cannot exhaust memory.
  static constexpr std::size_t kMaxTokens = 250'000;

  static TovikExpressionContextPtr create(TovikExpressionOptions options);
  // Made in a document's arena, which it then holds.
  static TovikExpressionContextPtr create(TovikExpressionOptions options, TovikElementArena* arena);
  explicit TovikExpressionContext(TovikExpressionOptions options);
  ~TovikExpressionContext() override;

  // Fields set by the creator.
  // Past kMaxTokens the rest is kept in the last token, joined as expressionText() joins them:
  // the text stays whole while the expression is refused.
  void appendToken(std::string_view token) {
    if (tokens_.size() <= kMaxTokens) {
      tokens_.push_back(token, madeInArena_ ? TovikElementArena::of(this) : nullptr);
      return;
    }
    tokens_.appendToBack(" ");
    tokens_.appendToBack(token);
  }
  // The expression is complete: its token list gives back the room it grew into.
  void finishTokens() { tokens_.shrinkToFit(); }
  const TovikTokenList& tokens() const { return tokens_; }
  const std::vector<std::string>& argumentNames() const;
  const std::vector<std::string>& ownArgumentNames() const;
  bool hasArguments() const { return hasArguments_; }
  bool isTemplate() const { return isTemplate_; }
  // Kept with what preparing fills in: a document's many unprepared expressions have none.
  void setArgumentScope(std::shared_ptr<TovikArgumentScope> scope) {
    if (scope || prepared_) prepared().argumentScope = std::move(scope);
  }
  const std::shared_ptr<TovikArgumentScope>& argumentScope() const { return preparedOrEmpty().argumentScope; }
  // Whether it holds only what reading gave it: never prepared, so subscribed to nothing, and
  // with no argument scope. Such a context can go on any thread.
  bool holdsOnlyItsText() const { return !prepared_; }
  // Where it was made; null for the heap.
  TovikElementArena* arena() const { return madeInArena_ ? TovikElementArena::of(this) : nullptr; }
  // The file is shared with the document's elements.
  void setSource(TovikSharedText file, std::optional<std::int64_t> offset) {
    sourceFile_ = std::move(file);
    sourceOffset_ = offset;
  }
  const TovikSharedText& sourceFile() const { return sourceFile_; }
  // In half a word, as an element's offsets are (it is one of them).
  std::optional<std::int64_t> sourceOffset() const { return sourceOffset_; }

  // Compiles the tokens against the scope element. The result is none, a constant, this context
  // (a live expression) or a TovikCallbackVariable. Throws TovikExpressionError for a malformed
  // expression.
  TovikValue prepare(TovikExpressionScope& scope);
  // A new, unprepared copy with the same tokens, names and source.
  TovikExpressionContextPtr deepClone() const;

  // Filled by preparation and evaluation.
  const std::vector<TovikSubscribeVariablePtr>& readVariables() const {
    return preparedOrEmpty().readVariables;
  }
  const std::vector<TovikExpressionContextPtr>& nestedContexts() const {
    return preparedOrEmpty().nestedContexts;
  }
  const std::vector<const ExprNode*>& statements() const { return preparedOrEmpty().statements; }
  const ExprNode* root() const { return preparedOrEmpty().root; }
  // The context of the expression holding this callback literal, while it lives.
  TovikExpressionContextPtr parent() const { return preparedOrEmpty().parent.lock(); }
  const TovikMapPtr& callArguments() const { return preparedOrEmpty().callArguments; }
  const std::vector<std::string>& reportedDegrades() const { return preparedOrEmpty().reportedDegrades; }

  // Evaluates the root again; never fails (a failure is reported and gives none).
  TovikValue evaluate();
  // Evaluates one statement tree, raising failures.
  TovikValue evaluateNode(const ExprNode* node);
  bool isReactive() const override;
  bool reachesHost() const;
  // A reactive variable mirroring the value, made once.
  TovikSubscribeVariablePtr asVariable();
  void addListener(const TovikListener& listener) override;
  void removeListener(const TovikListener& listener) override;

  template <class R>
  std::optional<R> acceptRoot(ExpressionVisitor<R>& visitor) const {
    if (!root()) return std::nullopt;
    return acceptExpression(root(), visitor);
  }
  template <class R>
  std::vector<R> acceptStatements(ExpressionVisitor<R>& visitor) const {
    std::vector<R> out;
    for (const ExprNode* statement : statements()) out.push_back(acceptExpression(statement, visitor));
    return out;
  }

  std::string typeName() const override { return "TovikExpressionContext"; }
  std::string toString() const override { return "TovikExpressionContext"; }
  // The tokens joined with single blanks, as reports quote the expression.
  std::string expressionText() const;

  // Used while compiling.
  void addReadVariable(const TovikSubscribeVariablePtr& variable);
  void addNestedContext(const TovikExpressionContextPtr& context);
  void setParent(const TovikExpressionContextPtr& parent) { prepared().parent = parent; }

  // Reports a degrade of this context (once per message between two preparations).
  void reportDegrade(const std::string& message);

  // Process-wide report hooks, installed by the guest preview only.
  static std::function<void(const TovikExpressionDegradeWarning&)> onDegrade;
  static std::function<void(const TovikExpressionEvalError&)> onEvalError;
  // The context whose function call or host call is running, or null.
  static TovikExpressionContext* current();
  // Records "<name>: <text>" as a degrade of the running evaluation.
  static void reportArgumentDegraded(const std::string& name, const std::string& text);

  // The process-wide function table.
  static void registerFunction(std::shared_ptr<const TovikExpressionFunction> function);
  static bool hasFunction(const std::string& name);
  static std::shared_ptr<const TovikExpressionFunction> getFunction(const std::string& name);
  static std::vector<std::string> functionNames();

 private:
  friend class ExpressionCompiler;
  friend class ExpressionEvaluator;

  void reportEvaluatorDegrade(const std::string& message);

  TovikTokenList tokens_;
  // Most expressions name no arguments, so the names are made only when there are some.
  struct ArgumentNames {
    std::vector<std::string> all;
    std::vector<std::string> own;
  };
  std::unique_ptr<const ArgumentNames> argumentNames_;
  TovikSharedText sourceFile_;

  // What preparing and evaluating fill in. A parsed document holds many expressions that are
  // never prepared, so this room is made only when one is.
  struct Prepared {
    std::vector<TovikSubscribeVariablePtr> readVariables;
    std::vector<TovikExpressionContextPtr> nestedContexts;
    std::vector<const ExprNode*> statements;
    const ExprNode* root = nullptr;
    std::weak_ptr<TovikExpressionContext> parent;
    TovikMapPtr callArguments;
    TovikSubscribeVariablePtr variable;
    TovikListener mirrorListener;
    std::vector<std::string> reportedDegrades;
    std::shared_ptr<ExprNodeArena> arena;
    std::shared_ptr<TovikArgumentScope> argumentScope;
  };
  Prepared& prepared();
  const Prepared& preparedOrEmpty() const;

  std::unique_ptr<Prepared> prepared_;
  TovikOptionalOffset32 sourceOffset_;
  // The flags sit together, so a document's many expressions carry one word for them.
  bool hasArguments_ = false;
  bool isTemplate_ = false;
  mutable bool visiting_ = false;
  // Made in an arena (which holds it), so its tokens are made there too.
  bool madeInArena_ = false;
};

}  // namespace tovik::language
