/*
 * Replaces long names of local variables and parameters with short ones. `Lexer` cuts the script
 * into tokens, `ScopeReader` walks them once to record scopes, name uses and names to leave alone,
 * and `shortenLocalNames` ranks the remaining names and splices in their replacements. A name is
 * replaced throughout the script or not at all, so a single doubtful use keeps it as written.
 * Tokens are offsets and names are views into the script, whose text must stay alive during the
 * work.
 */
#include "web/client/script_local_names.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "web/client/script_squeezer.h"

namespace tovik::web {

namespace script_local_names {

// A stretch of the script, with `end` one past its last character. Blanks and comments produce no
// token, but line breaks do, because one can end a `var` statement.
struct Token {
  enum class Kind { name, number, text, regex, punct, lineBreak };
  Kind kind;
  std::size_t begin;
  std::size_t end;
};

// These words are not recorded as uses of a name, and `ShortNames` rejects them too: its
// two-letter spellings run into `do`, `if`, `in` and `of`.
bool isReservedWord(std::string_view word) {
  static const std::set<std::string_view> words = {
      "break",  "case",     "catch",   "class",      "const",  "continue", "debugger", "default", "delete",
      "do",     "else",     "export",  "extends",    "finally", "for",     "function", "if",      "import",
      "in",     "instanceof", "new",   "return",     "super",  "switch",   "this",     "throw",   "try",
      "typeof", "var",      "void",    "while",      "with",   "yield",    "let",      "static",  "enum",
      "await",  "null",     "true",    "false",      "of",     "async",    "arguments", "eval",   "undefined"};
  return words.count(word) != 0;
}

// Words after which a slash starts a regular expression rather than a division.
bool expressionKeyword(std::string_view word) {
  static const std::set<std::string_view> words = {"return", "typeof", "case", "do",   "else",  "in",
                                                   "instanceof", "new", "void", "delete", "throw"};
  return words.count(word) != 0;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> tokens() {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == '\n') {
        out.push_back({Token::Kind::lineBreak, i, i + 1});
        ++i;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '/') {
        while (i < text_.size() && text_[i] != '\n') ++i;
      } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
        const std::size_t end = text_.find("*/", i + 2);
        i = end == std::string_view::npos ? text_.size() : end + 2;
      } else {
        // The tokens found so far are passed along, since the meaning of a slash depends on what
        // stands before it.
        out.push_back(next(i, out));
        i = out.back().end;
      }
    }
    return out;
  }

 private:
  Token next(std::size_t i, const std::vector<Token>& before) const {
    using script_squeezer::squeezeIdChar;
    const char c = text_[i];
    if (c == '\'' || c == '"' || c == '`') return {Token::Kind::text, i, script_squeezer::squeezeQuotedEnd(text_, i)};
    if (c == '/' && !operandBefore(before)) return {Token::Kind::regex, i, script_squeezer::squeezeRegexEnd(text_, i)};
    const bool digit = c >= '0' && c <= '9';
    const bool fraction = c == '.' && i + 1 < text_.size() && text_[i + 1] >= '0' && text_[i + 1] <= '9';
    if (digit || fraction) {
      std::size_t end = i + 1;
      // A sign belongs to the number only right after an exponent letter: `1.5e-3` is one token,
      // while in `1-3` the number ends after `1`.
      while (end < text_.size() && (squeezeIdChar(text_[end]) || text_[end] == '.' ||
                                    ((text_[end] == '+' || text_[end] == '-') &&
                                     (text_[end - 1] == 'e' || text_[end - 1] == 'E'))))
        ++end;
      return {Token::Kind::number, i, end};
    }
    if (squeezeIdChar(c)) {
      std::size_t end = i;
      while (end < text_.size() && squeezeIdChar(text_[end])) ++end;
      return {Token::Kind::name, i, end};
    }
    // Punctuation is always one character, so `=>` arrives as two tokens and later steps have to
    // look for the pair.
    return {Token::Kind::punct, i, i + 1};
  }

  // Decides whether a slash divides. Line breaks are skipped; after `)`, `]`, a number, a text or
  // an ordinary name there is an operand. At the start of the script, or after other punctuation,
  // there is none.
  bool operandBefore(const std::vector<Token>& before) const {
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      if (it->kind == Token::Kind::lineBreak) continue;
      if (it->kind == Token::Kind::name) return !expressionKeyword(text_.substr(it->begin, it->end - it->begin));
      if (it->kind == Token::Kind::punct) return text_[it->begin] == ')' || text_[it->begin] == ']';
      return true;
    }
    return false;
  }

  std::string_view text_;
};

// `parent` is an index into the reader's scope list, and -1 marks the page level, which is entry
// 0. `function` is false for a catch clause, which holds its own name but not the `var` names
// declared inside it.
struct Scope {
  int parent = -1;
  bool function = false;
  std::set<std::string_view> names;
};

// Just `reference` uses are counted and rewritten. Properties and keys are visible to other code
// by their spelling and have to keep it.
enum class Role { property, key, reference };

struct NameUse {
  std::size_t token;
  int scope;
  Role role;
};

// One pass over the tokens: the scopes with what they declare, and every use of a name.
class ScopeReader {
 public:
  ScopeReader(std::string_view text, const std::vector<Token>& tokens) : text_(text), tokens_(tokens) {
    // The page level is kept at index 0, where `boundLocally` stops, so names declared only there
    // are not shortened.
    scopes_.push_back(Scope{-1, true, {}});
  }

  void read() {
    // The tokens must be visited in order, because each step relies on the state left by the ones
    // before. It also leaves `uses_` sorted by position, which the final splicing needs.
    for (std::size_t i = 0; i < tokens_.size(); ++i) step(i);
  }

  const std::vector<Scope>& scopes() const { return scopes_; }
  const std::vector<NameUse>& uses() const { return uses_; }
  const std::set<std::string_view>& unsafe() const { return unsafe_; }

 private:
  struct Open {
    char bracket;
    int closesScope;  // the scope that ends with this bracket, or -1
    bool objectLiteral;
  };

  std::string_view word(std::size_t i) const { return text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin); }
  bool isPunct(std::size_t i, char c) const {
    return i < tokens_.size() && tokens_[i].kind == Token::Kind::punct && text_[tokens_[i].begin] == c;
  }
  std::optional<std::size_t> significantAfter(std::size_t i) const {
    for (std::size_t j = i + 1; j < tokens_.size(); ++j)
      if (tokens_[j].kind != Token::Kind::lineBreak) return j;
    return std::nullopt;
  }
  std::optional<std::size_t> significantBefore(std::size_t i) const {
    for (std::size_t j = i; j-- > 0;)
      if (tokens_[j].kind != Token::Kind::lineBreak) return j;
    return std::nullopt;
  }
  int currentScope() const { return scopeStack_.empty() ? 0 : scopeStack_.back(); }
  // Finds the innermost function and passes over catch scopes, as `var` does in the language.
  int functionScope() const {
    for (auto it = scopeStack_.rbegin(); it != scopeStack_.rend(); ++it)
      if (scopes_[*it].function) return *it;
    return 0;
  }
  int newScope(bool function) {
    scopes_.push_back(Scope{currentScope(), function, {}});
    return static_cast<int>(scopes_.size()) - 1;
  }

  void step(std::size_t i) {
    const Token& token = tokens_[i];
    if (token.kind == Token::Kind::lineBreak) {
      const auto before = significantBefore(i);
      // A line break ends the declaration unless a comma stands before it. After `var a = 1,` a `b
      // = 2` on the next line is still declared.
      if (varDepth_ && opens_.size() == *varDepth_ && !(before && isPunct(*before, ','))) varDepth_.reset();
      return;
    }
    if (token.kind == Token::Kind::punct) return bracket(i);
    if (token.kind != Token::Kind::name) return;
    const std::string_view name = word(i);
    // A member named like a keyword (promise.catch, promise.finally) is a property, not a clause.
    if (const auto before = significantBefore(i); before && isPunct(*before, '.'))
      return uses_.push_back({i, currentScope(), Role::property});
    if (name == "function") return functionKeyword(i);
    if (name == "catch") return catchKeyword(i);
    if (name == "var" || name == "let" || name == "const") {
      // Remembers how many brackets are open. In `var a = f(x, y), b` the names `x` and `y` sit
      // one level deeper and are not declared, whereas `b` is back at this depth and is.
      varDepth_ = opens_.size();
      varBlockScoped_ = name != "var";
      return;
    }
    if (isReservedWord(name)) return;
    use(i, name);
  }

  void bracket(std::size_t i) {
    const char c = text_[tokens_[i].begin];
    if (c == '(' || c == '[' || c == '{') {
      int closes = -1;
      // The parenthesis after `function` or `catch` enters the new scope, so the parameters
      // already belong to it. The scope then passes from `pendingScope_` to `paramsOf_`, at the
      // matching `)` to `bodyScope_`, and finally to the body's brace, whose closing leaves it.
      if (c == '(' && pendingScope_) {
        closes = *pendingScope_;
        scopeStack_.push_back(closes);
        paramsOf_ = closes;
        pendingScope_.reset();
      } else if (c == '{' && bodyScope_) {
        closes = *bodyScope_;
        bodyScope_.reset();
      }
      // A brace that opens a function or catch body carries a scope and is therefore not tested as
      // an object.
      opens_.push_back({c, closes, c == '{' && closes < 0 && startsObjectLiteral(i)});
      return;
    }
    if (c == ')' || c == ']' || c == '}') {
      if (opens_.empty()) return;
      const Open open = opens_.back();
      opens_.pop_back();
      // Closing the block around a declaration ends it even without a semicolon, as in `{ var a =
      // 1 }`.
      if (varDepth_ && opens_.size() < *varDepth_) varDepth_.reset();
      // Parentheses nested in the parameter list carry -1 as their scope, so only the list's own
      // `)` matches here.
      if (c == ')' && paramsOf_ && open.closesScope == *paramsOf_) {
        bodyScope_ = *paramsOf_;
        paramsOf_.reset();
      } else if (c == '}' && open.closesScope >= 0 && !scopeStack_.empty()) {
        scopeStack_.pop_back();
      }
      return;
    }
    if (c == ';' && varDepth_ && opens_.size() == *varDepth_) varDepth_.reset();
    // An `=` among parameters means a default value. The flag is not cleared again, so from here
    // on each plain reference that `use` records keeps its spelling.
    if (c == '=' && paramsOf_) paramDefaults_ = true;
  }

  // Opens a scope for the function and places its name. A statement's name belongs to the
  // enclosing function, while in `var f = function g() {}` the name `g` is known only inside `g`
  // itself. Arrow functions do not come through here and get no scope, so a parameter of theirs
  // that nothing else declares counts as unbound and stays as written.
  void functionKeyword(std::size_t i) {
    const auto before = significantBefore(i);
    const bool statement = !before || isPunct(*before, '{') || isPunct(*before, '}') || isPunct(*before, ';');
    const int enclosing = functionScope();
    const int scope = newScope(true);
    const auto after = significantAfter(i);
    if (after && tokens_[*after].kind == Token::Kind::name) {
      const std::string_view name = word(*after);
      if (statement) {
        scopes_[enclosing].names.insert(name);
        uses_.push_back({*after, currentScope(), Role::reference});
      } else {
        scopes_[scope].names.insert(name);
        uses_.push_back({*after, scope, Role::reference});
      }
      // The name's use is recorded already. Recording it again when the walk reaches it would make
      // the splicing handle the same token twice.
      skipName_ = *after;
    }
    pendingScope_ = scope;
  }

  // Opens a scope only for a clause with a plain name. `catch {` has nothing to declare and needs
  // none.
  void catchKeyword(std::size_t i) {
    const auto open = significantAfter(i);
    if (!open || !isPunct(*open, '(')) return;
    const auto name = significantAfter(*open);
    if (!name || tokens_[*name].kind != Token::Kind::name) return;
    const int scope = newScope(false);
    scopes_[scope].names.insert(word(*name));
    pendingScope_ = scope;
  }

  void use(std::size_t i, std::string_view name) {
    if (skipName_ == i) return;
    const auto before = significantBefore(i);
    const auto after = significantAfter(i);
    if (before && isPunct(*before, '.')) return uses_.push_back({i, currentScope(), Role::property});
    if (declarator(before)) return declare(i, name);
    const bool inBraces = !opens_.empty() && opens_.back().bracket == '{';
    const bool listed = before && (isPunct(*before, '{') || isPunct(*before, ','));
    // In a block this would be a label, which is as safe to leave alone as a key.
    if (inBraces && listed && after && isPunct(*after, ':')) return uses_.push_back({i, currentScope(), Role::key});
    // Shorthand properties and methods, getters and the like: leave such names alone.
    const bool shorthandLike = inBraces && opens_.back().objectLiteral && listed && after &&
                               (isPunct(*after, ',') || isPunct(*after, '}') || isPunct(*after, '('));
    // Two names side by side, as in `get size()`, do not fit a plain use, so both are left alone.
    // `x of y` does not count, because `of` is in the reserved list.
    const bool twoNames = after && tokens_[*after].kind == Token::Kind::name && !isReservedWord(word(*after));
    // In `{ total, name }` each word is both the variable and the property, so replacing it would
    // rename the property too.
    if (shorthandLike || twoNames || paramDefaults_) unsafe_.insert(name);
    if (twoNames) unsafe_.insert(word(*after));
    if (paramsOf_) scopes_[*paramsOf_].names.insert(name);
    uses_.push_back({i, currentScope(), Role::reference});
  }

  // Whether a name after `before` is declared by the var, let or const statement open at this depth.
  bool declarator(std::optional<std::size_t> before) const {
    // A comma separates declared names only at the depth where the keyword stood; deeper ones
    // belong to calls, arrays or objects.
    if (!varDepth_ || opens_.size() != *varDepth_ || !before) return false;
    if (isPunct(*before, ',')) return true;
    if (tokens_[*before].kind != Token::Kind::name) return false;
    const std::string_view keyword = word(*before);
    return keyword == "var" || keyword == "let" || keyword == "const";
  }

  // A brace after an operator, an opening bracket, a comma, a colon or `return` opens an object;
  // after `)`, another brace, `;`, `else`, `try`, `do` or at the start it opens a block.
  bool startsObjectLiteral(std::size_t i) const {
    const auto before = significantBefore(i);
    if (!before) return false;
    const Token& token = tokens_[*before];
    if (token.kind == Token::Kind::name) return word(*before) == "return" || word(*before) == "typeof";
    if (token.kind != Token::Kind::punct) return false;
    const char c = text_[token.begin];
    // The arrow is two tokens, so the character before `>` is checked. In `x => {` the brace opens
    // a body, while after a plain `>` it opens an object.
    const bool arrow = c == '>' && token.begin > 0 && text_[token.begin - 1] == '=';
    return !(arrow || c == ')' || c == '{' || c == '}' || c == ';');
  }

  // Records the name in the innermost function. Blocks have no scope here, so `let` and `const`
  // inside a function cannot be placed exactly and keep their names. At page level no mark is
  // needed, since those names stay anyway.
  void declare(std::size_t i, std::string_view name) {
    if (varBlockScoped_ && functionScope() != 0) unsafe_.insert(name);
    scopes_[functionScope()].names.insert(name);
    uses_.push_back({i, currentScope(), Role::reference});
  }

  std::string_view text_;
  const std::vector<Token>& tokens_;
  std::vector<Scope> scopes_;
  // Empty at page level; index 0 is implied and not pushed.
  std::vector<int> scopeStack_;
  std::vector<Open> opens_;
  std::vector<NameUse> uses_;
  // Names that keep their spelling in the whole script, whichever scope they were seen in.
  std::set<std::string_view> unsafe_;
  std::optional<int> pendingScope_;
  std::optional<int> paramsOf_;
  std::optional<int> bodyScope_;
  std::optional<std::size_t> varDepth_;
  std::optional<std::size_t> skipName_;
  bool varBlockScoped_ = false;
  bool paramDefaults_ = false;
};

// Whether `name`, used in `scope`, is declared in a function (or catch) scope around it.
bool boundLocally(const std::vector<Scope>& scopes, int scope, std::string_view name) {
  // Climbs through the parents and stops before index 0, so a name known only at page level gives
  // false.
  for (int s = scope; s > 0; s = scopes[s].parent)
    if (scopes[s].names.count(name)) return true;
  return false;
}

// Hands out short names that occur nowhere in the script, neither as a variable nor as a property.
// A replacement therefore cannot clash with or hide a name already in use. The set is borrowed and
// must outlive this object.
class ShortNames {
 public:
  explicit ShortNames(const std::set<std::string_view>& taken) : taken_(taken) {}

  std::string next() {
    for (;;) {
      std::string candidate = spell(counter_++);
      if (!taken_.count(candidate) && !isReservedWord(candidate)) return candidate;
    }
  }

 private:
  // Numbers 0 to 51 give `a` to `Z`, 52 gives `aa`, 53 `ab` and 114 `ba`. Once the 52 * 62 = 3224
  // two-character names are used up, a number is appended, starting with `aa1`, so no spelling
  // repeats.
  static std::string spell(std::size_t n) {
    static constexpr std::string_view first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view rest = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (n < first.size()) return std::string(1, first[n]);
    n -= first.size();
    std::string out(1, first[n / rest.size() % first.size()]);
    out += rest[n % rest.size()];
    if (n >= first.size() * rest.size()) out += std::to_string(n / (first.size() * rest.size()));
    return out;
  }

  const std::set<std::string_view>& taken_;
  std::size_t counter_ = 0;
};

}  // namespace script_local_names

std::string shortenLocalNames(std::string_view script) {
  using namespace script_local_names;
  const std::vector<Token> tokens = Lexer(script).tokens();
  // Names inside a template's substitutions are not read here, so such a script stays as it is.
  for (const Token& token : tokens) {
    const std::string_view text = script.substr(token.begin, token.end - token.begin);
    if (token.kind == Token::Kind::text && text.front() == '`' && text.find("${") != std::string_view::npos)
      return std::string(script);
  }
  ScopeReader reader(script, tokens);
  reader.read();
  auto wordOf = [&](std::size_t i) { return script.substr(tokens[i].begin, tokens[i].end - tokens[i].begin); };

  std::set<std::string_view> taken;
  for (const Token& token : tokens)
    if (token.kind == Token::Kind::name) taken.insert(script.substr(token.begin, token.end - token.begin));
  // Holds the names that must stay. Replacement goes by spelling and not by scope, so one use
  // outside a declaring function keeps the name everywhere.
  std::set<std::string_view> free = reader.unsafe();
  std::map<std::string_view, std::pair<std::size_t, std::size_t>> counts;  // uses, first token
  for (const NameUse& use : reader.uses()) {
    if (use.role != Role::reference) continue;
    const std::string_view name = wordOf(use.token);
    if (!boundLocally(reader.scopes(), use.scope, name)) free.insert(name);
    // The uses come in script order, so the token stored with the first one marks where the name
    // first appears.
    auto [it, fresh] = counts.try_emplace(name, 0, use.token);
    ++it->second.first;
  }
  std::vector<std::pair<std::string_view, std::pair<std::size_t, std::size_t>>> ranked;
  for (const auto& entry : counts)
    if (!free.count(entry.first) && entry.first.size() > 1) ranked.push_back(entry);
  // The most used names come first and get the shortest replacements. Ties go by first appearance,
  // so the same script gives the same result each time.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.second.first != b.second.first) return a.second.first > b.second.first;
    return a.second.second < b.second.second;
  });
  ShortNames shortNames(taken);
  std::map<std::string_view, std::string> renamed;
  for (const auto& entry : ranked) {
    std::string name = shortNames.next();
    // A replacement that saves nothing ends the loop; this name and those ranked after it stay as
    // written.
    if (name.size() >= entry.first.size()) break;
    renamed.emplace(entry.first, std::move(name));
  }

  std::string out;
  out.reserve(script.size());
  std::size_t copied = 0;
  // Copies the text between replaced names, with `copied` marking how far the source has been
  // taken over. With `total` renamed to `a`, `1+total;` is built from `1+`, `a` and the rest, `;`.
  // Each token must start at or after `copied`, or the length in the subtraction would wrap
  // around.
  for (const NameUse& use : reader.uses()) {
    if (use.role != Role::reference) continue;
    const auto found = renamed.find(wordOf(use.token));
    if (found == renamed.end()) continue;
    out.append(script.substr(copied, tokens[use.token].begin - copied));
    out += found->second;
    copied = tokens[use.token].end;
  }
  // Adds what follows the last replacement, which is the whole script when nothing was renamed.
  out.append(script.substr(copied));
  return out;
}

}  // namespace tovik::web
