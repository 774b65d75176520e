// ProgressBar, StatusBar and TabStrip.
//
// - ProgressBar: Min, Max and Value are single-precision; a Value outside Min..Max raises 380.
// - StatusBar: Panels with Text, Style (text, date, time ...), Bevel, Width, Key; Style of the bar
//   (normal or simple, with SimpleText). A date or time panel shows the clock; its Text is only
//   what code put there.
// - TabStrip: Tabs with Caption and Key; SelectedItem. Choosing a tab, by code or by the user,
//   raises Click when the selection changes.
#pragma once

#include "platform/forms/KeyedItems.h"

namespace platform::forms {

// Value stays within min..max; the setters in the .cpp check the range and raise 380 otherwise.
struct ProgressBarProperties {
  float min = 0, max = 100, value = 0;
  int orientation = 0;
  int scrolling = 0;
};

class ProgressBar : public ControlWith<ProgressBarProperties> {
 public:
  ProgressBar(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "ProgressBar"; }
  bool HasFont() const override { return false; }

  float Min() const { return S().min; }
  void SetMin(float value);
  float Max() const { return S().max; }
  void SetMax(float value);
  float Value() const { return S().value; }
  void SetValue(float value);
};

// Values for Panel::Style; sbrTime and sbrDate panels show the clock rather than their Text.
inline constexpr int sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4, sbrTime = 5,
                     sbrDate = 6, sbrKana = 7;
// The sbrNoBevel group holds values for Panel::Bevel, and sbrNormal/sbrSimple are values for
// StatusBar::Style.
inline constexpr int sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2;
inline constexpr int sbrNormal = 0, sbrSimple = 1;

// Each setter goes through the item's Set, so the owning collection hears of every change. No
// value is range-checked here.
class Panel : public KeyedItem {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string value) { Set(text_, std::move(value)); }
  int Style() const { return style_; }
  void SetStyle(int value) { Set(style_, value); }
  int Bevel() const { return bevel_; }
  void SetBevel(int value) { Set(bevel_, value); }
  float Width() const { return width_; }
  void SetWidth(float value) { Set(width_, value); }
  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float value) { Set(minWidth_, value); }
  int AutoSize() const { return autoSize_; }
  void SetAutoSize(int value) { Set(autoSize_, value); }
  int Alignment() const { return alignment_; }
  void SetAlignment(int value) { Set(alignment_, value); }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { Set(visible_, value); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { Set(enabled_, value); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string value) { Set(toolTipText_, std::move(value)); }

 private:
  std::string text_;
  int style_ = sbrText;
  int bevel_ = sbrInset;
  // 1440 twips, which is 96 pixels at the 15 twips per pixel of kScreenWidth.
  float width_ = 1440, minWidth_ = 1440;
  int autoSize_ = 0, alignment_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string toolTipText_;
};

class PanelsCollection : public KeyedItems<Panel> {
 public:
  using KeyedItems::KeyedItems;
  // Insert places the panel at index, or at the end when no index is given, under the given key.
  // Text and style are set only after it is in the collection.
  Panel& Add(std::optional<long> index = std::nullopt, std::string key = {}, std::string text = {},
             int style = sbrText) {
    Panel& panel = Insert(index, std::move(key));
    panel.SetText(std::move(text));
    panel.SetStyle(style);
    return panel;
  }
};

struct StatusBarProperties {
  int style = sbrNormal;
  std::string simpleText;
};

class StatusBar : public ControlWith<StatusBarProperties> {
 public:
  // Both collections carry the property name "Panels": panels_ is the live set, and designPanels_
  // holds the design-time copy taken by SaveDesign.
  StatusBar(Form& form, std::string name)
      : ControlWith(form, std::move(name)),
        panels_(*this, "Panels"),
        designPanels_(*this, "Panels") {}
  std::string TypeName() const override { return "StatusBar"; }

  PanelsCollection& Panels() { return panels_; }
  const PanelsCollection& Panels() const { return panels_; }
  int Style() const { return S().style; }
  void SetStyle(int value) { Update(W().style, value, "Style"); }
  const std::string& SimpleText() const { return S().simpleText; }
  void SetSimpleText(std::string value) { Update(W().simpleText, std::move(value), "SimpleText"); }

 protected:
  void SaveDesign() override {
    ControlWith::SaveDesign();
    // The snapshot runs after the base saves its own state; RestoreDesign later copies it back
    // over whatever code did to panels_ at run time.
    designPanels_.CopyFrom(panels_);
  }
  void RestoreDesign() override {
    ControlWith::RestoreDesign();
    panels_.CopyFrom(designPanels_);
  }
  void CopyFrom(const Control& other) override {
    ControlWith::CopyFrom(other);
    // Assumes other is a StatusBar; a control of another type would make this cast undefined.
    panels_.CopyFrom(static_cast<const StatusBar&>(other).panels_);
  }

 private:
  // Declared in this order so that each collection is built from *this before it is used.
  PanelsCollection panels_, designPanels_;
};

class TabStrip;

// Image is an index into an image list, where 0 means no image. Captions and tooltips change
// through Set, so the strip is notified.
class Tab : public KeyedItem {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value) { Set(caption_, std::move(value)); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string value) { Set(toolTipText_, std::move(value)); }
  int Image() const { return image_; }
  void SetImage(int value) { Set(image_, value); }

 private:
  std::string caption_;
  std::string toolTipText_;
  int image_ = 0;
};

class TabsCollection : public KeyedItems<Tab> {
 public:
  using KeyedItems::KeyedItems;
  // Works the same way as PanelsCollection::Add: insert under the key, then set the caption and
  // the image.
  Tab& Add(std::optional<long> index = std::nullopt, std::string key = {}, std::string caption = {},
           int image = 0) {
    Tab& tab = Insert(index, std::move(key));
    tab.SetCaption(std::move(caption));
    tab.SetImage(image);
    return tab;
  }
};

struct TabStripProperties {
  long selected = 0;  // 1-based index of the chosen tab, 0 for none
};

class TabStrip : public ControlWith<TabStripProperties> {
 public:
  // tabs_ is live and designTabs_ is the design snapshot; both are named "Tabs", as the property
  // they stand for.
  TabStrip(Form& form, std::string name)
      : ControlWith(form, std::move(name)), tabs_(*this, "Tabs"), designTabs_(*this, "Tabs") {}
  std::string TypeName() const override { return "TabStrip"; }
  // A strip can take focus, which UserClickTab depends on before it selects a tab.
  bool CanTakeFocus() const override { return true; }

  TabsCollection& Tabs() { return tabs_; }
  const TabsCollection& Tabs() const { return tabs_; }
  // The chosen tab; the first tab when none was chosen; nullptr without tabs.
  Tab* SelectedItem() const;
  // Chooses a tab of this strip: Click when the choice changes.
  void SetSelectedItem(Tab& tab);

  // The user clicks a tab.
  void UserClickTab(Tab& tab);

 protected:
  void SaveDesign() override {
    ControlWith::SaveDesign();
    designTabs_.CopyFrom(tabs_);
  }
  void RestoreDesign() override {
    ControlWith::RestoreDesign();
    tabs_.CopyFrom(designTabs_);
  }
  void CopyFrom(const Control& other) override {
    ControlWith::CopyFrom(other);
    // Only the live tabs are copied; the design snapshot of this strip is kept.
    tabs_.CopyFrom(static_cast<const TabStrip&>(other).tabs_);
  }

 private:
  TabsCollection tabs_, designTabs_;
};

}  // namespace platform::forms
