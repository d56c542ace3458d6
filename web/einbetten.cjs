// Puts the control row (written by STEUERUNG, a program of the page's build
// run here in node) and the compiled core into the page at its markers: one
// file that needs nothing else. The core's JavaScript goes in as it is, its
// WebAssembly gzip-compressed as base64 (under half the size: the browser
// parses half as much before the first picture), which the page
// decompresses and compiles as a stream while it goes on parsing; a browser
// without DecompressionStream (Safari before 16.4) inflates it in the page.
//   node einbetten.cjs seite.html wellenbild_kern.js wellenbild_kern.wasm steuerreihe_html.js wellenbild.html
"use strict";
const fs = require("fs");
const zlib = require("zlib");
const { execFileSync } = require("child_process");

const [SEITE, KERN, WASM, STEUERUNG, ZIEL] = process.argv.slice(2);
if (!ZIEL) {
  console.error("usage: node einbetten.cjs SEITE KERN_JS KERN_WASM STEUERUNG_JS ZIEL");
  process.exit(2);
}

function einsetzen(seite, marke, inhalt) {
  const teile = seite.split(marke);
  if (teile.length !== 2) throw new Error(SEITE + " has " + (teile.length - 1) + " markers " + marke + ", not one");
  return teile[0] + inhalt + teile[1];
}

const steuerung = execFileSync(process.execPath, [STEUERUNG], { encoding: "utf8" });
if (!steuerung) throw new Error("the control row was not written");
let seite = fs.readFileSync(SEITE, "utf8");
seite = einsetzen(seite, "<!--WELLENBILD_STEUERUNG-->", steuerung);
// Inside a <script> element the text must not close it.
seite = einsetzen(seite, "/*WELLENBILD_KERN*/", fs.readFileSync(KERN, "utf8").replace(/<\/script/gi, "<\\/script"));
// node's gzip header holds no name and no time: the same page from the same build.
const wasm = zlib.gzipSync(fs.readFileSync(WASM), { level: 9 });
seite = einsetzen(seite, "/*WELLENBILD_WASM*/", wasm.toString("base64"));
// Written beside the target and renamed: a reader never sees half a page.
fs.writeFileSync(ZIEL + ".neu", seite);
fs.renameSync(ZIEL + ".neu", ZIEL);
