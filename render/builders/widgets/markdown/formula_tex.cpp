/*
 * Turns TeX source into a tree of FormulaNode in one pass from left to right. parseTexFormula runs
 * a TexParser, whose parseList_ collects atoms from parseAtom_ and hangs scripts on the atom
 * before them, while commands and groups recurse into further lists. The methods share the cursor
 * at_, so the order of calls must follow the order of the source, and depth_, which limits the
 * recursion. The tables in front map command names, without their backslash, to what parseCommand_
 * builds. Bad input raises no error: the end of the text closes whatever is still open.
 */
#include "render/builders/widgets/markdown/formula_tex.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace tovik::render {
namespace {

// What a command for a single symbol stands for. The text is UTF-8 and may be several bytes long,
// so it is a string and not a char.
struct FormulaSymbol {
  const char* text;
  FormulaClass atomClass;
  FormulaFace face;
};

using C = FormulaClass;
using F = FormulaFace;

// Built on the first call and shared afterwards, like the other tables here. Keys such as "{" or
// "%" are reached by an escaped character: readCommandName_ returns the one character after the
// backslash, so "\{" finds the opening brace with class open.
const std::map<std::string, FormulaSymbol>& formulaSymbols() {
  static const std::map<std::string, FormulaSymbol> symbols = {
      {"alpha", {"α", C::ord, F::mathItalic}},   {"beta", {"β", C::ord, F::mathItalic}},
      {"gamma", {"γ", C::ord, F::mathItalic}},   {"delta", {"δ", C::ord, F::mathItalic}},
      {"epsilon", {"ϵ", C::ord, F::mathItalic}}, {"varepsilon", {"ε", C::ord, F::mathItalic}},
      {"zeta", {"ζ", C::ord, F::mathItalic}},    {"eta", {"η", C::ord, F::mathItalic}},
      {"theta", {"θ", C::ord, F::mathItalic}},   {"vartheta", {"ϑ", C::ord, F::mathItalic}},
      {"iota", {"ι", C::ord, F::mathItalic}},    {"kappa", {"κ", C::ord, F::mathItalic}},
      {"lambda", {"λ", C::ord, F::mathItalic}},  {"mu", {"μ", C::ord, F::mathItalic}},
      {"nu", {"ν", C::ord, F::mathItalic}},      {"xi", {"ξ", C::ord, F::mathItalic}},
      {"pi", {"π", C::ord, F::mathItalic}},      {"varpi", {"ϖ", C::ord, F::mathItalic}},
      {"rho", {"ρ", C::ord, F::mathItalic}},     {"varrho", {"ϱ", C::ord, F::mathItalic}},
      {"sigma", {"σ", C::ord, F::mathItalic}},   {"varsigma", {"ς", C::ord, F::mathItalic}},
      {"tau", {"τ", C::ord, F::mathItalic}},     {"upsilon", {"υ", C::ord, F::mathItalic}},
      {"phi", {"ϕ", C::ord, F::mathItalic}},     {"varphi", {"φ", C::ord, F::mathItalic}},
      {"chi", {"χ", C::ord, F::mathItalic}},     {"psi", {"ψ", C::ord, F::mathItalic}},
      {"omega", {"ω", C::ord, F::mathItalic}},   {"Gamma", {"Γ", C::ord, F::main}},
      {"Delta", {"Δ", C::ord, F::main}},         {"Theta", {"Θ", C::ord, F::main}},
      {"Lambda", {"Λ", C::ord, F::main}},        {"Xi", {"Ξ", C::ord, F::main}},
      {"Pi", {"Π", C::ord, F::main}},            {"Sigma", {"Σ", C::ord, F::main}},
      {"Upsilon", {"Υ", C::ord, F::main}},       {"Phi", {"Φ", C::ord, F::main}},
      {"Psi", {"Ψ", C::ord, F::main}},           {"Omega", {"Ω", C::ord, F::main}},
      {"cdot", {"⋅", C::bin, F::main}},          {"times", {"×", C::bin, F::main}},
      {"div", {"÷", C::bin, F::main}},           {"pm", {"±", C::bin, F::main}},
      {"mp", {"∓", C::bin, F::main}},            {"ast", {"∗", C::bin, F::main}},
      {"circ", {"∘", C::bin, F::main}},          {"cup", {"∪", C::bin, F::main}},
      {"cap", {"∩", C::bin, F::main}},           {"wedge", {"∧", C::bin, F::main}},
      {"land", {"∧", C::bin, F::main}},          {"vee", {"∨", C::bin, F::main}},
      {"lor", {"∨", C::bin, F::main}},           {"setminus", {"∖", C::bin, F::main}},
      {"oplus", {"⊕", C::bin, F::main}},         {"otimes", {"⊗", C::bin, F::main}},
      {"le", {"≤", C::rel, F::main}},            {"leq", {"≤", C::rel, F::main}},
      {"ge", {"≥", C::rel, F::main}},            {"geq", {"≥", C::rel, F::main}},
      {"ne", {"≠", C::rel, F::main}},            {"neq", {"≠", C::rel, F::main}},
      {"approx", {"≈", C::rel, F::main}},        {"equiv", {"≡", C::rel, F::main}},
      {"sim", {"∼", C::rel, F::main}},           {"simeq", {"≃", C::rel, F::main}},
      {"cong", {"≅", C::rel, F::main}},          {"propto", {"∝", C::rel, F::main}},
      {"ll", {"≪", C::rel, F::main}},            {"gg", {"≫", C::rel, F::main}},
      {"in", {"∈", C::rel, F::main}},            {"notin", {"∉", C::rel, F::main}},
      {"ni", {"∋", C::rel, F::main}},            {"subset", {"⊂", C::rel, F::main}},
      {"supset", {"⊃", C::rel, F::main}},        {"subseteq", {"⊆", C::rel, F::main}},
      {"supseteq", {"⊇", C::rel, F::main}},      {"to", {"→", C::rel, F::main}},
      {"rightarrow", {"→", C::rel, F::main}},    {"leftarrow", {"←", C::rel, F::main}},
      {"gets", {"←", C::rel, F::main}},          {"leftrightarrow", {"↔", C::rel, F::main}},
      {"Rightarrow", {"⇒", C::rel, F::main}},    {"Leftarrow", {"⇐", C::rel, F::main}},
      {"Leftrightarrow", {"⇔", C::rel, F::main}}, {"implies", {"⟹", C::rel, F::main}},
      {"iff", {"⟺", C::rel, F::main}},           {"mapsto", {"↦", C::rel, F::main}},
      {"mid", {"∣", C::rel, F::main}},           {"perp", {"⊥", C::rel, F::main}},
      {"parallel", {"∥", C::rel, F::main}},      {"infty", {"∞", C::ord, F::main}},
      {"partial", {"∂", C::ord, F::main}},       {"nabla", {"∇", C::ord, F::main}},
      {"forall", {"∀", C::ord, F::main}},        {"exists", {"∃", C::ord, F::main}},
      {"emptyset", {"∅", C::ord, F::main}},      {"varnothing", {"∅", C::ord, F::main}},
      {"neg", {"¬", C::ord, F::main}},           {"lnot", {"¬", C::ord, F::main}},
      {"angle", {"∠", C::ord, F::main}},         {"prime", {"′", C::ord, F::main}},
      {"hbar", {"ℏ", C::ord, F::main}},          {"ell", {"ℓ", C::ord, F::main}},
      {"Re", {"ℜ", C::ord, F::main}},            {"Im", {"ℑ", C::ord, F::main}},
      {"aleph", {"ℵ", C::ord, F::main}},         {"degree", {"°", C::ord, F::main}},
      {"ldots", {"…", C::inner, F::main}},       {"dots", {"…", C::inner, F::main}},
      {"cdots", {"⋯", C::inner, F::main}},       {"vdots", {"⋮", C::ord, F::main}},
      {"ddots", {"⋱", C::inner, F::main}},       {"langle", {"⟨", C::open, F::main}},
      {"rangle", {"⟩", C::close, F::main}},      {"lfloor", {"⌊", C::open, F::main}},
      {"rfloor", {"⌋", C::close, F::main}},      {"lceil", {"⌈", C::open, F::main}},
      {"rceil", {"⌉", C::close, F::main}},       {"{", {"{", C::open, F::main}},
      {"}", {"}", C::close, F::main}},           {"lbrace", {"{", C::open, F::main}},
      {"rbrace", {"}", C::close, F::main}},      {"|", {"∥", C::ord, F::main}},
      {"%", {"%", C::ord, F::main}},             {"$", {"$", C::ord, F::main}},
      {"#", {"#", C::ord, F::main}},             {"&", {"&", C::ord, F::main}},
      {"_", {"_", C::ord, F::main}},             {"backslash", {"\\", C::ord, F::main}},
  };
  return symbols;
}

// An operator drawn from the size1 face. `limits` goes into the node, and attachScriptList_ copies
// it on to the scripts node built around the operator.
struct LargeOperator {
  const char* text;
  bool limits;
};

// Sums, products and big set operators ask for limits; integrals do not, so their scripts stay
// beside them.
const std::map<std::string, LargeOperator>& largeOperators() {
  static const std::map<std::string, LargeOperator> operators = {
      {"sum", {"∑", true}},      {"prod", {"∏", true}},    {"coprod", {"∐", true}},
      {"bigcup", {"⋃", true}},   {"bigcap", {"⋂", true}},  {"bigoplus", {"⨁", true}},
      {"int", {"∫", false}},     {"iint", {"∬", false}},   {"iiint", {"∭", false}},
      {"oint", {"∮", false}},
  };
  return operators;
}

// Named operators set upright; those with limits take them above and below in a display.
const std::map<std::string, bool>& namedOperators() {
  // The key is also the text shown: parseCommand_ copies the name itself into the node, so a new
  // entry appears exactly as it is spelled here.
  static const std::map<std::string, bool> names = {
      {"sin", false}, {"cos", false}, {"tan", false},  {"cot", false},  {"sec", false},    {"csc", false},
      {"arcsin", false}, {"arccos", false}, {"arctan", false}, {"sinh", false}, {"cosh", false},
      {"tanh", false}, {"log", false}, {"ln", false},  {"lg", false},   {"exp", false},    {"det", true},
      {"dim", false}, {"ker", false}, {"deg", false},  {"arg", false},  {"gcd", true},     {"lim", true},
      {"limsup", true}, {"liminf", true}, {"max", true}, {"min", true}, {"sup", true},   {"inf", true},
      {"Pr", true},
  };
  return names;
}

// Widths in em, most of them in eighteenths, TeX's math unit: "\," is 3/18, about 0.167 em. "\!"
// is negative and pulls its neighbours together. The divisions need the floating-point 3.0, as 3 /
// 18 in integers would be 0.
const std::map<std::string, double>& namedSpaces() {
  static const std::map<std::string, double> spaces = {
      {",", 3.0 / 18}, {":", 4.0 / 18}, {">", 4.0 / 18}, {";", 5.0 / 18}, {"!", -3.0 / 18},
      {" ", 0.25},     {"quad", 1.0},   {"qquad", 2.0},  {"enspace", 0.5}, {"thinspace", 3.0 / 18},
  };
  return spaces;
}

// Marks set over an argument. Several names may share one mark: "hat" and "widehat" give the same
// node.
const std::map<std::string, const char*>& accents() {
  static const std::map<std::string, const char*> marks = {
      {"hat", "ˆ"},  {"widehat", "ˆ"}, {"tilde", "˜"}, {"widetilde", "˜"}, {"bar", "¯"},
      {"overline", "¯"}, {"vec", "→"}, {"dot", "˙"},   {"ddot", "¨"},     {"check", "ˇ"},
      {"acute", "ˊ"}, {"grave", "ˋ"}, {"breve", "˘"},
  };
  return marks;
}

// The double-struck capitals of \mathbb.
std::string doubleStruck(char letter) {
  switch (letter) {
    case 'R': return "ℝ";
    case 'N': return "ℕ";
    case 'Z': return "ℤ";
    case 'Q': return "ℚ";
    case 'C': return "ℂ";
    case 'P': return "ℙ";
    case 'H': return "ℍ";
    // Other bytes pass through unchanged. The caller feeds one byte at a time and joins the
    // results, so a character of several bytes comes out whole.
    default: return std::string(1, letter);
  }
}

// The bytes of the UTF-8 character at `at`: a command, a delimiter or an argument of one
// character takes all of them, so that no glyph holds half a letter.
std::size_t characterLength(std::string_view text, std::size_t at) {
  // `at` must lie inside the text; callers test done_() first.
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // The lead byte tells the length: "x" is 0x78 and takes 1, "α" starts with 0xCE and takes 2, "∑"
  // starts with 0xE2 and takes 3.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A character cut off by the end of the text gives only the bytes that are there, so the cursor
  // never passes the end.
  return std::min(length, text.size() - at);
}

// Makes a leaf, whose depth stays at the default 1. Callers that need a text or large operator
// node start from this and change `kind`.
FormulaNode symbolNode(std::string text, FormulaClass atomClass, FormulaFace face) {
  FormulaNode node;
  node.kind = FormulaNode::Kind::symbol;
  node.text = std::move(text);
  node.atomClass = atomClass;
  node.face = face;
  return node;
}

// The deepest atom of a list, read from the depths already stored in its nodes; 0 for an empty
// list.
int depthOf(const FormulaList& list) {
  int depth = 0;
  for (const FormulaNode& node : list) depth = std::max(depth, node.depth);
  return depth;
}

// Looks one level down only, so the parts must have been measured before their parent. A node with
// no parts, or only empty ones, has depth 1.
void measureDepth(FormulaNode& node) {
  node.depth = 1;
  for (const FormulaList& part : node.parts) node.depth = std::max(node.depth, 1 + depthOf(part));
}

// A recursive descent parser for one formula. It keeps a view of the source, which must outlive
// it, and is used for a single parseAll(), as the cursor is never reset.
class TexParser {
 public:
  explicit TexParser(std::string_view tex) : tex_(tex) {}

  FormulaList parseAll() { return parseList_(std::nullopt); }

 private:
  // Atoms up to `stop` ('}' or the \right of a \left), or the end.
  FormulaList parseList_(std::optional<char> stop, bool untilRight = false) {
    FormulaList list;
    while (true) {
      // Spaces between atoms carry no meaning in math: "a b" parses like "ab". Text arguments keep
      // theirs because rawArgument_ does not come through here.
      skipSpaces_();
      if (done_()) return list;
      const char c = tex_[at_];
      // Only this list's own stop ends it. In "\sqrt[{]}]{x}" the first "]" is read by the inner
      // group, which waits for "}", and becomes a plain symbol; the second one ends the index.
      if (stop && c == *stop) {
        ++at_;
        return list;
      }
      // Leaves \right unread, because the \left branch of parseCommand_ still has to read it and
      // the delimiter after it.
      if (untilRight && peekCommand_() == "right") return list;
      if (c == '^' || c == '_') {
        ++at_;
        attachScript_(list, c == '^');
        continue;
      }
      if (c == '\'') {
        ++at_;
        // An apostrophe is a superscript holding a prime, so "x'" has the same shape as
        // "x^\prime".
        FormulaList prime{symbolNode("′", C::ord, F::main)};
        attachScriptList_(list, true, std::move(prime));
        continue;
      }
      // An empty result adds nothing, but parseAtom_ has moved the cursor by then, which keeps
      // this loop going forward.
      if (std::optional<FormulaNode> atom = parseAtom_()) list.push_back(std::move(*atom));
    }
  }

  // Reads one atom at the cursor, which must not be at the end. Plain characters are leaves and
  // need no depth check; groups and commands can recurse, so they are counted and then measured.
  std::optional<FormulaNode> parseAtom_() {
    const char c = tex_[at_];
    // A "}" that gets here is not the stop of the list that is reading. It is dropped, and must be
    // consumed or parseList_ would meet it forever.
    if (c == '}') {
      ++at_;
      return std::nullopt;
    }
    if (c != '{' && c != '\\') return parseCharacter_();
    if (depth_ >= kMaxFormulaDepth) return sourceOfGroup_();
    // Needs a name: an unnamed temporary would be destroyed at once and the count would drop
    // before parseNested_ runs.
    const Deeper deeper(depth_);
    std::optional<FormulaNode> atom = parseNested_(c);
    // The nodes made by parseNested_ do not set their own depth. It has to be right before the
    // atom joins a list, since attachScriptList_ and the parent's measureDepth read it.
    if (atom) measureDepth(*atom);
    return atom;
  }

  std::optional<FormulaNode> parseNested_(char c) {
    if (c == '{') {
      ++at_;
      FormulaNode group;
      group.kind = FormulaNode::Kind::group;
      group.parts.push_back(parseList_('}'));
      return group;
    }
    return parseCommand_();
  }

  // The rest of the group being parsed, as written: what nests past the bound is shown as text.
  // Stops before the "}" that closes the group, so the enclosing list ends as it would have.
  FormulaNode sourceOfGroup_() {
    // For "{b}c}" at the cursor, `open` goes to 1 and back to 0, "c" is passed, and the last "}"
    // finds 0 and stops. The text is "{b}c" and that "}" remains for the enclosing list.
    const std::size_t start = at_;
    int open = 0;
    for (; !done_(); ++at_) {
      const char c = tex_[at_];
      // Steps over the character after a backslash, so that "\{" and "\}" do not count as braces.
      if (c == '\\' && at_ + 1 < tex_.size()) {
        ++at_;
        continue;
      }
      if (c == '{') ++open;
      if (c == '}' && open-- == 0) break;
    }
    // One text node holds the whole remainder, so it adds a single level however deeply the source
    // nests.
    FormulaNode source = symbolNode(std::string(tex_.substr(start, at_ - start)), C::ord, F::main);
    source.kind = FormulaNode::Kind::text;
    return source;
  }

  // Classes a character that is neither a brace nor a backslash. "-" and "*" are replaced by the
  // math minus and asterisk; characters without a case of their own, such as "/" or "|", are
  // ordinary atoms.
  FormulaNode parseCharacter_() {
    const std::string text = takeCharacter_();
    // A character beyond ASCII is taken as it is; the tests below look at a single byte and would
    // misread its lead byte.
    if (text.size() > 1) return symbolNode(text, C::ord, F::main);
    const char c = text[0];
    if (std::isalpha(static_cast<unsigned char>(c))) return symbolNode(text, C::ord, F::mathItalic);
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return symbolNode(text, C::ord, F::main);
    switch (c) {
      case '+': return symbolNode("+", C::bin, F::main);
      case '-': return symbolNode("−", C::bin, F::main);
      case '*': return symbolNode("∗", C::bin, F::main);
      case '=':
      case '<':
      case '>': return symbolNode(text, C::rel, F::main);
      case ':': return symbolNode(":", C::rel, F::main);
      case ',':
      case ';': return symbolNode(text, C::punct, F::main);
      case '(':
      case '[': return symbolNode(text, C::open, F::main);
      case ')':
      case ']':
      case '!':
      case '?': return symbolNode(text, C::close, F::main);
      default: return symbolNode(text, C::ord, F::main);
    }
  }

  // Starts on the backslash. The tables are tried in turn and the first match wins, so a name
  // added to two of them takes its meaning from the earlier one. Names that need arguments come
  // after the tables.
  FormulaNode parseCommand_() {
    ++at_;
    std::string name = readCommandName_();
    if (const auto symbol = formulaSymbols().find(name); symbol != formulaSymbols().end())
      return symbolNode(symbol->second.text, symbol->second.atomClass, symbol->second.face);
    if (const auto space = namedSpaces().find(name); space != namedSpaces().end()) {
      FormulaNode node;
      node.kind = FormulaNode::Kind::space;
      node.em = space->second;
      return node;
    }
    if (const auto large = largeOperators().find(name); large != largeOperators().end()) {
      // Class and text come from symbolNode; the kind then tells this node from an ordinary
      // symbol.
      FormulaNode node = symbolNode(large->second.text, C::op, F::size1);
      node.kind = FormulaNode::Kind::largeOp;
      node.limits = large->second.limits;
      return node;
    }
    if (const auto named = namedOperators().find(name); named != namedOperators().end()) {
      FormulaNode node = symbolNode(name, C::op, F::main);
      node.kind = FormulaNode::Kind::text;
      node.limits = named->second;
      return node;
    }
    if (const auto mark = accents().find(name); mark != accents().end()) {
      FormulaNode node;
      node.kind = FormulaNode::Kind::accent;
      node.text = mark->second;
      node.parts.push_back(argument_());
      return node;
    }
    if (name == "frac" || name == "dfrac" || name == "tfrac" || name == "binom") {
      FormulaNode node;
      node.kind = FormulaNode::Kind::fraction;
      // Each call moves the cursor, so the numerator must be read first. "\frac12" works without
      // braces: the first call takes "1", the second "2".
      node.parts.push_back(argument_());
      node.parts.push_back(argument_());
      node.atomClass = C::inner;
      return node;
    }
    if (name == "sqrt") {
      FormulaNode node;
      node.kind = FormulaNode::Kind::root;
      skipSpaces_();
      FormulaList index;
      if (!done_() && tex_[at_] == '[') {
        ++at_;
        // The index stands before the radicand in the source but is stored after it: "\sqrt[3]{x}"
        // gives x in parts[0] and 3 in parts[1]. Without an index parts[1] is still there, empty,
        // and hasIndex stays false.
        index = parseList_(']');
        node.hasIndex = true;
      }
      node.parts.push_back(argument_());
      node.parts.push_back(std::move(index));
      return node;
    }
    if (name == "left") {
      FormulaNode node;
      node.kind = FormulaNode::Kind::delimited;
      node.atomClass = C::inner;
      node.text = delimiter_();
      // A nested \left reads its own \right inside this call, so the one found next belongs to
      // this pair.
      node.parts.push_back(parseList_(std::nullopt, true));
      // False when the text ended first: the body then holds all that was left and `closing` stays
      // empty.
      if (peekCommand_() == "right") {
        ++at_;
        (void)readCommandName_();
        node.closing = delimiter_();
      }
      return node;
    }
    if (name == "text" || name == "textrm" || name == "mathrm" || name == "operatorname" || name == "textit" ||
        name == "mathit" || name == "mathbf" || name == "textbf" || name == "mathbb" || name == "mbox") {
      FormulaNode node;
      node.kind = FormulaNode::Kind::text;
      node.atomClass = name == "operatorname" ? C::op : C::ord;
      node.face = name == "mathbf" || name == "textbf" ? F::mainBold
                  : name == "textit" || name == "mathit" ? F::mainItalic
                                                         : F::main;
      // Taken as written, so commands inside it are not interpreted and the spaces between words
      // survive.
      std::string raw = rawArgument_();
      if (name == "mathbb") {
        std::string letters;
        for (char c : raw) letters += doubleStruck(c);
        raw = letters;
      }
      node.text = std::move(raw);
      return node;
    }
    if (name == "\\" || name == "displaystyle" || name == "textstyle" || name == "limits" || name == "nolimits") {
      FormulaNode node;
      node.kind = FormulaNode::Kind::space;
      return node;
    }
    // A command this subset does not know keeps its name, so the reader sees what was meant.
    FormulaNode unknown = symbolNode("\\" + name, C::ord, F::main);
    unknown.kind = FormulaNode::Kind::text;
    return unknown;
  }

  // A command's letters, or the one character after a backslash that is no letter.
  std::string readCommandName_() {
    // A backslash at the very end gives an empty name, which is in no table, and so shows as a
    // lone backslash.
    if (done_()) return "";
    if (!std::isalpha(static_cast<unsigned char>(tex_[at_]))) return takeCharacter_();
    const std::size_t start = at_;
    while (!done_() && std::isalpha(static_cast<unsigned char>(tex_[at_]))) ++at_;
    return std::string(tex_.substr(start, at_ - start));
  }

  // The command at the cursor without moving it, or "" if there is none or it is not made of
  // letters. It reads the whole name, so "\rightarrow" is not taken for "\right".
  std::string peekCommand_() const {
    if (done_() || tex_[at_] != '\\') return "";
    std::size_t end = at_ + 1;
    while (end < tex_.size() && std::isalpha(static_cast<unsigned char>(tex_[end]))) ++end;
    return std::string(tex_.substr(at_ + 1, end - at_ - 1));
  }

  // The delimiter after \left or \right: a character, a named one, or "." for none.
  std::string delimiter_() {
    skipSpaces_();
    if (done_()) return "";
    if (tex_[at_] == '\\') {
      ++at_;
      const std::string name = readCommandName_();
      // Shares the symbol table, so "\langle", "\{" and "\|" need no cases here; "vert" and "Vert"
      // are not in it and follow below. Other names give no delimiter.
      if (const auto symbol = formulaSymbols().find(name); symbol != formulaSymbols().end()) return symbol->second.text;
      if (name == "vert") return "|";
      if (name == "Vert") return "∥";
      return "";
    }
    const std::string c = takeCharacter_();
    return c == "." ? "" : c;
  }

  // The next group's atoms, or the next single atom.
  FormulaList argument_() {
    skipSpaces_();
    if (done_()) return {};
    // At the bound the first argument takes the rest of the enclosing group: with "\frac{a}{b}"
    // the numerator becomes the text "{a}{b}" and nothing is left for the denominator.
    if (depth_ >= kMaxFormulaDepth) return {sourceOfGroup_()};
    const Deeper deeper(depth_);
    if (tex_[at_] == '{') {
      ++at_;
      return parseList_('}');
    }
    FormulaList one;
    // One atom only: "x^23" raises the 2, and the 3 follows as an atom of its own.
    if (std::optional<FormulaNode> atom = parseAtom_()) one.push_back(std::move(*atom));
    return one;
  }

  // The text of the next group as written, spaces kept.
  std::string rawArgument_() {
    skipSpaces_();
    if (done_()) return "";
    if (tex_[at_] != '{') return takeCharacter_();
    int depth = 0;
    std::string text;
    for (++at_; !done_(); ++at_) {
      const char c = tex_[at_];
      if (c == '{') ++depth;
      // `depth` counts the inner braces, which stay in the text: "{a{b}c}" gives "a{b}c". The "}"
      // met at 0 closes the argument and is consumed but not copied.
      if (c == '}' && depth-- == 0) {
        ++at_;
        break;
      }
      text += c;
    }
    return text;
  }

  void attachScript_(FormulaList& list, bool superscript) { attachScriptList_(list, superscript, argument_()); }

  // A second script of the same kind nests the scripted atom as the base of a new one ("x^a^b",
  // "x''"): a long chain of them starts a fresh atom at the depth bound rather than nesting on.
  void attachScriptList_(FormulaList& list, bool superscript, FormulaList script) {
    // "x_i^2" makes one node: "_" wraps x, then "^" finds a scripts node whose superscript is free
    // and fills it. An empty list, as in "^2" at the start, gives a scripts node with an empty
    // base.
    if (list.empty() || list.back().kind != FormulaNode::Kind::scripts ||
        (superscript ? list.back().hasSuperscript : list.back().hasSubscript)) {
      FormulaNode scripted;
      scripted.kind = FormulaNode::Kind::scripts;
      FormulaList base;
      // Wrapping adds a level, so a base already at kMaxFormulaDepth is left alone. Each prime
      // after x adds one: 47 of them reach depth 48, and the next starts a new node with an empty
      // base.
      if (!list.empty() && list.back().depth < kMaxFormulaDepth) {
        base.push_back(std::move(list.back()));
        list.pop_back();
      }
      // The scripted atom spaces itself like its base, and a sum's limits carry over. Both lines
      // read the base and so must come before it is moved into `parts`.
      scripted.atomClass = base.empty() ? C::ord : base.front().atomClass;
      scripted.limits = !base.empty() && base.front().limits;
      // All three slots are made at once, so slots 1 and 2 exist whichever script comes first.
      scripted.parts = {std::move(base), {}, {}};
      list.push_back(std::move(scripted));
    }
    // Taken only after the push_back above, which may move the list's elements.
    FormulaNode& scripted = list.back();
    (superscript ? scripted.hasSuperscript : scripted.hasSubscript) = true;
    scripted.parts[superscript ? 1 : 2] = std::move(script);
    // Needed here because parseAtom_ measures only the atoms it returns, and this node was made or
    // changed inside the list. A later script tests this depth.
    measureDepth(scripted);
  }

  void skipSpaces_() {
    while (!done_() && std::isspace(static_cast<unsigned char>(tex_[at_]))) ++at_;
  }
  bool done_() const { return at_ >= tex_.size(); }

  std::string takeCharacter_() {
    const std::size_t length = characterLength(tex_, at_);
    std::string text(tex_.substr(at_, length));
    at_ += length;
    return text;
  }

  // Counts the parser's own nesting, so that no input recurses it deeper than the bound.
  struct Deeper {
    explicit Deeper(int& counter) : counter(counter) { ++counter; }
    ~Deeper() { --counter; }
    int& counter;
  };

  std::string_view tex_;
  // The next byte to read; it only moves forward.
  std::size_t at_ = 0;
  // How many counted calls are open now, not the depth of the finished tree: an argument counts
  // once in argument_ and again if its atom is a group or a command.
  int depth_ = 0;
};

}  // namespace

// The parser lives only for this call, and the nodes own copies of their text, so the result does
// not depend on `tex` afterwards. An empty formula gives an empty list.
FormulaList parseTexFormula(std::string_view tex) { return TexParser(tex).parseAll(); }

}  // namespace tovik::render
