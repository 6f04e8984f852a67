#pragma once

#include <string>

namespace tovik::editor {

// The import path from the entry document's folder to "tovik/_brand": "_brand" for
// "tovik/main.tovik", "../_brand" one folder deeper, "tovik/_brand" at the top.
std::string brandImportToken(const std::string& entryPath);

// The document's text with the brand import wired in: its first meaningful line, when it is an
// import line, loses any other "_brand" path and gains the token; otherwise an import line goes
// in above everything.
std::string wireBrandImport(const std::string& text, const std::string& token);
// The text with every "_brand" path taken off its import line (the line goes when nothing is
// left); unchanged when there is none.
std::string unwireBrandImport(const std::string& text);

}  // namespace tovik::editor
