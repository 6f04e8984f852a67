// tovik_content_signer: signs a folder of interface files as one revision.
//
//   tovik_content_signer --source DIR --out DIR --project ID [--revision N] [--revision-id ID]
//                        [--plain] [--codec none|deflate] [--runtime-content FILE]
//                        [--content-base-url URL] [--build-key-file FILE] [--keys DIR]
//                        [--update-policy POLICY]
//
// Writes the revision folder (".manifest.json" and the blobs), and optionally the
// runtime_content.json that trusts the root and the build's X25519 key (hex, mode 0600). With
// --keys the root, leaf and build keys are read from that folder (made there the first time),
// so every revision a build tree signs opens with the same build key.

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/files/file_system.h"
#include "platform/content_crypto/content_hash.h"
#include "tools/content_signer/revision_signer.h"
#include "tools/content_signer/signer_key_folder.h"

namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: tovik_content_signer --source DIR --out DIR --project ID [--revision N] [--revision-id ID]\n"
      "       [--plain] [--codec none|deflate] [--runtime-content FILE] [--content-base-url URL]\n"
      "       [--build-key-file FILE] [--keys DIR] [--update-policy POLICY]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tovik;
  // The build key file must never be readable by others, not even for a moment.
  ::umask(077);
  std::map<std::string, std::string> options;
  bool plain = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plain") {
      plain = true;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      options[arg.substr(2)] = argv[++i];
    } else {
      return usage();
    }
  }
  if (!options.count("source") || !options.count("out") || !options.count("project")) return usage();
  const std::string codecName = options.count("codec") ? options["codec"] : "deflate";
  const std::optional<platform::ContentCodec> codec = platform::tryParseContentCodec(codecName);
  if (!codec) return usage();
  try {
    content_signer::RevisionSigner signer;
    if (options.count("keys")) content_signer::useKeyFolder(signer, options["keys"]);
    // What is signed is read by everyone who runs the program; only the keys stay private.
    ::umask(022);
    std::vector<content_signer::RevisionFile> files;
    for (const base::DirectoryEntry& entry :
         base::listDirectory(options["source"], base::Recursion::recursive)) {
      if (entry.type != base::FileType::file) continue;
      files.push_back({entry.path, base::readFile(options["source"] + "/" + entry.path), *codec, !plain});
    }
    const std::int64_t revision = options.count("revision") ? std::stoll(options["revision"]) : 1;
    const std::string revisionId =
        options.count("revision-id") ? options["revision-id"] : "r" + std::to_string(revision);
    signer.build(options["project"], revisionId, revision, files).writeFolder(options["out"]);
    if (options.count("runtime-content")) {
      base::Json update = base::Json::object();
      if (options.count("update-policy")) update["policy"] = options["update-policy"];
      const base::Json content = signer.runtimeContent(options["project"], options["content-base-url"], update);
      base::writeFileAtomically(options["runtime-content"], base::writeCompactJson(content));
    }
    if (options.count("build-key-file")) {
      ::umask(077);
      const std::string& path = options["build-key-file"];
      base::writeFileAtomically(path, platform::hex(signer.buildPrivateKey));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovik_content_signer: %s\n", error.what());
    return 1;
  }
  return 0;
}
