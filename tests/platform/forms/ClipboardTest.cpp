// The Basic runtime's Clipboard object over the machine's clipboard: what a program keeps of the
// clipboard (its text and its picture) and puts back.
#include "platform/forms/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/system/Desktop.h"
#include "tests/support/Errors.h"

namespace platform::forms {
namespace {

using testing_support::ErrorNumberOf;

TEST(CommandBarsClipboard, TextAndPictureAreKeptAndPutBackTextFirst) {
  system::Clipboard machineClipboard;
  Clipboard clipboard(machineClipboard);
  machineClipboard.SetData("Excel cells", 42);
  clipboard.SetText("some text");  // text replaces every other format
  clipboard.SetData("ImageList1:7");
  EXPECT_EQ(machineClipboard.GetData("Excel cells"), nullptr);

  const std::string text = clipboard.GetText();
  const std::string picture = clipboard.GetData(vbCFBitmap);
  EXPECT_EQ(text, "some text");
  EXPECT_EQ(picture, "ImageList1:7");

  clipboard.Clear();
  EXPECT_EQ(clipboard.GetText(), "");
  EXPECT_EQ(clipboard.GetData(), "");  // an empty picture when there is none

  clipboard.SetText(text);
  clipboard.SetData(picture);
  EXPECT_EQ(clipboard.GetText(), "some text");
  EXPECT_EQ(clipboard.GetData(), "ImageList1:7");
  // The other way round the text would drop the picture.
  clipboard.SetText(text);
  EXPECT_EQ(clipboard.GetData(), "");
}

TEST(CommandBarsClipboard, AnEmptyPictureOrAnotherFormatPutsNothing) {
  system::Clipboard machineClipboard;
  Clipboard clipboard(machineClipboard);
  clipboard.SetText("text");
  clipboard.SetData("");
  EXPECT_FALSE(machineClipboard.GetPicture());
  EXPECT_EQ(clipboard.GetText(), "text");
  EXPECT_EQ(ErrorNumberOf([&] { clipboard.GetData(vbCFText); }), 5);
  EXPECT_EQ(ErrorNumberOf([&] { clipboard.SetData("ImageList1:1", vbCFFiles); }), 5);
  EXPECT_EQ(ErrorNumberOf([&] { clipboard.GetText(vbCFBitmap); }), 5);
  EXPECT_FALSE(machineClipboard.GetPicture());
}

}  // namespace
}  // namespace platform::forms
