// Writes the edit chains fuzzer's seeds into a folder: the bytes of a few seeded chains' choices,
// so that the fuzzer starts from chains that fill, shift, copy and save.
#include <fstream>
#include <iostream>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ooxml_edit_chain_fuzz_seeds <folder>\n";
    return 2;
  }
  std::mt19937 random(20261216);
  for (int seed = 0; seed < 16; ++seed) {
    std::string bytes(64 + 8 * seed, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    std::ofstream(std::string(argv[1]) + "/chain" + std::to_string(seed), std::ios::binary)
        << bytes;
  }
  return 0;
}
