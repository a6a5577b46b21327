// The reader's details in the web build: a due date set with taps is kept in the browser's
// IndexedDB, and the page opened again starts on the start screen that the native `guide shot`
// draws from the same details; "Forget my details" removes them, and a copy set aside, from
// IndexedDB.
// Usage: node details_test.mjs GUIDE_BINARY SCENE SITE_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { height, launch, phoneView, scriptFile, serve, width } from './browser.mjs';
import { Driver } from './driver.mjs';

const [guide, scene, site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'guide-web-details-'));
const data = join(work, 'data');
mkdirSync(data);
const today = new Date();
const iso = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-` +
  String(d.getDate()).padStart(2, '0');

let failures = 0;
function check(ok, what, detail = '') {
  console.log(ok ? `ok: ${what}` : `FAIL: ${what}${detail ? `: ${detail}` : ''}`);
  if (!ok) failures++;
}

// `guide layout --text` of the screen after `lines`, on the native side's own details folder.
function layout(lines, size = `${width}x${height}`) {
  const text = execFileSync(guide, ['layout', scene, scriptFile(work, 'layout', lines),
    '--size', size, '--text', '--today', iso(today), '--data-dir', data],
  { encoding: 'utf8' });
  const boxes = new Map();
  for (const line of text.split('\n')) {
    const [place, words] = line.split('\t');
    const [id, x, y, w, h] = place.split(' ');
    boxes.set(id, { x: +x + +w / 2, y: +y + +h / 2, text: words });
  }
  return boxes;
}

async function tap(app, boxes, id) {
  const box = boxes.get(id);
  if (!box) throw new Error(`no ${id} on the screen`);
  await app.step(`a tap on ${id}`, (page) => page.mouse.click(box.x, box.y));
}

// What IndexedDB holds, once it holds what `wanted` accepts: asked again at each of the browser's
// frames, for at most 20 seconds.
async function detailsOnceThey(page, wanted) {
  for (let asked = 0; asked < 1200; asked++) {
    const file = await readDetails(page);
    if (wanted(file)) return file;
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
  return readDetails(page);
}

async function readDetails(page, name = 'details') {
  return page.evaluate((key) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const db = open.result;
      const names = Array.from(db.objectStoreNames);
      const store = db.transaction(names[0]).objectStore(names[0]);
      const get = store.get(key);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), `/data/guide/${name}`);
}

// Puts a copy of IndexedDB's details file under `name` beside it, as a file set aside is kept.
async function copyDetails(page, name) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const db = open.result;
      const names = Array.from(db.objectStoreNames);
      const store = db.transaction(names[0], 'readwrite').objectStore(names[0]);
      const get = store.get('/data/guide/details');
      get.onsuccess = () => {
        const put = store.put(get.result, key);
        put.onsuccess = () => resolve();
        put.onerror = () => reject(put.error);
      };
    };
    open.onerror = () => reject(open.error);
  }), `/data/guide/${name}`);
}

const { server, origin } = await serve(site, join(work, 'server.log'));
const browser = await launch(join(work, 'profile'));
try {
  let page = await browser.newPage();
  await phoneView(page);
  const app = new Driver(page);
  await app.open(origin);

  // Add a due date: a month on from where the picker opens, with the month's + button.
  const start = layout([]);
  await tap(app, start, 'pregnancy_add_button');
  const picker = layout(['click pregnancy_add_button']);
  await tap(app, picker, 'picker_month_up');
  const kept = await readDetails(page);
  check(kept === null, 'nothing is kept before the save', kept);

  // Save, which stays in view under the picker's page.
  await tap(app, picker, 'picker_save_button');
  const file = await detailsOnceThey(page, (kept) => kept !== null);
  check(file !== null && file.includes('version: 3\n') && file.includes(`first_baby: true\n`),
    'the details file is in IndexedDB after the save', file);

  // The page opened again starts from IndexedDB.
  await page.close();
  page = await browser.newPage();
  await phoneView(page);
  await new Driver(page).open(origin);
  writeFileSync(join(data, 'details'), file);
  const expected = join(work, 'again-expected.png');
  execFileSync(guide, ['shot', scene, scriptFile(work, 'frame', ['frame']), '--out', expected,
    '--size', `${width}x${height}`, '--today', iso(today), '--data-dir', data]);
  const actual = join(work, 'again.png');
  await page.screenshot({ path: actual });
  let differing = 0;
  try {
    execFileSync('compare', ['-metric', 'AE', '-fuzz', '5%', actual, expected, 'null:'],
      { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (problem) {
    differing = parseFloat(String(problem.stderr));
  }
  check(differing < width * height * 0.02,
    'the page opened again shows the start screen of the kept details', `${differing} pixels`);
  const weeks = layout(['frame']).get('pregnancy_weeks');
  check(weeks && weeks.text.startsWith('You are '), 'the native start screen says the week',
    weeks && weeks.text);
  console.log(`  the start screen: ${weeks && weeks.text}`);

  // A copy set aside holds the due date too: "Forget my details" removes it with the file. Tall
  // enough that the side menu's forget button shows without scrolling.
  await copyDetails(page, 'details.unreadable-1');
  await page.close();
  page = await browser.newPage();
  const tall = 1400;
  await page.setViewport({ width, height: tall, deviceScaleFactor: 1, hasTouch: true,
    isMobile: true });
  const forgetting = new Driver(page);
  await forgetting.open(origin);
  const size = `${width}x${tall}`;
  await tap(forgetting, layout(['frame'], size), 'main_about_button');
  const side = ['frame', 'click main_about_button'];
  await tap(forgetting, layout(side, size), 'side_forget_button');
  await tap(forgetting, layout([...side, 'click side_forget_button'], size), 'forget_yes_button');
  await detailsOnceThey(page, (kept) => kept === null);
  const left = [await readDetails(page), await readDetails(page, 'details.unreadable-1')];
  check(left.every((kept) => kept === null),
    'forgetting removes the details file and the copy set aside from IndexedDB',
    JSON.stringify(left));
} finally {
  await browser.close();
  server.kill();
}
if (failures === 0) rmSync(work, { recursive: true, force: true });
process.exit(failures === 0 ? 0 : 1);
