// Prints the attachments of one column as mdb-reader reads them, one line
// per attachment: the row's key column value, the file name, the file type
// and the file's bytes in upper-case hex, separated by tabs. Only the two
// columns are read, so a table whose other complex columns mdb-reader
// cannot read still gives its attachments.
// Usage: node attachments.mjs FILE TABLE KEYCOLUMN ATTACHMENTCOLUMN
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, tableName, keyColumn, column] = process.argv.slice(2);
try {
  const table = new MDBReader(readFileSync(file)).getTable(tableName);
  for (const row of table.getData({ columns: [keyColumn, column] })) {
    for (const a of row[column] ?? []) {
      process.stdout.write(`${row[keyColumn]}\t${a.name}\t${a.type}\t${Buffer.from(a.data).toString("hex").toUpperCase()}\n`);
    }
  }
} catch (e) {
  process.stderr.write(`mdb-reader: ${e && e.message ? e.message : e}\n`);
  process.exit(1);
}
