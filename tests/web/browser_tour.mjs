// The web build in headless Chromium (Debian's), driven through the DevTools protocol with
// puppeteer-core: the page starts and draws, reaches the main menu, takes touches (one finger,
// then a two-finger pinch) as the engine's fingers, and keeps going without errors. Screenshots
// taken in the browser land in the shots folder.
// With TOUR_URL, the guided tour then runs in a page of its own (the game headless inside the
// browser, driven by its script); any failed check of it fails this test, and its screenshots
// are kept in SHOTS_DIR/tour.
// usage: node browser_tour.mjs SITE_URL SHOTS_DIR [CHROMIUM] [TOUR_URL]
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const [url, shots, browserPath = '/usr/bin/chromium', tourUrl = ''] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--no-default-browser-check'],
});
let status = 0;
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    console.log(`  [page ${m.type()}] ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  // A phone held upright: 360 x 640 CSS pixels at two device pixels each, touch only.
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.dressupFrames > 0, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => Module.dressupFirstFrameMs);
  console.log(`first frame after ${Math.round(firstFrameMs)} ms of page time (${Date.now() - started} ms wall)`);
  fs.writeFileSync(path.join(shots, 'first-frame.json'), JSON.stringify({ firstFrameMs }) + '\n');
  await page.screenshot({ path: path.join(shots, '01-first-frame.png') });

  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  check(canvas.w === canvas.cssW * 2 && canvas.h === canvas.cssH * 2 && canvas.cssW === 360 && canvas.cssH === 640,
        `canvas fills the window at the device's pixels (${JSON.stringify(canvas)})`);

  const scene = () => page.evaluate(() => Module.ccall('dressup_scene', 'string', [], []));
  await page.waitForFunction(() => Module.ccall('dressup_scene', 'string', [], []) === 'ScenaMain',
                             { timeout: 60000 }).catch(() => {});
  check((await scene()) === 'ScenaMain', `the main menu comes up (scene ${await scene()})`);
  await new Promise((r) => setTimeout(r, 1500));  // its entrance animations settle
  await page.screenshot({ path: path.join(shots, '02-main-menu.png') });
  const lit = await page.evaluate(() => Module.ccall('dressup_drawn_colours', 'number', [], []));
  check(lit > 20, `the main menu is drawn (${lit} colours)`);

  // Touches through the protocol, as a phone's screen sends them.
  const cdp = await page.target().createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await page.evaluate(() => Module.ccall('dressup_take_touch_peak', 'number', [], []));
  await touch('touchStart', [{ x: 180, y: 600, id: 1 }]);
  await new Promise((r) => setTimeout(r, 120));
  await touch('touchEnd', []);
  await new Promise((r) => setTimeout(r, 200));
  const onePeak = await page.evaluate(() => Module.ccall('dressup_take_touch_peak', 'number', [], []));
  check(onePeak === 1, `a tap is one finger (${onePeak})`);

  // Two fingers spreading apart: a pinch.
  await touch('touchStart', [{ x: 150, y: 320, id: 1 }, { x: 210, y: 320, id: 2 }]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [{ x: 150 - i * 6, y: 320, id: 1 }, { x: 210 + i * 6, y: 320, id: 2 }]);
    await new Promise((r) => setTimeout(r, 30));
  }
  await touch('touchEnd', []);
  await new Promise((r) => setTimeout(r, 200));
  const twoPeak = await page.evaluate(() => Module.ccall('dressup_take_touch_peak', 'number', [], []));
  check(twoPeak === 2, `a pinch is two fingers at once (${twoPeak})`);
  await page.screenshot({ path: path.join(shots, '03-after-touches.png') });

  // Turned sideways: the canvas follows the window.
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 500));
  const turned = await page.evaluate(() => ({ w: document.getElementById('canvas').width, h: document.getElementById('canvas').height }));
  check(turned.w === 1280 && turned.h === 720, `the canvas follows a resize (${JSON.stringify(turned)})`);
  await page.screenshot({ path: path.join(shots, '04-landscape.png') });

  // Preferences reach the browser's storage.
  await page.evaluate(() => new Promise((r) => { Module.dressupPersist(); setTimeout(r, 500); }));
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      try {
        const tx = open.result.transaction(['FILE_DATA'], 'readonly');
        const keys = tx.objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result.map(String));
        keys.onerror = () => resolve([]);
      } catch (e) { resolve([]); }
    };
    open.onerror = () => resolve([]);
  }));
  check(stored.some((k) => k.startsWith('/data/')), `the data folder is in the browser's storage (${stored.slice(0, 5).join(', ')})`);

  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);

  if (tourUrl) {
    const tour = await browser.newPage();
    const lines = [];
    tour.on('console', (m) => { lines.push(m.text()); console.log(`  [tour] ${m.text()}`); });
    tour.on('pageerror', (e) => { lines.push(String(e)); console.log(`  [tour error] ${e}`); });
    await tour.goto(tourUrl, { waitUntil: 'load' });
    await tour.waitForFunction(() => window.Module && Module.dressupTourStatus !== undefined,
                               { timeout: 900000, polling: 500 }).catch(() => {});
    const tourStatus = await tour.evaluate(() => window.Module ? Module.dressupTourStatus : undefined);
    const files = await tour.evaluate(() => {
      const out = {};
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const p = dir + '/' + name;
          if (FS.isDir(FS.stat(p).mode)) { walk(p); continue; }
          let s = '';
          const b = FS.readFile(p);
          for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
          out[p.slice('/shots/'.length)] = btoa(s);
        }
      };
      try { walk('/shots'); } catch (e) {}
      return out;
    });
    for (const [name, data] of Object.entries(files)) {
      const file = path.join(shots, 'tour', name);
      fs.mkdirSync(path.dirname(file), { recursive: true });
      fs.writeFileSync(file, Buffer.from(data, 'base64'));
    }
    fs.mkdirSync(path.join(shots, 'tour'), { recursive: true });
    fs.writeFileSync(path.join(shots, 'tour', 'tour.log'), lines.join('\n') + '\n');
    const summary = lines.filter((l) => /^\d+ passed, \d+ failed/.test(l)).pop() || 'no summary';
    check(tourStatus === 0, `the guided tour passes in the browser (status ${tourStatus}, ${summary}, ${Object.keys(files).length} files)`);
  }
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures.push(String(e));
} finally {
  await browser.close();
}
if (failures.length) status = 1;
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(status);
