/*
 * Fills an SQLite database that already has its schema with one demo company, inserting rows drawn
 * from constant arrays: a data dictionary (packages, modules, tables, domains, enumeration
 * constants, fields, references, related tables and their join links), records and texts, two
 * document templates with their groups, properties and filters, sessions, selection fields, and
 * document requests. AddDemoCompany runs the steps in a fixed order. Later steps find rows by
 * codes built in SQL from earlier ones: a table code is package, module and name joined ("SA",
 * "ORD", "LIN" gives "SAORDLIN"), and a field name is table code plus column. Many positions and
 * record ids are computed as COUNT(*) + 1 over rows already stored, so array order decides them.
 */
#include "erpsim/DemoCompany.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace erpsim {
namespace {

using platform::system::SqliteDatabase;

struct Package {
  const char* code;
  const char* description;
};
// Each package code becomes the first two characters of the codes of its tables.
constexpr Package kPackages[] = {{"SA", "Sales"}, {"ST", "Stock"}, {"PE", "Personnel"}};

struct Module {
  const char* package;
  const char* code;
  const char* description;
};
// A module's code becomes the middle three characters of a table code, after its package's code.
constexpr Module kModules[] = {{"SA", "CUS", "Customers"},
                               {"SA", "ORD", "Sales orders"},
                               {"ST", "ITM", "Items"},
                               {"PE", "EMP", "Employees"}};

struct Table {
  const char* package;
  const char* module;
  const char* name;
  const char* description;
  int permission;
};
// The stored code is package, module and name joined, so {"PE", "EMP", "PAY"} is stored as
// "PEEMPPAY"; kFields, kRecords, kGroups and the other arrays name tables by that code. Permission
// is stored as given; only the two PE tables have a nonzero value.
constexpr Table kTables[] = {
    {"SA", "CUS", "CUS", "Customers", 0},    {"SA", "CUS", "ADR", "Customer addresses", 0},
    {"SA", "ORD", "HDR", "Sales orders", 0}, {"SA", "ORD", "LIN", "Sales order lines", 0},
    {"ST", "ITM", "ITM", "Items", 0},        {"PE", "EMP", "EMP", "Sales employees", 2},
    {"PE", "EMP", "PAY", "Salaries", 1},
};

struct Domain {
  const char* name;
  const char* type;
  int size;
  int decimals;
  const char* legal;
  const char* illegal;
  int adjustment;
  int conversion;
};
// Every field in kFields names one of these domains; the three enum domains get their values from
// kConstants.
constexpr Domain kDomains[] = {
    {"CUSTNO", "long", 6, 0, "", "", 114, 0},
    {"EMPNO", "long", 4, 0, "", "", 114, 0},
    {"ORDERNO", "long", 8, 0, "", "", 114, 0},
    {"LINENO", "long", 3, 0, "", "", 114, 0},
    {"NAME", "string", 40, 0, "", "", 108, 0},
    {"CITY", "string", 30, 0, "", "0123456789", 108, 0},
    {"ADRCODE", "string", 4, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "", 108, 117},
    {"COUNTRY", "string", 2, 0, "", "0123456789", 0, 117},
    {"PHONE", "string", 20, 0, "0123456789+- ", "", 108, 0},
    {"ITEMCODE", "string", 10, 0, "", " ", 108, 117},
    {"CUSTGROUP", "enum", 1, 0, "", "", 0, 0},
    {"ORDSTATUS", "enum", 1, 0, "", "", 0, 0},
    {"UNIT", "enum", 1, 0, "", "", 0, 0},
    {"AMOUNT", "double", 12, 2, "", "", 114, 0},
    {"QUANTITY", "double", 9, 3, "", "", 114, 0},
    {"DATE", "date", 8, 0, "", "", 0, 0},
    {"TIMESTAMP", "time", 14, 0, "", "", 0, 0},
    {"NOTES", "text", 0, 0, "", "", 0, 0},
};

struct Constant {
  const char* domain;
  int value;
  const char* text;
};
// Each constant's position within its domain is counted at insert time, so the array order gives
// CUSTGROUP the positions 1, 2 and 3 for Retail, Wholesale and Export.
constexpr Constant kConstants[] = {
    {"CUSTGROUP", 1, "Retail"},    {"CUSTGROUP", 2, "Wholesale"},
    {"CUSTGROUP", 3, "Export"},    {"ORDSTATUS", 1, "Open"},
    {"ORDSTATUS", 2, "Delivered"}, {"ORDSTATUS", 3, "Invoiced"},
    {"UNIT", 1, "Piece"},          {"UNIT", 2, "Box"},
    {"UNIT", 3, "Kilogram"},
};

// Fields in order within their table; key: position in the key, 0 for none.
struct Field {
  const char* table;
  const char* column;
  const char* description;
  const char* domain;
  int key;
  bool mandatory;
};
// A field's position is the number of fields of its table already stored plus one, so this order
// is also the order in which kRecords lists values. Moving a field here moves which value it
// receives. SACUSADR and SAORDLIN each have two key fields, numbered 1 and 2.
constexpr Field kFields[] = {
    {"SACUSCUS", "CUSTNO", "Customer number", "CUSTNO", 1, true},
    {"SACUSCUS", "NAME", "Customer name", "NAME", 0, true},
    {"SACUSCUS", "GROUP", "Customer group", "CUSTGROUP", 0, false},
    {"SACUSCUS", "EMPNO", "Sales employee", "EMPNO", 0, false},
    {"SACUSCUS", "LIMIT", "Credit limit", "AMOUNT", 0, false},
    {"SACUSCUS", "SINCE", "Customer since", "DATE", 0, false},
    {"SACUSCUS", "NOTES", "Customer notes", "NOTES", 0, false},

    {"SACUSADR", "CUSTNO", "Customer number", "CUSTNO", 1, true},
    {"SACUSADR", "CODE", "Address code", "ADRCODE", 2, true},
    {"SACUSADR", "STREET", "Street", "NAME", 0, false},
    {"SACUSADR", "CITY", "City", "CITY", 0, false},
    {"SACUSADR", "COUNTRY", "Country", "COUNTRY", 0, false},

    {"SAORDHDR", "ORDERNO", "Order number", "ORDERNO", 1, true},
    {"SAORDHDR", "CUSTNO", "Customer number", "CUSTNO", 0, true},
    {"SAORDHDR", "DATE", "Order date", "DATE", 0, true},
    {"SAORDHDR", "ENTERED", "Entered at", "TIMESTAMP", 0, false},
    {"SAORDHDR", "EMPNO", "Sales employee", "EMPNO", 0, false},
    {"SAORDHDR", "STATUS", "Order status", "ORDSTATUS", 0, false},
    {"SAORDHDR", "ADRCODE", "Delivery address", "ADRCODE", 0, false},
    {"SAORDHDR", "NOTES", "Order notes", "NOTES", 0, false},

    {"SAORDLIN", "ORDERNO", "Order number", "ORDERNO", 1, true},
    {"SAORDLIN", "LINENO", "Line number", "LINENO", 2, true},
    {"SAORDLIN", "ITEM", "Item code", "ITEMCODE", 0, true},
    {"SAORDLIN", "QTY", "Quantity", "QUANTITY", 0, false},
    {"SAORDLIN", "PRICE", "Unit price", "AMOUNT", 0, false},
    {"SAORDLIN", "DELIVERY", "Delivery date", "DATE", 0, false},

    {"STITMITM", "ITEM", "Item code", "ITEMCODE", 1, true},
    {"STITMITM", "DESC", "Item description", "NAME", 0, false},
    {"STITMITM", "UNIT", "Unit", "UNIT", 0, false},
    {"STITMITM", "PRICE", "Sales price", "AMOUNT", 0, false},
    {"STITMITM", "STOCK", "Quantity in stock", "QUANTITY", 0, false},

    {"PEEMPEMP", "EMPNO", "Employee number", "EMPNO", 1, true},
    {"PEEMPEMP", "NAME", "Employee name", "NAME", 0, true},
    {"PEEMPEMP", "PHONE", "Phone", "PHONE", 0, false},
    {"PEEMPEMP", "START", "Employed since", "DATE", 0, false},

    {"PEEMPPAY", "EMPNO", "Employee number", "EMPNO", 1, true},
    {"PEEMPPAY", "SALARY", "Monthly salary", "AMOUNT", 0, false},
};

// The field is a full field name, table code and column joined: "SAORDLINITEM" is column ITEM of
// SAORDLIN.
struct Reference {
  const char* field;
  const char* target;
  const char* description;
};
// Group conditions in kGroups name these references as "<field> refers to <target>", for example
// "SAORDHDRCUSTNO refers to SACUSCUS".
constexpr Reference kReferences[] = {
    {"SACUSCUSEMPNO", "PEEMPEMP", "Sales employee"}, {"SAORDHDRCUSTNO", "SACUSCUS", "Customer"},
    {"SAORDHDREMPNO", "PEEMPEMP", "Sales employee"}, {"SAORDLINITEM", "STITMITM", "Item"},
    {"PEEMPPAYEMPNO", "PEEMPEMP", "Employee"},
};

// Both fields are full field names, the first in the parent table and the second in the child
// table.
struct Link {
  const char* parentField;
  const char* childField;
};
// The child table is not stored separately; it is taken from the first eight characters of the
// name, so every name has to begin with the child's table code.
struct Related {
  const char* parent;
  const char* name;
  const char* rowKind;
  const char* description;
  Link links[2];  // the second one's fields null when the relation joins on one field
};
// Worked example: "PEEMPPAYEMPNO refers to PEEMPEMP" yields the child table "PEEMPPAY". Only the
// delivery address relation joins on two field pairs, customer number and address code, and so
// stores two links.
constexpr Related kRelated[] = {
    {"SACUSCUS", "SACUSADR by customer", "3", "Addresses", {{"SACUSCUSCUSTNO", "SACUSADRCUSTNO"}}},
    {"SACUSCUS",
     "SAORDHDR by customer",
     "3",
     "Sales orders",
     {{"SACUSCUSCUSTNO", "SAORDHDRCUSTNO"}}},
    {"SAORDHDR", "SAORDLIN by order", "3", "Order lines", {{"SAORDHDRORDERNO", "SAORDLINORDERNO"}}},
    {"SAORDHDR",
     "SACUSADR by delivery address",
     "2",
     "Delivery address",
     {{"SAORDHDRCUSTNO", "SACUSADRCUSTNO"}, {"SAORDHDRADRCODE", "SACUSADRCODE"}}},
    {"STITMITM", "SAORDLIN by item", "3", "Order lines", {{"STITMITMITEM", "SAORDLINITEM"}}},
    {"PEEMPEMP",
     "SACUSCUS by sales employee",
     "3",
     "Customers",
     {{"PEEMPEMPEMPNO", "SACUSCUSEMPNO"}}},

    // The way back. These relations are named by the reference they invert, as the ERP names
    // such relations: browsing from an employee to the salary or the orders and on, the tree meets
    // the reference back to the employee under the same name and leaves it out.
    {"PEEMPEMP",
     "PEEMPPAYEMPNO refers to PEEMPEMP",
     "2",
     "Salary",
     {{"PEEMPEMPEMPNO", "PEEMPPAYEMPNO"}}},
    {"PEEMPEMP",
     "SAORDHDREMPNO refers to PEEMPEMP",
     "3",
     "Sales orders taken",
     {{"PEEMPEMPEMPNO", "SAORDHDREMPNO"}}},
};

// Records: the values of a table's fields in field order (null after the last field).
struct Record {
  const char* table;
  const char* values[8];
};
// Record ids are counted per table in the order given here, starting at 1, so orders 5001 to 5004
// get ids 1 to 4 and customers 1001 to 1004 also get ids 1 to 4. kRequests selects records by
// these ids, so reordering the rows of a table changes what a request selects. The NOTES values of
// customers and orders are numbers that also appear as text numbers in kTexts.
constexpr Record kRecords[] = {
    {"PEEMPEMP", {"1", "Mara Lindqvist", "+44 20 7946 0101", "2015-03-01"}},
    {"PEEMPEMP", {"2", "Tobias Wrenfield", "+44 20 7946 0102", "2019-09-16"}},
    {"PEEMPPAY", {"1", "3650.00"}},
    {"PEEMPPAY", {"2", "3120.00"}},
    {"STITMITM", {"BOLT-M8", "Hex bolt M8 x 40", "2", "12.50", "340"}},
    {"STITMITM", {"ROPE-12", "Mooring rope 12 mm", "3", "4.75", "820.5"}},
    {"STITMITM", {"LAMP-LED", "Deck lamp LED", "1", "39.90", "56"}},
    {"STITMITM", {"CHAIN-6", "Anchor chain 6 mm", "3", "7.20", "410"}},
    {"STITMITM", {"PAINT-W", "Marine paint white", "1", "24.00", "120"}},
    {"SACUSCUS", {"1001", "Alder Quay Chandlery", "1", "1", "5000", "2017-04-12", "1"}},
    {"SACUSCUS", {"1002", "Brightwater Marine Supply", "2", "2", "25000", "2020-01-20", "0"}},
    {"SACUSCUS", {"1003", "Fenwick Boatyard", "3", "1", "12000", "2021-06-01", "2"}},
    {"SACUSCUS", {"1004", "Gullstone Harbour Stores", "1", "2", "2500", "2023-02-14", "0"}},
    {"SACUSADR", {"1001", "MAIN", "12 Quay Street", "Porthaven", "GB"}},
    {"SACUSADR", {"1001", "WH", "Unit 4, Dock Road", "Porthaven", "GB"}},
    {"SACUSADR", {"1002", "MAIN", "88 Riverside", "Eastmouth", "GB"}},
    {"SACUSADR", {"1003", "MAIN", "Havnegade 3", "Lindholm", "DK"}},
    {"SACUSADR", {"1004", "MAIN", "1 Pier Approach", "Gullstone", "GB"}},
    {"SAORDHDR", {"5001", "1001", "2024-03-04", "2024-03-04 09:15:00", "1", "3", "MAIN", "0"}},
    {"SAORDHDR", {"5002", "1001", "2024-03-18", "2024-03-18 14:02:30", "1", "2", "WH", "3"}},
    {"SAORDHDR", {"5003", "1002", "2024-04-02", "2024-04-02 11:40:00", "2", "1", "MAIN", "0"}},
    {"SAORDHDR", {"5004", "1003", "2024-04-09", "2024-04-09 16:25:10", "1", "1", "MAIN", "2"}},
    {"SAORDLIN", {"5001", "1", "BOLT-M8", "10", "12.50", "2024-03-06"}},
    {"SAORDLIN", {"5001", "2", "ROPE-12", "25.5", "4.75", "2024-03-06"}},
    {"SAORDLIN", {"5002", "1", "LAMP-LED", "4", "39.90", "2024-03-20"}},
    {"SAORDLIN", {"5003", "1", "CHAIN-6", "120", "7.20", "2024-04-10"}},
    {"SAORDLIN", {"5003", "2", "PAINT-W", "12", "24.00", "2024-04-10"}},
    {"SAORDLIN", {"5003", "3", "BOLT-M8", "5", "12.50", "2024-04-10"}},
    {"SAORDLIN", {"5004", "1", "ROPE-12", "60", "4.75", "2024-04-15"}},
};

struct Text {
  int number;
  int line;
  const char* text;
};
// Each text is stored under its number and line, and one number can have several lines, as number
// 1 has two.
constexpr Text kTexts[] = {
    {1, 1, "Long-standing customer."},
    {1, 2, "Prefers deliveries on Mondays."},
    {2, 1, "Export documents required with every shipment."},
    {3, 1, "Deliver to the warehouse entrance."},
};

// The names come from the header's string_view constants, which hold string literals, so data() is
// a terminated C string. The template name is the key that joins the template, group, property,
// filter and request rows below.
constexpr const char* kWordDemo = kDemoWordTemplate.data();
constexpr const char* kExcelDemo = kDemoExcelTemplate.data();

struct Template {
  const char* name;
  const char* description;
  int hostKind;
  const char* mainTable;
  int multiDocument;
  int linkToSendToMenu;
  int useFromClient;
};
// The main tables are the tables of the root groups with id 1 in kGroups: SAORDHDR for the Word
// template and SACUSCUS for the Excel template.
constexpr Template kTemplates[] = {
    {kWordDemo, "Order confirmation", 1, "SAORDHDR", 1, 1, 0},
    {kExcelDemo, "Customer overview", 2, "SACUSCUS", 0, 1, 1},
};

// The stored mappings. The Word template starts from its main table, the orders, with a reference
// to the customer, the order lines as a repeating table and the item each line refers to. The
// Excel template starts from two roots, customers and items: the customer's sales employee (a
// reference), the customer's orders and their lines (related tables); some of its fields are
// written back and one groups the records.
struct Group {
  // Parent is the groupId of another group of the same template, or 0 for a root group. A
  // condition is either the name of a kRelated row or a kReferences entry written as "<field>
  // refers to <target>". The Excel template has two roots, groups 1 and 5.
  const char* templateName;
  int groupId;
  const char* table;
  int parent;
  const char* condition;
  int repeating;
};
// Each child group's table matches what its condition leads to: group 3 of the Word template uses
// "SAORDLIN by order", whose first eight characters are SAORDLIN.
constexpr Group kGroups[] = {
    {kWordDemo, 1, "SAORDHDR", 0, "", 1},
    {kWordDemo, 2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS", 1},
    {kWordDemo, 3, "SAORDLIN", 1, "SAORDLIN by order", 3},
    {kWordDemo, 4, "STITMITM", 3, "SAORDLINITEM refers to STITMITM", 3},
    {kExcelDemo, 1, "SACUSCUS", 0, "", 3},
    {kExcelDemo, 2, "PEEMPEMP", 1, "SACUSCUSEMPNO refers to PEEMPEMP", 3},
    {kExcelDemo, 3, "SAORDHDR", 1, "SAORDHDR by customer", 3},
    {kExcelDemo, 4, "SAORDLIN", 3, "SAORDLIN by order", 3},
    {kExcelDemo, 5, "STITMITM", 0, "", 3},
};

// Column is a full field name. TemplateName, groupId and sequence identify the property, and the
// filters use the same three values to attach to it.
struct Property {
  const char* templateName;
  int groupId;
  int sequence;
  const char* reference;
  const char* column;
  const char* direction;
  int groupby;
};
// Only the Excel CustomerGroup property has groupby set, the one field the header comment
// describes as grouping the records.
constexpr Property kProperties[] = {
    {kWordDemo, 1, 1, "OrderNumber", "SAORDHDRORDERNO", "1", 0},
    {kWordDemo, 1, 2, "OrderDate", "SAORDHDRDATE", "1", 0},
    {kWordDemo, 2, 1, "CustomerName", "SACUSCUSNAME", "1", 0},
    {kWordDemo, 3, 1, "LineNumber", "SAORDLINLINENO", "1", 0},
    {kWordDemo, 3, 2, "Quantity", "SAORDLINQTY", "1", 0},
    {kWordDemo, 4, 1, "ItemText", "STITMITMDESC", "1", 0},
    {kExcelDemo, 1, 1, "CustomerNumber", "SACUSCUSCUSTNO", "3", 0},
    {kExcelDemo, 1, 2, "CustomerName", "SACUSCUSNAME", "3", 0},
    {kExcelDemo, 1, 3, "CustomerGroup", "SACUSCUSGROUP", "1", 1},
    {kExcelDemo, 2, 1, "SalesEmployee", "PEEMPEMPNAME", "1", 0},
    {kExcelDemo, 3, 1, "OrderNumber", "SAORDHDRORDERNO", "1", 0},
    {kExcelDemo, 3, 2, "OrderDate", "SAORDHDRDATE", "1", 0},
    {kExcelDemo, 4, 1, "LineItem", "SAORDLINITEM", "1", 0},
    {kExcelDemo, 4, 2, "LineQuantity", "SAORDLINQTY", "1", 0},
    {kExcelDemo, 5, 1, "ItemCode", "STITMITMITEM", "1", 0},
    {kExcelDemo, 5, 2, "ItemPrice", "STITMITMPRICE", "1", 0},
};

// fixedValue 2: the value is taken from a worksheet cell; the filter is then the cell's Name, "|"
// and the cell's value. Values are written as the filter editor writes them: a date dd-mm-yyyy,
// an enumeration constant after a blank. The ERP selects by them (RecordSelection.h): every line
// of the demo orders has a quantity above 0, and every demo order is of 2024, so the demo requests
// select all their records.
struct Filter {
  // GroupId and sequence name a kProperties row: Word group 3, sequence 2 is Quantity, and Excel
  // group 1, sequence 3 is CustomerGroup, which holds both of that template's filters with
  // filterIds 1 and 2.
  const char* templateName;
  int groupId;
  int sequence;
  int filterId;
  const char* andOr;
  const char* filterType;
  const char* filter;
  int fixedValue;
};
// The customer group filter " 1" is the constant Retail of CUSTGROUP, written with a leading blank
// as an enumeration constant.
constexpr Filter kFilters[] = {
    {kWordDemo, 3, 2, 1, "0", "3", "0", 1},
    {kExcelDemo, 1, 3, 1, "0", "1", " 1", 1},
    {kExcelDemo, 1, 3, 2, "2", "1", "QarnFiltersOnThisCell0|retail", 2},
    {kExcelDemo, 3, 2, 1, "0", "3", "01-01-2024", 1},
};

// Program is stored as text, and mainTable is a table code from kTables.
struct Session {
  const char* code;
  const char* description;
  const char* program;
  const char* mainTable;
};
constexpr Session kSessions[] = {
    {"SAORD10", "Sales order entry", "Sales orders", "SAORDHDR"},
    {"SACUS10", "Customer maintenance", "Customers", "SACUSCUS"},
    {"STITM10", "Item maintenance", "Items", "STITMITM"},
};

// Field is a full field name; from and to bound a range, and an empty pair sets no bound. The
// order date bounds use the compact form yyyymmdd, not the dd-mm-yyyy form of kFilters.
struct Selection {
  const char* table;
  int position;
  const char* label;
  const char* field;
  const char* from;
  const char* to;
};
// Position numbers the selection fields of one table from 1 and is stored exactly as written.
constexpr Selection kSelections[] = {
    {"SACUSCUS", 1, "Customer number", "SACUSCUSCUSTNO", "1001", "1004"},
    {"SACUSCUS", 2, "Customer group", "SACUSCUSGROUP", "", ""},
    {"SAORDHDR", 1, "Order number", "SAORDHDRORDERNO", "", ""},
    {"SAORDHDR", 2, "Order date", "SAORDHDRDATE", "20240101", "20241231"},
    {"SAORDHDR", 3, "Order status", "SAORDHDRSTATUS", "", ""},
};

using Int = std::int64_t;
using platform::system::SqliteStatement;

// BindValue has one overload per element type that the InsertEach lambdas return: C strings are
// bound as text, and both int and Int are bound as 64-bit integers.
void BindValue(SqliteStatement& statement, int index, const char* value) {
  statement.Bind(index, std::string_view(value));
}
// Requests of the ERP side for documents, with the records they select (record ids of the
// template's main table, in order).
struct DocumentRequest {
  // Key is one of the request numbers from the header. Records lists ids of the template's main
  // table in request order, and the first 0 ends the list.
  const char* key;
  const char* templateName;
  const char* queryText;
  int records[8];
};
// The ids 1 to 4 refer to orders 5001 to 5004 and customers 1001 to 1004, because of the order in
// which kRecords is inserted.
constexpr DocumentRequest kRequests[] = {
    {kDemoOrderRequest.data(), kWordDemo, "SAORDHDR ORDERNO 5001-5004", {1, 2, 3, 4}},
    {kDemoCustomerRequest.data(), kExcelDemo, "SACUSCUS CUSTNO 1001-1004", {1, 2, 3, 4}},
};

void BindValue(SqliteStatement& statement, int index, Int value) {
  statement.Bind(index, value);
}
// Widens int to Int so that int fields bind through the same 64-bit overload.
void BindValue(SqliteStatement& statement, int index, int value) {
  statement.Bind(index, Int{value});
}

// Inserts one row per element of `rows`; `values` gives an element's parameters in order.
template <class Row, std::size_t N, class Values>
void InsertEach(SqliteDatabase& db, std::string_view sql, const Row (&rows)[N], Values values) {
  // The statement is prepared once and reused for every row; Reset clears the previous step before
  // the next bind.
  auto statement = db.Prepare(sql);
  for (const auto& row : rows) {
    statement.Reset();
    int index = 0;
    // The comma fold binds the tuple elements strictly left to right, and the pre-increment makes
    // the indexes 1-based. Tuple element k therefore fills parameter k, numbered ?k or plain ?.
    // This is why a query can use ?1 more than once.
    std::apply([&](const auto&... v) { (BindValue(statement, ++index, v), ...); }, values(row));
    statement.Run();
  }
}

// Inserts the company row with is_current fixed at 1, and its number and context string taken from
// the header.
void AddCompany(SqliteDatabase& db) {
  db.Prepare(
        "INSERT INTO companies (number, description, context_string, is_current) "
        "VALUES (?, ?, ?, 1)")
      .Bind(1, kDemoCompanyNumber)
      .Bind(2, std::string_view("Corvell & Pike Trading"))
      .Bind(3, kDemoContextString)
      .Run();
}

// The order matters. Tables, constants, fields and related tables compute their positions from
// rows already stored, and kRelated rows must exist before their links are inserted.
void AddDictionary(SqliteDatabase& db) {
  InsertEach(db, "INSERT INTO packages (code, description) VALUES (?, ?)", kPackages,
             [](const Package& p) { return std::tuple(p.code, p.description); });
  InsertEach(db, "INSERT INTO modules (package, code, description) VALUES (?, ?, ?)", kModules,
             [](const Module& m) { return std::tuple(m.package, m.code, m.description); });
  // ?1 || ?2 || ?3 builds the code from package, module and name, so {"SA", "CUS", "ADR"} is
  // stored with code "SACUSADR".
  InsertEach(db,
             "INSERT INTO dictionary_tables (code, package, module, name, description, "
             "permission) VALUES (?1 || ?2 || ?3, ?1, ?2, ?3, ?4, ?5)",
             kTables, [](const Table& t) {
               return std::tuple(t.package, t.module, t.name, t.description, t.permission);
             });
  InsertEach(db,
             "INSERT INTO domains (name, type, size, decimals, legal_characters, "
             "illegal_characters, adjustment, conversion) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             kDomains, [](const Domain& d) {
               return std::tuple(d.name, d.type, d.size, d.decimals, d.legal, d.illegal,
                                 d.adjustment, d.conversion);
             });
  // Position is the count of constants already stored for ?1 plus one. In an empty table, UNIT
  // gets positions 1, 2 and 3 in array order.
  InsertEach(db,
             "INSERT INTO domain_constants (domain, position, value, text) VALUES (?1, "
             "(SELECT COUNT(*) + 1 FROM domain_constants WHERE domain = ?1), ?2, ?3)",
             kConstants, [](const Constant& c) { return std::tuple(c.domain, c.value, c.text); });
  // The name is ?1 || ?2, so "SACUSCUS" and "CUSTNO" give "SACUSCUSCUSTNO". Position counts the
  // fields already stored for the table. Marked is ?5 > 0, so exactly the key fields are marked.
  InsertEach(db,
             "INSERT INTO fields (name, table_code, position, description, domain, key_position, "
             "mandatory, marked) VALUES (?1 || ?2, ?1, "
             "(SELECT COUNT(*) + 1 FROM fields WHERE table_code = ?1), ?3, ?4, ?5, ?6, ?5 > 0)",
             kFields, [](const Field& f) {
               // Mandatory is widened to Int and stored as 0 or 1.
               return std::tuple(f.table, f.column, f.description, f.domain, f.key,
                                 Int{f.mandatory});
             });
  InsertEach(db, "INSERT INTO field_references (field, target_table, description) VALUES (?, ?, ?)",
             kReferences,
             [](const Reference& r) { return std::tuple(r.field, r.target, r.description); });
  // Child_table is substr(?2, 1, 8), the first eight characters of the relation name. Position
  // numbers each parent's relations in array order; PEEMPEMP gets 1 to 3.
  InsertEach(db,
             "INSERT INTO related_tables (parent_table, name, child_table, row_kind, "
             "description, position) VALUES (?1, ?2, substr(?2, 1, 8), ?3, ?4, "
             "(SELECT COUNT(*) + 1 FROM related_tables WHERE parent_table = ?1))",
             kRelated, [](const Related& r) {
               return std::tuple(r.parent, r.name, r.rowKind, r.description);
             });
  // Link positions restart at 1 for each relation, so the delivery address relation stores links 1
  // and 2.
  auto link = db.Prepare(
      "INSERT INTO related_links (parent_table, name, position, parent_field, child_field) "
      "VALUES (?, ?, ?, ?, ?)");
  for (const auto& r : kRelated) {
    Int position = 0;
    for (const auto& l : r.links) {
      // A relation with one link has a null second Link, so the loop stops there.
      if (!l.parentField) break;
      link.Reset();
      link.Bind(1, r.parent)
          .Bind(2, r.name)
          .Bind(3, ++position)
          .Bind(4, l.parentField)
          .Bind(5, l.childField)
          .Run();
    }
  }
}

// A record row is inserted first, and its values are then attached field by field to the id that
// row received.
void AddRecords(SqliteDatabase& db) {
  // The new id is the count of the table's records plus one, which is 1 to n for a table that
  // starts empty.
  auto record = db.Prepare(
      "INSERT INTO records (table_code, record_id) VALUES (?1, "
      "(SELECT COUNT(*) + 1 FROM records WHERE table_code = ?1))");
  // Field names are not listed in kRecords; the value is matched to the table's field with the
  // given position. If there are more values than fields, the SELECT finds no row and the extra
  // value is not inserted.
  auto value = db.Prepare(
      "INSERT INTO record_values (table_code, record_id, field, value) "
      "SELECT ?1, ?2, name, ?4 FROM fields WHERE table_code = ?1 AND position = ?3");
  // Reads back the id just assigned. The ids are 1 to n, so the maximum is the newest one.
  auto last = db.Prepare("SELECT MAX(record_id) FROM records WHERE table_code = ?");
  for (const auto& r : kRecords) {
    record.Reset();
    record.Bind(1, r.table).Run();
    last.Reset();
    // Step runs the query so that its single result row can be read in the next line.
    last.Bind(1, r.table).Step();
    const Int recordId = last.Int(0);
    Int position = 0;
    // The loop stops at the first null or at the eighth value. SAORDHDR rows fill all eight slots.
    for (const char* v : r.values) {
      if (!v) break;
      value.Reset();
      value.Bind(1, r.table).Bind(2, recordId).Bind(3, ++position).Bind(4, v).Run();
    }
  }
  // Texts are inserted independently of the records and keep their number and line exactly as
  // given.
  InsertEach(db, "INSERT INTO erp_texts (number, line, text) VALUES (?, ?, ?)", kTexts,
             [](const Text& t) { return std::tuple(t.number, t.line, t.text); });
}

// Must run after AddDictionary, because properties copy their description from the fields table.
void AddTemplates(SqliteDatabase& db) {
  InsertEach(db,
             "INSERT INTO templates (name, description, host_kind, main_table, multi_document, "
             "link_to_send_to_menu, use_from_client) VALUES (?, ?, ?, ?, ?, ?, ?)",
             kTemplates, [](const Template& t) {
               return std::tuple(t.name, t.description, t.hostKind, t.mainTable, t.multiDocument,
                                 t.linkToSendToMenu, t.useFromClient);
             });
  // Parent_group stores the parent's groupId, and condition is stored as text exactly as kGroups
  // gives it.
  InsertEach(db,
             "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, "
             "condition, repeating) VALUES (?, ?, ?, ?, ?, ?)",
             kGroups, [](const Group& g) {
               return std::tuple(g.templateName, g.groupId, g.table, g.parent, g.condition,
                                 g.repeating);
             });
  // A property's description is its field's, as the ERP keeps it.
  InsertEach(db,
             "INSERT INTO template_properties (template, group_id, sequence, reference, "
             "qarn_column, description, direction, groupby) SELECT ?1, ?2, ?3, ?4, ?5, "
             "description, ?6, ?7 FROM fields WHERE name = ?5",
             kProperties, [](const Property& p) {
               // Column ?5 is both stored and used to look up the field. A column with no matching
               // field selects no row, so no property row is inserted.
               return std::tuple(p.templateName, p.groupId, p.sequence, p.reference, p.column,
                                 p.direction, p.groupby);
             });
  // The filter text and fixed_value are stored unchanged, in the written forms that the comment
  // above Filter describes.
  InsertEach(db,
             "INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
             "filter_type, filter, fixed_value) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             kFilters, [](const Filter& f) {
               return std::tuple(f.templateName, f.groupId, f.sequence, f.filterId, f.andOr,
                                 f.filterType, f.filter, f.fixedValue);
             });
  // Each session row is stored with its table code exactly as kSessions gives it.
  InsertEach(db,
             "INSERT INTO erp_sessions (code, description, program, main_table) "
             "VALUES (?, ?, ?, ?)",
             kSessions, [](const Session& s) {
               return std::tuple(s.code, s.description, s.program, s.mainTable);
             });
  // The selection ranges and labels are copied straight from kSelections.
  InsertEach(db,
             "INSERT INTO selection_fields (table_code, position, label, field, from_value, "
             "to_value) VALUES (?, ?, ?, ?, ?, ?)",
             kSelections, [](const Selection& s) {
               return std::tuple(s.table, s.position, s.label, s.field, s.from, s.to);
             });
}

// Each request is stored first with its template and query text, and then its records are stored
// with positions 1, 2 and so on.
void AddRequests(SqliteDatabase& db) {
  InsertEach(db, "INSERT INTO record_requests (request_key, template, query_text) VALUES (?, ?, ?)",
             kRequests, [](const DocumentRequest& r) {
               return std::tuple(r.key, r.templateName, r.queryText);
             });
  auto record =
      db.Prepare("INSERT INTO request_records (request_key, position, record_id) VALUES (?, ?, ?)");
  for (const auto& r : kRequests) {
    Int position = 0;
    for (int id : r.records) {
      // Unused elements of records are zero-initialized, so 0 ends each list; both demo requests
      // stop after four ids.
      if (id == 0) break;
      record.Reset();
      record.Bind(1, r.key).Bind(2, ++position).Bind(3, Int{id}).Run();
    }
  }
}

}  // namespace

// The steps run in dependency order: dictionary tables before records and templates, and records
// before the requests that name their ids. Ids and positions come from counts of rows already
// stored, so they start at 1 only when the tables are empty.
void AddDemoCompany(SqliteDatabase& db) {
  AddCompany(db);
  AddDictionary(db);
  AddRecords(db);
  AddTemplates(db);
  AddRequests(db);
}

}  // namespace erpsim
