// bench-documents COUNT FOLDER [PEER-TEMPLATE.docx]: makes a one-page template with ten text form
// fields in FOLDER, then COUNT documents from it through the Word object model, each with its
// fields filled and saved as FOLDER/out/doc-N.docx in one batch of new files, as the batch
// generator makes them. Given a third argument, it only writes the same page with "{FieldN}" tags
// in place of the fields, for a peer that fills tags, and exits.
#include <iostream>

#include "bench/platform/BenchDesktop.h"
#include "platform/system/NewFilesBatch.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/WordConstants.h"

namespace {

namespace word = platform::word;

constexpr const char* kUsage = "usage: bench-documents COUNT FOLDER [PEER-TEMPLATE.docx]";

std::shared_ptr<word::Application> StartWord(platform::system::Machine& machine) {
  return std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject("Word.Application"));
}

std::string Label(int field) {
  return "Label " + std::to_string(field) + ": ";
}

// The page: one paragraph a field, a label and the field (or its tag for the peer).
void WriteTemplate(word::Application& app, const std::string& path, bool tags) {
  auto document = app.Documents()->Add();
  word::Selection& selection = *document->ActiveWindow()->Selection();
  for (int field = 1; field <= bench::kFields; ++field) {
    std::string text = Label(field);
    if (tags) {
      text += '{';
      text += bench::FieldName(field);
      text += '}';
    }
    selection.SetText(text);
    selection.Collapse(word::wdCollapseEnd);
    if (!tags) {
      auto formField = selection.FormFields()->Add(*selection.Range(), word::wdFieldFormTextInput);
      formField->SetName(bench::FieldName(field));
      formField->TextInput()->EditType(word::wdRegularText, "placeholder");
      selection.EndKey(word::wdLine);
    }
    if (field < bench::kFields) selection.TypeParagraph();
  }
  document->SaveAs(path);
  document->Close(word::wdDoNotSaveChanges);
}

// The documents are new files of one batch: written as they are made, put on disk together.
void WriteDocuments(word::Application& app, const std::string& templatePath,
                    const std::string& folder, long count) {
  platform::system::NewFilesBatch batch(app.machine().files());
  for (long record = 1; record <= count; ++record) {
    auto document = app.Documents()->Add(templatePath);
    auto fields = document->FormFields();
    for (int field = 1; field <= bench::kFields; ++field)
      fields->Item(bench::FieldName(field))->SetResult(bench::FieldValue(record, field));
    document->SaveAs(folder + "\\doc-" + std::to_string(record) + ".docx");
    document->Close(word::wdDoNotSaveChanges);
  }
  batch.Commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long count = bench::CountArgument(argv[1], kUsage);
  try {
    const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(folder / "out");
    auto machine = bench::MakeDesktop(folder);
    auto app = StartWord(*machine);
    auto& files = machine->files();
    if (argc == 4) {
      WriteTemplate(*app, files.WindowsPath(std::filesystem::absolute(argv[3])), true);
    } else {
      const std::string templatePath = files.WindowsPath(folder / "Template.dot");
      WriteTemplate(*app, templatePath, false);
      WriteDocuments(*app, templatePath, files.WindowsPath(folder / "out"), count);
    }
    app->Quit(word::wdDoNotSaveChanges);
  } catch (const std::exception& error) {
    std::cerr << "bench-documents: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
