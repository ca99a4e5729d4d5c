// Runs a fuzz target once on every file it is given, directly or in the folders it is given, in
// name order. Used where libFuzzer is not (a g++ build): CTest replays the checked-in corpus and
// the regression inputs this way, so a fixed fault stays fixed with either compiler. Options
// that start with '-' are libFuzzer's and are ignored, so the same command line serves both.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!arg.empty() && arg[0] == '-') continue;
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> inFolder;
      // Folders inside a corpus folder count too, as they do for libFuzzer.
      for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
        if (entry.is_regular_file()) inFolder.push_back(entry.path());
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else if (fs::is_regular_file(arg, ec)) {
      files.push_back(arg);
    } else {
      // A folder that moved must not turn the replay into a test of nothing.
      std::cerr << "replay: " << arg << " is neither a file nor a folder\n";
      return 2;
    }
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
      std::cerr << "replay: cannot read " << file.string() << "\n";
      return 2;
    }
    // The file name goes first, so a crash below names its input.
    std::cerr << "replay: " << file.string() << "\n";
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  std::cout << "replay: " << files.size() << " inputs, no finding\n";
  return 0;
}
