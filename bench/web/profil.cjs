// Where the page's time goes, by the browser's own profiler (the DevTools
// protocol's sampling profiler and its trace): for a series of changes of the
// heaviest picture (a new signal: everything computed again; a new scale:
// drawn again) at ratio 1, ratio 2 and on the slowed phone, the self time of
// every function (WebAssembly functions by name in a tree built with
// -DWELLENBILD_PROFIL=ON), summed into computation, drawing and the page's own
// script; and for opening the page, the main thread's work up to the first
// picture (compiling, script, layout, paint).
// Usage: WB_SEITE=build-web-profil/wellenbild.html node bench/web/profil.cjs [changes] [top] [profile]
// (profile: a part of a profile's name, e.g. "phone"; all three if left out)
"use strict";
const path = require("path");
const wb = require(path.join(__dirname, "../../tests/web/lib.cjs"));

const AENDERUNGEN = Number(process.argv[2] || 40);
const OBEN = Number(process.argv[3] || 22);
const SCHWER = "signal=7&fs=50&n=128&rows=3&scale=db&axis=fest&scheme=white";

// A function's share, by its name: the computation (the number type, the
// FFT, the signals), the drawing (canvases, painter, text), or the page.
const TEILE = [
  ["arithmetic: + - * /", /Erweitert::(summe|produkt|quotient|vergleich)|operator[-+*/]|__multi3|__udivti3|__divti3|__ashlti3|__lshrti3|runden|schieben/],
  ["arithmetic: sqrt", /sqrt|__floatuntidf|quadrat/],
  ["arithmetic: exp log10 sin cos", /log10|exp|sin_|cos_|sin\(|cos\(|dd::|ln_nahe|zu_dd|gerundet|ohne_vielfaches|kern/],
  ["FFT", /FFT/],
  ["signals and data sets", /Signale_berechnen|Zeitfunktion|Betraege|zeitpunkt|aus_double/],
  ["plot (pixel rows, steps, labels)", /Betrag_y|y_tabelle|dx_tabelle|Spektrum_|Zeile|Zeit|Skelett|fest\(|ganz\(|ziffern|neu_zeichnen|Bild_|printf|fmt|to_chars/],
  ["raster canvas 1:1", /RasterCanvas|gehen|textbild/],
  ["vector canvas", /VektorCanvas|kette|lauf_|pfad_|strecke/],
  ["painter: fills", /Pixelmaler::(fuellen|flaeche|rahmen|balken)|reihe_fuellen|memset/],
  ["painter: sloped strokes", /Pixelmaler::(schraeg|auftragen|linien|mischen)/],
  ["painter: dashes", /Pixelmaler::gestrichelt/],
  ["text outlines", /Schrift|stbtt|Pixelmaler::text/],
  ["canvas wrapper", /SkalenCanvas|Canvas/],
  ["memory", /malloc|free|memcpy|memmove|sbrk|emscripten_resize|dlmalloc/],
];

function teil(name, url) {
  if (!url.startsWith("wasm://")) {
    if (name === "(program)" || name === "(idle)" || name === "(garbage collector)" || name === "(root)") return name;
    if (/putImageData|ImageData|getContext/.test(name)) return "canvas (putImageData)";
    return "page script and browser APIs";
  }
  for (const [t, re] of TEILE) if (re.test(name)) return t;
  return "other WebAssembly";
}

// Self time per function from a CPU profile (nodes, samples, timeDeltas), in ms.
function selbstzeiten(profil) {
  const knoten = new Map(profil.nodes.map((k) => [k.id, k]));
  const zeit = new Map();
  for (let i = 0; i < profil.samples.length; i++) {
    const k = knoten.get(profil.samples[i]);
    const d = (profil.timeDeltas[i + 1] !== undefined ? profil.timeDeltas[i + 1] : 0) / 1000;
    const cf = k.callFrame;
    const name = cf.functionName || "(anonymous " + (cf.url ? cf.url.split("/").pop() : "") + ")";
    const schluessel = name + "\u0000" + cf.url;
    zeit.set(schluessel, (zeit.get(schluessel) || 0) + d);
  }
  return [...zeit].map(([s, ms]) => {
    const [name, url] = s.split("\u0000");
    return { name, url, ms };
  });
}

function zeigen(titel, funktionen, teiler, einheit) {
  const gezaehlt = funktionen.filter((f) => f.name !== "(idle)");
  const summe = gezaehlt.reduce((s, f) => s + f.ms, 0);
  console.log(`  ${titel}: ${(summe / teiler).toFixed(2)} ms ${einheit} sampled`);
  const teile = new Map();
  for (const f of gezaehlt) {
    const t = teil(f.name, f.url);
    teile.set(t, (teile.get(t) || 0) + f.ms);
  }
  for (const [t, ms] of [...teile].sort((a, b) => b[1] - a[1]))
    console.log(`    ${(100 * ms / summe).toFixed(1).padStart(5)} %  ${(ms / teiler).toFixed(2).padStart(8)} ms  ${t}`);
  console.log("    functions by self time:");
  for (const f of gezaehlt.sort((a, b) => b.ms - a.ms).slice(0, OBEN))
    console.log(`    ${(100 * f.ms / summe).toFixed(1).padStart(5)} %  ${(f.ms / teiler).toFixed(3).padStart(8)} ms  ${f.name.slice(0, 90)}`);
}

async function seite(browser, profil) {
  const page = await browser.newPage();
  await page.setViewport(profil.viewport);
  const cdp = await page.target().createCDPSession();
  if (profil.bremse > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: profil.bremse });
  return { page, cdp };
}

// A series of changes under the profiler, after the page has settled.
async function aenderungen(browser, profil) {
  const { page, cdp } = await seite(browser, profil);
  await wb.oeffnen(page, SCHWER);
  const aendern = (liste) => page.evaluate((liste) => {
    const t = [];
    for (const [n, w] of liste) {
      const a = performance.now();
      wellenbild.setzen(n, w);
      t.push(performance.now() - a);
    }
    return t;
  }, liste);
  for (let i = 0; i < 20; i++) await aendern([["signal", "6"], ["signal", "7"]]);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 50 });
  for (const [art, paar] of [["new signal", [["signal", "6"], ["signal", "7"]]],
                             ["new scale", [["scale", "linear"], ["scale", "db"]]]]) {
    await cdp.send("Profiler.start");
    let t = [];
    for (let i = 0; i < AENDERUNGEN / 2; i++) t = t.concat(await aendern(paar));
    const { profile } = await cdp.send("Profiler.stop");
    t.sort((a, b) => a - b);
    console.log(`${profil.name}, ${art}: ${t.length} changes, median ${t[t.length >> 1].toFixed(2)} ms per change`);
    zeigen("per change", selbstzeiten(profile), t.length, "per change");
  }
  await cdp.send("Profiler.disable");
  await page.close();
}

// Opening the page: a trace from the navigation to the first picture.
async function oeffnen(browser, profil) {
  const { page } = await seite(browser, profil);
  await page.tracing.start({
    categories: ["devtools.timeline", "v8", "v8.wasm", "blink", "disabled-by-default-v8.cpu_profiler",
                 "disabled-by-default-devtools.timeline"],
  });
  await wb.oeffnen(page, SCHWER);
  const erstes = await page.evaluate(() => performance.getEntriesByName("wellenbild-erstes-bild")[0].startTime);
  const spur = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8")).traceEvents;
  // The renderer's main thread: the one that ran the page's script.
  const haupt = spur.find((e) => e.name === "EvaluateScript" || e.name === "ParseHTML");
  const faden = spur.filter((e) => e.pid === haupt.pid && e.tid === haupt.tid);
  const beginn = Math.min(...faden.filter((e) => e.name === "ParseHTML").map((e) => e.ts));
  const top = new Map();
  // Whole events, the longest kinds first (nested ones count inside their parents too).
  for (const e of faden) {
    if (e.ph !== "X" || !e.dur) continue;
    top.set(e.name, (top.get(e.name) || 0) + e.dur / 1000);
  }
  console.log(`${profil.name}, opening: first picture at ${erstes.toFixed(0)} ms after the navigation`);
  console.log("  main-thread events from the HTML's parsing on (ms, nested events inside their parents too):");
  for (const [n, ms] of [...top].sort((a, b) => b[1] - a[1]).slice(0, 16))
    console.log(`    ${ms.toFixed(1).padStart(8)} ms  ${n}`);
  // The profiler's samples over the load.
  const knoten = new Map();
  const funktionen = new Map();
  for (const e of spur) {
    if (e.name !== "ProfileChunk" || e.pid !== haupt.pid) continue;
    const d = e.args.data.cpuProfile || {};
    for (const k of d.nodes || []) knoten.set(k.id, k);
    const deltas = e.args.data.timeDeltas || [];
    (d.samples || []).forEach((s, i) => {
      const k = knoten.get(s);
      if (!k) return;
      const schluessel = (k.callFrame.functionName || "(anonymous)") + "\u0000" + (k.callFrame.url || "");
      funktionen.set(schluessel, (funktionen.get(schluessel) || 0) + (deltas[i] || 0) / 1000);
    });
  }
  const liste = [...funktionen].map(([s, ms]) => ({ name: s.split("\u0000")[0], url: s.split("\u0000")[1], ms }));
  if (liste.length) zeigen("opening (profiler samples)", liste, 1, "in all");
  void beginn;
  await page.close();
}

(async () => {
  const browser = await wb.browser();
  try {
    const profile = [
      { name: "ratio 1", viewport: { width: 1100, height: 820, deviceScaleFactor: 1 }, bremse: 1 },
      { name: "ratio 2", viewport: { width: 1100, height: 820, deviceScaleFactor: 2 }, bremse: 1 },
      { name: "phone 390x844 ratio 3, CPU 4x slower",
        viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, bremse: 4 },
    ];
    console.log("file: " + wb.SEITE);
    for (const p of profile.filter((p) => p.name.includes(process.argv[4] || ""))) {
      await aenderungen(browser, p);
      await oeffnen(browser, p);
    }
  } finally {
    await browser.schliessen();
  }
})().catch((e) => { console.error(e); process.exit(1); });
