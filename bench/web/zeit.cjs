// The browser version's speed in Debian's headless chromium: the time from
// opening the file to the first picture, the heaviest redraw (four rows,
// "fest", dB, 50 kHz, N = 128, signal 7), and the file's size. Medians of
// many runs. Usage: node bench/web/zeit.cjs [runs]
"use strict";
const fs = require("fs");
const path = require("path");
const wb = require(path.join(__dirname, "../../tests/web/lib.cjs"));

const LAEUFE = Number(process.argv[2] || 21);
const SCHWER = "signal=7&fs=50&n=128&rows=3&scale=db&axis=fest&scheme=white";

function median(a) {
  const s = [...a].sort((x, y) => x - y);
  return s[Math.floor(s.length / 2)];
}
const ms = (x) => x.toFixed(1) + " ms";

(async () => {
  const browser = await wb.browser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 820, deviceScaleFactor: 1 });

    // From the start of the navigation to the first picture on the canvas.
    const erstes = [];
    for (let i = 0; i < LAEUFE; i++) {
      await wb.oeffnen(page, SCHWER);
      erstes.push(await page.evaluate(() => performance.getEntriesByName("wellenbild-erstes-bild")[0].startTime));
    }

    // One change through the page's own handler, redraw and canvas included.
    const messen = (aenderungen) => page.evaluate((aenderungen) => {
      const t = [];
      for (let i = 0; i < aenderungen.length; i++) {
        const a = performance.now();
        wellenbild.setzen(aenderungen[i][0], aenderungen[i][1]);
        t.push(performance.now() - a);
      }
      return t;
    }, aenderungen);
    await wb.oeffnen(page, SCHWER);
    // A new signal: everything computed again (signal 6 and 7 in turn, the times of 7).
    const voll = [];
    for (let i = 0; i < LAEUFE; i++) voll.push((await messen([["signal", "6"], ["signal", "7"]]))[1]);
    // The scale, the rows' colours: the data sets stay, the picture is drawn anew.
    const skala = [];
    for (let i = 0; i < LAEUFE; i++) skala.push(...(await messen([["scale", "linear"], ["scale", "db"]])).slice(1));
    // N: the Fourier integral and the rest computed again.
    const laenge = [];
    for (let i = 0; i < LAEUFE; i++) laenge.push((await messen([["n", "64"], ["n", "128"]]))[1]);

    const groesse = fs.statSync(wb.SEITE).size;
    console.log("file: " + wb.SEITE);
    console.log("size: " + groesse + " bytes (" + (groesse / 1048576).toFixed(2) + " MiB)");
    console.log(`first picture after opening (median of ${LAEUFE}): ` + ms(median(erstes)));
    console.log(`heaviest redraw, new signal (median of ${LAEUFE}): ` + ms(median(voll)));
    console.log(`heaviest redraw, new N (median of ${LAEUFE}): ` + ms(median(laenge)));
    console.log(`heaviest redraw, new scale (median of ${LAEUFE}): ` + ms(median(skala)));
  } finally {
    await browser.schliessen();
  }
})().catch((e) => { console.error(e); process.exit(1); });
