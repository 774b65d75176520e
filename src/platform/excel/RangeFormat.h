// The formatting objects of a Range: Font, Interior and Border. Each works on all the cells of its
// range; reading gives Null when the cells differ.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/excel/CellStyle.h"

namespace platform::excel {

class Range;

class Font : public automation::Object {
 public:
  explicit Font(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Font"; }

  automation::Variant Bold() const;
  void SetBold(bool on);
  automation::Variant Italic() const;
  void SetItalic(bool on);
  // "Regular", "Bold", "Italic" or "Bold Italic".
  automation::Variant FontStyle() const;
  void SetFontStyle(std::string_view style);
  automation::Variant Strikethrough() const;
  void SetStrikethrough(bool on);
  automation::Variant Name() const;
  void SetName(std::string_view name);
  automation::Variant Size() const;
  void SetSize(double size);
  automation::Variant ColorIndex() const;
  void SetColorIndex(long index);

 private:
  std::shared_ptr<Range> range_;
};

class Interior : public automation::Object {
 public:
  explicit Interior(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Interior"; }

  // A colour brings a solid pattern with it; xlNone removes colour and pattern.
  automation::Variant ColorIndex() const;
  void SetColorIndex(long index);
  // xlNone removes the fill.
  automation::Variant Pattern() const;
  void SetPattern(long pattern);
  automation::Variant PatternColorIndex() const;
  void SetPatternColorIndex(long index);

 private:
  std::shared_ptr<Range> range_;
};

// One border of a range. The edges (xlEdgeLeft ... xlEdgeRight) are those of the range's outer
// cells, the inside lines those between its cells; each cell keeps its own edges.
class Border : public automation::Object {
 public:
  Border(std::shared_ptr<Range> range, long index) : range_(std::move(range)), index_(index) {}
  std::string TypeName() const override { return "Border"; }

  automation::Variant LineStyle() const;
  void SetLineStyle(long style);
  // A weight or colour on an edge without a line draws a continuous one.
  automation::Variant Weight() const;
  void SetWeight(long weight);
  automation::Variant ColorIndex() const;
  void SetColorIndex(long index);

 private:
  automation::Variant Read(long (*get)(const BorderLine&)) const;
  // `lineStyle`: the setting is the line style itself (else setting it draws a missing line).
  void Write(void (*set)(BorderLine&, long), bool lineStyle, long value);

  std::shared_ptr<Range> range_;
  long index_;
};

}  // namespace platform::excel
