// The desktop of a benchmark run: a Machine whose home is a folder given on the command line, with
// Word and Excel storing their files as packages, as the programs have them. The data both sides
// of a comparison write comes from here too, so that ours and the peer's files hold the same.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/system/Machine.h"

namespace bench {

std::unique_ptr<platform::system::Machine> MakeDesktop(const std::filesystem::path& home);

// Rows have ten columns: five numbers, then five texts.
inline constexpr long kColumns = 10;
double NumberAt(long row, long column);
std::string TextAt(long row, long column);

// The ten form fields of the document benchmark, and a record's value for one of them.
inline constexpr int kFields = 10;
std::string FieldName(int field);
std::string FieldValue(long record, int field);

// Reads a count from the command line; exits with the usage on anything else.
long CountArgument(const char* text, const char* usage);

}  // namespace bench
