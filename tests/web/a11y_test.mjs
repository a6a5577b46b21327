// The web build to a screen reader, in headless Chromium at 360x640: on the start screen, a topic
// page and a week page, axe-core finds no violation, and the page's accessibility tree lists every
// text and button that `guide layout --text` shows, in its order, each element lying where its box
// is drawn; its buttons, activated through the tree, open the screens they open in the app. After
// each change of screen the focus is on the new heading, or on what the reader came back to with
// the screen's name said once; the quit prompt is a modal dialog; Tab moves the focus as the
// app's ring, and the ring follows the mirror's focus; a reader's move past the fold scrolls the
// app, and a drag of the app's page leaves the mirror where the app draws; zoom is allowed and the
// browser's text size is the app's text scale.
// Usage: node a11y_test.mjs GUIDE_BINARY SCENE SITE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { height, launch, phoneView, scriptFile, serve, width } from './browser.mjs';
import { Driver, afterFrames, started } from './driver.mjs';

const [guide, scene, site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'guide-a11y-test-'));
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8');

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passes++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAIL: ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

// The buttons of the scene: nodes with a handler or a link. In the scene file a node's own keys
// come before its children, so each id's entry runs to the next id.
const buttons = new Set();
{
  let id = null;
  for (const line of readFileSync(scene, 'utf8').split('\n')) {
    const named = line.match(/^\s*- id: (\S+)/);
    if (named) id = named[1];
    else if (id && /^\s*on_click:|[{ ,]link: /.test(line)) buttons.add(id);
  }
}

// What `guide layout --text` shows after `lines`: from the last box that fills the page (the
// screen on top; what it covers a reader does not meet), its boxes with their rectangles and
// texts, the ad preview's left out.
function shown(name, lines, options = []) {
  const out = execFileSync(guide, ['layout', scene, scriptFile(work, name, lines), '--size',
    `${width}x${height}`, '--text', ...options], { encoding: 'utf8' });
  const boxes = out.split('\n').filter((line) => /^\S+ -?\d+ -?\d+ \d+ \d+/.test(line))
    .map((line) => {
      const [place, text] = line.split('\t');
      const [id, x, y, w, h] = place.split(' ');
      return { id, rect: [+x, +y, +w, +h], text };
    }).filter((box) => !box.id.startsWith('ads.'));
  const pageHeight = Math.max(...boxes.map((box) => box.rect[3]));
  let first = 0;
  boxes.forEach((box, i) => {
    const [x, y, w, h] = box.rect;
    if (x === 0 && y === 0 && w === width && h === pageHeight) first = i;
  });
  return boxes.slice(first);
}

const words = (text) => text.replace(/(^|\s)• /g, '$1').replace(/\s+/g, ' ').trim();

// The accessibility tree, in document order: its texts and its buttons and links, each with the
// box its element mirrors.
async function readTree(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const read = [];
  const walk = async (node) => {
    if (!node.ignored) {
      const role = node.role?.value;
      const name = node.name?.value ?? '';
      if (role === 'StaticText') read.push({ kind: 'text', name });
      if (role === 'button' || role === 'link') {
        const { node: element } = await session.send('DOM.describeNode',
          { backendNodeId: node.backendDOMNodeId });
        const attributes = element.attributes ?? [];
        const box = attributes[attributes.indexOf('data-box') + 1];
        read.push({ kind: 'button', name, box, backend: node.backendDOMNodeId });
      }
    }
    for (const child of node.childIds ?? []) await walk(byId.get(child));
  };
  await walk(nodes[0]);
  await session.detach();
  return read;
}

// Every text and button of the layout in the tree, in the same order: a text as one or more
// texts in a row (a list's items), a button as the element of its box, named.
async function listsLayout(page, name, layout) {
  const read = await readTree(page);
  let at = 0;
  const missing = [];
  for (const box of layout) {
    const wanted = [];
    if (buttons.has(box.id)) wanted.push({ button: box.id });
    if (box.text && words(box.text) !== '') wanted.push({ text: words(box.text) });
    for (const want of wanted) {
      let found = -1;
      for (let i = at; i < read.length && found < 0; i++) {
        if (want.button) {
          if (read[i].kind === 'button' && read[i].box === want.button && read[i].name) found = i;
          continue;
        }
        let joined = '';
        for (let k = i; k < read.length && read[k].kind === 'text' && joined.length <
          want.text.length; k++) {
          joined = words(`${joined} ${read[k].name}`);
          if (joined === want.text) found = k;
        }
      }
      if (found < 0) missing.push(want.button ? `button ${want.button}` : `text '${want.text}'`);
      else at = found + 1;
    }
  }
  check(missing.length === 0, `the accessibility tree of ${name} lists every text and button ` +
    `of guide layout --text (${layout.length} boxes) in its order`,
  `missing or out of order: ${missing.slice(0, 5).join('; ')}`);
  return read;
}

// Every mirror element whose box the layout shows whole lies where the box is drawn.
async function placed(page, name, layout) {
  const rects = await page.evaluate(() => [...document.querySelectorAll('#mirror [data-box]')]
    .filter((element) => element.tagName !== 'UL' && element.tagName !== 'LI' &&
      element.getAttribute('role') !== 'dialog')
    .map((element) => {
      const r = element.getBoundingClientRect();
      return { id: element.dataset.box, rect: [r.x, r.y, r.width, r.height] };
    }));
  const off = [];
  let compared = 0;
  for (const box of layout) {
    const [x, y, w, h] = box.rect;
    if (y + h >= height - 55) continue;
    const mine = rects.filter((r) => r.id === box.id);
    if (mine.length === 0) continue;
    compared++;
    const near = mine.some((r) => r.rect.every((v, i) => Math.abs(v - box.rect[i]) <= 1));
    if (!near) off.push(`${box.id} at ${mine[0].rect.map(Math.round)} not ${box.rect}`);
  }
  check(compared >= 3 && off.length === 0,
    `the mirror of ${name} lies where its ${compared} boxes are drawn`, off.slice(0, 3).join('; '));
}

async function axe(page, name) {
  await page.evaluate(axeSource);
  const { violations } = await page.evaluate(() => axe.run(document));
  check(violations.length === 0, `axe-core finds no violation on ${name}`,
    violations.map((v) => `${v.id}: ${v.nodes.length} (${v.nodes[0].target})`).join('; '));
}

// The mirror's state once the app has drawn what the last input brought: the focused element's
// box, the status's words, the app's focus ring.
async function settle(page) {
  await afterFrames(page, 4);
  return page.evaluate(() => ({ focus: document.activeElement.dataset.box ?? null,
    tag: document.activeElement.tagName, status: document.getElementById('mirror-status')
      .textContent, title: document.title }));
}

// A button activated as a screen reader does: its element's default action, found through the
// accessibility tree.
async function activate(page, read, box) {
  const button = read.find((entry) => entry.kind === 'button' && entry.box === box);
  if (!button) throw new Error(`no button ${box} in the accessibility tree`);
  const session = await page.createCDPSession();
  const { object } = await session.send('DOM.resolveNode', { backendNodeId: button.backend });
  await session.send('Runtime.callFunctionOn', { objectId: object.objectId,
    functionDeclaration: 'function () { this.click(); }' });
  await session.detach();
  return settle(page);
}

const headingOf = (layout) => layout.find((box) => /_title$/.test(box.id));

async function main() {
  const served = await serve(site, join(work, 'server.log'));
  const browser = await launch(join(work, 'profile'));
  try {
    const page = await browser.newPage();
    page.on('pageerror', (problem) => check(false, 'the page runs without errors',
      problem.message));
    await phoneView(page);
    await page.goto(served.origin);
    await started(page);

    const viewport = await page.$eval('meta[name=viewport]', (meta) => meta.content);
    const scale = viewport.match(/maximum-scale=([\d.]+)/);
    check(!/user-scalable=(no|0)/.test(viewport) && (!scale || +scale[1] >= 5),
      'the page may be zoomed', viewport);
    check(await page.$eval('#canvas', (canvas) => canvas.getAttribute('aria-hidden')) === 'true',
      'the canvas is hidden from assistive technology');

    // The three screens, each reached through the tree from the one before.
    const screens = [
      { name: 'the start screen', lines: [] },
      { name: 'a topic page', lines: ['click main_guide_button', 'click antenatal_care_button'],
        via: ['main_guide_button', 'antenatal_care_button'] },
      { name: 'a week page', lines: ['click main_guide_button', 'click week_by_week_button',
        'click week_button_11'], via: ['main_guide_button', 'week_by_week_button',
        'week_button_11'] },
    ];
    let read = await readTree(page);
    for (const { name, lines, via } of screens) {
      if (via) {
        await page.goto(served.origin);
        await started(page);
        for (const box of via) {
          const state = await activate(page, await readTree(page), box);
          check(state.tag.match(/^H\d$/) && state.status === '',
            `after ${box} the focus is on the new screen's heading, nothing said besides`,
            JSON.stringify(state));
        }
      }
      await settle(page);
      const layout = shown(name.replace(/ /g, '-'), lines);
      read = await listsLayout(page, name, layout);
      await placed(page, name, layout);
      await axe(page, name);
      const title = headingOf(layout);
      const state = await settle(page);
      check(title && state.title.startsWith(words(title.text)),
        `the page's title names ${name}`, state.title);
    }

    // From the week page back to the week index: the focus is back on week 12's button, and the
    // screen's name is said once.
    const back = await activate(page, read, 'week_page_11_back');
    check(back.focus === 'week_button_11' && back.status === 'Week by week',
      'coming back, the focus is on what the reader left from, and the screen is named',
      JSON.stringify(back));
    const again = await settle(page);
    check(again.status === back.status && again.focus === back.focus,
      'nothing more is said while the screen stays');

    // Tab moves the focus as the app's ring does, over the buttons in their reading order.
    const order = await page.$$eval('#mirror button, #mirror a', (all) =>
      all.map((element) => element.dataset.box));
    // Keys and drags reach the app through its event queue: each is waited on until the app
    // reports it taken, which it does after the paint that updates the mirror.
    const app = new Driver(page);
    app.load = await started(page);
    const press = (key) => app.step(key, (p) => p.keyboard.press(key));
    const tabbed = [];
    for (let i = 0; i < 4; i++) {
      await press('Tab');
      tabbed.push(await page.evaluate(() => document.activeElement.dataset.box));
    }
    const from = order.indexOf('week_button_11');
    check(tabbed.join() === order.slice(from + 1, from + 5).join(),
      'Tab moves the focus over the buttons in reading order', `${tabbed} of ${order}`);
    // The ring follows the mirror's focus: Enter taps the focused button.
    await page.focus('[data-box=week_button_1]');
    await press('Enter');
    const entered = await settle(page);
    check(entered.title.startsWith('Weeks 1–2'), 'Enter taps the button that the mirror focused',
      entered.title);

    // A reader moving past the fold: the app scrolls its page to the button in focus, and the
    // mirror's scroller moves with it.
    const below = await page.$eval('#mirror a[href^="tel:"]', (link) => link.dataset.box);
    await page.focus(`[data-box=${below}]`);
    await settle(page);
    const shownLink = await page.$eval(`[data-box=${below}]`, (link) => {
      const r = link.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, scrolled: link.closest('.scroller').scrollTop };
    });
    check(shownLink.scrolled > 0 && shownLink.top >= 0 && shownLink.bottom <= height,
      'focus past the fold scrolls the app\'s page, and the mirror with it',
      JSON.stringify(shownLink));

    // A drag of the app's page moves the mirror's scroller as far.
    const before = await page.$eval('.scroller', (s) => s.scrollTop);
    await app.step('a drag down', async (p) => {
      await p.touchscreen.touchStart(180, 300);
      for (let y = 290; y <= 450; y += 20) await p.touchscreen.touchMove(180, y);
      await p.touchscreen.touchEnd();
    });
    const after = await page.$eval('.scroller', (s) => s.scrollTop);
    check(after < before, 'a drag scrolls the app, and the mirror\'s scroller follows it',
      `${before} to ${after}`);

    // The back key goes up a screen at a time, from the week's page to the main menu; there it
    // brings up the quit prompt: a modal dialog that holds the focus, and all that the tree then
    // reads.
    for (let i = 0; i < 3; i++) await press('Escape');
    const menu = await settle(page);
    await page.focus('[data-box=main_help_button]');
    await settle(page);
    await press('Escape');
    const prompt = await settle(page);
    const dialog = await page.evaluate(() => {
      const element = document.querySelector('#mirror [role=dialog]');
      return element && { modal: element.getAttribute('aria-modal'),
        name: document.getElementById(element.getAttribute('aria-labelledby'))?.textContent,
        holds: element.contains(document.activeElement),
        alone: document.querySelectorAll('#mirror-screen > *').length };
    });
    check(dialog && dialog.modal === 'true' && dialog.name === 'Leave the guide?' &&
      dialog.holds && dialog.alone === 1, 'the quit prompt is a modal dialog that has the focus',
    JSON.stringify({ dialog, prompt }));
    const inside = [];
    for (let i = 0; i < 3; i++) {
      await press('Tab');
      inside.push(await page.evaluate(() => document.activeElement.dataset.box));
    }
    check(inside.join() === 'quit_stay_button,quit_leave_button,quit_stay_button',
      'Tab keeps to the dialog\'s buttons', inside.join());
    await axe(page, 'the quit prompt');
    const stayed = await activate(page, await readTree(page), 'quit_stay_button');
    check(stayed.title === menu.title && stayed.focus === 'main_help_button',
      'closing the dialog gives the focus back to where it was under it', JSON.stringify(stayed));

    // The browser's text size, 1.5 times its usual, is the app's text scale.
    await page.goto(served.origin);
    await started(page);
    const usual = await page.$eval('[data-box=main_title]', (title) => title.offsetHeight);
    await page.evaluate(() => { document.documentElement.style.fontSize = '24px'; });
    await page.waitForFunction((h) => document.querySelector('[data-box=main_title]')
      .offsetHeight !== h, { timeout: 10000 }, usual).catch(() => {});
    await placed(page, 'the start screen at text scale 1.5',
      shown('start-large', [], ['--text-scale', '1.5']));
  } finally {
    await browser.close();
    served.server.kill();
  }
}

try {
  await main();
} catch (problem) {
  check(false, 'the accessibility test runs to its end', problem.stack);
}
if (!failures) rmSync(work, { recursive: true, force: true });
console.log(`a11y: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
