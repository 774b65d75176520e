/*
 * Comment and CommentShape keep only the Range of their cell and look up the cell's comment
 * through CommentOf on every call, so once the comment is deleted each of them raises the Office
 * object-deleted error. Each setter writes the comment, then calls Touch on the workbook's model.
 */
#include "platform/excel/Comment.h"

#include "platform/automation/AutomationError.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/office/OfficeErrors.h"

namespace platform::excel {
namespace {

// The comment of the range's first cell; raises when it was deleted.
CellComment& CommentOf(const Range& cell) {
  // Only the top left cell of the range's first area is looked at.
  const Area& a = cell.reference().areas.front();
  Cell* c = cell.sheet().FindCell(a.top, a.left);
  if (!c || !c->comment())
    automation::Raise(office::kObjectDeleted, "Excel", "The comment has been deleted.");
  return *c->Extras().comment;
}

}  // namespace

double CommentShape::Width() const {
  return CommentOf(*cell_).width;
}
void CommentShape::SetWidth(double width) {
  CommentOf(*cell_).width = width;
  cell_->workbook().model().Touch();
}
double CommentShape::Height() const {
  return CommentOf(*cell_).height;
}
void CommentShape::SetHeight(double height) {
  CommentOf(*cell_).height = height;
  cell_->workbook().model().Touch();
}

std::string Comment::Text() const {
  return CommentOf(*cell_).text;
}

void Comment::SetText(std::string_view text) {
  CommentOf(*cell_).SetText(std::string(text));
  cell_->workbook().model().Touch();
}

std::shared_ptr<CommentShape> Comment::Shape() const {
  // Called only for its check, so a deleted comment raises here rather than handing out a shape.
  CommentOf(*cell_);
  return std::make_shared<CommentShape>(cell_);
}

bool Comment::Visible() const {
  return CommentOf(*cell_).visible;
}

void Comment::SetVisible(bool visible) {
  CommentOf(*cell_).visible = visible;
  cell_->workbook().model().Touch();
}

void Comment::Delete() {
  CommentOf(*cell_);
  cell_->ClearComments();
}

}  // namespace platform::excel
