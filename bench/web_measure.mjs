// One site's start in headless Chromium on a phone's connection: the network throttled through
// the DevTools protocol (10 Mbit/s down, 40 ms round trip), a 390 x 844 phone with touch. For a
// first visit (empty caches) and a second one (offline, from what the first left behind), the
// time from navigation and the bytes that came over the network to: the first drawn frame, the
// main menu, the files of the dress-up screen and the first fairy's wardrobe in ("dress-up ready"),
// and the dress-up screen
// itself with a child who taps the first fairy as soon as she can be touched (the game's own
// pauses included: 2 s of start-up screen, the fairies' entrance, 1 s, 2 s of loading screen).
// Prints one JSON object.
// usage: node web_measure.mjs SITE_URL CHROMIUM
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const [url, browserPath = '/usr/bin/chromium'] = process.argv.slice(2);

const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--no-default-browser-check'],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The service worker fetches for the page once it controls it: its requests are throttled and
// counted as the page's are.
let conditions = null, bytes = 0;
const workers = [];
// Bytes that came over the network: a response from the browser's cache or from the service
// worker's copy counts nothing.
const local = new Set();
const count = (s) => {
  s.on('Network.responseReceived', (e) => {
    if (e.response.fromDiskCache || e.response.fromServiceWorker || e.response.fromPrefetchCache) local.add(e.requestId);
  });
  s.on('Network.dataReceived', (e) => { if (!local.has(e.requestId)) bytes += e.encodedDataLength || 0; });
};
const throttle = (s) => s.send('Network.emulateNetworkConditions', conditions);
browser.on('targetcreated', async (target) => {
  if (target.type() !== 'service_worker') return;
  try {
    const s = await target.createCDPSession();
    await s.send('Network.enable');
    count(s);
    if (process.env.WEB_MEASURE_DEBUG) {
      s.on('Network.responseReceived', (e) => process.stderr.write(`worker: ${e.response.url} disk=${e.response.fromDiskCache} ${e.response.encodedDataLength}\n`));
      s.on('Network.loadingFinished', (e) => process.stderr.write(`worker done ${e.requestId} ${e.encodedDataLength}\n`));
    }
    workers.push(s);
    if (conditions) await throttle(s);
  } catch (e) {}
});

async function visit(page, cdp, offline) {
  bytes = 0;
  conditions = offline ? { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }
                       : { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
  await throttle(cdp);
  for (const s of workers) await throttle(s).catch(() => {});
  const at = {};
  const note = async (name) => {
    if (at[name]) return;
    const t = await page.evaluate(() => performance.now()).catch(() => 0);
    at[name] = { ms: Math.round(t), bytes };
  };
  const nav = page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  const started = Date.now();
  await nav;
  let tapped = false;
  while (Date.now() - started < 120000) {
    const s = await page.evaluate(() => {
      if (!window.Module || !Module.dressupFrames) return null;
      const scene = Module.ccall('dressup_scene', 'string', [], []);
      // Ready for the first fairy: the dress-up screen's own files and her wardrobe are in (a
      // site of one pack has everything at its first frame).
      const pending = Module.dressupPendingParts ? Module.dressupPendingParts() : [];
      const ready = !pending.includes('play') && !pending.includes('fairy1');
      return { scene, ready, firstMs: Module.dressupFirstFrameMs };
    }).catch(() => null);
    if (s) {
      if (!at.firstFrame) at.firstFrame = { ms: Math.round(s.firstMs), bytes };
      if (s.scene === 'ScenaMain') await note('mainMenu');
      if (s.ready) await note('dressUpReady');
      if (s.scene === 'ScenaPlay') { await note('dressUp'); break; }
      if (s.scene === 'ScenaMain' && !tapped && at.mainMenu) {
        // The fairies are touchable once their entrance is over (1.5 s after the menu shows).
        const menuFor = (await page.evaluate(() => performance.now())) - at.mainMenu.ms;
        if (menuFor > 1600) {
          const p = await page.evaluate(() => {
            return typeof Module._dressup_target_point === 'function'
              ? Module.ccall('dressup_target_point', 'string', ['string'], ['Characters/Holder/ScrollRect/Holder/Button1'])
              : '';
          });
          // Today's build knows no names: the first fairy stands in the middle of the screen.
          const [x, y] = p ? p.split(' ').map(Number) : [195, 420];
          await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
          await sleep(80);
          await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
          tapped = true;
        }
      }
    }
    await sleep(20);
  }
  // Whatever is still on its way (the service worker filling its cache) counts in the total.
  await sleep(offline ? 200 : 3000);
  return { ...at, totalBytes: bytes };
}

const result = {};
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on('console', (m) => { if (/trying again|failed/.test(m.text())) process.stderr.write('page: ' + m.text() + '\n'); });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  count(cdp);
  await cdp.send('Network.clearBrowserCache');
  result.first = await visit(page, cdp, false);
  // The second visit: whatever the first left (the offline copy), no network at all.
  const hasWorker = await page.evaluate(() => !navigator.serviceWorker ? false : Promise.race([
    navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 30000))]));
  result.offlineCopy = hasWorker;
  if (hasWorker) result.second = await visit(page, cdp, true);
} catch (e) {
  result.error = String(e.stack || e);
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
