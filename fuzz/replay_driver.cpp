// Runs a fuzz target without libFuzzer, for compilers that have none: each seed of the corpus
// folders once, then the given number of inputs made from the seeds by random edits (bytes
// changed, pieces of other seeds or of the dictionary put in, cuts). The seeds are read in name
// order and the random sequence is fixed, so every machine replays the same inputs and gives the
// same verdict, however fast it is; searching for as long as there is time is `make fuzz`'s job.
// A crash or an abort of the target ends the program, and the test, with it; the input is
// written first. The folders after "--once" hold inputs that take seconds each (a macro fan-out
// to the element limit): they run once as they are and are not edited.
//   <driver> <edited inputs> <dictionary or -> <corpus folder>... [--once <folder>...]

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A dictionary of libFuzzer's form: one quoted token a line, "#" comments.
std::vector<std::string> readDictionary(const std::string& path) {
  std::vector<std::string> tokens;
  if (path == "-") return tokens;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
    std::string token;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 3 < close && line[i + 1] == 'x') {
        token += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
        continue;
      }
      if (line[i] == '\\' && i + 1 < close) ++i;
      token += line[i];
    }
    tokens.push_back(token);
  }
  return tokens;
}

class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, std::vector<std::string> dictionary)
      : seeds_(std::move(seeds)), dictionary_(std::move(dictionary)) {}

  std::string next() {
    std::string input = seeds_[pick(seeds_.size())];
    const int edits = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < edits; ++i) edit(input);
    return input;
  }

 private:
  std::size_t pick(std::size_t count) { return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  void edit(std::string& input) {
    const std::size_t at = pick(input.size() + 1);
    switch (pick(5)) {
      case 0:
        if (!input.empty()) input[std::min(at, input.size() - 1)] = static_cast<char>(pick(256));
        break;
      case 1:
        if (!dictionary_.empty()) input.insert(at, dictionary_[pick(dictionary_.size())]);
        break;
      case 2: {
        const std::string& other = seeds_[pick(seeds_.size())];
        const std::size_t from = pick(other.size() + 1);
        input.insert(at, other.substr(from, pick(64) + 1));
        break;
      }
      case 3: input.erase(at, pick(32) + 1); break;
      default: input.resize(at); break;
    }
  }

  std::vector<std::string> seeds_;
  std::vector<std::string> dictionary_;
  std::mt19937_64 random_{20261230};
};

// The files of the folders, in name order: the directory's own order differs between file
// systems, and the edits pick seeds by index.
std::vector<std::string> readFolders(char** first, char** last) {
  std::vector<std::filesystem::path> paths;
  for (char** folder = first; folder != last; ++folder)
    for (const auto& entry : std::filesystem::directory_iterator(*folder))
      if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> contents;
  for (const auto& path : paths) contents.push_back(readAll(path));
  return contents;
}

void run(const std::string& input) {
  {
    std::ofstream last("fuzz-replay-last-input", std::ios::binary | std::ios::trunc);
    last << input;
  }
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: " << argv[0] << " <edited inputs> <dictionary or -> <corpus folder>...\n";
    return 2;
  }
  const long inputs = std::stol(argv[1]);
  const auto once = std::find(argv + 3, argv + argc, std::string_view("--once"));
  const std::vector<std::string> seeds = readFolders(argv + 3, once);
  const std::vector<std::string> slow = readFolders(once == argv + argc ? once : once + 1, argv + argc);
  for (const std::string& seed : seeds) run(seed);
  for (const std::string& input : slow) run(input);
  Mutator mutator(seeds.empty() ? std::vector<std::string>{""} : seeds, readDictionary(argv[2]));
  for (long i = 0; i < inputs; ++i) run(mutator.next());
  std::cout << "replayed " << seeds.size() << " seeds, " << slow.size() << " slow inputs and " << inputs
            << " edited inputs\n";
  std::filesystem::remove("fuzz-replay-last-input");
  return 0;
}
