// Times the web build in headless Chromium at 360x640. On a slow phone (browser.mjs's slowPhone):
// a first visit in a fresh browser context, when the first screen is visible and when the app is
// interactive, with the bytes that came before; a second visit from the service worker's cache;
// and one offline. Then, unthrottled, a tap's release to the end of the frame callback that
// painted its answer, and that callback's own work. Prints medians and ranges.
// Usage: node bench.mjs GUIDE_BINARY SCENE SITE_DIR [LOADS] [TAPS]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { centre, launch, phoneView, serve, sleep, slowPhoneVisits } from './browser.mjs';

const [guide, scene, site, loadsArg = '5', tapsArg = '20'] = process.argv.slice(2);
const loads = Number(loadsArg);
const taps = Number(tapsArg);
const work = mkdtempSync(join(tmpdir(), 'guide-web-bench-'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const summary = (values, unit = 'ms', digits = 1) => {
  const [low, high] = [Math.min(...values), Math.max(...values)].map((v) => v.toFixed(digits));
  return `median ${median(values).toFixed(digits)} ${unit} (min ${low}, max ${high}, n=${
    values.length})`;
};

// Records each release on the canvas, on the clock that guidePage's paint times use.
function watchReleases() {
  window.guideReleases = [];
  document.getElementById('canvas').addEventListener('mouseup',
    (event) => window.guideReleases.push(event.timeStamp), { capture: true });
}

const { server, origin } = await serve(site, join(work, 'server.log'));
const browser = await launch(join(work, 'profile'));
try {
  const visits = [];
  for (let i = 0; i < loads; i++) visits.push(await slowPhoneVisits(browser, origin));
  const of = (visit, figure) => visits.map((v) => v[visit][figure]);
  console.log('on a slow phone (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x ' +
    'slower):');
  console.log(`  first visit, first screen visible: ${summary(of('first', 'visible'))}` +
    ` (a poster in ${of('first', 'poster').filter(Boolean).length} of ${loads})`);
  console.log(`  first visit, interactive: ${summary(of('first', 'interactive'))}`);
  console.log(`  first visit, bytes before interactive: ${
    summary(of('first', 'bytes').map((b) => b / 1000), 'KB')}`);
  console.log(`  second visit, interactive: ${summary(of('second', 'interactive'))}`);
  console.log(`  offline visit, interactive: ${summary(of('offline', 'interactive'))}`);

  const page = await browser.newPage();
  await phoneView(page);
  await page.goto(origin);
  await page.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  await page.evaluate(watchReleases);
  // Back and forth between the start screen and the pregnancy guide's topics.
  const buttons = [centre(guide, scene, work, [], 'main_guide_button'),
    centre(guide, scene, work, ['click main_guide_button'], 'guide_menu_button')];
  const tapToFrame = [];
  const frameWork = [];
  for (let i = 0; i < taps; i++) {
    const released = await page.evaluate(() => guideReleases.length);
    const { x, y } = buttons[i % 2];
    await page.mouse.click(x, y);
    await page.waitForFunction((before) => guideReleases.length > before &&
      guidePage.lastPaintAt > guideReleases.at(-1), { timeout: 5000 }, released);
    const [total, work] = await page.evaluate(() =>
      [guidePage.lastPaintAt - guideReleases.at(-1), guidePage.lastPaintWork]);
    tapToFrame.push(total);
    frameWork.push(work);
    await sleep(50);
  }
  console.log(`tap to next frame: ${summary(tapToFrame)}`);
  console.log(`  of which the app's frame callback: ${summary(frameWork)}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
