// The exceljs peer of group_fill_benchmark: reads the benchmark's dump of the filled sheet (row,
// column, n or s, number format, value a line, in row order) into memory, then writes the same
// cells with the same number formats through exceljs's streaming writer as its users write large
// sheets: the WorkbookWriter stream, styles on (useStyles: without it every number format is
// dropped), shared strings on (useSharedStrings: the file holds its texts as ours does), each row
// committed once its cells are set. Prints the time of the writing and closing and the process's
// peak memory. scripts/bench-workbook installs exceljs into a temporary folder for the run.
'use strict';
const fs = require('fs');
const ExcelJS = require('exceljs');

function unescape(text) {
  return text.indexOf('\\') < 0 ? text : text.replace(/\\(.)/g, (_, c) => (c === 't' ? '\t' : c === 'n' ? '\n' : c));
}

// The dump as columns of plain arrays, so that holding it costs what the C peer's cells cost.
function readDump(path) {
  const lines = fs.readFileSync(path, 'utf8').split('\n');
  const count = lines.length;
  const rows = new Int32Array(count), columns = new Int32Array(count), formats = new Int32Array(count);
  const values = new Array(count);
  const codes = [], codeIndex = new Map();
  let n = 0;
  for (const line of lines) {
    if (line.length === 0) continue;
    const [row, column, kind, format, value] = line.split('\t');
    const code = unescape(format);
    if (!codeIndex.has(code)) {
      codeIndex.set(code, codes.length);
      codes.push(code);
    }
    rows[n] = +row;
    columns[n] = +column;
    formats[n] = codeIndex.get(code);
    values[n] = kind === 's' ? unescape(value) : Number(value);
    ++n;
  }
  return { count: n, rows, columns, formats, values, codes };
}

async function main() {
  const [dumpPath, outputPath] = process.argv.slice(2);
  if (!dumpPath || !outputPath) {
    console.error('usage: node peer-workbook.js DUMP.tsv OUTPUT.xlsx');
    process.exit(2);
  }
  const cells = readDump(dumpPath);
  const start = process.hrtime.bigint();
  const workbook = new ExcelJS.stream.xlsx.WorkbookWriter({
    filename: outputPath,
    useStyles: true,
    useSharedStrings: true,
  });
  const sheet = workbook.addWorksheet('Sheet1');
  let row = null;
  for (let i = 0; i < cells.count; ++i) {
    if (!row || row.number !== cells.rows[i]) {
      if (row) row.commit();
      row = sheet.getRow(cells.rows[i]);
    }
    const cell = row.getCell(cells.columns[i]);
    cell.value = cells.values[i];
    const code = cells.codes[cells.formats[i]];
    if (code !== 'General') cell.numFmt = code;
  }
  if (row) row.commit();
  sheet.commit();
  await workbook.commit();
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  console.log(`write: ${seconds.toFixed(3)} s`);
  console.log(`peak memory: ${Math.round(process.resourceUsage().maxRSS / 1024)} MB`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
