// The Office program that one of the template designer's public classes serves
// (designer/entry/IntegrationImpl.h): the HostKind it stores, the classes of the caller's document
// and application and the designer context's slots that keep them, and the field properties
// dialog that ShowBookmarkTree shows.
#pragma once

#include <cstdint>

#include "model/DesignerContext.h"

namespace designer::select {
class frmExcelFieldTree;
class frmWordFieldTree;
}  // namespace designer::select

namespace designer::entry {

template <std::int16_t Kind, class DocumentClass, class ApplicationClass, auto DocumentSlot,
          auto ApplicationSlot, class FieldTreeDialog>
struct OfficeHost {
  static constexpr std::int16_t kHostKind = Kind;
  using Document = DocumentClass;
  using Application = ApplicationClass;
  static constexpr auto kDocument = DocumentSlot;
  static constexpr auto kApplication = ApplicationSlot;
  using FieldTree = FieldTreeDialog;
};

using WordHost = OfficeHost<model::kWord, platform::word::Document, platform::word::Application,
                            &model::DesignerContext::WordDocument,
                            &model::DesignerContext::WordApplication, select::frmWordFieldTree>;
using ExcelHost = OfficeHost<model::kExcel, platform::excel::Workbook, platform::excel::Application,
                             &model::DesignerContext::ExcelWorkbook,
                             &model::DesignerContext::ExcelApplication, select::frmExcelFieldTree>;

}  // namespace designer::entry
