/*
 * Holds the table of input-list classes and the lookups over it and over the header's
 * procedure-class table. Each input-list entry pairs a class name with a class id, an interface
 * id, a list name and an element type. ErpClient registers one factory per entry. The add method a
 * caller invokes on a list is built from the entry's list name and element type alone.
 */
#include "platform/bridge/BridgeClasses.h"

#include <string>

#include "platform/automation/Collection.h"

namespace platform::bridge {
namespace {

// Lookups take the first entry whose name matches, so each name should appear once.
// FilterUpdateList and QueryFilterList both carry the list "ifilter" with String elements, so both
// answer to addString_ifilter, and neither follows the InputList_ naming.
constexpr InputListClassInfo kInputLists[] = {
    {"InputList_tgroup", "{AFE3F71A-BD61-455F-9E3E-DA63406F3689}",
     "{1BB11B39-40C6-4EC3-AEF1-034B541605A7}", "tgroup", ListElement::Long},
    {"InputList_tqarntable", "{BDE249A6-1BA0-4BD7-A06B-03DECFF52EF3}",
     "{E06713B0-6BD9-4DD4-B448-8B0922981077}", "tqarntable", ListElement::String},
    {"InputList_tparentgroup", "{359D991D-520C-4D7D-8AA4-F62074C5BF47}",
     "{67835206-9B59-439F-9818-A51F9F80AD7A}", "tparentgroup", ListElement::Long},
    {"InputList_tcondition", "{F77E422B-AB8A-4D3E-A2E1-1E5ED42AA360}",
     "{23911CAB-70DD-4B4A-B138-4685D12F76EF}", "tcondition", ListElement::String},
    {"InputList_trepeating", "{4473AAB4-FE56-4966-ACDD-A6D6816AA0A3}",
     "{EA957153-C6F0-48B3-9727-DEC04A043338}", "trepeating", ListElement::Long},
    {"InputList_tsequence", "{012C246B-3123-4285-9C9E-93C703F9EAEE}",
     "{273436B9-6E82-4059-A599-2C40ACB5CC38}", "tsequence", ListElement::Long},
    {"InputList_treference", "{18C673DB-E83F-4C60-9F1E-DB06AED6804F}",
     "{F899DD2A-744A-4C16-B751-E317567CFFD0}", "treference", ListElement::String},
    {"InputList_tqarncolumn", "{8B21D887-6E56-491E-8275-442AAFC991E4}",
     "{8CF5F112-8DCF-4E69-A388-4493D74B4544}", "tqarncolumn", ListElement::String},
    {"InputList_tdirection", "{57297257-8CC3-4D0A-BFC4-234306394B69}",
     "{97D3ACEF-8233-4F00-858E-3E9EF16D4C68}", "tdirection", ListElement::String},
    {"InputList_tgroupby", "{1B1BD967-54F5-4241-AF7D-00E4AB08A287}",
     "{4E8E11BF-26CE-4EE2-9E12-1D24766002D3}", "tgroupby", ListElement::Long},
    {"InputList_tfilterid", "{2F93337F-8C59-4477-9C00-8CD5C38011A9}",
     "{6CE47B95-017D-4F32-88BD-3EB5AD474001}", "tfilterid", ListElement::Long},
    {"InputList_tandorconstraint", "{C17EA40D-1A78-4A17-97B5-ACF1327026FF}",
     "{3D72B982-32A7-414E-B84A-703A060E1942}", "tandorconstraint", ListElement::String},
    {"InputList_tfiltertype", "{E252C43D-7F0F-4970-88D3-20FE8A677CD2}",
     "{10CF13B7-80C8-4713-9B14-85C7BA0DD702}", "tfiltertype", ListElement::String},
    {"InputList_tfilters", "{EA46E06A-7C54-45EA-A9C8-88D301C41F8E}",
     "{DF267988-BB40-4A51-9DAC-BC1A4A2FBEFB}", "tfilters", ListElement::String},
    {"InputList_tfixedvalue", "{79F38325-EB82-4AC4-AC8B-C5637B2B68E9}",
     "{7F020D52-FD82-46CF-A672-0460D1F0BCB1}", "tfixedvalue", ListElement::Long},
    {"FilterUpdateList", "{A0DCE888-2E21-4A48-BA5F-09D4BF8E8E59}",
     "{E09E4976-64E4-47FD-BA94-57587513A798}", "ifilter", ListElement::String},
    {"QueryFilterList", "{F7FFC986-3FAB-47D7-8ED5-368AD40A85F6}",
     "{DAA5DEE6-B42F-4EF9-8651-6C6513472D28}", "ifilter", ListElement::String},
    {"InputList_tnumberoffields", "{465695A4-30BF-4772-AB2F-F0AFE7FB0EE9}",
     "{F93BBE28-8B99-4B41-8B28-AF30E8FCCFBE}", "tnumberoffields", ListElement::Long},
    {"InputList_tnumberofrecords", "{7063B51E-A39D-4560-A171-5C812CF0C085}",
     "{BB0F8445-D7DD-4E6A-B473-05158B9EEAB4}", "tnumberofrecords", ListElement::Long},
    {"InputList_treferences", "{A043A8AE-65E5-4B35-92A3-465A024DBAA9}",
     "{0B506737-3DC6-4F99-A2C7-60285C531C2C}", "treferences", ListElement::String},
    {"InputList_tqarnvalue", "{14556558-F0BD-435B-AB2C-58E9E42E97BF}",
     "{47806773-697D-4EDB-8EF1-6A9990F10894}", "tqarnvalue", ListElement::String},
    {"InputList_tdestroy", "{B43A32AD-153B-458D-903D-5536A58D38F0}",
     "{CAA16D1A-5086-4840-9514-FB6F14649D09}", "tdestroy", ListElement::Long},
};

}  // namespace

// Searches linearly by id; an id not in the table falls back to the first entry, MappingManager.
const ProcedureClassInfo& ClassInfo(ProcedureClass procedureClass) {
  for (const auto& info : kProcedureClasses)
    if (info.id == procedureClass) return info;
  return kProcedureClasses[0];
}

// The span views the static table, so it stays valid for the whole program.
std::span<const InputListClassInfo> InputListClasses() {
  return kInputLists;
}

// Compares without regard to case and returns the first match: "inputlist_TGROUP" finds the tgroup
// entry.
const InputListClassInfo* FindInputListClass(std::string_view name) {
  for (const auto& info : kInputLists)
    if (automation::EqualsIgnoreCase(info.name, name)) return &info;
  return nullptr;
}

// Gives "addLong_tgroup" for tgroup and "addString_tqarntable" for tqarntable; the class name
// plays no part.
std::string AddMethodOf(const InputListClassInfo& info) {
  return std::string("add") + (info.element == ListElement::Long ? "Long" : "String") + "_" +
         std::string(info.list);
}

}  // namespace platform::bridge
