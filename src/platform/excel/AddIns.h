// The add-ins an Excel knows (the Machine's add-in definitions) and whether each is installed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/ItemKey.h"

namespace platform::excel {

class Application;

class AddIn : public automation::Object {
 public:
  AddIn(std::weak_ptr<Application> excel, std::string fullName)
      : excel_(std::move(excel)), fullName_(std::move(fullName)) {}
  std::string TypeName() const override { return "AddIn"; }

  // The file name ("QarnBaseAddin.xla").
  std::string Name() const;
  std::string FullName() const { return fullName_; }
  std::string Path() const;
  std::string Title() const;
  bool Installed() const;
  // Installing loads the add-in workbook into the running Excels; uninstalling closes it.
  void SetInstalled(bool installed);

 private:
  std::weak_ptr<Application> excel_;
  std::string fullName_;
};

class AddIns : public automation::Object {
 public:
  explicit AddIns(std::weak_ptr<Application> excel) : excel_(std::move(excel)) {}
  std::string TypeName() const override { return "AddIns"; }

  long Count() const;
  // By 1-based index, or by title or file name (with or without its extension); 9 when none.
  std::shared_ptr<AddIn> Item(const office::ItemKey& key) const;
  std::vector<std::shared_ptr<AddIn>> Items() const;

 private:
  std::weak_ptr<Application> excel_;
};

}  // namespace platform::excel
