// The page on the devices students use: for a table of viewports (phones in
// both orientations, tablets held upright and across, a small laptop,
// desktops) every control is in view, large enough to tap where the layout
// is not the window's own (36 pixels under a finger, whatever the screen's
// size), not covered, and acts on a tap; the page never scrolls sideways;
// the hint names the finger's or the mouse's gesture; the picture is whole
// and drawn at the device's pixels. Then, in chromium: links that are too
// long, full of bad parts or with a long unbroken part, a repeated key, no
// WebAssembly or no DecompressionStream, a slow phone while loading, no
// JavaScript, a narrow window with classic scroll bars, printing to PDF
// (from the phone, on upright and lying paper, the black scheme, after a
// change), "Von vorn" and the focus after the steps, the focus mark below
// the lowest controls, the picture's words and full screen.
// The viewport table runs in firefox-esr too (the finger's profiles in a
// firefox whose pointer is coarse).
// Usage: node geraete.cjs
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const wb = require("./lib.cjs");

const TMP = fs.mkdtempSync(path.join(os.tmpdir(), "wb-geraete-"));
const F = "signal=6&fs=500&n=32&rows=1&scale=db&axis=fest&scheme=white";

// name, viewport, the layout the page must choose.
const PROFILE = [
  ["phone 390x844", { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, "streifen"],
  ["phone 844x390", { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, "kompakt"],
  ["tablet 820x1180", { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, "kompakt"],
  // Large enough for the window's own layout, but its targets are for a mouse.
  ["tablet 1024x768 across", { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
   "kompakt"],
  ["laptop 1280x600", { width: 1280, height: 600, deviceScaleFactor: 1 }, "kompakt"],
  ["desktop 1400x1000", { width: 1400, height: 1000, deviceScaleFactor: 1 }, "fenster"],
  ["desktop 1920x1080", { width: 1920, height: 1080, deviceScaleFactor: 1 }, "fenster"],
];

let gut = 0, schlecht = 0;
function pruefen(ok, was) {
  if (ok) gut++;
  else { schlecht++; console.log("FAIL: " + was); }
}

function fehlerSammeln(page) {
  const fehler = [];
  page.on("pageerror", (e) => fehler.push(String(e)));
  return fehler;
}

// Every control shown, as a target: its box, whether it is inside the
// viewport and whether a tap at its centre reaches it.
async function ziele(page) {
  return page.evaluate(() => {
    const vw = document.documentElement.clientWidth, vh = window.innerHeight;
    const alle = [...document.querySelectorAll("#steuerung select, #steuerung button, #steuerung .gruppe label, " +
                                               "#steuerung input:not([type=radio])")];
    return alle.filter((e) => e.getClientRects().length).map((e) => {
      const r = e.getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      const dort = document.elementFromPoint(x, y);
      return {
        id: e.id, x, y, b: r.width, h: r.height,
        drin: r.left >= 0 && r.top >= 0 && r.right <= vw + 0.01 && r.bottom <= vh + 0.01,
        erreicht: !!dort && (dort === e || e.contains(dort)),
      };
    });
  });
}

async function tippen(page, profil, id) {
  const z = (await ziele(page)).find((t) => t.id === id);
  if (!z) throw new Error("no control " + id + " shown");
  if (profil.hasTouch) await page.touchscreen.tap(z.x, z.y);
  else await page.mouse.click(z.x, z.y);
}

async function zeichnungen(page) {
  return page.evaluate(() => Number(document.documentElement.dataset.zeichnungen));
}

// The minimum target: 36 pixels under a finger, 24 under a mouse where the
// controls are not the window's own.
function kleinstesZiel(profil, layout) {
  return profil.hasTouch ? 36 : layout === "fenster" ? 0 : 24;
}

// `finger`: the browser for the profiles with touch (firefox takes the
// coarse pointer from a preference, not from the viewport).
async function viewports(browser, finger = browser) {
  for (const [name, profil, layout] of PROFILE) {
    const wie = browser.art + " " + name;
    const page = await (profil.hasTouch ? finger : browser).newPage();
    const fehler = fehlerSammeln(page);
    await page.setViewport(profil);
    await wb.oeffnen(page, F);
    const art = await page.evaluate(() => document.body.className);
    pruefen(art.split(" ").includes(layout), wie + ": layout is '" + art + "', not " + layout);

    const minimum = kleinstesZiel(profil, layout);
    for (const z of await ziele(page)) {
      pruefen(z.drin, wie + ": " + z.id + " outside the viewport");
      pruefen(z.erreicht, wie + ": " + z.id + " covered");
      pruefen(z.b >= minimum && z.h >= minimum,
              wie + ": " + z.id + " is " + z.b.toFixed(1) + "x" + z.h.toFixed(1) + " px, not " + minimum);
    }
    const quer = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    pruefen(quer <= 0, wie + ": the page scrolls sideways by " + quer + " px");
    const hinweis = await page.$eval("#hinweistext", (e) => e.textContent);
    pruefen(hinweis === (profil.hasTouch ? "Doppeltippen" : "Doppelklick") + " auf das Bild: Vollbild",
            wie + ": the hint says " + JSON.stringify(hinweis));

    // The whole picture in view (a strip at a time on the narrow screen,
    // where it scrolls above the panel), one canvas pixel per device pixel.
    const bild = await page.evaluate(() => {
      const vw = document.documentElement.clientWidth, vh = window.innerHeight, r = window.devicePixelRatio;
      const schmal = document.body.classList.contains("streifen");
      const leinwaende = schmal ? [...document.querySelectorAll("#streifen canvas")].filter((c) => !c.hidden)
                                : [document.getElementById("bild")];
      const panel = document.getElementById("steuerung").getBoundingClientRect();
      window.scrollTo(0, 1e6);
      const fehler = [];
      leinwaende.forEach((c, i) => {
        const b = c.getBoundingClientRect();
        if (Math.abs(c.width - b.width * r) > 1 || Math.abs(c.height - b.height * r) > 1)
          fehler.push("canvas " + i + " holds " + c.width + "x" + c.height + " for " + b.width + "x" + b.height);
        if (b.left < 0 || b.right > vw + 0.01) fehler.push("canvas " + i + " wider than the viewport");
        if (!schmal && (b.top < 0 || b.bottom > vh + 0.01)) fehler.push("picture not in view");
        if (!schmal && document.body.classList.contains("kompakt") &&
            b.right > panel.left + 0.01 && b.bottom > panel.top + 0.01) fehler.push("the panel covers the picture");
      });
      // Scrolled to the end, the last strip stands above the fixed panel.
      if (schmal) {
        const letzte = leinwaende[leinwaende.length - 1].getBoundingClientRect();
        if (letzte.bottom > document.getElementById("steuerung").getBoundingClientRect().top + 0.01)
          fehler.push("the last strip stays under the panel");
        if (leinwaende.length !== 4) fehler.push(leinwaende.length + " strips for rows 0 and 1");
      }
      window.scrollTo(0, 0);
      return fehler;
    });
    pruefen(bild.length === 0, wie + ": " + bild.join("; "));
    if (layout === "fenster")
      pruefen((await page.evaluate(() => document.getElementById("bild").width)) === 1017 * profil.deviceScaleFactor,
              wie + ": not the window's own size");

    // A tap on each control acts.
    await page.evaluate(() => {
      window.geladen = [];
      HTMLAnchorElement.prototype.click = function () { window.geladen.push(this.download); };
    });
    const TAPS = [
      ["RGlinear_0", "scale=linear"], ["RGf_0", "axis=variabel"], ["Bhintergrund", "scheme=black"],
      ["Bu2", "rows=2"], ["Bvonvorn", "rows=0"], ["Bu1", "rows=1"],
    ];
    for (const [id, soll] of TAPS) {
      const vorher = await zeichnungen(page);
      await tippen(page, profil, id);
      await page.waitForFunction((v) => Number(document.documentElement.dataset.zeichnungen) > v, { timeout: 5000 }, vorher)
        .catch(() => {});
      const f = await wb.fragmentJetzt(page);
      pruefen(f.split("&").includes(soll), wie + ": a tap on " + id + " gives " + f);
    }
    for (const id of ["CBu", "CBfabt", "CBn"]) {
      await tippen(page, profil, id);
      pruefen(await page.evaluate((id) => document.activeElement && document.activeElement.id === id, id),
              wie + ": a tap on " + id + " does not reach it");
      await page.keyboard.press("Escape");
    }
    for (const [id, endung] of [["Bpng", ".png"], ["Bsvg", ".svg"]]) {
      await tippen(page, profil, id);
      const ok = await page.waitForFunction((e) => window.geladen.some((n) => n.endsWith(e)), { timeout: 5000 }, endung)
        .then(() => true, () => false);
      pruefen(ok, wie + ": a tap on " + id + " downloads nothing");
    }
    await erweiterungenAntippen(page, profil, wie, minimum);
    // Full screen on a screen smaller than the window keeps the layout
    // with its large controls.
    if (layout !== "fenster" && browser.art === "chromium") {
      const b = await page.$eval("#flaeche", (e) => { const r = e.getBoundingClientRect(); return [r.left + 40, r.top + 40]; });
      await page.mouse.click(b[0], b[1], { clickCount: 1 });
      await page.mouse.click(b[0], b[1], { clickCount: 2 });
      const voll = await page.waitForFunction(() => document.body.classList.contains("voll"), { timeout: 5000 })
        .then(() => true, () => false);
      const art = await page.evaluate(() => document.body.className);
      pruefen(voll && art.split(" ").includes(layout), wie + ": full screen gives '" + art + "'");
      const klein = (await ziele(page)).filter((z) => !z.drin || z.b < minimum || z.h < minimum).map((z) => z.id);
      pruefen(klein.length === 0, wie + ": in full screen out of view or small: " + klein.join(" "));
      // No Esc key on a phone or a tablet.
      const zurueck = await page.$eval("#hinweistext", (e) => e.textContent);
      pruefen(zurueck === (profil.hasTouch ? "Doppeltippen: zurück" : "Esc: zurück"),
              wie + ": in full screen the hint says " + JSON.stringify(zurueck));
      await page.evaluate(() => document.exitFullscreen());
    }
    pruefen(fehler.length === 0, wie + ": errors in the page: " + fehler.join("; "));
    await page.close();
  }
}

// The extensions opened from the hint's line: the second row's controls in
// view, large enough and acting; a tap on the picture reads values in view;
// closed again, the controls go.
async function erweiterungenAntippen(page, profil, wie, minimum) {
  const schalter = async () => {
    // The hint's line ends the page: scrolled to, above a fixed panel.
    const vorher = await page.evaluate(() => { window.scrollTo(0, 1e6); return document.getElementById("reihe2").hidden; });
    if (profil.hasTouch) await page.tap("#Berweiterungen");
    else await page.click("#Berweiterungen");
    await page.waitForFunction((v) => document.getElementById("reihe2").hidden !== v, { timeout: 5000 }, vorher)
      .catch(() => {});
    await page.evaluate(() => window.scrollTo(0, 0));
  };
  // Under a finger the switch takes taps over 36 pixels of height.
  const hoch = await page.$eval("#Berweiterungen", (e) => {
    window.scrollTo(0, 1e6);
    const r = e.getBoundingClientRect(), x = r.left + r.width / 2;
    let n = 0;
    for (let y = Math.ceil(r.bottom) + 4; y > r.bottom - 60; y--) if (document.elementFromPoint(x, y - 0.5) === e) n++;
    return n;
  });
  pruefen(!profil.hasTouch || hoch >= 36, wie + ": the extensions' switch takes taps over " + hoch + " px");
  await schalter();
  for (const id of ["CBfenster", "CBdft", "Eton", "Rton", "Bcsv"]) {
    // Where the panel is longer than the screen, it scrolls to the control.
    await page.$eval("#" + id, (e) => e.scrollIntoView({ block: "nearest" }));
    const z = (await ziele(page)).find((t) => t.id === id);
    pruefen(z && z.drin && z.erreicht && z.b >= minimum && z.h >= minimum,
            wie + ": extensions: " + id + " " + (z ? JSON.stringify(z) : "not shown"));
  }
  const quer = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  pruefen(quer <= 0, wie + ": with the extensions the page scrolls sideways by " + quer + " px");
  await page.$eval("#Bcsv", (e) => e.scrollIntoView({ block: "nearest" }));
  await tippen(page, profil, "Bcsv");
  const csv = await page.waitForFunction(() => window.geladen.some((n) => n.endsWith(".csv")), { timeout: 5000 })
    .then(() => true, () => false);
  pruefen(csv, wie + ": a tap on Bcsv downloads nothing");
  // Row 0's time panel, near its left end: a sample's values, in view.
  const bei = await page.evaluate(() => {
    const c = document.body.classList.contains("streifen") ? document.querySelector("#streifen canvas")
                                                           : document.getElementById("bild");
    c.scrollIntoView();
    const r = c.getBoundingClientRect(), k = r.width / (c === document.getElementById("bild") ? 1017 : 545);
    return [r.left + 120 * k, r.top + 90 * k];
  });
  if (profil.hasTouch) await page.touchscreen.tap(bei[0], bei[1]);
  else await page.mouse.move(bei[0], bei[1]);
  const kasten = await page.evaluate(() => {
    const k = document.getElementById("ablesekasten"), r = k.getBoundingClientRect();
    return k.hidden ? null : { text: k.textContent, drin: r.left >= 0 && r.top >= 0 &&
      r.right <= document.documentElement.clientWidth + 0.01 && r.bottom <= window.innerHeight + 0.01 };
  });
  pruefen(kasten && /^t = /.test(kasten.text) && kasten.drin, wie + ": reading " + JSON.stringify(kasten));
  await schalter();
  const weg = (await ziele(page)).filter((t) => ["CBfenster", "Rton", "Bcsv"].includes(t.id));
  pruefen(weg.length === 0, wie + ": closed, the extensions still show " + weg.map((t) => t.id).join(" "));
}

async function notiz(page) {
  return page.evaluate(() => { const e = document.getElementById("notiz"); return e.hidden ? null : e.textContent; });
}

async function links(browser) {
  const page = await browser.newPage();
  const fehler = fehlerSammeln(page);
  await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });

  // 1.3 million characters: read up to a sane length, the picture follows
  // the link's signal, and later changes still work.
  await wb.oeffnen(page, F);
  let v = await zeichnungen(page);
  await page.evaluate(() => { location.hash = "signal=9&x=" + "A".repeat(1315000); });
  await page.waitForFunction((v) => Number(document.documentElement.dataset.zeichnungen) > v, {}, v);
  let n = await notiz(page);
  pruefen(n !== null && n.includes("1315011 Zeichen") && n.length < 1000, "long link: note " + (n && n.slice(0, 200)));
  pruefen((await wb.fragmentJetzt(page)).startsWith("signal=9&"), "long link: the picture did not follow signal=9");
  v = await zeichnungen(page);
  await page.click("#Bu1");
  pruefen((await zeichnungen(page)) > v && (await wb.fragmentJetzt(page)).includes("rows=1"), "long link: a later change fails");

  // 20,000 bad pairs: a short note that says how many more.
  await page.evaluate(() => { location.hash = "q=1&".repeat(20000); });
  await page.waitForFunction(() => !document.getElementById("notiz").hidden);
  n = await notiz(page);
  pruefen(n.length < 1000 && /und \d+ weitere/.test(n), "bad pairs: note " + n.length + " characters: " + n.slice(0, 300));
  pruefen((await page.evaluate(() => document.documentElement.scrollHeight)) < 1100, "bad pairs: the page grew");

  // A repeated key is named.
  await wb.oeffnen(page, "signal=3&signal=5");
  n = await notiz(page);
  pruefen((await wb.fragmentJetzt(page)).startsWith("signal=5&") && n && n.includes("mehrfach"),
          "repeated key: " + (await wb.fragmentJetzt(page)) + " / " + n);
  pruefen(fehler.length === 0, "links: errors in the page: " + fehler.join("; "));
  await page.close();

  // A long unbroken part the page does not know: the note wraps it anywhere,
  // the page never scrolls sideways, and the phone's panel stays on screen.
  for (const [name, profil] of PROFILE.filter(([n]) => n === "phone 390x844" || n === "laptop 1280x600")) {
    const p = await browser.newPage();
    await p.setViewport(profil);
    await wb.oeffnen(p, F + "&x=" + "Q".repeat(200));
    const r = await p.evaluate(() => {
      const d = document.documentElement, vw = d.clientWidth, vh = window.innerHeight;
      const notiz = document.getElementById("notiz").getBoundingClientRect();
      const panel = document.getElementById("steuerung").getBoundingClientRect();
      return { quer: d.scrollWidth - vw, notiz: notiz.right - vw, zu: document.getElementById("notiz").hidden,
               panel: panel.left >= 0 && panel.right <= vw + 0.01 && panel.bottom <= vh + 0.01 };
    });
    pruefen(!r.zu && r.quer <= 0 && r.notiz <= 0.01 && r.panel, "long part in a link, " + name + ": " + JSON.stringify(r));
    await p.close();
  }
}

// No WebAssembly in the browser, or a core that fails to load: a German
// message instead of a dead page.
async function ohneKern(browser) {
  const FAELLE = [
    ["no WebAssembly", () => { delete window.WebAssembly; }],
    ["the core fails", () => {
      const nein = () => Promise.reject(new Error("blocked"));
      WebAssembly.instantiate = nein;
      WebAssembly.instantiateStreaming = nein;
    }],
  ];
  for (const [wie, vorher] of FAELLE) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(vorher);
    await page.goto(wb.adresse(F), { waitUntil: "load" });
    await page.waitForFunction(() => !document.getElementById("meldung").hidden, { timeout: 10000 }).catch(() => {});
    const m = await page.evaluate(() => {
      const e = document.getElementById("meldung");
      return { text: e.textContent, zu: e.hidden, buehne: document.getElementById("buehne").hidden };
    });
    pruefen(!m.zu && m.text.includes("WebAssembly") && m.buehne, wie + ": " + JSON.stringify(m));
    await page.close();
  }
}

// A browser without DecompressionStream (Safari before 16.4) inflates the
// core itself: the same picture; and the page's inflater gives zlib's input
// back for stored, fixed and dynamic blocks, empty and long inputs.
async function ohneEntpacker(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
  await wb.oeffnen(page, F);
  const soll = await wb.leinwandSumme(page);
  await page.close();
  const ohne = await browser.newPage();
  await ohne.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
  await ohne.evaluateOnNewDocument(() => { delete window.DecompressionStream; });
  const fehler = fehlerSammeln(ohne);
  await wb.oeffnen(ohne, F);
  const ist = await wb.leinwandSumme(ohne);
  pruefen(ist === soll && !fehler.length, "no DecompressionStream: picture " + ist + ", not " + soll + " " + fehler.join(" "));
  const zufall = Buffer.alloc(70000);
  for (let i = 0, x = 12345; i < zufall.length; i++) { x = (Math.imul(x, 1103515245) + 12345) >>> 0; zufall[i] = x >>> 24; }
  const text = Buffer.from("WELLENBILD ".repeat(9000) + zufall.toString("hex", 0, 3000));
  const FAELLE = [["empty", Buffer.alloc(0), 9], ["one byte", Buffer.from("A"), 9], ["stored", zufall, 0],
                  ["fixed, short", Buffer.from("u(t) = 1 V · sin(2·pi·f0·t)"), 9], ["random, level 1", zufall, 1],
                  ["text, level 9", text, 9], ["text, level 1", text, 1]];
  // The page's inflater on a gzip file: what it gives back as base64, or "error".
  const entpacken = (gz) => ohne.evaluate((gz) => {
    try {
      const a = wellenbild.gunzip(Uint8Array.from(atob(gz), (c) => c.charCodeAt(0)));
      let s = "";
      for (let i = 0; i < a.length; i += 0x8000) s += String.fromCharCode.apply(null, a.subarray(i, i + 0x8000));
      return btoa(s);
    } catch (e) { return "error"; }
  }, gz.toString("base64"));
  for (const [wie, roh, stufe] of FAELLE) {
    const r = await entpacken(zlib.gzipSync(roh, { level: stufe }));
    pruefen(r === roh.toString("base64"), "inflating " + wie + " (" + roh.length + " bytes): " + r.slice(0, 40));
  }
  // Damaged: one bit of the compressed data turned over is an error, never a
  // wrong core.
  const gz = zlib.gzipSync(text, { level: 9 });
  gz[gz.length >> 1] ^= 0x10;
  const r = await entpacken(gz);
  pruefen(r === "error", "a damaged file was inflated");
  await ohne.close();
}

// A slow phone while the page loads: before the first picture, no frame
// shows a control (it would show the start values, not the link's), the
// desktop's layout or hint, or a canvas not yet drawn (an opaque canvas is a
// black box). Every frame is looked at from the page's own frame callback.
async function laden(browser) {
  const page = await browser.newPage();
  await page.setViewport(PROFILE[0][1]);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.evaluateOnNewDocument(() => {
    window.wbLaden = { bilder: 0, falsch: [] };
    const sichtbar = (e) => e.getClientRects().length && getComputedStyle(e).visibility === "visible";
    const schauen = () => {
      if (document.documentElement.dataset.bereit === "1") return;
      requestAnimationFrame(schauen);
      if (!document.body || !document.getElementById("hinweis")) return;
      window.wbLaden.bilder++;
      const buehne = document.getElementById("buehne");
      const falsch = [...document.querySelectorAll("#steuerung select, #steuerung button, #steuerung input, " +
                                                   "#bild, #streifen canvas, #hinweis")]
        .filter(sichtbar).map((e) => e.id || e.tagName);
      if (sichtbar(buehne) && !document.body.classList.contains("streifen")) falsch.push("layout " + document.body.className);
      if (falsch.length) window.wbLaden.falsch.push(falsch.join(" "));
    };
    requestAnimationFrame(schauen);
  });
  await page.goto(wb.adresse(F), { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.bereit === "1", { timeout: 60000 });
  const r = await page.evaluate(() => window.wbLaden);
  pruefen(r.falsch.length === 0, "slow phone, loading: " + r.falsch.length + " of " + r.bilder +
          " frames showed " + [...new Set(r.falsch)].join("; "));
  await page.close();
}

// Without JavaScript: the message in the form of the others, and nothing
// shown that cannot work.
async function ohneSkript(browser) {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(wb.adresse(F), { waitUntil: "load" });
  const t = await page.evaluate(() => document.body.innerText);
  pruefen(t.includes("braucht JavaScript"), "no JavaScript: the page says " + JSON.stringify(t.slice(0, 200)));
  const r = await page.evaluate(() => {
    const form = (id) => { const s = getComputedStyle(document.getElementById(id));
      return [s.fontSize, s.backgroundColor, s.borderTopStyle, s.borderTopColor, s.padding].join(" "); };
    const sichtbar = [...document.querySelectorAll("select, button, input, canvas, #hinweis")]
      .filter((e) => e.getClientRects().length).map((e) => e.id || e.tagName);
    return { ohne: form("ohne_js"), meldung: form("meldung"), sichtbar };
  });
  pruefen(r.ohne === r.meldung, "no JavaScript: the message looks like " + r.ohne + ", not " + r.meldung);
  pruefen(r.sichtbar.length === 0, "no JavaScript: shown although dead: " + r.sichtbar.join(" "));
  await page.close();
}

// A window narrower than the picture's time column with classic scroll
// bars (a desktop browser): the strips fill the width the bar leaves, whole
// and centred, with four rows as after "Von vorn" with one.
async function rollbalken() {
  const browser = await wb.browser([], "chromium", { ohne: ["--hide-scrollbars"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 400, height: 800, deviceScaleFactor: 1 });
    await wb.oeffnen(page, "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest");
    const streifen = () => page.evaluate(() => {
      const d = document.documentElement, vw = d.clientWidth;
      const c = [...document.querySelectorAll("#streifen canvas")].filter((e) => !e.hidden);
      return { balken: window.innerWidth - vw, zahl: c.length, fehler: c.map((e) => e.getBoundingClientRect()).map((r, i) =>
        (r.right > vw + 0.01 ? "strip " + i + " ends at " + r.right + " of " + vw + "; " : "") +
        (Math.abs(r.left - (vw - r.right)) > 1 ? "strip " + i + " off centre: " + r.left + " | " + (vw - r.right) + "; " : ""))
        .join(""), breite: Math.max(...c.map((e) => e.getBoundingClientRect().width)), vw };
    });
    let s = await streifen();
    pruefen(s.balken > 0, "scroll bars: the browser shows none (" + s.balken + " px)");
    pruefen(s.zahl === 8 && !s.fehler && Math.abs(s.breite - s.vw) <= 1, "scroll bars, four rows: " + JSON.stringify(s));
    await page.click("#Bvonvorn");
    await page.waitForFunction(() => document.querySelectorAll("#streifen canvas:not([hidden])").length === 2);
    s = await streifen();
    pruefen(s.zahl === 2 && !s.fehler && Math.abs(s.breite - s.vw) <= 1, "scroll bars, after Von vorn: " + JSON.stringify(s));
    await page.close();
  } finally {
    await browser.schliessen();
  }
}

// A PDF's pages and the first page's size in points.
function pdfSeiten(pdf) {
  const info = execFileSync("pdfinfo", [pdf]).toString();
  const m = /Page size:\s+([\d.]+) x ([\d.]+)/.exec(info);
  return { seiten: Number(/Pages:\s+(\d+)/.exec(info)[1]), breite: Number(m[1]), hoehe: Number(m[2]) };
}

// A PDF's first page at 40 dpi: how many pixels are red and how many dark.
function pdfFarben(pdf, name) {
  execFileSync("pdftoppm", ["-r", "40", "-png", "-singlefile", pdf, path.join(TMP, name)]);
  const p = wb.pngLesen(path.join(TMP, name + ".png"));
  let rot = 0, dunkel = 0;
  for (let i = 0; i < p.rgb.length; i += 3) {
    const [r, g, b] = [p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]];
    if (r > 150 && g < 90 && b < 90) rot++;
    if (r + g + b < 150) dunkel++;
  }
  return { rot, dunkel, alle: p.rgb.length / 3 };
}

// Printed: the picture alone, as outlines (no bitmap), with the settings as
// a caption; no control, no hint.
async function drucken(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
  await wb.oeffnen(page, "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=white");
  await page.evaluate(() => wellenbild.druckVorbereiten());
  await page.waitForFunction(() => document.getElementById("druckbild").complete);
  const pdf = path.join(TMP, "druck.pdf");
  await page.pdf({ path: pdf, landscape: true, printBackground: false });
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"]).toString();
  pruefen(/WELLENBILD – Signal 6: .*fs = 500 kHz, N = 32, Zeilen 0 bis 3, Betrag in dB, f-Achse fest/s.test(text),
          "print: caption missing in " + JSON.stringify(text.slice(0, 400)));
  for (const wort of ["Invertieren", "Bild -->", "Doppelklick", "u(t)="])
    pruefen(!text.includes(wort), "print: '" + wort + "' printed");
  const bilder = execFileSync("pdfimages", ["-list", pdf]).toString().trim().split("\n").length - 2;
  pruefen(bilder === 0, "print: the picture printed as " + bilder + " bitmaps, not as outlines");
  const { rot, dunkel } = pdfFarben(pdf, "druck");
  pruefen(rot > 1000 && dunkel > 2000, "print: the picture is missing (" + rot + " red, " + dunkel + " dark pixels)");
  await page.close();

  // From the phone: one page with its caption, on upright paper upright and
  // on lying paper lying; the black scheme printed as the white one; and
  // after a change the new picture.
  const telefon = await browser.newPage();
  await telefon.setViewport(PROFILE.find(([n]) => n === "phone 390x844")[1]);
  await wb.oeffnen(telefon, "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black");
  const bereit = async () => {
    await telefon.evaluate(() => wellenbild.druckVorbereiten());
    await telefon.waitForFunction(() => document.getElementById("druckbild").complete);
  };
  await bereit();
  for (const liegend of [false, true]) {
    const wie = "print from the phone on " + (liegend ? "lying" : "upright") + " paper";
    const datei = path.join(TMP, "telefon-" + liegend + ".pdf");
    await telefon.pdf({ path: datei, format: "A4", landscape: liegend, printBackground: false });
    const s = pdfSeiten(datei);
    pruefen(s.seiten === 1, wie + ": " + s.seiten + " pages");
    pruefen(liegend ? s.breite > s.hoehe : s.breite < s.hoehe, wie + ": the page is " + s.breite + " x " + s.hoehe);
    const t = execFileSync("pdftotext", ["-layout", datei, "-"]).toString();
    pruefen(/WELLENBILD – Signal 6: .*Zeilen 0\s+bis 3/s.test(t), wie + ": caption missing in " + JSON.stringify(t.slice(0, 300)));
    const f = pdfFarben(datei, "telefon-" + liegend);
    pruefen(f.dunkel < f.alle / 10 && f.rot > 500, wie + ": the black scheme printed dark (" + f.dunkel + " of " + f.alle +
            " pixels dark, " + f.rot + " red)");
  }
  await telefon.select("#CBn", await telefon.$eval("#CBn", (s) => s.options[s.options.length - 1].value));
  await bereit();
  const neu = path.join(TMP, "telefon-neu.pdf");
  await telefon.pdf({ path: neu, format: "A4", printBackground: false });
  const t = execFileSync("pdftotext", ["-layout", neu, "-"]).toString();
  pruefen(/N = 8,/.test(t), "print after a change: the caption still says " + JSON.stringify(t.slice(0, 300)));
  await telefon.close();
}

// The steps and back by keyboard, the focus mark, the words, full screen.
async function unterricht(browser) {
  const page = await browser.newPage();
  const fehler = fehlerSammeln(page);
  await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
  await wb.oeffnen(page, "signal=6&fs=500&n=32&scale=db&axis=fest");
  const aktiv = () => page.evaluate(() => document.activeElement.id);
  for (let i = 0; i < 30 && (await aktiv()) !== "Bu1"; i++) await page.keyboard.press("Tab");
  const ring = await page.evaluate(() => {
    const s = getComputedStyle(document.activeElement);
    return s.outlineStyle === "none" ? 0 : parseFloat(s.outlineWidth);
  });
  pruefen(ring >= 2, "the focus mark is " + ring + " px");
  for (let i = 1; i <= 3; i++) await page.keyboard.press(" ");
  pruefen((await aktiv()) === "Bvonvorn", "after the last step the focus is on " + (await aktiv()));
  pruefen((await wb.fragmentJetzt(page)).includes("rows=3"), "the steps by keyboard");
  await page.keyboard.press(" ");
  pruefen((await wb.fragmentJetzt(page)) === "signal=6&fs=500&n=32&rows=0&scale=db&axis=fest&scheme=white",
          "Von vorn gives " + (await wb.fragmentJetzt(page)));
  pruefen((await aktiv()) === "Bu1", "after Von vorn the focus is on " + (await aktiv()));

  // The focus mark of the lowest control shows whole below it, where the
  // picture's area ends.
  for (let i = 0; i < 30 && (await aktiv()) !== "Bsvg"; i++) await page.keyboard.press("Tab");
  const unten = await page.$eval("#Bsvg", (e) => { const r = e.getBoundingClientRect();
    return { x: Math.floor(r.left), y: Math.round(r.bottom), b: Math.ceil(r.width) }; });
  const bild = path.join(TMP, "ring.png");
  await page.screenshot({ path: bild, clip: { x: unten.x, y: unten.y, width: unten.b, height: 4 } });
  const darunter = wb.pngLesen(bild);
  let blau = 0;  // the mark's blue (#0b57d0) in the rows below the control
  for (let i = 0; i < darunter.rgb.length; i += 3)
    blau += darunter.rgb[i] < 60 && darunter.rgb[i + 2] > 170 && darunter.rgb[i + 1] < 130;
  pruefen(blau >= unten.b, "the focus mark below the lowest controls is cut off (" + blau + " blue pixels)");

  // The picture's words name every setting and the rows, and are said once
  // the changes settle.
  const wort = await page.evaluate(() => document.getElementById("flaeche").getAttribute("aria-label"));
  pruefen(/Signal 6: Abkl\. Sinus.*fs = 500 kHz, N = 32, nur Zeile 0 .*, Betrag in dB, f-Achse fest\. Zeitfunktion/.test(wort),
          "the picture's words: " + wort);

  // What a screen reader finds: every control named in words, not by the
  // symbols it shows, and the panels' symbols not read as texts of their own.
  const baum = await page.accessibility.snapshot({ interestingOnly: false });
  const knoten = [];
  (function sammeln(k) { if (!k) return; knoten.push(k); (k.children || []).forEach(sammeln); })(baum);
  const steuerungen = knoten.filter((k) => ["combobox", "radiogroup", "button"].includes(k.role));
  pruefen(steuerungen.length >= 9 && steuerungen.some((k) => k.role === "radiogroup"),
          "controls for screen readers: " + steuerungen.map((k) => k.role).join(", "));
  for (const k of steuerungen)
    pruefen(k.name && k.name.length >= 5 && !/=|\||-->|\//.test(k.name), "a " + k.role + " named " + JSON.stringify(k.name));
  for (const sym of ["u(t)=", "fs/kHz=", "N =", "| U(f) |", "f-Achse :"])
    pruefen(!knoten.some((k) => (k.name || "").trim() === sym.trim()), "'" + sym + "' is read as a text of its own");
  await page.click("#Bu1");
  await page.waitForFunction(() => document.getElementById("ansage").textContent.includes("Zeilen 0 bis 1"),
                             { timeout: 5000 }).catch(() => pruefen(false, "the change is not said"));

  // The groups after the second inversion: the window's white.
  const hinter = () => page.evaluate(() => getComputedStyle(document.getElementById("RGlinear")).backgroundColor);
  await page.click("#Bhintergrund");
  pruefen((await hinter()) === "rgb(0, 0, 0)", "groups on black: " + (await hinter()));
  await page.click("#Bhintergrund");
  pruefen((await hinter()) === "rgb(255, 255, 255)", "groups after the second inversion: " + (await hinter()));

  // Full screen by double click: the note and the hint in view.
  await page.evaluate(() => { location.hash = "signal=6&n=33"; });
  await page.waitForFunction(() => !document.getElementById("notiz").hidden);
  const b = await page.$eval("#flaeche", (e) => { const r = e.getBoundingClientRect(); return [r.left + 300, r.top + 300]; });
  await page.mouse.click(b[0], b[1], { clickCount: 1 });
  await page.mouse.click(b[0], b[1], { clickCount: 2 });
  const voll = await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).then(() => true, () => false);
  pruefen(voll, "a double click gives no full screen");
  if (voll) {
    await new Promise((r) => setTimeout(r, 200));
    const sicht = await page.evaluate(() => ["notiz", "hinweis"].map((id) => {
      const e = document.getElementById(id), r = e.getBoundingClientRect();
      const dort = document.elementFromPoint(r.left + 2, r.top + 2);
      return id + ":" + (r.width > 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth &&
                         (dort === e || e.contains(dort))) + ":" + e.textContent.slice(0, 20);
    }));
    pruefen(sicht.every((s) => s.split(":")[1] === "true") && sicht[1].includes("Esc"), "full screen: " + sicht.join(" "));
    await page.evaluate(() => document.exitFullscreen());
  }
  pruefen(fehler.length === 0, "teaching: errors in the page: " + fehler.join("; "));
  await page.close();
}

(async () => {
  const chromium = await wb.browser([], "chromium");
  try {
    await viewports(chromium);
    await links(chromium);
    await ohneSkript(chromium);
    await rollbalken();
    await ohneKern(chromium);
    await laden(chromium);
    await ohneEntpacker(chromium);
    await drucken(chromium);
    await unterricht(chromium);
  } finally {
    await chromium.schliessen();
  }
  const firefox = await wb.browser([], "firefox");
  // Firefox's pointer for the profiles with touch: coarse, without hover.
  const finger = await wb.browser([], "firefox", { prefs: { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1 } });
  try {
    await viewports(firefox, finger);
  } finally {
    await firefox.schliessen();
    await finger.schliessen();
  }
  fs.rmSync(TMP, { recursive: true, force: true });
  console.log(`${gut} passed, ${schlecht} failed`);
  process.exit(schlecht ? 1 : 0);
})().catch((e) => { console.log("FAIL: " + (e && e.stack || e)); console.log(`${gut} passed, ${schlecht + 1} failed`); process.exit(1); });
