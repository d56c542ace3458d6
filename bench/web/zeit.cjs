// The browser version's speed in Debian's headless chromium, at device
// pixel ratios 1, 2 and 3: the time from opening the file to the first
// (sharp) picture, the heaviest redraw (four rows, "fest", dB, 50 kHz,
// N = 128, signal 7) from a change to the final pixels, and the file's size.
// Medians of many runs. Given the native benchmark (build/bench/bench_bild),
// it runs that too and gives the ratios against the window's 1:1 redraw,
// measured in the same run.
// Usage: node bench/web/zeit.cjs [runs] [path/to/bench_bild]
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const wb = require(path.join(__dirname, "../../tests/web/lib.cjs"));

const LAEUFE = Number(process.argv[2] || 21);
const NATIV = process.argv[3] || path.join(wb.WURZEL, "build/bench/bench_bild");
const SCHWER = "signal=7&fs=50&n=128&rows=3&scale=db&axis=fest&scheme=white";

function median(a) {
  const s = [...a].sort((x, y) => x - y);
  return s[Math.floor(s.length / 2)];
}
const ms = (x) => x.toFixed(1) + " ms";

// The native 1:1 redraw of the same picture, in ms (median), or null.
function nativ() {
  if (!fs.existsSync(NATIV)) return null;
  const aus = execFileSync(NATIV, ["--benchmark_filter=^Redraw/", "--benchmark_format=json"], { encoding: "utf8" });
  const r = JSON.parse(aus).benchmarks.find((b) => b.aggregate_name === "median");
  return r ? r.real_time / (r.time_unit === "us" ? 1000 : 1) : null;
}

// One profile: viewport, device ratio, touch, CPU slowed down.
async function messen(browser, profil) {
  const page = await browser.newPage();
  await page.setViewport(profil.viewport);
  if (profil.bremse > 1) {
    const cdp = await page.target().createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: profil.bremse });
  }
  // From the start of the navigation to the first picture on the canvas.
  const erstes = [];
  for (let i = 0; i < LAEUFE; i++) {
    await wb.oeffnen(page, SCHWER);
    erstes.push(await page.evaluate(() => performance.getEntriesByName("wellenbild-erstes-bild")[0].startTime));
  }
  // One change through the page's own handler: computation, drawing at the
  // device's pixels and the canvas's new pixels.
  const aendern = (aenderungen) => page.evaluate((aenderungen) => {
    const t = [];
    for (let i = 0; i < aenderungen.length; i++) {
      const a = performance.now();
      wellenbild.setzen(aenderungen[i][0], aenderungen[i][1]);
      t.push(performance.now() - a);
    }
    return t;
  }, aenderungen);
  await wb.oeffnen(page, SCHWER);
  // The browser compiles the WebAssembly fast at first and well only for
  // code that runs often: a first change is slower than the ones after it.
  const zuerst = (await aendern([["signal", "6"]]))[0];
  for (let i = 0; i < 30; i++) await aendern([["signal", "7"], ["signal", "6"]]);
  // A new signal: everything computed again (signal 6 and 7 in turn, the times of 7).
  const voll = [];
  for (let i = 0; i < LAEUFE; i++) voll.push((await aendern([["signal", "6"], ["signal", "7"]]))[1]);
  // The scale: the data sets stay, the picture is drawn anew.
  const skala = [];
  for (let i = 0; i < LAEUFE; i++) skala.push(...(await aendern([["scale", "linear"], ["scale", "db"]])).slice(1));
  // What the change drew into: the canvas, or on a narrow screen the row
  // pairs' strips.
  const leinwand = await page.evaluate(() => {
    if (!document.body.classList.contains("streifen")) {
      const b = document.getElementById("bild");
      return b.width + "x" + b.height;
    }
    const s = [...document.querySelectorAll("#streifen canvas")].filter((c) => !c.hidden);
    return s.length + " strips of " + s[0].width + " px width, " + s.reduce((h, c) => h + c.height, 0) + " px in all";
  });
  await page.close();
  return { erstes: median(erstes), zuerst, voll: median(voll), skala: median(skala), leinwand };
}

(async () => {
  const n = nativ();
  const browser = await wb.browser();
  try {
    const profile = [
      { name: "ratio 1", viewport: { width: 1100, height: 820, deviceScaleFactor: 1 }, bremse: 1 },
      { name: "ratio 2", viewport: { width: 1100, height: 820, deviceScaleFactor: 2 }, bremse: 1 },
      { name: "ratio 3", viewport: { width: 1100, height: 820, deviceScaleFactor: 3 }, bremse: 1 },
      { name: "phone 390x844 ratio 3, CPU 4x slower",
        viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, bremse: 4 },
    ];
    const r = {};
    for (const p of profile) r[p.name] = await messen(browser, p);
    const groesse = fs.statSync(wb.SEITE).size;
    console.log("file: " + wb.SEITE);
    console.log("size: " + groesse + " bytes (" + (groesse / 1048576).toFixed(2) + " MiB)");
    if (n !== null) console.log("native 1:1 redraw of the same picture (bench_bild Redraw, median): " + ms(n));
    for (const p of profile) {
      const x = r[p.name];
      console.log(`${p.name} (canvas ${x.leinwand}), medians of ${LAEUFE}:`);
      console.log("  first picture after opening: " + ms(x.erstes) +
                  (p.name !== "ratio 1" ? ` (${(x.erstes / r["ratio 1"].erstes).toFixed(2)}x ratio 1)` : ""));
      console.log("  first change after opening (a new signal): " + ms(x.zuerst));
      console.log("  new signal, change to final pixels: " + ms(x.voll) +
                  (n !== null ? ` (${(x.voll / n).toFixed(1)}x the native 1:1 redraw)` : "") +
                  (p.name !== "ratio 1" ? ` (${(x.voll / r["ratio 1"].voll).toFixed(2)}x ratio 1)` : ""));
      console.log("  new scale, change to final pixels: " + ms(x.skala));
    }
  } finally {
    await browser.schliessen();
  }
})().catch((e) => { console.error(e); process.exit(1); });
