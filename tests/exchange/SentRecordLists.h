// What the simulated ERP made of a workbook save: the lists it received with the one SaveRecords
// call, and the business records it keeps.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "erpsim/CallLog.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Sqlite.h"

namespace exchange {

inline constexpr long kSaveRecordsCall = 133;

inline std::map<std::string, std::vector<std::string>> SentRecordLists(erpsim::CallLog& log) {
  const auto calls =
      log.CallsOf(platform::bridge::ProcedureClass::MappingManager, kSaveRecordsCall);
  EXPECT_EQ(calls.size(), 1u);
  std::map<std::string, std::vector<std::string>> lists;
  if (calls.empty()) return lists;
  for (const auto& argument : calls[0].arguments)
    for (const auto& row : argument.rows)
      lists[argument.list].push_back(platform::automation::CStr(row));
  return lists;
}

// A field of the ERP's customer with that number; "-" when there is no such customer or value.
inline std::string StoredCustomerValue(platform::system::SqliteDatabase& db,
                                       const std::string& number, const std::string& field) {
  auto query = db.Prepare(
      "SELECT v.value FROM record_values v JOIN record_values k ON k.table_code = v.table_code "
      "AND k.record_id = v.record_id AND k.field = 'SACUSCUSCUSTNO' AND k.value = ? "
      "WHERE v.table_code = 'SACUSCUS' AND v.field = ?");
  query.Bind(1, number).Bind(2, "SACUSCUS" + field);
  return query.Step() ? query.Text(0) : "-";
}

}  // namespace exchange
