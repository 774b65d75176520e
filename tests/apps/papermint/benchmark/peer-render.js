// The peer of papermint_benchmark: the same documents rendered with docxtemplater and pizzip
// (installed by scripts/bench-generator into a temporary folder). The template is loaded once;
// each record of the JSON (field name to text) is rendered into it and written as OUT/doc-N.docx.
// Prints "peer S", the seconds from loading the template to the last file written.
const fs = require("fs");
const path = require("path");
const PizZip = require("pizzip");
const Docxtemplater = require("docxtemplater");

const [template, recordsFile, out] = process.argv.slice(2);
const records = JSON.parse(fs.readFileSync(recordsFile, "utf8"));
fs.mkdirSync(out, { recursive: true });
const start = process.hrtime.bigint();
const content = fs.readFileSync(template, "binary");
records.forEach((record, index) => {
  const doc = new Docxtemplater(new PizZip(content), {
    paragraphLoop: true,
    linebreaks: true,
    delimiters: { start: "{", end: "}" },
  });
  doc.render(record);
  const bytes = doc.getZip().generate({ type: "nodebuffer", compression: "DEFLATE" });
  fs.writeFileSync(path.join(out, "doc-" + (index + 1) + ".docx"), bytes);
});
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log("documents " + records.length);
console.log("peer " + seconds.toFixed(3));
