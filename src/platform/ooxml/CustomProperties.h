// The package's custom document properties ("docProps/custom.xml", found through the package's
// custom-properties relationship), as plain records that the Word and Excel layers map onto their
// own property objects.
//
// Types, numbered as Office numbers its property types: Number is a whole number stored as
// vt:i4, Float a vt:r8, Boolean a vt:bool, Date a vt:filetime (the date and time as written,
// without a time zone shift), String a vt:lpwstr. Other suites' whole numbers and reals of other
// widths read as Number or Float, their other texts as String; a value of any other kind is kept
// as it was written (Other) and written back unchanged.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::ooxml {

class Package;

enum class CustomPropertyType {
  Other = 0,
  Number = 1,
  Boolean = 2,
  Date = 3,
  String = 4,
  Float = 5
};

struct CustomProperty {
  std::string name;
  CustomPropertyType type = CustomPropertyType::String;
  // A Long (Number), Boolean, Date, String or Double (Float); Empty for Other.
  automation::Variant value;
  // Linked to content: the name of what the value follows (a bookmark, a named range).
  std::string linkTarget;
  // Other: the value's XML as stored.
  std::string otherXml;
};

// The properties in their stored order; none when the package has no custom properties part.
// A part that is not sound (a property without a name or a value, a value that does not read as
// its type) raises kFileCorrupt.
std::vector<CustomProperty> ReadCustomProperties(const Package& package);
// Replaces the custom properties: writes the part (where the package keeps it, else
// docProps/custom.xml) with its content type and relationship, or removes all three when there
// are no properties. A value that does not convert to its type raises 13.
void WriteCustomProperties(Package& package, const std::vector<CustomProperty>& properties);

}  // namespace platform::ooxml
