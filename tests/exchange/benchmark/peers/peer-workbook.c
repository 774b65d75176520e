/* The libxlsxwriter peer of group_fill_benchmark: reads the benchmark's dump of the filled sheet
 * (row, column, n or s, number format, value a line, in row order) into memory, then writes the
 * same cells with the same number formats, in its default mode or in its constant_memory mode (rows
 * streamed to disk as they are finished, how its users write large sheets), and prints the time of
 * the writing and closing and the process's peak memory. scripts/bench-workbook builds it against a
 * libxlsxwriter unpacked into a temporary folder. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <xlsxwriter.h>

typedef struct {
  long row, column;
  int text;
  char* format;
  char* value;
} Cell;

/* Undoes the dump's escapes in place. */
static void Unescape(char* s) {
  char* out = s;
  for (; *s; ++s) {
    if (*s == '\\' && s[1]) {
      ++s;
      *out++ = *s == 't' ? '\t' : *s == 'n' ? '\n' : *s;
    } else {
      *out++ = *s;
    }
  }
  *out = 0;
}

static char* Field(char** line) {
  char* start = *line;
  char* tab = strchr(start, '\t');
  if (tab) {
    *tab = 0;
    *line = tab + 1;
  } else {
    start[strcspn(start, "\n")] = 0;
    *line = start + strlen(start);
  }
  return start;
}

typedef struct {
  char* code;
  lxw_format* format;
} Format;

int main(int argc, char** argv) {
  if (argc != 4 || (strcmp(argv[3], "default") != 0 && strcmp(argv[3], "constant_memory") != 0)) {
    fprintf(stderr, "usage: peer-workbook DUMP.tsv OUTPUT.xlsx default|constant_memory\n");
    return 2;
  }
  const int constantMemory = strcmp(argv[3], "constant_memory") == 0;
  FILE* dump = fopen(argv[1], "r");
  if (!dump) return 1;
  size_t count = 0, capacity = 1024;
  Cell* cells = malloc(capacity * sizeof(Cell));
  char* line = NULL;
  size_t size = 0;
  while (getline(&line, &size, dump) > 0) {
    if (count == capacity) cells = realloc(cells, (capacity *= 2) * sizeof(Cell));
    char* rest = line;
    Cell* c = &cells[count++];
    c->row = atol(Field(&rest));
    c->column = atol(Field(&rest));
    c->text = Field(&rest)[0] == 's';
    c->format = strdup(Field(&rest));
    c->value = strdup(Field(&rest));
    Unescape(c->format);
    Unescape(c->value);
  }
  fclose(dump);

  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  lxw_workbook_options options = {.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE};
  lxw_workbook* book = workbook_new_opt(argv[2], &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, NULL);
  Format formats[64];
  int formatCount = 0;
  for (size_t i = 0; i < count; ++i) {
    Cell* c = &cells[i];
    lxw_format* format = NULL;
    if (strcmp(c->format, "General") != 0) {
      for (int f = 0; f < formatCount && !format; ++f)
        if (strcmp(formats[f].code, c->format) == 0) format = formats[f].format;
      if (!format && formatCount < 64) {
        format = workbook_add_format(book);
        format_set_num_format(format, c->format);
        formats[formatCount].code = c->format;
        formats[formatCount++].format = format;
      }
    }
    if (c->text)
      worksheet_write_string(sheet, (lxw_row_t)(c->row - 1), (lxw_col_t)(c->column - 1), c->value,
                             format);
    else
      worksheet_write_number(sheet, (lxw_row_t)(c->row - 1), (lxw_col_t)(c->column - 1),
                             atof(c->value), format);
  }
  const int ok = workbook_close(book) == LXW_NO_ERROR;
  clock_gettime(CLOCK_MONOTONIC, &end);
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  printf("write: %.3f s\npeak memory: %ld MB\n",
         (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9,
         usage.ru_maxrss / 1024);
  return ok ? 0 : 1;
}
