// The classes of the ERP client's bridge as the system reaches them: the moniker of the access
// object, the procedure classes with their class ids and the dispatch numbers of their reset and
// set-context procedures, and the input-list classes. Dispatch numbers are per class: 104 resets a
// MappingManager, while on a TemplateManager 104 is nothing of the kind.
#pragma once

#include <span>
#include <string_view>

namespace platform::bridge {

inline constexpr std::string_view kAccessMoniker = "java:com.qarn.b3.zdl1.AccessForCom";
// Where the bridge's registration records say its classes are served from.
inline constexpr std::string_view kBridgeServer = "zdl1bridge.dll";

enum class ProcedureClass { MappingManager, TemplateManager, FilterUpdateManager, QueryManager };

struct ProcedureClassInfo {
  ProcedureClass id;
  std::string_view name;
  std::string_view clsid;
  std::string_view iid;
  long reset;       // ResetProcedure
  long setContext;  // SetContextString
};

inline constexpr ProcedureClassInfo kProcedureClasses[] = {
    {ProcedureClass::MappingManager, "MappingManager", "{2021B5CC-A2CB-4901-A21A-97319B3E9630}",
     "{803A9B9A-69B7-44C1-A727-A2A48B8520EB}", 104, 121},
    {ProcedureClass::TemplateManager, "TemplateManager", "{723D006B-C6B1-4C0E-B055-5A4B9E500FA4}",
     "{8A679A33-AC58-401F-B15E-3134EAECA92C}", 105, 122},
    {ProcedureClass::FilterUpdateManager, "FilterUpdateManager",
     "{16B0FEB1-58C6-462F-AAFF-6FEB0D4B7C49}", "{6DAAAF4C-D3C9-4663-8DCE-E3B9B3A873BB}", 103, 111},
    {ProcedureClass::QueryManager, "QueryManager", "{9D0185D2-A9FC-4466-9E2C-B5552E01421F}",
     "{834C6388-8FAC-4FCA-A4FD-09E830F6BF64}", 103, 113},
};

const ProcedureClassInfo& ClassInfo(ProcedureClass procedureClass);

// An input list: one class per list, one add method ("addLong_tgroup") called once per row.
enum class ListElement { Long, String };

struct InputListClassInfo {
  std::string_view name;  // "InputList_tgroup"
  std::string_view clsid;
  std::string_view iid;
  std::string_view list;  // "tgroup"
  ListElement element;
};

// Every input-list class the bridge serves. A list that a procedure of a later feature takes is
// added here with its class id.
std::span<const InputListClassInfo> InputListClasses();
// By class name ("InputList_tgroup"), without regard to letter case; nullptr when unknown.
const InputListClassInfo* FindInputListClass(std::string_view name);

// The add method of a list: "add", the element type, "_" and the list's name.
std::string AddMethodOf(const InputListClassInfo& info);

}  // namespace platform::bridge
