// The browser build's test: Debian's Chromium (headless, WebGL 2 on SwiftShader) plays the page the
// way a phone player would, at 540x960, and checks what a player sees and keeps:
//   the page without WebGL 2 says so; the main menu draws; a tap starts level 1 and wakes the audio;
//   a drag and a hold of the ice beam freeze the enemy; a won level's gold and level survive a
//   reload (IndexedDB).
// Screenshots go to build-web/test-shots/ (or --shots DIR). Figures (download sizes, time to the
// first frame and to the menu, frames per second in the fight) are printed at the end.
//   node web/browser-test.mjs [--build DIR] [--shots DIR]
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync, inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const root = resolve(option('--build', 'build-web'));
const shots = resolve(option('--shots', join(root, 'test-shots')));
mkdirSync(shots, { recursive: true });

const results = [];
const figures = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- a static server on the loopback --------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json' };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(root, path === '/' ? 'index.html' : path);
  if (!file.startsWith(root)) return res.writeHead(403).end();
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- screenshots and their pixels -----------------------------------------------------------
// Decodes the 8-bit RGB(A) PNGs Chromium writes.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  return { width, height, at: (x, y) => [...px.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}
async function shot(page, name) {
  const buf = await page.screenshot({ type: 'png' });
  writeFileSync(join(shots, name), buf);
  return decodePng(buf);
}
// How many different colours (to 4 bits a channel) a picture shows: a blank or cleared canvas has
// one or two, a drawn scene hundreds.
function colours(img) {
  const seen = new Set();
  for (let y = 0; y < img.height; y += 4)
    for (let x = 0; x < img.width; x += 4) seen.add(img.at(x, y).map((v) => v >> 4).join());
  return seen.size;
}
// The main menu's wide blue level button in the upper third of the screen.
function menuDrawn(img) {
  for (let y = Math.floor(img.height * 0.12); y < img.height * 0.36; y += 4) {
    let blue = 0, n = 0;
    for (let x = Math.floor(img.width * 0.2); x < img.width * 0.8; x += 4, n++) {
      const [r, g, b] = img.at(x, y);
      if (b > 180 && r < 140 && g > 120) blue++;
    }
    if (blue > n * 0.6) return true;
  }
  return false;
}

// ---- the browser ----------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), 'coldsnap-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,  // a new profile: IndexedDB starts empty and lasts across the reload
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--no-first-run', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
});
let failed = false;
try {
  // Without WebGL 2 the page explains instead of loading the game.
  {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    });
    await page.goto(base, { waitUntil: 'load' });
    const text = await page.$eval('#status', (e) => e.textContent);
    const loaded = await page.evaluate(() => !!document.querySelector('script[src="coldsnap.js"]'));
    check('without WebGL 2 the page says so and loads nothing', /WebGL 2/.test(text) && !loaded, text.slice(0, 60));
    await shot(page, '00-no-webgl2.png');
    await page.close();
  }

  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const log = [];
  let stageEnd = null;  // the last "Level Success => 1001" or "Level Fail" line seen
  page.on('console', (m) => {
    const text = m.text();
    log.push(text);
    if (/Level Success => 1001|Level Fail/.test(text)) stageEnd = text;
  });
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  const waitForLog = async (pattern, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const line = log.find((l) => pattern.test(l));
      if (line) return line;
    }
    return null;
  };
  // Polls screenshots until the menu shows; answers the page's clock at that moment (ms).
  const waitForMenu = async (ms) => {
    for (const end = Date.now() + ms; Date.now() < end;) {
      const img = await shot(page, 'menu-poll.png');
      if (menuDrawn(img)) return { img, at: await page.evaluate(() => performance.now()) };
    }
    return null;
  };

  // (The advertisement simulation is off: a retry would show a simulated interstitial. The game
  // reports its aim for the finger below.)
  await page.goto(`${base}?ads=unavailable&report=aim`, { waitUntil: 'domcontentloaded' });
  const menu = await waitForMenu(90000);
  const times = await page.evaluate(() => Module.coldsnapTimes);
  rmSync(join(shots, 'menu-poll.png'), { force: true });
  if (!check('the main menu draws', !!menu && colours(menu.img) > 40, menu ? `${colours(menu.img)} colours` : 'not within 90 s')) {
    throw new Error(`no menu; the page said:\n${log.slice(-30).join('\n')}`);
  }
  figures.push(`time to the first drawn frame: ${Math.round(times.firstFrame)} ms; to the main menu: ${Math.round(menu.at)} ms`);
  await sleep(1500);  // the menu's entrance animations settle
  await shot(page, '01-menu.png');
  const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');

  // A tap on the canvas starts level 1 and wakes the audio. Then the finger goes down and steers
  // the view onto the runner as a player watching the beam does: the page runs with ?report=aim,
  // so the game logs where the enemy and the beam's end are on the screen ("Aim => enemy X Y beam
  // X Y"), and the finger closes a share of that gap every step (dragging right turns right,
  // dragging up looks up). At the screen's edge it lifts and goes down again mid-screen, as a thumb
  // does. It holds until the stage is won (the runner frozen solid) or lost; a player who loses may
  // retry, and so does the test (twice at most).
  const aimLine = /Aim => enemy (-?\d+(?:\.\d+)?) (-?\d+(?:\.\d+)?) beam (-?\d+(?:\.\d+)?) (-?\d+(?:\.\d+)?)/;
  const lastAim = () => {
    for (let i = log.length - 1; i >= 0; i--) {
      const m = log[i].match(aimLine);
      if (m) return { enemy: [Number(m[1]), Number(m[2])], beam: [Number(m[3]), Number(m[4])], at: i };
      if (/Level (Success|Fail)/.test(log[i])) return null;
    }
    return null;
  };
  const steps = { moves: 0, lifts: 0, closest: Infinity };
  // Steers until `done()` or `ms` pass; `during` runs once, about a second in (a screenshot, a count).
  const steerAndHold = async (ms, during) => {
    let finger = [270, 480];
    await page.mouse.move(...finger);
    await page.mouse.down();
    let ran = false;
    const t0 = Date.now();
    for (const end = t0 + ms; Date.now() < end && !stageEnd; ) {
      if (during && !ran && Date.now() - t0 > 1200) {
        ran = true;
        await during();
      }
      await sleep(30);
      const aim = lastAim();
      if (!aim) continue;
      const off = [aim.enemy[0] - aim.beam[0], aim.enemy[1] - aim.beam[1]];
      steps.closest = Math.min(steps.closest, Math.hypot(off[0], off[1]));
      const next = [finger[0] + off[0] * 0.3, finger[1] + off[1] * 0.3];
      if (next[0] < 20 || next[0] > 520 || next[1] < 40 || next[1] > 920) {
        await page.mouse.up();
        finger = [270, 480];
        await page.mouse.move(...finger);
        await page.mouse.down();
        steps.lifts++;
        continue;
      }
      finger = next;
      await page.mouse.move(...finger);
      steps.moves++;
    }
    await page.mouse.up();
  };
  let frozen = null, attempts = 0, level = null, tapAt = 0;
  while (!/Level Success => 1001/.test(frozen || '') && attempts < 3) {
    attempts++;
    stageEnd = null;
    if (attempts > 1) {
      log.length = 0;
      await page.mouse.click(270, 700, { delay: 100 });  // "Retry" on the failed screen
      await sleep(2500);
      await page.touchscreen.tap(270, 640);
    }
    if (attempts === 1) {
      tapAt = Date.now();
      await page.touchscreen.tap(270, 640);
      const started = await waitForLog(/Level Start => 1001/, 20000);
      check('a tap starts level 1', !!started, started ? `after ${Date.now() - tapAt} ms` : log.slice(-8).join(' | '));
      const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
      check('the audio starts at the first tap', audioAfter === 'running', `${audioBefore} before, ${audioAfter} after`);
    }
    await steerAndHold(40000, attempts === 1 ? async () => {
      level = await shot(page, '02-level-1.png');
      check('the level draws', colours(level) > 40, `${colours(level)} colours`);
      const rafs = await page.evaluate(() => new Promise((done) => {
        let n = 0;
        const t0 = performance.now();
        const tick = (t) => (t - t0 < 1000 ? (n++, requestAnimationFrame(tick)) : done({ n, ms: t - t0 }));
        requestAnimationFrame(tick);
      }));
      figures.push(`frames per second while holding the beam in the fight (SwiftShader): ${(rafs.n * 1000 / rafs.ms).toFixed(1)}`);
      await shot(page, '03-freezing.png');
    } : null);
    frozen = await waitForLog(/Level Success => 1001|Level Fail/, 3000);
    if (!/Level Success => 1001/.test(frozen || '')) await sleep(2500);  // the failed screen comes in
  }
  await shot(page, '04-frozen.png');
  check('a drag and a hold freeze the enemy', /Level Success => 1001/.test(frozen || ''),
    `${frozen || 'no end of the stage'}; attempt ${attempts}; ${steps.moves} moves, ${steps.lifts} lifts, beam within ${Math.round(steps.closest)} px`);

  // The built-in player wins level 1 through the same pointer path (on a page of its own, so the
  // stage above may have gone either way); the reward lands in the user record, which must reach
  // IndexedDB and come back after a reload.
  const saved = async () => page.evaluate(() => {
    let text = '';
    try { text = new TextDecoder().decode(FS.readFile('/saved/preferences.json')); } catch (e) { text = ''; }
    const level = text.match(/"_levelIndex"\s*:\s*\{\s*"int"\s*:\s*(\d+)/);
    const gold = text.match(/Gold\\*"\s*:\s*(\d+)/);
    const s = Module.coldsnapSaves;
    return { level: level ? Number(level[1]) : -1, gold: gold ? Number(gold[1]) : -1,
      synced: s.loaded && !s.running && !s.pending && s.persisted > 0, text: text.slice(0, 80) };
  });
  log.length = 0;
  await page.goto(`${base}?autoplay=win&ads=unavailable`, { waitUntil: 'domcontentloaded' });
  let won = null;
  for (const end = Date.now() + 150000; Date.now() < end; await sleep(500)) {
    const s = await saved().catch(() => null);
    // Once the next level's scene has started, level 1's reward and level index are written.
    if (s && s.level >= 1 && s.gold > 0 && s.synced && log.some((l) => /started at level index 1\b/.test(l))) {
      won = s;
      break;
    }
  }
  await shot(page, '05-level-1-won.png');
  check('the built-in player wins level 1 in the browser', !!won, won ? `gold ${won.gold}` : log.slice(-6).join(' | '));
  await sleep(1000);
  won = await saved();  // what IndexedDB holds once the last write has synced
  for (const end = Date.now() + 10000; !won.synced && Date.now() < end; await sleep(200)) won = await saved();

  log.length = 0;
  await page.goto(base, { waitUntil: 'domcontentloaded' });  // the plain page again: a reload
  const after = await waitForMenu(90000);
  const start = await waitForLog(/gameplay scene started at level index/, 5000);
  const back = await saved();
  await sleep(1500);
  await shot(page, '06-after-reload.png');
  check('a reload keeps the saved level', !!after && back.level === won.level && won.level >= 1 &&
    new RegExp(`level index ${won.level}\\b`).test(start || ''), `${won.level} saved; ${start || 'no scene line'}`);
  check('a reload keeps the gold', won.gold > 0 && back.gold === won.gold, `${won.gold} saved, ${back.gold} after the reload`);
  const errors = log.filter((l) => /page error|\[E\]|Aborted/.test(l));
  check('no errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
  await page.close();
} catch (e) {
  failed = true;
  console.log(`FAIL ${e.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

for (const f of ['coldsnap.wasm', 'coldsnap.js', 'coldsnap.data']) {
  const body = readFileSync(join(root, f));
  figures.push(`${f}: ${(statSync(join(root, f)).size / 1e6).toFixed(2)} MB, ${(gzipSync(body, { level: 9 }).length / 1e6).toFixed(2)} MB gzipped`);
}
for (const f of figures) console.log(`figure: ${f}`);
console.log(`screenshots: ${shots}`);
const passed = results.filter((r) => r.ok).length;
console.log(`browser: ${passed} passed, ${results.length - passed + (failed ? 1 : 0)} failed`);
process.exit(failed || passed !== results.length ? 1 : 0);
