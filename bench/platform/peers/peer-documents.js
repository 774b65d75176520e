// The peer of bench-documents: COUNT documents from a template whose ten "{FieldN}" tags are
// filled with the same values, with docxtemplater and pizzip (installed by scripts/bench-platform
// into a temporary folder), each saved as OUT/doc-N.docx.
const fs = require("fs");
const path = require("path");
const PizZip = require("pizzip");
const Docxtemplater = require("docxtemplater");

const [count, template, out] = process.argv.slice(2);
const content = fs.readFileSync(template, "binary");
fs.mkdirSync(out, { recursive: true });
for (let record = 1; record <= Number(count); ++record) {
  const doc = new Docxtemplater(new PizZip(content), { paragraphLoop: true });
  const data = {};
  for (let field = 1; field <= 10; ++field)
    data["Field" + field] = "Value " + field + " of record " + record;
  doc.render(data);
  const bytes = doc.getZip().generate({ type: "nodebuffer", compression: "DEFLATE" });
  fs.writeFileSync(path.join(out, "doc-" + record + ".docx"), bytes);
}
