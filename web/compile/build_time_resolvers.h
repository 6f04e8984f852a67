#pragma once

// The steps that wait until the whole page is compiled: once the origin model knows which
// variables the page writes, every data element and browser-side feature hands the variables
// the browser will own to the model, with the values they start from. Switchers on values that
// never change become plain markup, and lists whose rows read browser-owned values get a row
// template for the browser.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "web/compile/client_records.h"
#include "web/compile/switcher_record.h"

namespace tovik::language {
class TovikSubscribeVariable;
}

namespace tovik::web {

class OriginModel;

// Compiles an item template once with a symbolic row index; null when it yields nothing.
using SymbolicItemCompiler =
    std::function<WebNodePtr(language::TovikElement& itemTemplate, const VariablePtr& index)>;

class BuildTimeResolvers {
 public:
  BuildTimeResolvers(OriginModel& origins, ClientRecords& records, std::vector<SwitcherRecord>& switchers,
                     ClientValueExprs& clientValueExprs, SymbolicItemCompiler compileItem);

  // Every resolver, in the order later ones rely on.
  void run();

  void resolveSwitchers();
  void resolveHttpData();
  void resolveRecords();
  void resolveSessions();
  void resolveMapValues();
  void resolveInView();
  void resolveHovered();
  void resolveScrollData();
  void resolveElementScroll();
  void resolvePointerData();
  void resolveSizeClients();
  void resolveClientLists();
  void resolveAnimatedNumbers();

  // Keeps only the wrapper's cases whose "data-tovik-case" is the active value, shown.
  static void selectCase(WebNode& wrapper, const std::optional<std::string>& active);
  // The same, handing back the cases it left out.
  [[nodiscard]] static std::vector<WebNodePtr> takeCase(WebNode& wrapper, const std::optional<std::string>& active);

 private:
  void add(const VariablePtr& variable, const language::TovikValue& initial);
  bool isClient(const language::TovikSubscribeVariable& variable) const;
  bool resolveClientList(ClientList& list);

  OriginModel& origins_;
  ClientRecords& records_;
  std::vector<SwitcherRecord>& switchers_;
  ClientValueExprs& clientValueExprs_;
  SymbolicItemCompiler compileItem_;
};

}  // namespace tovik::web
