// Driving the app in a page as a reader would, and knowing when it has answered: each step
// waits for the app's own signal (a gesture ended, a frame presented), never for a span of time.

// The app's own account of itself on the page's current load.
export const appState = (page) => page.evaluate(() => ({ load: performance.timeOrigin,
  paints: guidePage.paints, inputs: guidePage.inputs, ends: guidePage.gestureEnds,
  exit: guidePage.exitStatus }));

// Waits until the app has presented its first frame on the page's current load, and a frame of
// the browser's after it; returns the load's time origin.
export async function started(page) {
  await page.waitForFunction(
    () => typeof guidePage !== 'undefined' && guidePage.firstFrameAt !== null,
    { timeout: 60000, polling: 'raf' });
  await afterFrames(page, 2);
  return (await appState(page)).load;
}

export function afterFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), count);
}

// Drives one page of the app: each input is sent, then waited on until the app reports that it
// has taken it (one more gesture ended, or the app ended); an input that the app never saw at
// all is sent again, and a page that has reloaded meanwhile is brought back to where it was by
// the inputs so far.
export class Driver {
  constructor(page) {
    this.page = page;
    this.done = [];
    this.load = null;
    this.resent = 0;
  }

  async open(url) {
    await this.page.goto(url);
    this.done = [];
    this.load = await started(this.page);
  }

  async reloaded() {
    try {
      return (await appState(this.page)).load !== this.load;
    } catch {
      return true;
    }
  }

  // After a reload: the app's start again, and the inputs so far on it.
  async replay() {
    console.log(`  the page reloaded; ${this.done.length} inputs again`);
    this.load = await started(this.page);
    for (const input of this.done) await this.send(input);
  }

  async step(what, send) {
    const input = { what, send };
    for (let replays = 0; ; replays++) {
      try {
        if (await this.reloaded()) await this.replay();
        await this.send(input);
        this.done.push(input);
        return;
      } catch (problem) {
        if (replays >= 2 || !(await this.reloaded())) throw problem;
      }
    }
  }

  async send({ what, send }) {
    // Half a second at 60 frames a second without any of the input reaching the app.
    const lostAfterFrames = 30;
    for (let attempt = 1; attempt <= 3; attempt++) {
      const before = await appState(this.page);
      await this.page.evaluate(() => { window.guideFramesWaited = 0; });
      await send(this.page);
      const outcome = await (await this.page.waitForFunction((ends, inputs, lostAfter) => {
        if (guidePage.gestureEnds > ends || guidePage.exitStatus !== null) return 'taken';
        if (++window.guideFramesWaited > lostAfter && guidePage.inputs === inputs) return 'lost';
        return false;
      }, { timeout: 20000, polling: 'raf' }, before.ends, before.inputs, lostAfterFrames))
        .jsonValue();
      if (outcome === 'taken') return;
      this.resent++;
      console.log(`  the app never saw ${what}; sent again`);
    }
    throw new Error(`the app never saw ${what}, sent three times`);
  }
}
