// The browser version's speed in Debian's headless chromium, at device
// pixel ratios 1, 2 and 3 and on a slowed phone: the time from opening the
// file to the first sharp picture (drawn, and on the screen: after the frame
// that shows it), the heaviest redraw (four rows, "fest", dB, 50 kHz, N = 128,
// signal 7) from a change to the final pixels, and the file's size. Medians
// of many runs. Given the native benchmark (build/bench/bench_bild), it runs
// that too and gives the ratios against the window's 1:1 redraw, measured in
// the same run, next to the goals. With --vorher, an earlier build of the page
// (and of bench_bild) is measured in the same run, in turns with this one, and
// the ratios between the two are given. Then the tone's slider at the
// heaviest extension setting (four rows, dB, "fest", Hann, M = 4096), moved
// one step per frame as a drag moves it, at ratio 1 and on the phone: the
// time each frame spends drawing, and the frames whose value was not drawn.
// Usage: node bench/web/zeit.cjs [runs] [path/to/bench_bild] [--vorher old.html [old/bench_bild]]
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const wb = require(path.join(__dirname, "../../tests/web/lib.cjs"));

const argumente = process.argv.slice(2);
const v = argumente.indexOf("--vorher");
const VORHER = v >= 0 ? argumente.slice(v + 1, v + 3) : [];
const positionen = v >= 0 ? argumente.slice(0, v) : argumente;
const LAEUFE = Number(positionen[0] || 21);
const NATIV = positionen[1] || path.join(wb.WURZEL, "build/bench/bench_bild");
const SCHWER = "signal=7&fs=50&n=128&rows=3&scale=db&axis=fest&scheme=white";

// The goals, as ratios (the page against the native 1:1 redraw, or against
// its own first picture at ratio 1).
const ZIELE = { "ratio 1": 3, "ratio 2": 5, phone: 20, "phone first": 600, "ratio 2 first": 1.3 };

function median(a) {
  const s = [...a].sort((x, y) => x - y);
  return s[Math.floor(s.length / 2)];
}
const ms = (x) => x.toFixed(1) + " ms";
const mal = (x) => x.toFixed(2) + "x";

// The native 1:1 redraw of the same picture, in ms (median), or null.
function nativ(programm) {
  if (!programm || !fs.existsSync(programm)) return null;
  const aus = execFileSync(programm, ["--benchmark_filter=^Redraw/", "--benchmark_format=json"], { encoding: "utf8" });
  const r = JSON.parse(aus).benchmarks.find((b) => b.aggregate_name === "median");
  return r ? r.real_time / (r.time_unit === "us" ? 1000 : 1) : null;
}

// When the first picture is on the screen: the frame after it is drawn, seen
// from a mark the page sets (also in builds without a mark of their own).
function ersteBildBeobachten() {
  new PerformanceObserver((liste, beobachter) => {
    if (!liste.getEntriesByName("wellenbild-erstes-bild").length) return;
    beobachter.disconnect();
    requestAnimationFrame(() => setTimeout(() => { window.wbErstesGezeigt = performance.now(); }, 0));
  }).observe({ type: "mark", buffered: true });
}

// One profile of one page: viewport, device ratio, touch, CPU slowed down.
async function seiteOeffnen(browser, seite, profil, fragment = SCHWER) {
  const page = await browser.newPage();
  await page.setViewport(profil.viewport);
  await page.evaluateOnNewDocument(ersteBildBeobachten);
  if (profil.bremse > 1) {
    const cdp = await page.target().createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: profil.bremse });
  }
  page.oeffnen = async () => {
    // In front: a page behind others gets no frames.
    await page.bringToFront();
    await page.goto("file://" + seite + "#" + fragment, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.bereit === "1" && window.wbErstesGezeigt,
                               { timeout: 60000 });
  };
  return page;
}

// From the start of the navigation to the first picture drawn and shown.
async function erstesBild(page) {
  await page.oeffnen();
  return page.evaluate(() => [performance.getEntriesByName("wellenbild-erstes-bild")[0].startTime,
                              window.wbErstesGezeigt]);
}

// Changes through the page's own handler: computation, drawing at the
// device's pixels and the canvas's new pixels.
function aendern(page, liste) {
  return page.evaluate((liste) => {
    const t = [];
    for (let i = 0; i < liste.length; i++) {
      const a = performance.now();
      wellenbild.setzen(liste[i][0], liste[i][1]);
      t.push(performance.now() - a);
    }
    return t;
  }, liste);
}

// What a change drew into: the canvas, or on a narrow screen the row pairs'
// strips.
function leinwand(page) {
  return page.evaluate(() => {
    if (!document.body.classList.contains("streifen")) {
      const b = document.getElementById("bild");
      return b.width + "x" + b.height;
    }
    const s = [...document.querySelectorAll("#streifen canvas")].filter((c) => !c.hidden);
    return s.length + " strips of " + s[0].width + " px width, " + s.reduce((h, c) => h + c.height, 0) + " px in all";
  });
}

// A profile for every page, in turns (the machine's load falls on all
// alike), after one opening each that is not counted.
async function messen(browser, seiten, profil) {
  const pages = [];
  for (const s of seiten) pages.push(await seiteOeffnen(browser, s.seite, profil));
  for (const p of pages) await p.oeffnen();
  const r = pages.map(() => ({ erste: [], voll: [], skala: [] }));
  for (let i = 0; i < LAEUFE; i++)
    for (let j = 0; j < pages.length; j++) r[j].erste.push(await erstesBild(pages[j]));
  for (let j = 0; j < pages.length; j++) {
    await pages[j].oeffnen();
    // The browser compiles the WebAssembly fast at first and well only for
    // code that runs often: a first change is slower than the ones after it.
    r[j].zuerst = (await aendern(pages[j], [["signal", "6"]]))[0];
    for (let i = 0; i < 30; i++) await aendern(pages[j], [["signal", "7"], ["signal", "6"]]);
  }
  for (let i = 0; i < LAEUFE; i++)
    for (let j = 0; j < pages.length; j++) {
      // A new signal: everything computed again (signal 6 and 7 in turn, the
      // times of 7); the scale: the data sets stay, the picture is drawn anew.
      r[j].voll.push((await aendern(pages[j], [["signal", "6"], ["signal", "7"]]))[1]);
      r[j].skala.push((await aendern(pages[j], [["scale", "linear"], ["scale", "db"]]))[1]);
    }
  for (let j = 0; j < pages.length; j++) {
    seiten[j].r[profil.name] = {
      erstes: median(r[j].erste.map((t) => t[0])), gezeigt: median(r[j].erste.map((t) => t[1])),
      zuerst: r[j].zuerst, voll: median(r[j].voll), skala: median(r[j].skala), leinwand: await leinwand(pages[j]),
    };
    await pages[j].close();
  }
}

const PROFILE = [
  { name: "ratio 1", viewport: { width: 1100, height: 820, deviceScaleFactor: 1 }, bremse: 1 },
  { name: "ratio 2", viewport: { width: 1100, height: 820, deviceScaleFactor: 2 }, bremse: 1 },
  { name: "ratio 3", viewport: { width: 1100, height: 820, deviceScaleFactor: 3 }, bremse: 1 },
  { name: "phone", titel: "phone 390x844 ratio 3, CPU 4x slower",
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, bremse: 4 },
];

// The tone's slider moved one step in each frame by input events, as a drag
// moves it; measured after the page's own frame callback (which draws the
// frame's value): the frame's drawing time and whether it drew.
const REGLER = "signal=18&fs=50&n=128&rows=3&scale=db&axis=fest&window=hann&dft=4096&ton=10";
async function regler(browser, profil, schritte) {
  const page = await seiteOeffnen(browser, wb.SEITE, profil, REGLER);
  await page.oeffnen();
  const r = await page.evaluate((schritte) => new Promise((fertig) => {
    const e = document.getElementById("Rton"), d = document.documentElement.dataset;
    const kosten = [];
    let verpasst = 0, n = 0, vorher = 0;
    function bild(ts) {
      if (n > 0) {
        if (Number(d.zeichnungen) !== vorher + 1) verpasst++;
        kosten.push(performance.now() - ts);
      }
      if (n === schritte) return fertig({ kosten, verpasst });
      vorher = Number(d.zeichnungen);
      e.value = (10 + 0.1 * ++n).toFixed(1);
      e.dispatchEvent(new Event("input", { bubbles: true }));
      requestAnimationFrame(bild);
    }
    requestAnimationFrame(bild);
  }), schritte);
  await page.close();
  const s = [...r.kosten].sort((x, y) => x - y);
  return { median: median(r.kosten), p95: s[Math.floor(s.length * 0.95)], verpasst: r.verpasst, schritte };
}

function zeigen(titel, r, n, alt) {
  const ziel = (x, z) => (z ? ` (goal ${z}x: ${x <= z ? "met" : "missed"})` : "");
  console.log(titel);
  for (const p of PROFILE) {
    const x = r[p.name];
    const eins = r["ratio 1"];
    const altx = alt && alt.r[p.name];
    const vg = (feld) => (altx ? `; ${mal(x[feld] / altx[feld])} of --vorher's ${ms(altx[feld])}` : "");
    console.log(`  ${p.titel || p.name} (canvas ${x.leinwand}), medians of ${LAEUFE}:`);
    console.log("    first picture drawn: " + ms(x.erstes) + vg("erstes"));
    console.log("    first picture on the screen: " + ms(x.gezeigt) +
                (n !== null ? ` (${x.gezeigt / n < 10 ? mal(x.gezeigt / n) : Math.round(x.gezeigt / n) + "x"} the native 1:1 redraw)` : "") +
                (p.name === "phone" && n !== null ? ziel(x.gezeigt / n, ZIELE["phone first"]) : "") +
                (p.name !== "ratio 1" ? ` (${mal(x.gezeigt / eins.gezeigt)} ratio 1's` +
                 (p.name === "ratio 2" ? ziel(x.gezeigt / eins.gezeigt, ZIELE["ratio 2 first"]) : "") + ")" : "") +
                vg("gezeigt"));
    console.log("    first change after opening (a new signal): " + ms(x.zuerst) + vg("zuerst"));
    console.log("    new signal, change to final pixels: " + ms(x.voll) +
                (n !== null ? ` (${mal(x.voll / n)} the native 1:1 redraw` + ziel(x.voll / n, ZIELE[p.name]) + ")" : "") +
                vg("voll"));
    console.log("    new scale, change to final pixels: " + ms(x.skala) + vg("skala"));
  }
}

(async () => {
  const seiten = [{ name: "this build", seite: wb.SEITE, nativ: NATIV }];
  if (VORHER.length) seiten.push({ name: "--vorher", seite: path.resolve(VORHER[0]), nativ: VORHER[1] });
  const browser = await wb.browser();
  try {
    for (const s of seiten) s.r = {};
    for (const p of PROFILE) await messen(browser, seiten, p);
    for (const s of seiten) s.n = nativ(s.nativ);
    seiten[0].regler = [];
    for (const p of [PROFILE[0], PROFILE[3]]) seiten[0].regler.push([p, await regler(browser, p, 120)]);
  } finally {
    await browser.schliessen();
  }
  for (const s of seiten) {
    const groesse = fs.statSync(s.seite).size;
    console.log(`${s.name}: ${s.seite}, ${groesse} bytes (${(groesse / 1048576).toFixed(2)} MiB)` +
                (s.n !== null ? `; native 1:1 redraw of the same picture (bench_bild Redraw, median): ${ms(s.n)}` : ""));
  }
  zeigen("this build:", seiten[0].r, seiten[0].n, seiten[1]);
  if (seiten[1]) zeigen("--vorher:", seiten[1].r, seiten[1].n, null);
  console.log("the tone's slider, one step a frame (" + REGLER + "):");
  for (const [p, x] of seiten[0].regler)
    console.log(`  ${p.titel || p.name}: drawing per frame ${ms(x.median)} median, ${ms(x.p95)} at the 95th percentile` +
                ` (a frame is 16.7 ms at 60 Hz)` + (seiten[0].n !== null ? `, ${mal(x.median / seiten[0].n)} the native 1:1 redraw` : "") +
                `; ${x.verpasst} of ${x.schritte} steps not drawn in their frame`);
})().catch((e) => { console.error(e); process.exit(1); });
