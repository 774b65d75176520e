// The elements of a worksheet part in the order the format requires them. The writer puts the
// elements the model owns and the ones it kept from the file back into this order; an element
// it does not know keeps its place after the known element before it.
#pragma once

#include <array>
#include <string_view>

namespace platform::ooxml::excel {

// An element's slot is its index here: "sheetPr" is 0, "sheetData" is 5, "extLst" is 38. The 39
// entries must match the array's size. Inserting or moving an entry shifts the slot of every entry
// after it, and with them the named constants below. The writer sorts by these slots, so a kept
// element recorded with a slot would then land in another place.
inline constexpr std::array<std::string_view, 39> kWorksheetElements = {"sheetPr",
                                                                        "dimension",
                                                                        "sheetViews",
                                                                        "sheetFormatPr",
                                                                        "cols",
                                                                        "sheetData",
                                                                        "sheetCalcPr",
                                                                        "sheetProtection",
                                                                        "protectedRanges",
                                                                        "scenarios",
                                                                        "autoFilter",
                                                                        "sortState",
                                                                        "dataConsolidate",
                                                                        "customSheetViews",
                                                                        "mergeCells",
                                                                        "phoneticPr",
                                                                        "conditionalFormatting",
                                                                        "dataValidations",
                                                                        "hyperlinks",
                                                                        "printOptions",
                                                                        "pageMargins",
                                                                        "pageSetup",
                                                                        "headerFooter",
                                                                        "rowBreaks",
                                                                        "colBreaks",
                                                                        "customProperties",
                                                                        "cellWatches",
                                                                        "ignoredErrors",
                                                                        "smartTags",
                                                                        "drawing",
                                                                        "legacyDrawing",
                                                                        "legacyDrawingHF",
                                                                        "drawingHF",
                                                                        "picture",
                                                                        "oleObjects",
                                                                        "controls",
                                                                        "webPublishItems",
                                                                        "tableParts",
                                                                        "extLst"};

// The slot of a known element; -1 for one the format does not list.
constexpr int WorksheetSlot(std::string_view localName) {
  // A linear search over the 39 names, evaluated at compile time for the constants below. The
  // match is exact and case-sensitive, so callers pass the local name without its prefix; the
  // reader's KeepElements passes `LocalName(child)`.
  for (std::size_t i = 0; i < kWorksheetElements.size(); ++i)
    if (kWorksheetElements[i] == localName) return static_cast<int>(i);
  // An unlisted name gets -1. KeepElements then keeps the slot of the last known element before
  // it, so an unknown element after "hyperlinks" is kept at slot 18.
  return -1;
}

// Each constant is fixed at compile time by the search above. A name missing from the array would
// yield -1 here.
inline constexpr int kSheetPrSlot = WorksheetSlot("sheetPr");
inline constexpr int kDimensionSlot = WorksheetSlot("dimension");
inline constexpr int kSheetViewsSlot = WorksheetSlot("sheetViews");
inline constexpr int kSheetFormatPrSlot = WorksheetSlot("sheetFormatPr");
inline constexpr int kColsSlot = WorksheetSlot("cols");
// The reader skips "sheetData" and "dimension" when keeping elements, since the cells themselves
// are read into the model.
inline constexpr int kSheetDataSlot = WorksheetSlot("sheetData");
// Slot 17. The reader does not keep this element whole: it puts the validations on the cells after
// they are read.
inline constexpr int kDataValidationsSlot = WorksheetSlot("dataValidations");
// Slot 30. The reader records this element's relationship id, looked up under each prefix bound to
// the relationships namespace.
inline constexpr int kLegacyDrawingSlot = WorksheetSlot("legacyDrawing");

}  // namespace platform::ooxml::excel
