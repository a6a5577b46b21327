// Lighthouse's accessibility audit of the web build, as a web developer runs it, on the start
// screen (a navigation), a topic page and a week page (snapshots of the screens that the page's
// own elements bring up): each scores 100, and any audit that fails is named.
// Usage: node a11y_audit.mjs SITE_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startFlow } from 'lighthouse';
import { launch, phoneView, serve } from './browser.mjs';
import { afterFrames, started } from './driver.mjs';

const [site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'guide-audit-'));
let failures = 0;
let passes = 0;

const screens = [
  { name: 'the start screen', taps: [] },
  { name: 'a topic page', taps: ['main_guide_button', 'antenatal_care_button'] },
  { name: 'a week page', taps: ['main_guide_button', 'week_by_week_button', 'week_button_11'] },
];
const settings = { onlyCategories: ['accessibility'], formFactor: 'mobile',
  screenEmulation: { mobile: true, width: 360, height: 640, deviceScaleFactor: 1,
    disabled: false } };

const served = await serve(site, join(work, 'server.log'));
const browser = await launch(join(work, 'profile'));
try {
  const page = await browser.newPage();
  await phoneView(page);
  const flow = await startFlow(page, { config: { extends: 'lighthouse:default', settings } });
  for (const { name, taps } of screens) {
    if (taps.length === 0) {
      await flow.navigate(served.origin, { name });
      await started(page);
    } else {
      await page.goto(served.origin);
      await started(page);
      for (const box of taps) {
        await page.$eval(`[data-box="${box}"]`, (button) => button.click());
        await afterFrames(page, 4);
      }
      await flow.snapshot({ name });
    }
  }
  const { steps } = await flow.createFlowResult();
  for (const { name, lhr } of steps) {
    const { score } = lhr.categories.accessibility;
    const failed = Object.values(lhr.audits).filter((audit) => audit.score === 0)
      .map((audit) => audit.id);
    const ok = score === 1;
    if (ok) passes++;
    else failures++;
    console.log(`${ok ? 'ok' : 'FAIL'}: Lighthouse's accessibility score of ${name} is ${
      Math.round(score * 100)}${failed.length ? `; failed: ${failed.join(', ')}` : ''}`);
  }
} catch (problem) {
  failures++;
  console.log(`FAIL: the audit runs to its end: ${problem.stack}`);
} finally {
  await browser.close();
  served.server.kill();
}
if (!failures) rmSync(work, { recursive: true, force: true });
console.log(`audit: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
