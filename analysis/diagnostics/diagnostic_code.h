#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::analysis {

// Every catalogued kind of finding. A finding carries the wire text, not the value, so an
// uncatalogued code can still be reported. Two bytes: every issue holds one.
enum class DiagnosticCode : std::uint16_t {
  unknownVariable,
  variableOutOfScope,
  dollarSubscript,
  unknownFunction,
  unknownNamespaceMethod,
  wrongArity,
  argTypeMismatch,
  nullAsString,
  flatInterpolation,
  redundantBraces,
  parseError,
  importNotFound,
  indentOdd,
  indentTab,
  detachedRoots,
  unresolvedMacro,
  unknownElement,
  unknownParam,
  unknownObjectParam,
  unknownNestedParam,
  missingRequired,
  invalidParamValue,
  invalidVariantValue,
  unknownVariantTag,
  missingVariantTag,
  typeMismatch,
  adhocState,
  assetNotFound,
  assetPathNotSyncable,
  assetFormatUnsupported,
  unknownThemeToken,
  macroUnknownArg,
  macroArgType,
  macroPositionalArg,
  duplicateAnchor,
  macroCallChildren,
  lifecycleSlotsSuggested,
  scaffoldSlotUntagged,
  viewportUnderIntrinsic,
  decorationColorAndGradient,
  unknownBorderStyle,
  dashedOnEdgeBorder,
  ifOnRoot,
  visibilityInsteadOfIf,
  nestedScroller,
  sliverOutsideScrollView,
  droppedChild,
  importChild,
  duplicateObject,
  childOnObject,
  unknownField,
  invalidDataAccess,
  scalarAsObject,
  webNoOp,
  unknownFontFamily,
  fontMissingScript,
  emptyText,
  notLaidOut,
  zeroSize,
  overflow,
  webScriptError,
  layoutLoop,
  renderShake,
  truncated,
  contrast,
  offscreen,
  tapTarget,
  borderGap,
  radiusParallel,
  overlap,
  rawExpressionText,
  renderThrew,
  webUnsupportedElement,
  webFrozenRead,
  webNoopAction,
  webUnsupportedValue,
  webInnerPageScroller,
  webDuplicateId,
  webRenderFailed,
  parseFailed,
  paramDegraded,
  exprDegraded,
  orphanScreen,
  routeNoScreen,
  unreachableRoute,
  vendoredArtifactOutdated,
  collectionNoFixture,
  pageWithoutScroller,
};

inline constexpr int kDiagnosticCodeCount = 88;

// The snake-case wire text ("unknown_param").
[[nodiscard]] std::string_view wireCode(DiagnosticCode code);
// The value's own name ("unknownParam").
[[nodiscard]] std::string_view codeName(DiagnosticCode code);
// "DiagnosticCode." followed by the value's name.
[[nodiscard]] std::string toString(DiagnosticCode code);
[[nodiscard]] std::optional<DiagnosticCode> diagnosticCodeFromWire(std::string_view wire);

}  // namespace tovik::analysis
