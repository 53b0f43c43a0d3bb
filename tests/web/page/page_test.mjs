// The page in headless Chromium, opened from file://: what it offers is what
// the native vexar makes of the same plan, byte for byte.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  copyInto, downloadBytes, downloadNames, editField, examples, launchBrowser, native,
  nativeFolderWith, openFile, openPage, readIn, removeFolder, scratchFolder, settled,
} from './page_support.mjs';

const examplePlan = join(examples, 'Vexar.Chn');
const imageNames = ['VexarRx.Bin', 'VexarTx.Bin', 'VexarPL.Bin'];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// A page for the test; when it ends, the page made no request but for
// file:, data: and blob: and wrote no console error.
async function withPage(work, viewport) {
  const opened = await openPage(browser, viewport);
  try {
    await work(opened.page);
  } finally {
    await opened.context.close();
  }
  const elsewhere = opened.seen.requests.filter((url) => !/^(file|data|blob):/.test(url));
  assert.deepEqual(elsewhere, [], 'requests other than file:, data: and blob:');
  assert.deepEqual(opened.seen.errors, [], 'console errors');
}

// The images and the report that the native vexar makes of the plan.
function nativeResults(planBytes) {
  const runFolder = nativeFolderWith(planBytes);
  const reportFolder = nativeFolderWith(planBytes);
  try {
    const run = native(runFolder, ['--no-wait', '--plain']);
    const report = native(reportFolder, ['report']);
    const made = { status: run.status, report: readIn(reportFolder, 'Vexar.html') };
    if (run.status === 0) for (const name of imageNames) made[name] = readIn(runFolder, name);
    made.check = JSON.parse(native(reportFolder, ['check', '--json']).stdout.toString());
    return made;
  } finally {
    removeFolder(runFolder);
    removeFolder(reportFolder);
  }
}

// Every download of a plan that converts is the native run's.
async function assertDownloadsAreNatives(page, planBytes) {
  assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), planBytes);
  const made = nativeResults(planBytes);
  assert.equal(made.status, 0);
  for (const name of imageNames) assert.deepEqual(await downloadBytes(page, name), made[name], name);
  assert.deepEqual(await downloadBytes(page, 'Vexar.html'), made.report, 'Vexar.html');
}

// Each finding element with its severity, line, column and text.
async function pageFindings(page) {
  return page.$$eval('[data-severity]', (items) => items.map((item) => ({
    severity: item.getAttribute('data-severity'),
    line: item.getAttribute('data-line'),
    column: item.getAttribute('data-column'),
    text: item.textContent,
  })));
}

function assertFindingsAreChecks(found, check) {
  assert.equal(found.length, check.findings.length, 'one element per finding');
  check.findings.forEach((finding, i) => {
    const shown = found.find((f) => f.severity === finding.severity &&
      f.line === (finding.line === null ? '' : String(finding.line)) &&
      f.column === (finding.column === null ? '' : String(finding.column)) &&
      f.text.includes(finding.message));
    assert.ok(shown, `finding ${i} shown: ${JSON.stringify(finding)}`);
  });
}

// The line of the plan's bytes with the text right-aligned in columns
// first to first + width - 1, as an editor that counts columns writes it.
function withColumns(planBytes, lineNumber, first, width, text) {
  const lines = planBytes.toString('latin1').split('\r\n');
  const line = lines[lineNumber - 1].padEnd(first - 1 + width, ' ');
  lines[lineNumber - 1] = line.slice(0, first - 1) + text.padStart(width, ' ') + line.slice(first - 1 + width);
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

test('the example plan gives the native run\'s bytes, and so does an edit of it', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    assert.equal(await page.locator('input[type=file]').count(), 1);
    await openFile(page, examplePlan);
    assert.equal(await page.locator('tr[data-line]').count(), 8);
    assert.equal(await page.inputValue('tr[data-line="7"] input[name="tx"]'), '147.3000');
    await assertDownloadsAreNatives(page, plan);
    assertFindingsAreChecks(await pageFindings(page), nativeResults(plan).check);

    // A download by a click saves the same bytes.
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.click('a[download="Vexar.Chn"]')]);
    assert.equal(download.suggestedFilename(), 'Vexar.Chn');
    assert.deepEqual(readFileSync(await download.path()), plan);

    // From the edit's event on, the page is busy until all of it is current.
    assert.ok(await page.evaluate(() => {
      const input = document.querySelector('tr[data-line="7"] input[name="tx"]');
      input.value = '147.325';
      input.dispatchEvent(new Event('input', { bubbles: true }));
      return document.body.hasAttribute('data-busy');
    }));
    await settled(page);
    const edited = withColumns(plan, 7, 1, 8, '147.325');
    await assertDownloadsAreNatives(page, edited);
    const diffFolder = nativeFolderWith(edited);
    try {
      writeFileSync(join(diffFolder, 'Opened.Chn'), plan);
      const diff = native(diffFolder, ['diff', 'Opened.Chn', 'Vexar.Chn']);
      assert.match(diff.stdout.toString(), /burn again: VexarTx.Bin/);
      assert.equal(await page.textContent('#diff'), diff.stdout.toString() + diff.stderr);
    } finally {
      removeFolder(diffFolder);
    }
    // Typed key by key, the field keeps the focus.
    const tone = page.locator('tr[data-line="8"] input[name="tone2"]');
    await tone.click();
    for (const key of '100.0') {
      await page.keyboard.type(key);
      await settled(page);
    }
    assert.ok(await tone.evaluate((input) => input === document.activeElement), 'the field keeps the focus');
    assert.equal(await tone.inputValue(), '100.0');
    await assertDownloadsAreNatives(page, withColumns(edited, 8, 61, 5, '100.0'));

    // Undo and redo step through the edits, from the keyboard and the buttons.
    await page.keyboard.press('Control+Z');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), edited);
    await page.click('#undo');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);
    assert.equal(await page.inputValue('tr[data-line="7"] input[name="tx"]'), '147.3000');
    await page.keyboard.press('Control+Y');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), edited);

    // The plan and its edits survive a reload.
    await page.reload();
    await page.waitForSelector('#loading[hidden]', { state: 'attached' });
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), edited);
    assert.match(await page.textContent('#storage-note'), /never sent anywhere/);
  });
});

test('the keyboard alone reaches and edits a field, and every control has a name', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    await openFile(page, examplePlan);
    const target = 'tr[data-line="5"] input[name="tx"]';
    let reached = false;
    for (let presses = 0; presses < 40 && !reached; ++presses) {
      await page.keyboard.press('Tab');
      reached = await page.evaluate((selector) => document.activeElement === document.querySelector(selector), target);
    }
    assert.ok(reached, 'Tab reaches the first field');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('146.52');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), withColumns(plan, 5, 1, 8, '146.52'));
    await page.keyboard.press('Control+Z');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);
    const unnamed = await page.evaluate(() => Array.from(document.querySelectorAll('input, select, button'))
      .filter((control) => !(control.getAttribute('aria-label') || control.labels?.length ||
                             control.textContent.trim()))
      .map((control) => control.outerHTML));
    assert.deepEqual(unnamed, []);
  });
});

test('a text longer than its field is refused in check\'s words and the plan stays', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    await openFile(page, examplePlan);
    await editField(page, 5, 'tx', '146.52500');
    const refusal = await page.textContent('tr[data-line="5"] .refusal[data-field="tx"]');
    assert.equal(refusal, 'the transmit frequency "146.52500" is cut by its 8 columns: "146.5250" is read');
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);
  });
});

test('lines are added, moved and removed, and undo takes each back', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    const lines = plan.toString('latin1').split('\r\n');
    const planOf = (changed) => Buffer.from(changed.join('\r\n'), 'latin1');
    await openFile(page, examplePlan);
    const steps = [
      ['Move line 5 down', planOf([...lines.slice(0, 4), lines[5], lines[4], ...lines.slice(6)])],
      ['Remove line 7', planOf([...lines.slice(0, 4), lines[5], lines[4], ...lines.slice(7)])],
      ['Add a line before line 5', planOf([...lines.slice(0, 4), '', lines[5], lines[4], ...lines.slice(7)])],
    ];
    for (const [label, expected] of steps) {
      await page.click(`button[aria-label="${label}"]`);
      await settled(page);
      assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), expected, label);
    }
    assert.equal(await page.locator('tr[data-line]').count(), 8);
    for (let i = steps.length - 2; i >= -1; --i) {
      await page.click('#undo');
      await settled(page);
      assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), i < 0 ? plan : steps[i][1]);
    }
    assert.ok(await page.isDisabled('#undo'));
  });
});

test('rows pasted from a spreadsheet become channel lines', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    await openFile(page, examplePlan);
    await page.focus('tr[data-line="12"] input[name="tx"]');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '146.4000\t146.4000\t9\t.0125\t88.5\t\r\n');
      document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await settled(page);
    assert.equal(await page.locator('tr[data-line]').count(), 9);
    assert.equal(await page.inputValue('tr[data-line="12"] input[name="channel"]'), '9');
    const pasted = await downloadBytes(page, 'Vexar.Chn');
    const folder = nativeFolderWith(pasted);
    try {
      assert.ok(native(folder, ['check']).status <= 1, 'no error');
      const lines = pasted.toString('latin1').split('\r\n');
      assert.equal(lines[11], '146.4000  146.4000     9            .0125         88.5');
    } finally {
      removeFolder(folder);
    }

    // A row that a line cannot hold is refused in check's words.
    await page.focus('tr[data-line="5"] input[name="rx"]');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '146.4000\t146.40000\t9\n');
      document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await settled(page);
    assert.equal(await page.textContent('#paste-refusal'), 'The rows are not pasted: row 1: the receive ' +
      'frequency "146.40000" is cut by its 8 columns: "146.4000" is read');
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), pasted);
  });
});

test('the chip files are those of export, for each format', async () => {
  await withPage(async (page) => {
    await openFile(page, examplePlan);
    const folder = nativeFolderWith(readFileSync(examplePlan));
    try {
      native(folder, ['--no-wait', '--plain']);
      for (const [chip, format] of [['2716', 'bin'], ['2716', 'ihex'], ['27C010', 'srec'], ['2764', 'srec']]) {
        await page.selectOption('select[name=chip]', chip);
        await page.selectOption('select[name=format]', format);
        await settled(page);
        const out = `out-${chip}-${format}`;
        assert.equal(native(folder, ['export', '--chip', chip, '--format', format, '-o', out]).status, 0);
        const names = (await downloadNames(page)).filter((name) => name.includes(`.${chip}.`));
        const expected = imageNames.map((image) => image.replace('.Bin', `.${chip}.${{ bin: 'bin', ihex: 'hex', srec: 'srec' }[format]}`));
        assert.deepEqual(names.sort(), expected.sort());
        for (const name of expected) {
          assert.deepEqual(await downloadBytes(page, name), readIn(join(folder, out), name), name);
        }
      }
      const options = await page.$$eval('select[name=chip] option', (all) => all.map((o) => o.value));
      assert.ok(options.includes('27C256') && options.includes('27512'));
    } finally {
      removeFolder(folder);
    }
  });
});

test('a CHIRP export opens as import writes it, after the tone question', async () => {
  await withPage(async (page) => {
    await openFile(page, join(examples, 'radio.csv'));
    await page.waitForSelector('select[name=first-tone]', { state: 'visible' });
    await page.selectOption('select[name=first-tone]', 'receive');
    await page.click('#import-answer');
    await settled(page);
    const folder = scratchFolder();
    try {
      copyInto(folder, join(examples, 'radio.csv'), 'radio.csv');
      assert.equal(native(folder, ['import', 'radio.csv', '--first-tone', 'receive']).status, 0);
      const imported = readIn(folder, 'Vexar.Chn');
      assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), imported);
      await assertDownloadsAreNatives(page, imported);
    } finally {
      removeFolder(folder);
    }
  });
});

test('the plan\'s own CSV opens as import writes it', async () => {
  await withPage(async (page) => {
    const folder = scratchFolder();
    try {
      copyInto(folder, examplePlan, 'Vexar.Chn');
      const csv = native(folder, ['plan', '--csv']);
      assert.equal(csv.status, 0);
      const list = join(folder, 'plan.csv');
      writeFileSync(list, csv.stdout);
      const importFolder = scratchFolder();
      try {
        writeFileSync(join(importFolder, 'plan.csv'), csv.stdout);
        assert.equal(native(importFolder, ['import', 'plan.csv']).status, 0);
        await openFile(page, list);
        assert.equal(await page.locator('select[name=first-tone]:visible').count(), 0);
        assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), readIn(importFolder, 'Vexar.Chn'));
      } finally {
        removeFolder(importFolder);
      }
    } finally {
      removeFolder(folder);
    }
  });
});

test('the band chart is the report\'s, and printed, the page is the report\'s sheet', async () => {
  await withPage(async (page) => {
    await openFile(page, examplePlan);
    const report = nativeResults(readFileSync(examplePlan)).report.toString();
    const charts = await page.evaluate((nativeReport) => {
      const chart = document.getElementById('band-chart').shadowRoot;
      const svgs = new DOMParser().parseFromString(nativeReport, 'text/html').querySelectorAll('svg');
      return { shown: Array.from(chart.querySelectorAll('svg')).map((svg) => svg.outerHTML),
               report: Array.from(svgs).map((svg) => svg.outerHTML) };
    }, report);
    assert.ok(charts.report.length > 1);
    assert.deepEqual(charts.shown, charts.report);
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const shown = await page.evaluate((nativeReport) => {
      const sheet = document.getElementById('print-sheet');
      const body = new DOMParser().parseFromString(nativeReport, 'text/html').body;
      return { sheet: getComputedStyle(sheet).display,
               main: getComputedStyle(document.querySelector('main')).display,
               text: sheet.shadowRoot.querySelector('div').textContent, reportText: body.textContent };
    }, report);
    assert.equal(shown.sheet, 'block');
    assert.equal(shown.main, 'none');
    assert.ok(shown.text.includes('146.5250'), 'the sheet holds the channels');
    assert.equal(shown.text.trim(), shown.reportText.trim());
  });
});

test('a plan that stops the run offers no image or chip file, and tells the stop at its field', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(join(examples, 'mistakes/Vexar.Chn'));
    const made = nativeResults(plan);
    assert.notEqual(made.status, 0);
    await openFile(page, join(examples, 'mistakes/Vexar.Chn'));
    for (const name of imageNames) assert.equal(await downloadBytes(page, name), null, name);
    assert.deepEqual((await downloadNames(page)).filter((name) => /^Vexar(Rx|Tx|PL)\./.test(name)), []);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);
    assert.deepEqual(await downloadBytes(page, 'Vexar.html'), made.report);
    assertFindingsAreChecks(await pageFindings(page), made.check);
    const stop = made.check.stop;
    assert.match(await page.textContent(`tr[data-line="${stop.line}"] + tr.line-findings .stop`),
      new RegExp(`error ${stop.error}`));
    assert.equal(await page.locator(`tr[data-line="${stop.line}"] input.stops-here`).count(), 1);

    // Mended at its field, the plan converts, and the findings follow the edit.
    const field = made.check.findings.find((f) => f.line === stop.line && f.column === stop.column).field;
    assert.equal(field, 'tone1');
    await editField(page, stop.line, field, '141.3');
    const mended = await downloadBytes(page, 'Vexar.Chn');
    const after = nativeResults(mended);
    assert.equal(after.check.stop, null);
    assertFindingsAreChecks(await pageFindings(page), after.check);
    assert.equal(await page.locator('input.stops-here, li.stop').count(), 0);
    assert.equal(after.status, 0);
    for (const name of imageNames) assert.deepEqual(await downloadBytes(page, name), after[name], name);
  });
});

test('a file that is no plan gives an alert, and the open plan stays', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    await openFile(page, examplePlan);
    const folder = scratchFolder();
    try {
      const withNul = join(folder, 'nul.bin');
      writeFileSync(withNul, Buffer.concat([plan.subarray(0, 20), Buffer.from([0]), plan.subarray(20)]));
      const shortHeader = join(folder, 'short.chn');
      writeFileSync(shortHeader, 'TITLE\r\nTX FREQ\r\n');
      for (const file of [withNul, shortHeader]) {
        await openFile(page, file);
        const alert = page.locator('[role=alert]');
        assert.equal(await alert.count(), 1);
        assert.ok(await alert.isVisible());
        assert.match(await alert.textContent(), /is not opened/);
        assert.equal(await page.locator('tr[data-line]').count(), 8);
        assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);
      }
    } finally {
      removeFolder(folder);
    }
  });
});

test('a file dropped onto the page opens, and an open that would drop edits asks first', async () => {
  await withPage(async (page) => {
    const plan = readFileSync(examplePlan);
    await page.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'Vexar.Chn'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, Array.from(plan));
    await page.waitForSelector('tr[data-line="12"]');
    await settled(page);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), plan);

    await editField(page, 5, 'step', '.025');
    const edited = await downloadBytes(page, 'Vexar.Chn');
    const asked = [];
    page.removeAllListeners('dialog');
    page.on('dialog', (dialog) => {
      asked.push(dialog.type());
      if (dialog.type() === 'confirm') asked.push(dialog.message());
      // The close goes on; the open does not.
      if (dialog.type() === 'beforeunload') dialog.accept(); else dialog.dismiss();
    });
    await page.click('#new-plan');
    await settled(page);
    assert.deepEqual(asked.slice(0, 1), ['confirm']);
    assert.match(asked[1], /not downloaded/);
    assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), edited);

    // Closing the page asks too.
    const closed = page.waitForEvent('close');
    await page.close({ runBeforeUnload: true });
    await closed;
    assert.deepEqual(asked.slice(2), ['beforeunload']);
  });
});

test('a new plan is one click and downloads in CR LF', async () => {
  await withPage(async (page) => {
    await openFile(page, examplePlan);
    await page.click('#new-plan');
    await settled(page);
    const folder = scratchFolder();
    try {
      native(folder, ['new']);
      const fresh = readIn(folder, 'Vexar.Chn');
      assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'), fresh);
      assert.equal(await page.locator('tr[data-line]').count(), 0);
      await page.click('#add-line');
      await settled(page);
      await editField(page, 5, 'tx', '146.52');
      await editField(page, 5, 'rx', '146.52');
      const planned = await downloadBytes(page, 'Vexar.Chn');
      assert.deepEqual(planned, Buffer.concat([fresh, Buffer.from('  146.52    146.52\r\n')]));

      // Rows pasted outside the fields go after the last line.
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData('text/plain', '446.0\t446.0\t2\r\n');
        document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      });
      await settled(page);
      assert.deepEqual(await downloadBytes(page, 'Vexar.Chn'),
        Buffer.concat([fresh, Buffer.from('  146.52    146.52\r\n   446.0     446.0     2\r\n')]));
    } finally {
      removeFolder(folder);
    }
  });
});

// The screenshot's pixels, drawn in the page: how many colours it holds.
async function coloursOf(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length && colours.size < 64; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return colours.size;
  }, png.toString('base64'));
}

for (const viewport of [{ width: 1280, height: 900 }, { width: 390, height: 844 }]) {
  test(`the page at ${viewport.width}x${viewport.height} is drawn and does not scroll sideways`, async () => {
    await withPage(async (page) => {
      await openFile(page, examplePlan);
      const png = await page.screenshot();
      // Kept for a person to look at where VEXAR_SCREENSHOTS names a folder.
      if (process.env.VEXAR_SCREENSHOTS) {
        writeFileSync(join(process.env.VEXAR_SCREENSHOTS, `page-${viewport.width}x${viewport.height}.png`), png);
      }
      assert.ok(await coloursOf(page, png) > 8, 'the screenshot is not blank');
      const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} wide in ${widths[1]}`);
    }, viewport);
  });
}
