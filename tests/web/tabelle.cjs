// The page in a real browser against the export tool: for a table of
// settings, opened by link and set with the keyboard, the canvas holds exactly
// the pixels of the PNG that wellenbild-export writes; bad links leave a
// working page with a visible note; a change of the fragment is followed.
// Usage: node tabelle.cjs PATH/TO/wellenbild-export
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const wb = require("./lib.cjs");

const EXPORT = process.argv[2];
const { execFileSync } = require("child_process");
const TMP = fs.mkdtempSync(path.join(os.tmpdir(), "wb-web-"));

// The 17 signals of the design, both schemes, scales and axes, rows 0 to 3,
// every fs and N.
const FAELLE = [
  "signal=1&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white",
  "signal=2&fs=250&n=32&rows=1&scale=db&axis=variabel&scheme=white",
  "signal=3&fs=50&n=8&rows=2&scale=linear&axis=fest&scheme=white",
  "signal=4&fs=400&n=64&rows=3&scale=db&axis=fest&scheme=white",
  "signal=5&fs=100&n=16&rows=0&scale=linear&axis=variabel&scheme=black",
  "signal=6&fs=500&n=128&rows=1&scale=db&axis=variabel&scheme=black",
  "signal=7&fs=200&n=32&rows=2&scale=linear&axis=fest&scheme=black",
  "signal=8&fs=1000&n=8&rows=3&scale=db&axis=fest&scheme=black",
  "signal=9&fs=250&n=64&rows=0&scale=linear&axis=variabel&scheme=white",
  "signal=10&fs=50&n=16&rows=1&scale=db&axis=variabel&scheme=white",
  "signal=11&fs=400&n=128&rows=2&scale=linear&axis=fest&scheme=white",
  "signal=12&fs=100&n=32&rows=3&scale=db&axis=fest&scheme=white",
  "signal=13&fs=500&n=8&rows=0&scale=linear&axis=variabel&scheme=black",
  "signal=14&fs=200&n=64&rows=1&scale=db&axis=variabel&scheme=black",
  "signal=15&fs=1000&n=16&rows=2&scale=linear&axis=fest&scheme=black",
  "signal=16&fs=250&n=128&rows=3&scale=db&axis=fest&scheme=black",
  "signal=17&fs=50&n=32&rows=0&scale=linear&axis=variabel&scheme=white",
  "signal=1&fs=400&n=8&rows=1&scale=db&axis=variabel&scheme=white",
  "signal=2&fs=100&n=64&rows=2&scale=linear&axis=fest&scheme=white",
  "signal=3&fs=500&n=16&rows=3&scale=db&axis=fest&scheme=white",
  "signal=4&fs=200&n=128&rows=0&scale=linear&axis=variabel&scheme=black",
  "signal=5&fs=1000&n=32&rows=1&scale=db&axis=variabel&scheme=black",
  "signal=6&fs=250&n=8&rows=2&scale=linear&axis=fest&scheme=black",
  "signal=7&fs=50&n=64&rows=3&scale=db&axis=fest&scheme=black",
  "signal=8&fs=400&n=16&rows=0&scale=linear&axis=variabel&scheme=white",
  "signal=9&fs=100&n=128&rows=1&scale=db&axis=variabel&scheme=white",
  "signal=10&fs=500&n=32&rows=2&scale=linear&axis=fest&scheme=white",
  "signal=11&fs=200&n=8&rows=3&scale=db&axis=fest&scheme=white",
  "signal=12&fs=1000&n=64&rows=0&scale=linear&axis=variabel&scheme=black",
  "signal=13&fs=250&n=16&rows=1&scale=db&axis=variabel&scheme=black",
  "signal=7&fs=50&n=128&rows=3&scale=db&axis=fest&scheme=white",
];

// Bad links: what the page must then show (its fragment after reading) and a
// piece of its note ("1 bis N": the signals' range, N as many as the page's
// list u(t)= has). The page must draw that setting and stay usable.
const STANDARD = "signal=1&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white";
const SCHLECHT = [
  ["signal=99", STANDARD, "signal ist eins von 1 bis N"],
  ["signal=6&fs=12&n=32", "signal=6&fs=1000&n=32&rows=0&scale=linear&axis=variabel&scheme=white", "\"fs=12\""],
  ["farbe=rot&rows=2", "signal=1&fs=1000&n=128&rows=2&scale=linear&axis=variabel&scheme=white", "unbekannter Name"],
  ["%%%", STANDARD, "kein Name=Wert"],
  ["signal=6;fs=500", STANDARD, "signal ist eins von 1 bis N"],
  ["scale=DB&axis=FEST&scheme=Black", "signal=1&fs=1000&n=128&rows=0&scale=db&axis=fest&scheme=black", null],
  ["<img src=x onerror=window.boese=1>", STANDARD, "unbekannter Name"],
  ["signal=%EF%BC%96", STANDARD, "1 bis N"],
  ["rows=-1&n=0x40", STANDARD, "\"n=0x40\""],
  ["x".repeat(20000), STANDARD, "..."],
  ["signal=17&&&", "signal=17&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white", null],
];

let gut = 0, schlecht = 0;
function pruefen(ok, was) {
  if (ok) gut++;
  else { schlecht++; console.log("FAIL: " + was); }
}

const referenzen = new Map();
function referenz(f) {
  if (!referenzen.has(f)) referenzen.set(f, wb.exportPng(EXPORT, f, TMP).rgb);
  return referenzen.get(f);
}

async function vergleich(page, f, wie) {
  const l = await wb.leinwand(page);
  if (l.groesse) return pruefen(false, wie + " " + f + ": canvas is " + l.groesse);
  const u = wb.vergleichen(l.rgb, referenz(f));
  pruefen(u === "", wie + " " + f + ": " + u);
}

// Keyboard only: Tab to a control, arrows in lists and groups, Space on buttons.
async function fokus(page, ziel) {
  for (let i = 0; i < 40; i++) {
    const hier = await page.evaluate(() => {
      const e = document.activeElement;
      return e ? (e.type === "radio" ? "radio:" + e.name : e.id) : "";
    });
    if (hier === ziel) return;
    await page.keyboard.press("Tab");
  }
  throw new Error("Tab never reaches " + ziel);
}

async function liste(page, id, wert) {
  await fokus(page, id);
  for (let i = 0; i < 20; i++) {
    const r = await page.evaluate((id, wert) => {
      const s = document.getElementById(id);
      const ziel = [...s.options].findIndex((o) => o.value === String(wert));
      return ziel - s.selectedIndex;
    }, id, wert);
    if (r === 0) return;
    await page.keyboard.press(r > 0 ? "ArrowDown" : "ArrowUp");
  }
}

async function gruppe(page, name, wert) {
  await fokus(page, "radio:" + name);
  const jetzt = await page.evaluate((n) => document.querySelector(`input[name=${n}]:checked`).value, name);
  if (jetzt !== wert) await page.keyboard.press("ArrowRight");
}

async function tastatur(page, f) {
  const w = Object.fromEntries(f.split("&").map((p) => p.split("=")));
  await page.focus("body");
  await liste(page, "CBu", w.signal);
  await liste(page, "CBfabt", w.fs);
  await liste(page, "CBn", w.n);
  await gruppe(page, "scale", w.scale);
  if (w.scheme === "black") { await fokus(page, "Bhintergrund"); await page.keyboard.press(" "); }
  await gruppe(page, "axis", w.axis);
  for (let i = 1; i <= Number(w.rows); i++) { await fokus(page, "Bu" + i); await page.keyboard.press(" "); }
}

// The export tool's CSV file for a fragment's settings.
function exportCsv(f) {
  const datei = path.join(TMP, f.replace(/[^a-z0-9]+/gi, "_") + ".csv");
  execFileSync(EXPORT, [...wb.exportArgumente(f), "-o", datei]);
  return fs.readFileSync(datei, "utf8");
}

// The extensions (window shape, DFT length, tone): closed at start, opened
// by a link that names them or by F2, set by keyboard, the slider and a typed
// number; the same pixels and the same CSV file as the export tool; values
// read off the picture with the mouse and the keys, never in its pixels.
const ERWEITERT = [
  "signal=18&fs=1000&n=64&rows=3&scale=db&axis=variabel&scheme=white&window=hann&dft=512&ton=164.0625",
  "signal=18&fs=50&n=32&rows=3&scale=linear&axis=fest&scheme=black&ton=30",
  "signal=6&fs=500&n=16&rows=2&scale=db&axis=fest&scheme=white&window=blackman&dft=4096",
];
async function erweiterungen(browser, fehler) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 820, deviceScaleFactor: 1 });
  page.on("pageerror", (e) => fehler.push(String(e)));
  // The CSV file the page offers, kept for the test as the browser would get
  // it, and not downloaded (after a download headless firefox takes no Space
  // on a button). Only the CSV: the print picture's SVG, made 800 ms after a
  // change, is a blob too.
  await page.evaluateOnNewDocument(() => {
    const eigen = URL.createObjectURL;
    URL.createObjectURL = (b) => { if (b.type === "text/csv") window.wbDatei = b; return eigen(b); };
    HTMLAnchorElement.prototype.click = function () {};
  });
  const offen = () => page.evaluate(() => !document.getElementById("reihe2").hidden);
  const csv = async () => {
    await page.evaluate(() => { window.wbDatei = null; document.getElementById("Bcsv").click(); });
    return page.evaluate(() => window.wbDatei.text());
  };

  await wb.oeffnen(page, FAELLE[4]);
  pruefen(!(await offen()), "the extensions are open at start");
  for (const f of ERWEITERT) {
    await wb.oeffnen(page, f);
    pruefen(await offen(), "link " + f + ": the extensions stay closed");
    await vergleich(page, f, "link");
    pruefen((await wb.fragmentJetzt(page)) === f, "link " + f + ": fragment became " + (await wb.fragmentJetzt(page)));
    const c = await csv();
    pruefen(c === exportCsv(f), "link " + f + ": the page's CSV differs from the export tool's (" + c.length + " bytes)");
  }

  // By keyboard from the start: F2, the lists, a typed f0, then the slider.
  await wb.oeffnen(page);
  await page.focus("body");
  await page.keyboard.press("F2");
  pruefen(await offen(), "F2 does not open the extensions");
  // In the tab order, never round through the browser's own controls.
  await liste(page, "CBn", "64");
  await fokus(page, "radio:scale");
  await page.keyboard.press("ArrowRight");
  for (let i = 1; i <= 3; i++) { await fokus(page, "Bu" + i); await page.keyboard.press(" "); }
  await liste(page, "CBfenster", "hann");
  await liste(page, "CBdft", "512");
  await fokus(page, "Eton");
  await page.keyboard.down("Control"); await page.keyboard.press("a"); await page.keyboard.up("Control");
  await page.keyboard.type("164.0625");
  await page.keyboard.press("Tab");
  await vergleich(page, ERWEITERT[0], "keyboard");
  pruefen((await wb.fragmentJetzt(page)) === ERWEITERT[0], "keyboard: fragment is " + (await wb.fragmentJetzt(page)));
  // Each slider step a tenth of a kHz on the slider's grid (164.0625 stands
  // at 164.1), the last one drawn within a frame or two.
  await fokus(page, "Rton");
  for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowRight");
  await page.waitForFunction(() => location.hash.includes("ton=164.4"), { timeout: 5000 }).catch(() => {});
  const nachRegler = await wb.fragmentJetzt(page);
  const soll = ERWEITERT[0].replace("ton=164.0625", "ton=164.4");
  pruefen(nachRegler === soll, "slider: fragment is " + nachRegler);
  await vergleich(page, soll, "slider");

  // A mouse over row 3's spectrum: a line's values beside the pointer; the
  // canvas keeps the export's pixels.
  const b = await page.evaluate(() => { const r = document.getElementById("bild").getBoundingClientRect(); return [r.left, r.top]; });
  await page.mouse.move(b[0] + 760, b[1] + 600);
  const wert = () => page.evaluate(() => {
    const k = document.getElementById("ablesekasten");
    return k.hidden ? null : k.textContent;
  });
  const gelesen = await wert();
  pruefen(/^f = −?\d+(\.\d+)? kHz  \|U3\| = (−?\d+(\.\d+)?|−∞) dB$/.test(gelesen || ""), "mouse over row 3 reads " + JSON.stringify(gelesen));
  await vergleich(page, soll, "with a reading");
  // The keys: from row 0's start, on by a line, down a row; Escape hides.
  await page.mouse.move(b[0] + 500, b[1] + 800);
  pruefen((await wert()) === null, "the reading stays after the pointer left");
  await page.focus("body");
  await fokus(page, "flaeche");
  const ansage = () => page.evaluate(() => document.getElementById("ablesen_ansage").textContent);
  pruefen(/^t = 0 us  u = /.test(await ansage()), "Tab to the picture reads " + JSON.stringify(await ansage()));
  await page.keyboard.press("PageDown");
  pruefen(/^f = 0 kHz  \|U\| = /.test(await ansage()), "Page Down reads " + JSON.stringify(await ansage()));
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowRight");
  pruefen(/^f = \d+(\.\d+)? kHz  \|U1\| = /.test(await ansage()) && (await wert()) === (await ansage()),
          "Down and Right read " + JSON.stringify(await ansage()));
  await page.keyboard.press("Escape");
  pruefen((await wert()) === null, "Escape leaves the reading");
  // F2 again closes the row; the picture stays as it was.
  await page.keyboard.press("F2");
  pruefen(!(await offen()), "F2 does not close the extensions");
  await vergleich(page, soll, "closed again");
  await page.close();
}

(async () => {
  const browser = await wb.browser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 820, deviceScaleFactor: 1 });
    const fehler = [];
    page.on("pageerror", (e) => fehler.push(String(e)));

    for (const f of FAELLE) {
      await wb.oeffnen(page, f);
      await vergleich(page, f, "link");
      pruefen((await wb.fragmentJetzt(page)) === f, "link " + f + ": fragment became " + (await wb.fragmentJetzt(page)));
    }
    for (const f of FAELLE) {
      await wb.oeffnen(page);
      await tastatur(page, f);
      await vergleich(page, f, "keyboard");
      pruefen((await wb.fragmentJetzt(page)) === f, "keyboard " + f + ": fragment is " + (await wb.fragmentJetzt(page)));
    }

    // A change of the fragment while open, as a link on the same page makes it.
    await wb.oeffnen(page, FAELLE[3]);
    for (const f of [FAELLE[7], FAELLE[16]]) {
      await page.evaluate((f) => { location.hash = f; }, f);
      await page.waitForFunction((f) => location.hash.slice(1) === f &&
        document.getElementById("bild").getAttribute("aria-label") !== "", {}, f);
      await vergleich(page, f, "hashchange");
    }

    const signale = await page.evaluate(() => document.querySelectorAll("#CBu option").length);
    for (const [f, wird, n_notiz] of SCHLECHT) {
      const notiz = n_notiz && n_notiz.replace("1 bis N", "1 bis " + signale);
      const kurz = f.length > 60 ? f.slice(0, 60) + "..." : f;
      await wb.oeffnen(page, f);
      pruefen((await wb.fragmentJetzt(page)) === wird, "bad link " + kurz + ": fragment is " + (await wb.fragmentJetzt(page)));
      const n = await page.evaluate(() => { const e = document.getElementById("notiz"); return e.hidden ? null : e.textContent; });
      if (notiz === null) pruefen(n === null, "bad link " + kurz + ": unexpected note " + n);
      else pruefen(n !== null && n.includes(notiz), "bad link " + kurz + ": note is " + JSON.stringify(n));
      await vergleich(page, wird, "bad link " + kurz + " draws");
      pruefen(await page.evaluate(() => !window.boese && !document.querySelector("#notiz *")),
              "bad link " + kurz + ": markup from the link came alive");
    }
    // The same through a change of the fragment while open.
    await wb.oeffnen(page, FAELLE[5]);
    await page.evaluate(() => { location.hash = "signal=7&n=33"; });
    await page.waitForFunction(() => !document.getElementById("notiz").hidden);
    await vergleich(page, "signal=7&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white", "bad hashchange");

    await erweiterungen(browser, fehler);

    // On a high-density screen the page draws at the device's pixels with
    // the same painter as the export tool at that zoom: the same pixels.
    for (const [verhaeltnis, faelle] of [[2, [FAELLE[3], FAELLE[6], FAELLE[13], FAELLE[30], ERWEITERT[0]]],
                                         [1.5, [FAELLE[7], FAELLE[20]]], [3, [FAELLE[30], ERWEITERT[2]]]]) {
      const hoch = await browser.newPage();
      await hoch.setViewport({ width: 1100, height: 820, deviceScaleFactor: verhaeltnis });
      hoch.on("pageerror", (e) => fehler.push(String(e)));
      for (const f of faelle) {
        await wb.oeffnen(hoch, f);
        const l = await wb.leinwand(hoch, true);
        const soll = wb.exportPng(EXPORT, f, TMP, verhaeltnis);
        pruefen(l.breite === soll.breite && l.hoehe === soll.hoehe,
                "ratio " + verhaeltnis + " " + f + ": canvas " + l.breite + "x" + l.hoehe + ", export " + soll.breite + "x" + soll.hoehe);
        if (l.breite === soll.breite) {
          const u = wb.vergleichen(l.rgb, soll.rgb, soll.breite);
          pruefen(u === "", "ratio " + verhaeltnis + " " + f + " against --zoom " + verhaeltnis + ": " + u);
        }
      }
      await hoch.close();
    }

    pruefen(fehler.length === 0, "errors in the page: " + fehler.join("; "));
  } finally {
    await browser.schliessen();
    fs.rmSync(TMP, { recursive: true, force: true });
  }
  console.log(`${gut} passed, ${schlecht} failed`);
  process.exit(schlecht ? 1 : 0);
})().catch((e) => { console.log("FAIL: " + (e && e.stack || e)); console.log(`${gut} passed, ${schlecht + 1} failed`); process.exit(1); });
