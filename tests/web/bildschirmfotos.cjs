// Screenshots of the page for a person to look at: at 100 % on a screen of
// ratio 1, at device scale 2, and full screen on 1920 x 1080.
// Usage: node bildschirmfotos.cjs OUTDIR [fragment]
"use strict";
const path = require("path");
const wb = require("./lib.cjs");

const aus = process.argv[2] || ".";
const f = process.argv[3] || "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=white";

(async () => {
  const browser = await wb.browser(["--window-size=1920,1080"]);
  try {
    for (const [name, vp] of [["100", { width: 1040, height: 760, deviceScaleFactor: 1 }],
                              ["dpr2", { width: 1040, height: 760, deviceScaleFactor: 2 }]]) {
      const page = await browser.newPage();
      await page.setViewport(vp);
      await wb.oeffnen(page, f);
      await new Promise((r) => setTimeout(r, 500));  // the vector picture decodes
      const c = await page.evaluate(() => { const b = document.getElementById("bild"); return b.width + "x" + b.height; });
      await page.screenshot({ path: path.join(aus, "seite-" + name + ".png") });
      console.log(name + ": canvas " + c);
    }
    const page = await browser.newPage();
    await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
    await wb.oeffnen(page, f);
    // A double click on the picture, as a teacher would at the projector.
    await page.mouse.click(300, 100, { clickCount: 2 });
    await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).catch(() => {});
    await new Promise((r) => setTimeout(r, 800));
    const v = await page.evaluate(() => { const b = document.getElementById("bild");
      return (document.fullscreenElement ? "full screen" : "NOT full screen") + ", canvas " + b.width + "x" + b.height +
        ", shown " + b.getBoundingClientRect().width.toFixed(1) + "x" + b.getBoundingClientRect().height.toFixed(1); });
    await page.screenshot({ path: path.join(aus, "seite-vollbild.png") });
    console.log("full: " + v);
  } finally {
    await browser.schliessen();
  }
})().catch((e) => { console.error(e); process.exit(1); });
