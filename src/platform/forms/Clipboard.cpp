/*
 * Maps the Basic Clipboard calls onto the machine's clipboard. Each call first checks its format
 * argument: text calls accept only vbCFText and picture calls only vbCFBitmap, and anything else
 * raises 5.
 */
#include "platform/forms/Clipboard.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/Desktop.h"

namespace platform::forms {
namespace {

void RequireFormat(int format, int expected) {
  if (format != expected) automation::Raise(automation::err::kInvalidProcedureCall, "Clipboard");
}

}  // namespace

void Clipboard::Clear() {
  clipboard_.Clear();
}

std::string Clipboard::GetText(int format) const {
  RequireFormat(format, vbCFText);
  return clipboard_.GetText();
}

void Clipboard::SetText(const std::string& text, int format) {
  RequireFormat(format, vbCFText);
  clipboard_.SetText(text);
}

std::string Clipboard::GetData(int format) const {
  RequireFormat(format, vbCFBitmap);
  // A clipboard without a picture yields an empty string rather than an error.
  return clipboard_.GetPicture().value_or(std::string());
}

void Clipboard::SetData(const std::string& picture, int format) {
  RequireFormat(format, vbCFBitmap);
  // An empty picture is skipped, so SetData("") leaves the clipboard as it was.
  if (!picture.empty()) clipboard_.SetPicture(picture);
}

}  // namespace platform::forms
