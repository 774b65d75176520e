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

// The formulas of record row 2 of the formula benchmarks; the rows below name their own row, as a
// column filled down does. The peers' scripts write the same.
inline constexpr const char* kRecordFormulas[] = {
    "=ROUND(A2*B2+C2-D2,2)+E2/100", "=IF(A2>B2,C2*D2,E2-A2)+MAX(B2,C2)",
    "=SUM(A2:E2)/MAX(1,COUNT(A2:E2))", "=MIN(A2,B2)+MAX(C2,D2)*E2-ABS(A2)",
    "=AVERAGE(A2:C2)-ABS(D2-E2)*2"};

// The ten form fields of the document benchmark, and a record's value for one of them.
inline constexpr int kFields = 10;
std::string FieldName(int field);
std::string FieldValue(long record, int field);

// Reads a count from the command line; exits with the usage on anything else.
long CountArgument(const char* text, const char* usage);

}  // namespace bench
