// Writes the program's build settings block: tovik_build_settings <settings.json> <output.cpp>

#include <iostream>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "tools/build_settings/settings_block_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tovik_build_settings <settings.json> <output.cpp>\n";
    return 2;
  }
  try {
    const base::Json settings = base::parseJson(base::readTextFile(argv[1]));
    base::writeFileAtomically(argv[2], tovik::tools::SettingsBlockWriter::cppSource(
                                           tovik::tools::SettingsBlockWriter::write(settings)));
  } catch (const std::exception& error) {
    std::cerr << "tovik_build_settings: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
