#pragma once

#include <memory>
#include <string>

#include "base/json/json_fwd.h"

namespace quillon {
class Element;
}

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

class DiagnosticsHub;
class StudioShellModel;
struct StudioCodeEditorLink;
struct StudioPreviewLink;

// What the studio on screen shows, as the object of the debug server's "studio.state" hook; its
// callers add their own parts and write it once, with the problems list (`appendStudioProblems`)
// written straight to the text. A missing model reports "shell": false. The fields:
//   "mode"          "design" or "dev";
//   "quickOpen"     whether quick open is shown;
//   "problemsShown" whether the problems list under the code editor is shown;
//   "bottomPane"    what the pane under the code editor shows: "none", "problems", "findInFiles",
//                   "terminal" or "outline";
//   "rightOpen"     whether the right-hand group (files and right panel) is shown;
//   "rightTab"      the right panel's tab: "layers", "properties", "code", "git" or "designSystem";
//   "filesShown"    whether the file tree is shown in the right-hand group;
//   "previewMode"   "live" or "edit", or null while no preview panel is on screen;
//   "notice"        the snack bar's text, or null;
//   "activeFile", "caret" (lines and columns from 1), "dirty", "topLine", "dialog" of the code
//   editor.
//   "modelFindings" the model's findings in `activeAnalysis`, the active document's analysis.
//   "code"          the code editor's place ("x", "width"), how many "columns" of code it shows
//                   and how far its text is scrolled sideways ("scrollLeft", in pixels).
base::Json studioStateReport(const StudioShellModel* model, const StudioCodeEditorLink& link,
                             const StudioPreviewLink* preview = nullptr,
                             const std::shared_ptr<const analysis::AnalysisResult>& activeAnalysis = nullptr);

// Appends the rows the problems list shows as a JSON array: "file", "line" (from 1), "severity",
// "message", "code" and "origin" each. Written without a value tree: with tens of thousands of
// problems, making one costs the interface more than a frame.
void appendStudioProblems(std::string& out, const DiagnosticsHub& hub);

// Puts "surfaces" into the report: each studio document shown under `root` by its path, with what
// it shows ("markup", "fallback" or "placeholder"); a document shown twice reports its last surface.
void addChromeSurfaces(base::Json& report, quillon::Element* root);

}  // namespace tovik::editor
