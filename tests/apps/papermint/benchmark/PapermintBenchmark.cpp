// papermint_benchmark [RECORDS] [WORK]: Papermint's whole road timed, from the ERP side's command
// line to one .docx file per record on disk. Not a test: scripts/bench-generator runs it in Release
// beside a peer that renders the same documents.
//
// In WORK (default: a new temporary folder) it makes a home with an ERP database of the demo
// company plus RECORDS (default 1,000) generated sales orders, a template whose stored mapping has
// 20 fields of the order, its customer and their sales employees, a record request over the new
// orders, and the one-page Word template itself with its 20 text form fields named as the
// mapping's references (made through our Word layer). It then runs the papermint step, one
// document per record in runtime mode, on a copy of the template, and prints the whole time and its
// parts. For the peer it writes WORK/peer/records.json (per record: field name to the text written)
// and WORK/peer/template.docx (the same template with "{FieldName}" in place of each form field).
//
// Output lines: "records N", "erp fetch S" (the request's batches and texts fetched alone, before
// the run), "ours S" (the papermint program's whole step, desktop::RunPapermint: output folder,
// papermint with the fetch, the documents saved and put on disk as they are finished and the last
// ones after the run), "peak MB" (the process's peak resident memory during that step), "base MB"
// (of that, what was resident when the step began), "work DIR".
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/Desktop.h"
#include "apps/desktop/PapermintRun.h"
#include "erp/DIVereve.h"
#include "erpsim/ErpDatabase.h"
#include "exchange/records/PropertyCollection.h"
#include "exchange/records/RecordRequest.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/system/Sqlite.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace {

namespace fs = std::filesystem;
namespace word = platform::word;
using Clock = std::chrono::steady_clock;
using Int = std::int64_t;

constexpr const char* kTemplate = "Bench Order.dot";
constexpr const char* kRequest = "bench";

// group, table, parent group, condition
struct Group {
  int id;
  const char* table;
  int parent;
  const char* condition;
};
constexpr Group kGroups[] = {
    {1, "SAORDHDR", 0, ""},
    {2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS"},
    {3, "PEEMPEMP", 1, "SAORDHDREMPNO refers to PEEMPEMP"},
    {4, "PEEMPEMP", 2, "SACUSCUSEMPNO refers to PEEMPEMP"},
};

// group, reference (the form field's name), dictionary field, label in the document
struct Field {
  int group;
  const char* reference;
  const char* column;
  const char* label;
};
constexpr Field kFields[] = {
    {1, "OrderNumber", "SAORDHDRORDERNO", "Order number"},
    {1, "OrderCustomer", "SAORDHDRCUSTNO", "Customer number"},
    {1, "OrderDate", "SAORDHDRDATE", "Order date"},
    {1, "OrderEntered", "SAORDHDRENTERED", "Entered at"},
    {1, "OrderEmployee", "SAORDHDREMPNO", "Sales employee number"},
    {1, "OrderStatus", "SAORDHDRSTATUS", "Order status"},
    {1, "OrderAddress", "SAORDHDRADRCODE", "Delivery address"},
    {1, "OrderNotes", "SAORDHDRNOTES", "Order notes"},
    {2, "CustomerNumber", "SACUSCUSCUSTNO", "Customer"},
    {2, "CustomerName", "SACUSCUSNAME", "Customer name"},
    {2, "CustomerGroup", "SACUSCUSGROUP", "Customer group"},
    {2, "CustomerLimit", "SACUSCUSLIMIT", "Credit limit"},
    {2, "CustomerSince", "SACUSCUSSINCE", "Customer since"},
    {2, "CustomerNotes", "SACUSCUSNOTES", "Customer notes"},
    {2, "CustomerRep", "SACUSCUSEMPNO", "Account manager number"},
    {3, "EmployeeName", "PEEMPEMPNAME", "Sales employee"},
    {3, "EmployeePhone", "PEEMPEMPPHONE", "Phone"},
    {3, "EmployeeStart", "PEEMPEMPSTART", "Employed since"},
    {4, "RepName", "PEEMPEMPNAME", "Account manager"},
    {4, "RepPhone", "PEEMPEMPPHONE", "Account manager phone"},
};

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The demo company with the generated orders, the template's mapping and the request.
void MakeErp(const fs::path& database, int records) {
  auto db = erpsim::OpenErpDatabase(database.string());
  db->Execute("BEGIN");
  db->Execute(
      "INSERT INTO templates (name, description, host_kind, main_table, multi_document) "
      "VALUES ('Bench Order.dot', 'Order for the benchmark', 1, 'SAORDHDR', 1)");
  auto group = db->Prepare(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES (?, ?, ?, ?, ?, 1)");
  for (const auto& g : kGroups) {
    group.Reset();
    group.Bind(1, kTemplate).Bind(2, Int{g.id}).Bind(3, g.table).Bind(4, Int{g.parent});
    group.Bind(5, g.condition);
    group.Run();
  }
  auto property = db->Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description, direction) SELECT ?1, ?2, ?3, ?4, ?5, description, '1' FROM fields "
      "WHERE name = ?5");
  int sequence = 0;
  for (const auto& f : kFields) {
    property.Reset();
    property.Bind(1, kTemplate).Bind(2, Int{f.group}).Bind(3, Int{++sequence});
    property.Bind(4, f.reference);
    property.Bind(5, f.column).Run();
  }
  db->Execute(
      "INSERT INTO record_requests (request_key, template, query_text) "
      "VALUES ('bench', 'Bench Order.dot', 'SAORDHDR ORDERNO 10001-')");
  auto firstId =
      db->Prepare("SELECT COALESCE(MAX(record_id), 0) FROM records WHERE table_code = ?");
  firstId.Bind(1, "SAORDHDR").Step();
  const auto base = firstId.Int(0);
  auto record = db->Prepare("INSERT INTO records (table_code, record_id) VALUES ('SAORDHDR', ?)");
  auto value = db->Prepare(
      "INSERT INTO record_values (table_code, record_id, field, value) "
      "SELECT 'SAORDHDR', ?1, name, ?3 FROM fields WHERE table_code = 'SAORDHDR' AND position = "
      "?2");
  auto request = db->Prepare(
      "INSERT INTO request_records (request_key, position, record_id) VALUES ('bench', ?, ?)");
  for (int i = 0; i < records; ++i) {
    const auto id = base + 1 + i;
    const std::string day = "2024-05-" + Two(1 + i % 28);
    const std::string values[] = {std::to_string(10001 + i),
                                  std::to_string(1001 + i % 4),
                                  day,
                                  day + " " + Two(8 + i % 10) + ":" + Two(i % 60) + ":00",
                                  std::to_string(1 + i % 2),
                                  std::to_string(1 + i % 3),
                                  "MAIN",
                                  i % 10 == 0 ? "3" : "0"};
    record.Reset();
    record.Bind(1, id).Run();
    for (int position = 1; position <= 8; ++position) {
      value.Reset();
      value.Bind(1, id).Bind(2, Int{position}).Bind(3, values[position - 1]).Run();
    }
    request.Reset();
    request.Bind(1, Int{i + 1}).Bind(2, id).Run();
  }
  db->Execute("COMMIT");
}

// One page: a line per field, its label and the field (or, for the peer, "{Name}").
void WriteTemplate(platform::system::Machine& machine, const std::string& path, bool tags) {
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  auto document = app->Documents()->Add();
  auto selection = document->ActiveWindow()->Selection();
  bool first = true;
  for (const auto& f : kFields) {
    if (!first) selection->TypeParagraph();
    first = false;
    selection->SetText(std::string(f.label) + ": ");
    selection->Collapse(word::wdCollapseEnd);
    if (tags) {
      selection->SetText("{" + std::string(f.reference) + "}");
      selection->Collapse(word::wdCollapseEnd);
      continue;
    }
    auto field = document->FormFields()->Add(*selection->Range(), word::wdFieldFormTextInput);
    field->SetName(f.reference);
    selection->EndKey(word::wdLine);
  }
  machine.files().CreateFolders(platform::system::FolderOf(path));
  document->SaveAs(path);
  app->Quit(word::wdDoNotSaveChanges);
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The request fetched alone, as the generator fetches it, its values written as the documents
// show them: the peer's data, and the time the fetch takes on its own.
double FetchForThePeer(platform::system::Machine& machine, const fs::path& jsonPath) {
  auto process = machine.StartProcess({.exeName = "PapermintBenchmark", .title = "Benchmark"});
  double seconds = 0;
  process->RunAtBoundary([&] {
    if (!erp::DIVereve::EnsureErpSession(*process))
      throw std::runtime_error("no ERP session for the benchmark");
    platform::automation::ObjectRef query;
    exchange::records::RecordValues values;
    platform::automation::Variant blocks;
    std::vector<std::string> documents;
    exchange::records::RecordRequestCaller caller{
        .key = kRequest, .queryText = "", .filterList = nullptr, .queryProcedure = query};
    caller.afterRecord = [&](exchange::records::RecordValues& record) {
      exchange::records::PropertyCollectionRef collection;
      exchange::records::HandOverToCollection(record, collection);
      std::string object = "{";
      for (const auto& f : kFields) {
        if (object.size() > 1) object += ",";
        object += Json(f.reference) + ":" +
                  Json(exchange::records::TakeNextValue(*process, collection, f.reference));
      }
      documents.push_back(object + "}");
      record.Clear();
    };
    const auto start = Clock::now();
    exchange::records::OpenQueryProcedure(*process, query);
    exchange::records::RunRecordRequest(*process, caller, values, blocks);
    seconds = Seconds(start, Clock::now());
    std::ofstream json(jsonPath);
    json << "[\n";
    for (std::size_t i = 0; i < documents.size(); ++i)
      json << documents[i] << (i + 1 < documents.size() ? ",\n" : "\n");
    json << "]\n";
  });
  return seconds;
}

// A figure of the process's memory in KB from /proc/self/status ("VmRSS:", "VmHWM:").
long StatusKb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return std::stol(line.substr(key.size()));
  return 0;
}

// The process's peak memory counted from here (Linux: the high-water mark of its resident set,
// reset), with what the set-up freed given back first, so that the set-up, larger for more
// records, does not count. Returns the memory resident now, in KB.
long ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS:");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int records = argc > 1 ? std::stoi(argv[1]) : 1000;
    fs::path work;
    if (argc > 2) {
      work = fs::absolute(argv[2]);
      fs::create_directories(work);
    } else {
      std::string pattern = (fs::temp_directory_path() / "papermint-bench-XXXXXX").string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
      work = pattern;
    }
    const fs::path home = work / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("KELVANE_HOME", home.c_str(), 1);
    unsetenv("KELVANE_ERP_DB");
    MakeErp(erpsim::DatabasePathFor(home), records);

    desktop::Desktop desktop(KELVANE_PROGRAM_FOLDER, std::cerr);
    auto& machine = desktop.machine();
    auto& files = machine.files();
    const std::string designed =
        platform::system::JoinPath(machine.UserTemplatesFolder(), kTemplate);
    WriteTemplate(machine, designed, false);
    fs::create_directories(work / "peer");
    WriteTemplate(machine, files.WindowsPath(work / "peer" / "template.docx"), true);
    const double fetch = FetchForThePeer(machine, work / "peer" / "records.json");

    // The ERP side's copy: the template's own name in a folder of its own.
    const fs::path copy = work / "erp copy" / kTemplate;
    fs::create_directories(copy.parent_path());
    fs::copy_file(files.HostPath(designed), copy, fs::copy_options::overwrite_existing);
    const fs::path out = work / "out";
    fs::remove_all(out);
    const std::string line = "Qarn@SetTemplate@" + files.WindowsPath(copy) + "@1@" +
                             std::to_string(records) + "@1@" + kRequest + "@100@1@";

    const long base = ResetPeakMemory();
    const auto start = Clock::now();
    desktop::PapermintRun run;
    run.argumentText = line;
    run.outFolder = out;
    const auto outcome = desktop::RunPapermint(machine, run);
    const auto end = Clock::now();
    const long peak = StatusKb("VmHWM:");

    if (!outcome.folderError.empty()) throw std::runtime_error(outcome.folderError);
    if (static_cast<int>(outcome.saved.size()) != records)
      throw std::runtime_error("papermint made " + std::to_string(outcome.saved.size()) +
                               " documents");
    std::printf("records %d\nerp fetch %.3f\nours %.3f\npeak %.1f\nbase %.1f\nwork %s\n", records,
                fetch, Seconds(start, end), static_cast<double>(peak) / 1024.0,
                static_cast<double>(base) / 1024.0, work.c_str());
    return 0;
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "papermint_benchmark: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "papermint_benchmark: " << error.what() << "\n";
  }
  return 1;
}
