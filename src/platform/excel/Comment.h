// A cell's comment (note) and the shape it shows in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"

namespace platform::excel {

class Range;

class CommentShape : public automation::Object {
 public:
  explicit CommentShape(std::shared_ptr<Range> cell) : cell_(std::move(cell)) {}
  std::string TypeName() const override { return "Shape"; }
  // In points.
  double Width() const;
  void SetWidth(double width);
  double Height() const;
  void SetHeight(double height);

 private:
  std::shared_ptr<Range> cell_;
};

class Comment : public automation::Object {
 public:
  // The comment of a range's first cell.
  explicit Comment(std::shared_ptr<Range> cell) : cell_(std::move(cell)) {}
  std::string TypeName() const override { return "Comment"; }

  std::string Text() const;
  void SetText(std::string_view text);
  std::shared_ptr<CommentShape> Shape() const;
  bool Visible() const;
  void SetVisible(bool visible);
  void Delete();

 private:
  std::shared_ptr<Range> cell_;
};

}  // namespace platform::excel
