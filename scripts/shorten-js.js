// Gives the local names of an Emscripten build's JavaScript one or two letters: the compiler
// minifies its whitespace but keeps every parameter's and variable's own name, having no Closure
// compiler here. The names that the page and the app share are global or properties, and stay.
// Usage: node shorten-js.js IN OUT, with Debian's acorn on NODE_PATH; it uses the printer that
// Emscripten itself writes its JavaScript with.
'use strict';
const fs = require('fs');
const acorn = require('acorn');
const terser = require('/usr/share/emscripten/third_party/terser/terser.js');

const [input, output] = process.argv.slice(2);
const tree = terser.AST_Node.from_mozilla_ast(
  acorn.parse(fs.readFileSync(input, 'utf8'), { ecmaVersion: 'latest' }));
tree.figure_out_scope();
tree.compute_char_frequency({});
tree.mangle_names({});
fs.writeFileSync(output, tree.print_to_string({ beautify: false }));
