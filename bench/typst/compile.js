// Typst's side of bench/docroute.sh: each Typst file given is compiled to a PDF
// beside the output folder, in one Node process, with the system's fonts as
// the typst command finds them.
//   node compile.js <output folder> <file.typ>...
'use strict';
const fs = require('fs');
const path = require('path');
const { NodeCompiler } = require('@myriaddreamin/typst-ts-node-compiler');

const [out, ...files] = process.argv.slice(2);
if (!out || files.length === 0) {
  console.error('usage: node compile.js <output folder> <file.typ>...');
  process.exit(2);
}
const compiler = NodeCompiler.create({
  workspace: path.dirname(path.resolve(files[0])),
  fontArgs: [{ fontPaths: ['/usr/share/fonts'] }],
});
for (const file of files) {
  const pdf = compiler.pdf({ mainFilePath: path.resolve(file) });
  fs.writeFileSync(path.join(out, path.basename(file, '.typ') + '.pdf'), pdf);
}
