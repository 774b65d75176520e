/* The peer of bench-cells: the same ROWS x 10 cells (five numbers, five texts a row) written with
 * libxlsxwriter, which scripts/bench-platform installs into a temporary folder. */
#include <stdio.h>
#include <stdlib.h>
#include <xlsxwriter.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: peer-cells ROWS OUTPUT.xlsx\n");
    return 2;
  }
  const long rows = atol(argv[1]);
  lxw_workbook* book = workbook_new(argv[2]);
  lxw_worksheet* sheet = workbook_add_worksheet(book, NULL);
  char text[64];
  for (long row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 10; ++column) {
      if (column <= 5) {
        worksheet_write_number(sheet, (lxw_row_t)(row - 1), (lxw_col_t)(column - 1),
                               (double)row * 10 + column + 0.25, NULL);
      } else {
        snprintf(text, sizeof text, "item %ld-%d", row, column);
        worksheet_write_string(sheet, (lxw_row_t)(row - 1), (lxw_col_t)(column - 1), text, NULL);
      }
    }
  }
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
