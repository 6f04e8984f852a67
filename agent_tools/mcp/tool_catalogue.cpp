/*
 * Holds the fixed lists of tool names. ToolRegistry::definitions walks the advertised list and
 * looks each name up, so this order, and not the order of registration, decides what agents see.
 * Each list is built on the first call and lives until the program ends, so the returned
 * references stay valid.
 */
#include "agent_tools/mcp/tool_catalogue.h"

namespace tovik::agent_tools {

// Registering a tool does not advertise it: its name must also stand here, spelled exactly as the
// tool's name() returns it. A name without a registered tool is passed over, and one entered twice
// would be listed twice.
const std::vector<std::string>& advertisedToolOrder() {
  static const std::vector<std::string> order{
      "tovik_schema", "tovik_analyze", "tovik_format", "tovik_decompress", "tovik_list_files", "tovik_read_file",
      "tovik_locate", "tovik_lens", "tovik_icons", "tovik_assets", "tovik_add_asset", "tovik_screenshot_preview",
      "tovik_screenshot_editor", "tovik_runtime_lens", "tovik_screen", "tovik_diagnostics",
      "tovik_highlight_element", "tovik_clear_highlight", "tovik_enter_select_mode", "tovik_records",
      "tovik_set_data", "tovik_knowledge_ask", "tovik_ask_user",
      // The browser tools, in the browser module's order.
      "tovik_browser_open", "tovik_browser_navigate", "tovik_browser_resize", "tovik_browser_scroll",
      "tovik_browser_click", "tovik_browser_screenshot", "tovik_browser_text", "tovik_browser_close",
      "tovik_preview_component", "tovik_generate_image", "tovik_inspect_state", "tovik_set_state",
      "tovik_select_element", "tovik_get_active_editor", "tovik_get_panels", "tovik_set_panel", "tovik_open_tab",
      "tovik_focus_tab", "tovik_close_tab", "tovik_goto_line", "tovik_set_code_selection",
      "tovik_get_preview_state", "tovik_set_preview_source", "tovik_set_preview_device", "tovik_restart_preview",
      "tovik_open_project", "tovik_get_project", "tovik_list_macros", "tovik_list_templates",
      "tovik_create_project", "tovik_find_projects", "tovik_download_project", "tovik_git_status",
      "tovik_git_log", "tovik_git_commit", "tovik_git_branch", "tovik_git_remote", "tovik_git_push",
      "tovik_git_pull", "tovik_git_clone", "tovik_list_brand_kits", "tovik_create_brand_kit",
      "tovik_apply_brand_kit", "tovik_tokens"};
  return order;
}

// These names are absent from the advertised order, so definitions() does not list them.
const std::vector<std::string>& unlistedToolNames() {
  static const std::vector<std::string> names{"tovik_render", "tovik_screen_check"};
  return names;
}

}  // namespace tovik::agent_tools
