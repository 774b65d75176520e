// The demo company: a small trading firm in ship's chandlery with customers and their addresses,
// sales employees, items, sales orders and order lines, over three packages. Every domain type is
// used, every table has a key, customers and orders carry a text field, references lead to
// employees, customers and items, and related tables reach two levels below a customer (orders,
// then order lines). One table asks for a warning before use and one is refused.
#pragma once

#include <string_view>

#include "platform/system/Sqlite.h"

namespace erpsim {

inline constexpr std::string_view kDemoCompanyNumber = "100";
inline constexpr std::string_view kDemoContextString = "100/demo/en";

// The two templates with a stored mapping: a Word template on the sales orders (one document per
// order) and an Excel template with two roots, customers and items, that writes data back.
inline constexpr std::string_view kDemoWordTemplate = "Order Confirmation.dot";
inline constexpr std::string_view kDemoExcelTemplate = "Customer Overview.xlt";

// Requests of the ERP side for documents: the four sales orders for the Word template, the four
// customers for the Excel template.
inline constexpr std::string_view kDemoOrderRequest = "17";
inline constexpr std::string_view kDemoCustomerRequest = "18";

// The ERP user the sessions run as: the number a filter "is the current user" compares with, that
// of sales employee 1.
inline constexpr std::string_view kDemoCurrentUser = "1";

// Fills a database that has just been given its schema.
void AddDemoCompany(platform::system::SqliteDatabase& db);

}  // namespace erpsim
