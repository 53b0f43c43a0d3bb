// Prints how long the page takes after an edit of a 127-channel plan until
// its findings and figures are current, and until every file, the diff and
// the chart are: the median and the slowest of the page's own Performance
// API measures (vexar-findings, vexar-recompute) over a run of edits. A figure to
// read, not a test: nothing here fails on time.
//   node recompute_bench.mjs [edits]
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { editField, launchBrowser, openFile, openPage, removeFolder, scratchFolder, sourceDir } from './page_support.mjs';

const edits = Number(process.argv[2] || 40);
const folder = scratchFolder();
const planFile = join(folder, 'Vexar.Chn');
writeFileSync(planFile, execFileSync('python3', [join(sourceDir, 'bench/generate_plan.py'), '127']));
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser);
  await openFile(page, planFile);
  await page.evaluate(() => performance.clearMeasures());
  for (let i = 0; i < edits; ++i) {
    await editField(page, 5 + (i % 127), 'tone1', i % 2 === 0 ? '100.0' : '88.5');
  }
  const durations = (name) => page.evaluate((measure) => performance.getEntriesByName(measure)
    .map((entry) => entry.duration).sort((x, y) => x - y), name);
  for (const [name, what] of [['vexar-findings', 'findings and figures'],
                              ['vexar-recompute', 'everything (files, diff, chart)']]) {
    const times = await durations(name);
    const median = times[Math.floor(times.length / 2)];
    console.log(`${what} after an edit of a 127-channel plan: median ${median.toFixed(1)} ms, ` +
                `slowest ${times[times.length - 1].toFixed(1)} ms over ${times.length} edits`);
  }
} finally {
  await browser.close();
  removeFolder(folder);
}
