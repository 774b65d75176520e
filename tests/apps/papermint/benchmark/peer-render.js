// The peer of papermint_benchmark: the same documents rendered with docxtemplater and pizzip
// (installed by scripts/bench-generator into a temporary folder), written as its users write it
// for speed: the template's bytes read once, each record of the JSON (field name to text)
// rendered into a fresh zip of them and written as OUT/doc-N.docx.
// The files are made durable as Papermint makes its own: once all are written, each file's data
// is synced (fdatasync) and the folder once, so both sides wait for their own files only.
// Prints "documents N", "peer S" (the seconds from reading the JSON to the last file on disk) and
// "sync S" (of those, putting the files on disk once written).
const fs = require("fs");
const path = require("path");
const PizZip = require("pizzip");
const Docxtemplater = require("docxtemplater");

function syncFile(file) {
  const fd = fs.openSync(file, "r");
  try {
    fs.fdatasyncSync(fd);
  } finally {
    fs.closeSync(fd);
  }
}

const [template, recordsFile, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const start = process.hrtime.bigint();
const records = JSON.parse(fs.readFileSync(recordsFile, "utf8"));
const content = fs.readFileSync(template, "binary");
const files = records.map((record, index) => {
  const doc = new Docxtemplater(new PizZip(content), {
    paragraphLoop: true,
    linebreaks: true,
    delimiters: { start: "{", end: "}" },
  });
  doc.render(record);
  const bytes = doc.getZip().generate({ type: "nodebuffer", compression: "DEFLATE" });
  const file = path.join(out, "doc-" + (index + 1) + ".docx");
  fs.writeFileSync(file, bytes, { flag: "wx" });
  return file;
});
const written = process.hrtime.bigint();
files.forEach(syncFile);
const folder = fs.openSync(out, "r");
fs.fsyncSync(folder);
fs.closeSync(folder);
const end = process.hrtime.bigint();
console.log("documents " + records.length);
console.log("peer " + (Number(end - start) / 1e9).toFixed(3));
console.log("sync " + (Number(end - written) / 1e9).toFixed(3));
