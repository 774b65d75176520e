// ImageList: the pictures that tree views, list views and buttons show, by 1-based index or key.
// Pictures are names, not bitmaps (see Containers.h).
#pragma once

#include "platform/forms/KeyedItems.h"

namespace platform::forms {

// A keyed item whose own value is a picture name. Set always touches the control, but notifies
// only on a real change.
class ListImage : public KeyedItem {
 public:
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string value) { Set(picture_, std::move(value)); }

 private:
  std::string picture_;
};

class ListImagesCollection : public KeyedItems<ListImage> {
 public:
  using KeyedItems::KeyedItems;
  // Insert raises before adding anything: on an index outside 1 to Count+1, or on a duplicate key.
  // An empty picture then causes no second notification.
  ListImage& Add(std::optional<long> index = std::nullopt, std::string key = {},
                 std::string picture = {}) {
    ListImage& image = Insert(index, std::move(key));
    image.SetPicture(std::move(picture));
    return image;
  }
};

struct ImageListProperties {
  long imageWidth = 16, imageHeight = 16;
};

class ImageList : public ControlWith<ImageListProperties> {
 public:
  // Both collections report under "ListImages"; designImages_ is the design-time snapshot.
  ImageList(Form& form, std::string name)
      : ControlWith(form, std::move(name)),
        images_(*this, "ListImages"),
        designImages_(*this, "ListImages") {}
  std::string TypeName() const override { return "ImageList"; }
  bool HasFont() const override { return false; }

  ListImagesCollection& ListImages() { return images_; }
  const ListImagesCollection& ListImages() const { return images_; }
  long ImageWidth() const { return S().imageWidth; }
  void SetImageWidth(long value) { Update(W().imageWidth, value, "ImageWidth"); }
  long ImageHeight() const { return S().imageHeight; }
  void SetImageHeight(long value) { Update(W().imageHeight, value, "ImageHeight"); }

 protected:
  bool HasTabIndex() const override { return false; }
  // The images travel with the other design values. KeyedItems::CopyFrom sends no change
  // notification.
  void SaveDesign() override {
    ControlWith::SaveDesign();
    designImages_.CopyFrom(images_);
  }
  void RestoreDesign() override {
    ControlWith::RestoreDesign();
    images_.CopyFrom(designImages_);
  }
  // other must be an ImageList: the static_cast does not check it.
  void CopyFrom(const Control& other) override {
    ControlWith::CopyFrom(other);
    images_.CopyFrom(static_cast<const ImageList&>(other).images_);
  }

 private:
  ListImagesCollection images_, designImages_;
};

}  // namespace platform::forms
