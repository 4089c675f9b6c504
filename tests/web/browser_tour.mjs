// The web build in headless Chromium (Debian's), driven through the DevTools protocol with
// puppeteer-core, at a phone's 390 x 844 with touch: the page starts and draws, is titled and
// installable, reaches the main menu, takes touches (one finger, then a two-finger pinch) as the
// engine's fingers, goes silent while hidden, survives a host operation that cannot work (the
// wallpaper, whose button it does not show), reaches the dress-up screen; then, offline, a reload
// reaches the main menu and the dress-up screen from the offline copy; and it keeps going without
// errors. Screenshots taken in the browser land in the shots folder.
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
  page.on('pageerror', (e) => { errors.push(String(e)); console.log('  [page error] ' + (e.stack || e)); });
  page.on('console', (m) => {
    console.log(`  [page ${m.type()}] ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  // A phone held upright: 390 x 844 CSS pixels at three device pixels each, touch only.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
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
  check(canvas.w === canvas.cssW * 3 && canvas.h === canvas.cssH * 3 && canvas.cssW === 390 && canvas.cssH === 844,
        `canvas fills the window at the device's pixels (${JSON.stringify(canvas)})`);
  const head = await page.evaluate(() => ({
    title: document.title,
    icon: (document.querySelector('link[rel=icon]') || {}).href || '',
  }));
  check(head.title === 'Fairy Dress-Up', `the page is titled "Fairy Dress-Up" (${head.title})`);
  const iconOk = await page.evaluate((u) => fetch(u).then((r) => r.ok && r.headers.get('content-type') === 'image/png'),
                                     head.icon).catch(() => false);
  check(iconOk, `the favicon is a picture (${head.icon})`);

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
  await touch('touchStart', [{ x: 195, y: 160, id: 1 }]);  // on the words above the fairy
  await new Promise((r) => setTimeout(r, 120));
  await touch('touchEnd', []);
  await new Promise((r) => setTimeout(r, 200));
  const onePeak = await page.evaluate(() => Module.ccall('dressup_take_touch_peak', 'number', [], []));
  check(onePeak === 1, `a tap is one finger (${onePeak})`);

  // Two fingers spreading apart: a pinch.
  await touch('touchStart', [{ x: 165, y: 420, id: 1 }, { x: 225, y: 420, id: 2 }]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [{ x: 165 - i * 6, y: 420, id: 1 }, { x: 225 + i * 6, y: 420, id: 2 }]);
    await new Promise((r) => setTimeout(r, 30));
  }
  await touch('touchEnd', []);
  await new Promise((r) => setTimeout(r, 200));
  const twoPeak = await page.evaluate(() => Module.ccall('dressup_take_touch_peak', 'number', [], []));
  check(twoPeak === 2, `a pinch is two fingers at once (${twoPeak})`);
  await page.screenshot({ path: path.join(shots, '03-after-touches.png') });

  // Installable: the service worker has the site, the manifest and its icons are in order.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 }).catch(() => {});
  const installability = await cdp.send('Page.getInstallabilityErrors');
  const installErrors = (installability.installabilityErrors || []).map((e) => e.errorId);
  check(installErrors.length === 0, `the page is installable (${installErrors.join(', ') || 'no errors'})`);

  // Hidden (another tab in front, or the phone locked): silent until it shows again.
  const other = await browser.newPage();
  await other.bringToFront();
  await new Promise((r) => setTimeout(r, 300));
  let hidden = await page.evaluate(() => document.hidden);
  if (!hidden) {
    // A headless browser may keep every tab visible: the page is told as a phone would tell it.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
  const whileHidden = await page.evaluate(() => ({ paused: Module.ccall('dressup_hidden', 'number', [], []),
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' }));
  await new Promise((r) => setTimeout(r, 300));
  const audioHidden = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check(whileHidden.paused === 1 && audioHidden !== 'running', `the sound pauses while the page is hidden (${JSON.stringify(whileHidden)}, then ${audioHidden})`);
  await page.bringToFront();
  await other.close();
  if (!hidden) {
    await page.evaluate(() => {
      delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
  await new Promise((r) => setTimeout(r, 300));
  const shown = await page.evaluate(() => ({ paused: Module.ccall('dressup_hidden', 'number', [], []),
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' }));
  check(shown.paused === 0 && shown.audio !== 'suspended', `the sound goes on when the page shows again (${JSON.stringify(shown)})`);

  // A page can never set the wallpaper: the host says so (the final card leaves its button out),
  // and when the operation is called anyway it fails, is logged and the frames go on.
  const offered = await page.evaluate(() => Module.ccall('dressup_host_offers', 'number', ['string'], ['Wallpaper']));
  check(offered === 0, `a web page offers no wallpaper (${offered})`);
  const failed = await page.evaluate(() => {
    FS.writeFile('/data/wallpaper-test.png', FS.readFile('/game/assets/UI/white.png'));
    return Module.ccall('dressup_host_call', 'number', ['string', 'string'], ['Wallpaper', '/data/wallpaper-test.png']);
  });
  const framesBefore = await page.evaluate(() => Module.dressupFrames);
  await new Promise((r) => setTimeout(r, 500));
  const framesAfter = await page.evaluate(() => Module.dressupFrames);
  check(failed === 1 && framesAfter > framesBefore + 5,
        `the wallpaper fails without stopping the game (failed ${failed}, frames ${framesBefore} -> ${framesAfter})`);

  // A tap on the fairy in the middle chooses her: the loading screen, then the dress-up screen.
  const tapTarget = async (p, name) => {
    const at = await p.evaluate((n) => Module.ccall('dressup_target_point', 'string', ['string'], [n]), name);
    if (!at) return false;
    const [x, y] = at.split(' ').map(Number);
    const s = await p.target().createCDPSession();
    await s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await new Promise((r) => setTimeout(r, 100));
    await s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return true;
  };
  const reachDressUp = async (p, label) => {
    await p.waitForFunction(() => Module.ccall('dressup_scene', 'string', [], []) === 'ScenaMain', { timeout: 60000 }).catch(() => {});
    await new Promise((r) => setTimeout(r, 2500));  // the fairies have scrolled in and are touchable
    // Her dot first, so she is the one in the middle whatever the touches before did.
    await tapTarget(p, 'Characters/Holder/Kruzici/Dot1');
    await new Promise((r) => setTimeout(r, 1200));
    const tapped = await tapTarget(p, 'Characters/Holder/ScrollRect/Holder/Button1');
    await p.waitForFunction(() => Module.ccall('dressup_scene', 'string', [], []) === 'ScenaPlay', { timeout: 60000 }).catch(() => {});
    const now = await p.evaluate(() => Module.ccall('dressup_scene', 'string', [], []));
    check(tapped && now === 'ScenaPlay', `${label}: a tap on the fairy reaches the dress-up screen (scene ${now})`);
    await new Promise((r) => setTimeout(r, 2500));  // the curtain rises
  };
  await reachDressUp(page, 'online');
  await page.screenshot({ path: path.join(shots, '04-dress-up.png') });
  const dressLit = await page.evaluate(() => Module.ccall('dressup_drawn_colours', 'number', [], []));
  check(dressLit > 20, `the dress-up screen is drawn (${dressLit} colours)`);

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

  // Offline: a reload comes from the offline copy, to the main menu and on to the dress-up screen.
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.dressupFrames > 0, { timeout: 30000 }).catch(() => {});
  await page.waitForFunction(() => Module.ccall('dressup_scene', 'string', [], []) === 'ScenaMain', { timeout: 60000 }).catch(() => {});
  const offlineScene = await page.evaluate(() => window.Module && Module.dressupFrames > 0 ? Module.ccall('dressup_scene', 'string', [], []) : 'none');
  check(offlineScene === 'ScenaMain', `offline, a reload reaches the main menu (scene ${offlineScene})`);
  await page.screenshot({ path: path.join(shots, '05-offline-menu.png') });
  await reachDressUp(page, 'offline');
  await page.screenshot({ path: path.join(shots, '06-offline-dress-up.png') });
  await page.setOfflineMode(false);

  // A new build on the server: the next visit shows it, with none of the old build's files, and
  // its worker replaces the old offline copy.
  if (process.env.SITE_LINK && process.env.NEXT_SITE) {
    const before = await page.evaluate(() => ({ js: SITE.js, start: SITE.packs[0].url }));
    const cachesBefore = await page.evaluate(() => caches.keys());
    fs.unlinkSync(process.env.SITE_LINK);
    fs.symlinkSync(process.env.NEXT_SITE, process.env.SITE_LINK);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.dressupFrames > 0, { timeout: 30000 }).catch(() => {});
    const after = await page.evaluate(() => {
      const mine = new Set([SITE.js, SITE.wasm].concat(SITE.packs.map((p) => p.url)));
      const foreign = performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1))
        .filter((p) => /^(dressup-|packs\/)/.test(p) && !mine.has(p));
      let marked = false;
      try { marked = new TextDecoder().decode(FS.readFile('/game/content/scenes/Splash.xml')).includes('the next build'); } catch (e) {}
      return { js: SITE.js, start: SITE.packs[0].url, foreign, marked };
    });
    check(after.start !== before.start && after.marked && after.foreign.length === 0,
          `the visit after a new build shows it, none of the old files (${before.start} -> ${after.start}, ` +
          `changed text ${after.marked}, old files ${after.foreign.join(', ') || 'none'})`);
    await page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && !old.includes(k[0])),
                               { timeout: 60000, polling: 500 }, cachesBefore).catch(() => {});
    const cachesAfter = await page.evaluate(() => caches.keys());
    check(cachesAfter.length === 1 && !cachesBefore.includes(cachesAfter[0]),
          `the new build's offline copy replaces the old one (${cachesBefore.join(', ')} -> ${cachesAfter.join(', ')})`);
  }

  // Turned sideways: the canvas follows the window.
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 500));
  const turned = await page.evaluate(() => ({ w: document.getElementById('canvas').width, h: document.getElementById('canvas').height }));
  check(turned.w === 2532 && turned.h === 1170, `the canvas follows a resize (${JSON.stringify(turned)})`);
  await page.screenshot({ path: path.join(shots, '07-landscape.png') });

  const unexpected = errors.filter((e) => !/Wallpaper|a web page cannot set the wallpaper|net::ERR_INTERNET_DISCONNECTED|Failed to load resource/.test(e));
  check(unexpected.length === 0, `no script errors${unexpected.length ? ': ' + unexpected.slice(0, 3).join(' | ') : ''}`);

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
