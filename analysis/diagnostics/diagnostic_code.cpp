#include "analysis/diagnostics/diagnostic_code.h"

#include <array>
#include <string>
#include <unordered_map>

namespace tovik::analysis {
namespace {

struct CodeNames {
  std::string_view name;
  std::string_view wire;
};

constexpr std::array<CodeNames, kDiagnosticCodeCount> kNames{{
    {"unknownVariable", "unknown_variable"},
    {"variableOutOfScope", "variable_out_of_scope"},
    {"dollarSubscript", "dollar_subscript"},
    {"unknownFunction", "unknown_function"},
    {"unknownNamespaceMethod", "unknown_namespace_method"},
    {"wrongArity", "wrong_arity"},
    {"argTypeMismatch", "arg_type_mismatch"},
    {"nullAsString", "null_as_string"},
    {"flatInterpolation", "flat_interpolation"},
    {"redundantBraces", "redundant_braces"},
    {"parseError", "parse_error"},
    {"importNotFound", "import_not_found"},
    {"indentOdd", "indent_odd"},
    {"indentTab", "indent_tab"},
    {"detachedRoots", "detached_roots"},
    {"unresolvedMacro", "unresolved_macro"},
    {"unknownElement", "unknown_element"},
    {"unknownParam", "unknown_param"},
    {"unknownObjectParam", "unknown_object_param"},
    {"unknownNestedParam", "unknown_nested_param"},
    {"missingRequired", "missing_required"},
    {"invalidParamValue", "invalid_param_value"},
    {"invalidVariantValue", "invalid_variant_value"},
    {"unknownVariantTag", "unknown_variant_tag"},
    {"missingVariantTag", "missing_variant_tag"},
    {"typeMismatch", "type_mismatch"},
    {"adhocState", "adhoc_state"},
    {"assetNotFound", "asset_not_found"},
    {"assetPathNotSyncable", "asset_path_not_syncable"},
    {"assetFormatUnsupported", "asset_format_unsupported"},
    {"unknownThemeToken", "unknown_theme_token"},
    {"macroUnknownArg", "macro_unknown_arg"},
    {"macroArgType", "macro_arg_type"},
    {"macroPositionalArg", "macro_positional_arg"},
    {"duplicateAnchor", "duplicate_anchor"},
    {"macroCallChildren", "macro_call_children"},
    {"lifecycleSlotsSuggested", "lifecycle_slots_suggested"},
    {"scaffoldSlotUntagged", "scaffold_slot_untagged"},
    {"viewportUnderIntrinsic", "viewport_under_intrinsic"},
    {"decorationColorAndGradient", "decoration_color_and_gradient"},
    {"unknownBorderStyle", "unknown_border_style"},
    {"dashedOnEdgeBorder", "dashed_on_edge_border"},
    {"ifOnRoot", "if_on_root"},
    {"visibilityInsteadOfIf", "visibility_instead_of_if"},
    {"nestedScroller", "nested_scroller"},
    {"sliverOutsideScrollView", "sliver_outside_scroll_view"},
    {"droppedChild", "dropped_child"},
    {"importChild", "import_child"},
    {"duplicateObject", "duplicate_object"},
    {"childOnObject", "child_on_object"},
    {"unknownField", "unknown_field"},
    {"invalidDataAccess", "invalid_data_access"},
    {"scalarAsObject", "scalar_as_object"},
    {"webNoOp", "web_no_op"},
    {"unknownFontFamily", "unknown_font_family"},
    {"fontMissingScript", "font_missing_script"},
    {"emptyText", "empty_text"},
    {"notLaidOut", "not_laid_out"},
    {"zeroSize", "zero_size"},
    {"overflow", "overflow"},
    {"webScriptError", "web_script_error"},
    {"layoutLoop", "layout_loop"},
    {"renderShake", "render_shake"},
    {"truncated", "truncated"},
    {"contrast", "contrast"},
    {"offscreen", "offscreen"},
    {"tapTarget", "tap_target"},
    {"borderGap", "border_gap"},
    {"radiusParallel", "radius_parallel"},
    {"overlap", "overlap"},
    {"rawExpressionText", "raw_expression_text"},
    {"renderThrew", "render_threw"},
    {"webUnsupportedElement", "web_unsupported_element"},
    {"webFrozenRead", "web_frozen_read"},
    {"webNoopAction", "web_noop_action"},
    {"webUnsupportedValue", "web_unsupported_value"},
    {"webInnerPageScroller", "web_inner_page_scroller"},
    {"webDuplicateId", "web_duplicate_id"},
    {"webRenderFailed", "web_render_failed"},
    {"parseFailed", "parse_failed"},
    {"paramDegraded", "param_degraded"},
    {"exprDegraded", "expr_degraded"},
    {"orphanScreen", "orphan_screen"},
    {"routeNoScreen", "route_no_screen"},
    {"unreachableRoute", "unreachable_route"},
    {"vendoredArtifactOutdated", "vendored_artifact_outdated"},
    {"collectionNoFixture", "collection_no_fixture"},
    {"pageWithoutScroller", "page_without_scroller"},
}};

}  // namespace

std::string_view wireCode(DiagnosticCode code) { return kNames[static_cast<std::size_t>(code)].wire; }

std::string_view codeName(DiagnosticCode code) { return kNames[static_cast<std::size_t>(code)].name; }

std::string toString(DiagnosticCode code) { return "DiagnosticCode." + std::string(codeName(code)); }

std::optional<DiagnosticCode> diagnosticCodeFromWire(std::string_view wire) {
  static const std::unordered_map<std::string_view, DiagnosticCode> byWire = [] {
    std::unordered_map<std::string_view, DiagnosticCode> map;
    for (std::size_t i = 0; i < kNames.size(); ++i) map.emplace(kNames[i].wire, static_cast<DiagnosticCode>(i));
    return map;
  }();
  const auto found = byWire.find(wire);
  if (found == byWire.end()) return std::nullopt;
  return found->second;
}

}  // namespace tovik::analysis
