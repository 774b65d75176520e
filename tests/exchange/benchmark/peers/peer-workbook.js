// The exceljs peer of group_fill_benchmark: reads the benchmark's dump of the filled sheet (row,
// column, n or s, number format, value a line), then writes the same cells with the same number
// formats and prints the time of the writing. scripts/bench-workbook installs exceljs into a
// temporary folder for the run.
'use strict';
const fs = require('fs');
const ExcelJS = require('exceljs');

function unescape(text) {
  return text.replace(/\\(.)/g, (_, c) => (c === 't' ? '\t' : c === 'n' ? '\n' : c));
}

async function main() {
  const [dumpPath, outputPath] = process.argv.slice(2);
  if (!dumpPath || !outputPath) {
    console.error('usage: node peer-workbook.js DUMP.tsv OUTPUT.xlsx');
    process.exit(2);
  }
  const cells = fs
    .readFileSync(dumpPath, 'utf8')
    .split('\n')
    .filter((line) => line.length > 0)
    .map((line) => {
      const [row, column, kind, format, value] = line.split('\t');
      return { row: +row, column: +column, text: kind === 's', format: unescape(format), value: unescape(value) };
    });
  const start = process.hrtime.bigint();
  const workbook = new ExcelJS.stream.xlsx.WorkbookWriter({ filename: outputPath });
  const sheet = workbook.addWorksheet('Sheet1');
  let current = null;
  let currentRow = 0;
  for (const c of cells) {
    if (c.row !== currentRow) {
      if (current) current.commit();
      current = sheet.getRow(c.row);
      currentRow = c.row;
    }
    const cell = current.getCell(c.column);
    cell.value = c.text ? c.value : Number(c.value);
    if (c.format !== 'General') cell.numFmt = c.format;
  }
  if (current) current.commit();
  await workbook.commit();
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  console.log(`exceljs: ${seconds.toFixed(3)} s`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
