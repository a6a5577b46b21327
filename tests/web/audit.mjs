// The page-speed audit of the served web build: Lighthouse's mobile preset (its emulated phone,
// simulated slow network and 4x slower CPU) over RUNS fresh loads, each in a Chromium of its own
// with a fresh profile. Prints each run's category scores and metrics, the element of its largest
// paint, its long tasks as simulated, their medians, and the targets beside them.
// Usage: node audit.mjs SITE_DIR [RUNS]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import lighthouse from 'lighthouse';
import { launch, serve } from './browser.mjs';

const [site, runsArg = '3'] = process.argv.slice(2);
const runs = Number(runsArg);
const work = mkdtempSync(join(tmpdir(), 'guide-web-audit-'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = [
  ['first-contentful-paint', 'first contentful paint', 'ms'],
  ['largest-contentful-paint', 'largest contentful paint', 'ms'],
  ['total-blocking-time', 'total blocking time', 'ms'],
  ['speed-index', 'speed index', 'ms'],
  ['interactive', 'time to interactive', 'ms'],
  ['cumulative-layout-shift', 'cumulative layout shift', ''],
];
// What each run is to reach: a score, or a metric's most.
const targets = {
  performance: { least: 95 },
  accessibility: { least: 100 },
  'best-practices': { least: 100 },
  seo: { least: 100 },
  'largest-contentful-paint': { most: 1500 },
  'total-blocking-time': { most: 150 },
};
const verdict = (key, value) => {
  const target = targets[key];
  if (!target) return '';
  if (target.least !== undefined) {
    return value >= target.least ? `  (target >= ${target.least}: met)` :
      `  (target >= ${target.least}: NOT met)`;
  }
  return value <= target.most ? `  (target <= ${target.most}: met)` :
    `  (target <= ${target.most}: NOT met)`;
};

// What a run left below its best: the audits of a category that lost points, with their titles.
function shortfalls(lhr) {
  const lines = [];
  for (const name of categories) {
    for (const ref of lhr.categories[name].auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
        lines.push(`    ${name}: ${ref.id} (${audit.score}): ${audit.title}` +
          (audit.displayValue ? ` - ${audit.displayValue}` : ''));
      }
    }
  }
  return lines;
}

const { server, origin } = await serve(site, join(work, 'server.log'));
const results = [];
try {
  for (let i = 0; i < runs; i++) {
    const browser = await launch(join(work, `profile-${i}`));
    try {
      const port = Number(new URL(browser.wsEndpoint()).port);
      const { lhr, artifacts } =
        await lighthouse(origin, { port, output: 'json', logLevel: 'error' });
      if (lhr.runtimeError) console.log(`run ${i + 1}: ${lhr.runtimeError.code}`);
      const scores = Object.fromEntries(categories.map((name) =>
        [name, Math.round((lhr.categories[name].score ?? NaN) * 100)]));
      const values = Object.fromEntries(metrics.map(([id]) =>
        [id, lhr.audits[id].numericValue ?? NaN]));
      // The audit's own account of the element, or else the trace's last candidate for it.
      const candidate = (artifacts.Trace?.traceEvents ?? [])
        .filter((e) => e.name === 'largestContentfulPaint::Candidate' && e.args?.data?.isMainFrame)
        .at(-1)?.args.data;
      const lcp = lhr.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]
        ?.node?.snippet ?? (candidate ? `${candidate.nodeName} (${candidate.type}, ${
          candidate.size} px²)` : 'none');
      const longTasks = (lhr.audits['long-tasks']?.details?.items ?? []).map((task) =>
        `${task.url.startsWith(origin) ? task.url.slice(origin.length) || '/' : task.url} at ${
          task.startTime.toFixed(0)} for ${task.duration.toFixed(0)} ms`);
      console.log(`run ${i + 1}: ` + categories.map((name) => `${name} ${scores[name]}`)
        .join(', ') + '; ' + metrics.map(([id, , unit]) =>
        `${id} ${values[id].toFixed(unit ? 0 : 3)}${unit}`).join(', '));
      console.log(`  largest contentful paint: ${lcp}`);
      console.log(`  long tasks: ${longTasks.join(', ') || 'none'}`);
      for (const line of shortfalls(lhr)) console.log(line);
      results.push({ scores, values });
    } finally {
      await browser.close();
    }
  }
} finally {
  server.kill();
  rmSync(work, { recursive: true, force: true });
}

console.log(`medians of ${runs} runs (the lowest score in brackets):`);
for (const name of categories) {
  const scores = results.map((r) => r.scores[name]);
  const low = Math.min(...scores);
  console.log(`  ${name}: ${median(scores)} (${low})${verdict(name, low)}`);
}
for (const [id, title, unit] of metrics) {
  const values = results.map((r) => r.values[id]);
  const high = Math.max(...values);
  const shown = (v) => v.toFixed(unit ? 0 : 3) + (unit ? ` ${unit}` : '');
  console.log(`  ${title}: ${shown(median(values))} (at most ${shown(high)})${verdict(id, high)}`);
}
