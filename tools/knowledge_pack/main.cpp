// Packs the documentation library the studio installs:
// tovik_knowledge_pack <guide folder> <version file> <output folder>.

#include <iostream>
#include <string>

#include "base/files/file_system.h"
#include "base/text/whitespace.h"
#include "render/register/tovik_register.h"
#include "tools/knowledge_pack/knowledge_pack.h"
#include "tools/metadata_generator/register_vocabulary.h"

int main(int argc, char** argv) {
  using namespace tovik;
  if (argc != 4) {
    std::cerr << "usage: tovik_knowledge_pack <guide folder> <version file> <output folder>\n";
    return 2;
  }
  try {
    const std::unique_ptr<render::TovikRegister> tovikRegister =
        metadata_generator::previewedProjectRegister();
    const knowledge_pack::KnowledgePages pages = knowledge_pack::knowledgePages(
        metadata_generator::declaredVocabularyOf(*tovikRegister), knowledge_pack::readGuides(argv[1]));
    const std::string version(base::trim(base::readTextFile(argv[2])));
    knowledge_pack::writeKnowledgePack(pages, version + "\n", argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "tovik_knowledge_pack: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
