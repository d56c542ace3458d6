// Helpers for the browser tests and the benchmark: Debian's chromium (or
// firefox-esr) driven by puppeteer-core (web/node_modules), the page opened from disk, its canvas
// read back, PNG files decoded for comparison.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");

const WURZEL = path.resolve(__dirname, "../..");
const puppeteer = require(path.join(WURZEL, "web/node_modules/puppeteer-core"));

const SEITE = process.env.WB_SEITE || path.join(WURZEL, "build-web/wellenbild.html");
const W = 1017, H = 708;

function chromiumPfad() {
  for (const p of [process.env.WB_CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (p && fs.existsSync(p)) return p;
  throw new Error("no chromium found (Debian package chromium)");
}

function firefoxPfad() {
  for (const p of [process.env.WB_FIREFOX, "/usr/lib/firefox-esr/firefox-esr", "/usr/bin/firefox-esr"])
    if (p && fs.existsSync(p)) return p;
  throw new Error("no firefox found (Debian package firefox-esr)");
}

// Which browser the tests drive: Debian's chromium, or with WB_BROWSER=firefox
// Debian's firefox-esr (through WebDriver BiDi).
const BROWSER = process.env.WB_BROWSER === "firefox" ? "firefox" : "chromium";

// A fresh browser with its own profile, removed again by schliessen().
// `extra`: chromium's command line switches (ignored for firefox); `mehr`:
// firefox's preferences (prefs) and puppeteer's own switches to leave out
// (ohne, such as "--hide-scrollbars").
async function browser(extra = [], art = BROWSER, mehr = {}) {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), "wb-" + art + "-"));
  const b = art === "firefox"
    ? await puppeteer.launch({ browser: "firefox", executablePath: firefoxPfad(), headless: true, userDataDir: profil,
                               extraPrefsFirefox: mehr.prefs || {} })
    : await puppeteer.launch({
      executablePath: chromiumPfad(),
      headless: true,
      userDataDir: profil,
      ignoreDefaultArgs: mehr.ohne || [],
      args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", ...extra],
    });
  const zu = b.close.bind(b);
  b.schliessen = async () => { await zu(); fs.rmSync(profil, { recursive: true, force: true }); };
  b.art = art;
  return b;
}

function adresse(fragment) {
  return "file://" + SEITE + (fragment === undefined ? "" : "#" + fragment);
}

// Opens the page and waits until its first picture is drawn.
async function oeffnen(page, fragment) {
  await page.goto(adresse(fragment), { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.bereit === "1", { timeout: 30000 });
}

// The canvas's pixels as RGB bytes (3 per pixel, rows of 1017), or its size
// if it does not hold the picture 1:1; with `jede` at any size, with the
// size beside them.
async function leinwand(page, jede = false) {
  const r = await page.evaluate((jede) => {
    const c = document.getElementById("bild");
    if (!jede && (c.width !== 1017 || c.height !== 708)) return { groesse: c.width + "x" + c.height };
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const rgb = new Uint8Array(c.width * c.height * 3);
    for (let i = 0, j = 0; i < d.length; i += 4, j += 3) { rgb[j] = d[i]; rgb[j + 1] = d[i + 1]; rgb[j + 2] = d[i + 2]; }
    let s = "";
    for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return { rgb: btoa(s), breite: c.width, hoehe: c.height };
  }, jede);
  if (r.groesse) return { groesse: r.groesse };
  return { rgb: Buffer.from(r.rgb, "base64"), breite: r.breite, hoehe: r.hoehe };
}

// The address's fragment once it has followed the last redraw (a
// zero-delay timer writes it right after the redraw).
async function fragmentJetzt(page) {
  await page.evaluate(() => new Promise((fertig) => setTimeout(fertig, 0)));
  return page.evaluate(() => location.hash.slice(1));
}

// FNV-1a (32 bit) over the canvas's RGB bytes, computed in the page.
async function leinwandSumme(page) {
  return page.evaluate(() => {
    const c = document.getElementById("bild");
    if (c.width !== 1017 || c.height !== 708) return "size " + c.width + "x" + c.height;
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let h = 0x811c9dc5;
    for (let i = 0; i < d.length; i += 4) {
      h = Math.imul(h ^ d[i], 0x01000193);
      h = Math.imul(h ^ d[i + 1], 0x01000193);
      h = Math.imul(h ^ d[i + 2], 0x01000193);
    }
    return (h >>> 0).toString(16).padStart(8, "0");
  });
}

// PNG (8-bit RGB or RGBA, not interlaced) to RGB bytes.
function pngLesen(datei) {
  const b = fs.readFileSync(datei);
  if (b.readUInt32BE(0) !== 0x89504e47) throw new Error(datei + ": not a PNG");
  let pos = 8, breite = 0, hoehe = 0, typ = 0, idat = [];
  while (pos < b.length) {
    const laenge = b.readUInt32BE(pos), art = b.toString("latin1", pos + 4, pos + 8);
    const inhalt = b.subarray(pos + 8, pos + 8 + laenge);
    if (art === "IHDR") {
      breite = inhalt.readUInt32BE(0); hoehe = inhalt.readUInt32BE(4); typ = inhalt[9];
      if (inhalt[8] !== 8 || (typ !== 2 && typ !== 6) || inhalt[12] !== 0)
        throw new Error(datei + ": PNG form not read here");
    } else if (art === "IDAT") idat.push(inhalt);
    pos += 12 + laenge;
  }
  const roh = zlib.inflateSync(Buffer.concat(idat));
  const bpp = typ === 6 ? 4 : 3, zeile = breite * bpp;
  const aus = Buffer.alloc(breite * hoehe * 3);
  let vorige = Buffer.alloc(zeile), p = 0;
  for (let y = 0; y < hoehe; y++) {
    const f = roh[p++], z = Buffer.from(roh.subarray(p, p + zeile));
    p += zeile;
    for (let i = 0; i < zeile; i++) {
      const a = i >= bpp ? z[i - bpp] : 0, o = vorige[i], c = i >= bpp ? vorige[i - bpp] : 0;
      let v = 0;
      if (f === 1) v = a; else if (f === 2) v = o; else if (f === 3) v = (a + o) >> 1;
      else if (f === 4) { const q = a + o - c, pa = Math.abs(q - a), pb = Math.abs(q - o), pc = Math.abs(q - c);
        v = pa <= pb && pa <= pc ? a : pb <= pc ? o : c; }
      z[i] = (z[i] + v) & 255;
    }
    for (let x = 0; x < breite; x++) for (let k = 0; k < 3; k++) aus[(y * breite + x) * 3 + k] = z[x * bpp + k];
    vorige = z;
  }
  return { breite, hoehe, rgb: aus };
}

// The export tool's options for a fragment's settings: "--signal 6 --fs 500 ...".
function exportArgumente(fragment) {
  const args = [];
  for (const paar of fragment.split("&")) {
    const [n, w] = paar.split("=");
    args.push("--" + n, w);
  }
  return args;
}

// The export tool's PNG for a fragment's settings (at --zoom `zoom`).
function exportPng(exportProgramm, fragment, verzeichnis, zoom = 1) {
  const args = ["--zoom", String(zoom), ...exportArgumente(fragment)];
  const datei = path.join(verzeichnis, fragment.replace(/[^a-z0-9]+/gi, "_") + "_" + zoom + ".png");
  execFileSync(exportProgramm, [...args, "-o", datei], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  return pngLesen(datei);
}

// "" if equal, else how many pixels differ and where the first is (in rows
// of `breite` pixels).
function vergleichen(rgb, ref, breite = W) {
  if (rgb.length !== ref.length) return "size differs";
  let n = 0, erster = -1;
  for (let i = 0; i < rgb.length; i += 3)
    if (rgb[i] !== ref[i] || rgb[i + 1] !== ref[i + 1] || rgb[i + 2] !== ref[i + 2]) {
      if (erster < 0) erster = i / 3;
      n++;
    }
  if (!n) return "";
  return n + " pixels differ, the first at (" + (erster % breite) + "," + Math.floor(erster / breite) + ")";
}

// Every setting with all four rows, as the export tool and the link name
// them, each with the sum of the export tool's picture: from the core's
// option table, through the native helper (tests/web/pixelsummen alle).
function alleSummen(pixelsummen) {
  const soll = new Map();
  for (const z of execFileSync(pixelsummen, ["alle"], { maxBuffer: 1 << 26 }).toString().trim().split("\n")) {
    const [f, h] = z.split(" ");
    soll.set(f, h);
  }
  return soll;
}

module.exports = { WURZEL, SEITE, W, H, BROWSER, browser, adresse, oeffnen, fragmentJetzt, leinwand, leinwandSumme,
                   pngLesen, exportArgumente, exportPng, vergleichen, alleSummen };
