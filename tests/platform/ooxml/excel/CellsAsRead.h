// A saved workbook's first sheet as our reader and as openpyxl read it, in one form to compare:
// each cell with something in it, a line each: its reference, "=" and the formula it shows or
// its value (a whole number), and "array" for the cell of an array formula (openpyxl keeps no
// other kind).
#pragma once

#include <filesystem>
#include <string>

namespace platform::ooxml::excel {

std::string CellsAsWeReadThem(const std::string& bytes);
// `python` is one that has openpyxl (testing_support::PythonWithOpenpyxl).
std::string CellsAsOpenpyxlReadsThem(const std::string& python, const std::filesystem::path& file);
// The same for a saved workbook's bytes, put in a file of their own for the read (tests of every
// worktree and every ctest job share the temp folder) and removed after.
std::string CellsAsOpenpyxlReadsBytes(const std::string& python, const std::string& bytes);

}  // namespace platform::ooxml::excel
