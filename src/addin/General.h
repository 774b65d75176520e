// Module General: the procedures that Knobwork's members share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"

namespace platform::excel {
class Range;
class Workbook;
}  // namespace platform::excel
namespace platform::office {
class CommandBarButton;
}
namespace platform::system {
class Process;
}

namespace addin {

// The language of the captions Knobwork writes into Excel: the one the language switch last put the
// system's menus in ("UILANGUAGE OFFICE" under Software\Qarn\Kelvane) while its library in
// App.Path's "\lang" can be loaded, else the user's ("UILANGUAGE", the language of the texts of
// boxes and dialogs) likewise, else "20". A library that is missing, empty or damaged cannot be
// loaded; a value that is no code of two letters or digits is passed over (it could change the
// path). Chosen again whenever either value changes.
//
// The captions in Excel follow the menus' language alone, whatever the programs run since: each
// language's server is made on its library's own file, never by the class name that the last
// registration of a text loader or of the switch points at. Nothing is registered here.
std::string CaptionLanguage(platform::system::Process& process);

// The bar caption of a number: its text in the GetPrestow group in the captions' language, else in
// the user's; "" when neither has one. While no server can be made, every caption is "" and the
// next one tries again. Never raises. A caption that is "" is never written: what would carry it
// is not added.
std::string LoadPrestowText(platform::system::Process& process, std::int32_t number);
// The caption of one of Knobwork's own texts that it writes into Excel (its test workbook's and
// field-fetching bars and entries): its GetKnobwork text, found as above.
std::string KnobworkCaption(platform::system::Process& process, std::int32_t number);

// The captions by which Knobwork finds a bar or control of a number, each once and none empty:
// first its caption in the captions' language, then its text in the user's language. So what was
// captioned before a switch, or by the add-in in the menus' language, is still found.
std::vector<std::string> PrestowCaptions(platform::system::Process& process, std::int32_t number);
std::vector<std::string> KnobworkCaptions(platform::system::Process& process, std::int32_t number);

// The question asked before the add-in's retrieve runs on a workbook just made from a template:
// Knobwork text 150, two carriage returns (no line feeds) and text 151.
std::string QuestionToRefresh(platform::system::Process& process);

// Sets up a button Knobwork added, each step on its own, a failing step skipped: the face of
// faceSource (when one is given) copied through the clipboard and pasted on the button; then
// BeginGroup, Caption and OnAction. A member that copies faces keeps the clipboard around its
// set-ups (SaveClipboard, RestoreClipboard).
void SetupMenuButton(
    const platform::automation::ObjectVariable<platform::office::CommandBarButton>& button,
    bool beginGroup, std::string_view caption, std::string_view macro,
    const platform::automation::ObjectVariable<platform::office::CommandBarButton>& faceSource);

// Keeps the clipboard's text, its picture (in Form1.Image1) and its other formats (cells copied
// in Excel) while ClipboardKept is false, and sets it. A second call before RestoreClipboard keeps
// nothing new. A failure ends it and reaches the caller, ClipboardKept already set (the members go
// on past it).
void SaveClipboard(platform::system::Process& process);
// While ClipboardKept: clears it and the clipboard, then puts back the kept text (when not empty),
// the kept picture and the other formats, each step on its own, so cells copied in Excel can still
// be pasted. Never raises.
void RestoreClipboard(platform::system::Process& process);

// The Index on ExcelApp's "Worksheet Menu Bar" of the File (Id 30002), Insert (30005) and Tools
// (30007) menus, in this order. A failure ends it and reaches the caller; the outputs not yet set
// keep what they held, so a later step that addresses that menu fails quietly.
void GetMainMenuIndexes(platform::system::Process& process, std::int32_t& fileIndex,
                        std::int32_t& insertIndex, std::int32_t& toolsIndex);

// Row keys, "<sheet>! <row>", in the order they were first added, each once.
class RowKeys {
 public:
  static std::string Key(std::string_view sheet, long row);
  // A key's sheet (the text before its last "!", since a sheet's name may hold one) and row.
  static bool Split(std::string_view key, std::string& sheet, long& row);

  void Add(std::string key);
  bool Contains(const std::string& key) const { return index_.contains(key); }
  std::size_t Count() const { return items_.size(); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::unordered_set<std::string> index_;
};

// The keys of the data rows of the rows blocks that the target touches (a block's rows but its
// last; the target's first area counts). The blocks come from RowsBlockNameCache, which is
// rebuilt first when it is empty, when its first Name can no longer be read, or when the active
// workbook is not the one it was built from; a rebuild adds the keys of every block it caches.
// The target's sheet is not compared: callers keep the keys of their sheet. Never fails.
RowKeys CollectSelectedDataRows(platform::system::Process& process,
                                const std::shared_ptr<platform::excel::Range>& target);

// Whether the target holds an unmarked data row of that sheet (hasUnmarked) and a marked one
// (hasMarked); sets the flags it finds, never clears them. Walks the smaller of the target's rows
// and the collected keys. Never fails.
void ClassifySelectedRows(platform::system::Process& process, std::string_view sheetName,
                          const std::shared_ptr<platform::excel::Range>& target, bool& hasUnmarked,
                          bool& hasMarked);

// The value of a custom document property of a workbook; raises what reading raises (5 when it
// is absent).
platform::automation::Variant WorkbookProperty(platform::excel::Workbook& workbook,
                                               std::string_view name);
// The same of ExcelApp's active workbook.
platform::automation::Variant ActiveWorkbookProperty(platform::system::Process& process,
                                                     std::string_view name);
// A Boolean property of ExcelApp's active workbook, read afresh: absent, unreadable or no Boolean
// (text, say) counts as true, Null as false.
bool ActiveWorkbookFlag(platform::system::Process& process, std::string_view name);

// A new workbook in ExcelApp made from the template folder "\" file, carrying the properties that
// name its template: "Template" = file and "QueryString" = "", then in test mode "TestFromTemplate"
// = the template's path (the template itself opened for editing beside the new workbook, which is
// made active again), otherwise "Generated" = today as "mm-dd-yyyy" from the machine's clock. All
// are texts not linked to content, added, never updated: a template that carries one of them
// already fails the addition. Every error reaches the caller.
void CreateWorkbookFromTemplate(platform::system::Process& process, const std::string& file,
                                const std::string& folder, bool test);

}  // namespace addin
