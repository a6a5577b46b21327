// The page around the app: the Emscripten module's settings, the history entry that turns the
// browser's Back into the app's back key, the closing notice, and the service worker.
'use strict';

const guidePage = {
  // performance.now() of the first paint and of the latest, and how long the app worked on the
  // latest (handling the events, laying out, drawing); read by the browser test and benchmark.
  firstFrameAt: null,
  lastPaintAt: null,
  lastPaintWork: null,
  paints: 0,
  // The input events the app has handled, and how many of them ended a gesture (a release, a
  // key): a driver of the page waits on these to know that its input was taken.
  inputs: 0,
  gestureEnds: 0,
  // The app's exit status once it has ended.
  exitStatus: null,

  painted(count, workMs) {
    this.paints = count;
    this.lastPaintAt = performance.now();
    this.lastPaintWork = workMs;
    if (this.firstFrameAt !== null) return;
    this.firstFrameAt = this.lastPaintAt;
    // In the same task as the frame's drawing, so that the browser shows the two together.
    document.getElementById('loading').hidden = true;
    document.getElementById('poster').hidden = true;
    console.log('guide: first frame');
    keepOffline();
  },

  took(inputs, gestureEnds) {
    this.inputs = inputs;
    this.gestureEnds = gestureEnds;
  },

  // A page cannot close its own tab: it says so instead.
  closed(status) {
    this.exitStatus = status;
    window.removeEventListener('popstate', onBack);
    document.getElementById('canvas').hidden = true;
    document.getElementById('loading').hidden = true;
    document.getElementById('poster').hidden = true;
    const notice = document.getElementById('closed');
    if (status !== 0) {
      notice.textContent = 'The guide stopped with an error. Reload the page to start again.';
    }
    notice.hidden = false;
    console.log('guide: closed ' + status);
  },
};

// The app keeps one history entry above the page's own: Back pops it, the app gets its back key,
// and the entry goes back on for the next time.
function onBack() {
  history.pushState({ guide: 'app' }, '');
  if (Module.calledRun) Module._guide_back();
}
history.replaceState({ guide: 'page' }, '');
history.pushState({ guide: 'app' }, '');
window.addEventListener('popstate', onBack);

var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

// The service worker's copy of the app is fetched once the app is on screen, so that it does
// not share a slow connection with the files the first screen waits for.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((problem) => {
    console.warn('guide: no offline copy: ' + problem);
  });
}
