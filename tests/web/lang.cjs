// The long run: every setting with all four rows (every signal, rate, length,
// scale, axis and scheme, as the core's option table gives them: 5,040
// today), opened through a change of the page's fragment; the canvas must
// hold the export tool's picture. Reports every setting that differs.
// Usage: node lang.cjs PATH/TO/pixelsummen PATH/TO/wellenbild-export
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const wb = require("./lib.cjs");

// Where a differing canvas differs from the export's PNG: count and box.
async function wo(page, f, tmp) {
  const l = await wb.leinwand(page);
  const ref = wb.exportPng(process.argv[3], f, tmp).rgb;
  let n = 0, x0 = 1e9, y0 = 1e9, x1 = -1, y1 = -1;
  for (let i = 0; i < ref.length; i += 3)
    if (l.rgb[i] !== ref[i] || l.rgb[i + 1] !== ref[i + 1] || l.rgb[i + 2] !== ref[i + 2]) {
      const x = (i / 3) % wb.W, y = Math.floor(i / 3 / wb.W);
      n++; x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
  return n + " pixels in x " + x0 + ".." + x1 + ", y " + y0 + ".." + y1;
}

const soll = wb.alleSummen(process.argv[2]);
const fragmente = [...soll.keys()];

(async () => {
  const browser = await wb.browser();
  const abweichend = [];
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "wb-lang-"));
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 820, deviceScaleFactor: 1 });
    await wb.oeffnen(page);
    for (const f of fragmente) {
      const vorher = await page.evaluate(() => Number(document.documentElement.dataset.zeichnungen));
      await page.evaluate((f) => { location.hash = f; }, f);
      await page.waitForFunction((n) => Number(document.documentElement.dataset.zeichnungen) > n, {}, vorher);
      const ist = await wb.leinwandSumme(page);
      if (ist !== soll.get(f)) {
        abweichend.push(f);
        console.log("FAIL: " + f + ": " + (await wo(page, f, tmp)));
      }
    }
  } finally {
    await browser.schliessen();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log(`${fragmente.length - abweichend.length} passed, ${abweichend.length} failed`);
  process.exit(abweichend.length ? 1 : 0);
})().catch((e) => { console.log("FAIL: " + (e && e.stack || e)); console.log("0 passed, 1 failed"); process.exit(1); });
