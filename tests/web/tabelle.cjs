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

    // On a high-density screen the page draws at the device's pixels with
    // the same painter as the export tool at that zoom: the same pixels.
    for (const [verhaeltnis, faelle] of [[2, [FAELLE[3], FAELLE[6], FAELLE[13], FAELLE[30]]], [1.5, [FAELLE[7], FAELLE[20]]]]) {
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
