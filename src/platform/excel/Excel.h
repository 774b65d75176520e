// The Excel object model in one include: the application and its collections, workbooks, sheets,
// ranges with their formats, comments and validation, defined names, tables, add-ins, and Install.
#pragma once

#include "platform/excel/AddIns.h"
#include "platform/excel/Application.h"
#include "platform/excel/Comment.h"
#include "platform/excel/Constants.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/excel/ListObjects.h"
#include "platform/excel/Macros.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/RecentFiles.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/DocumentProperties.h"
#include "platform/office/OfficeErrors.h"
