// What the page's tests and its benchmark share: the browser, the page
// opened from file://, the native vexar that gives the bytes to compare
// with, and the downloads read back as bytes.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync, copyFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const pagePath = resolve(process.env.VEXAR_PAGE || join(sourceDir, 'build/web/vexar.html'));
export const nativeVexar = resolve(process.env.VEXAR_NATIVE || join(sourceDir, 'build/dev/vexar'));
export const examples = join(sourceDir, 'examples');

// Debian's chromium: the one that VEXAR_CHROMIUM names, else the first on
// PATH. No browser is downloaded.
function chromiumExecutable() {
  if (process.env.VEXAR_CHROMIUM) return process.env.VEXAR_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set VEXAR_CHROMIUM');
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumExecutable(), args: ['--disable-gpu'] });
}

export function scratchFolder() { return mkdtempSync(join(tmpdir(), 'vexar-page-')); }
export function removeFolder(folder) { rmSync(folder, { recursive: true, force: true }); }

// The native vexar in the folder; its status, standard output and error.
export function native(folder, words) {
  const run = spawnSync(nativeVexar, words, { cwd: folder, input: '', maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

// A folder holding the plan's bytes as Vexar.Chn, run natively with the
// words given; its files are read from it afterwards.
export function nativeFolderWith(planBytes) {
  const folder = scratchFolder();
  writeFileSync(join(folder, 'Vexar.Chn'), planBytes);
  return folder;
}

export function readIn(folder, name) { return readFileSync(join(folder, name)); }
export function copyInto(folder, file, name) { copyFileSync(file, join(folder, name)); }

// A page of its own context (its own storage), opened from file://, that
// records every request and every console error; dialogs are accepted.
export async function openPage(browser, viewport = { width: 1280, height: 900 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const seen = { requests: [], errors: [] };
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('console', (message) => { if (message.type() === 'error') seen.errors.push(message.text()); });
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('#loading[hidden]', { state: 'attached' });
  await settled(page);
  return { page, context, seen };
}

// Until the page has made every figure, finding and link of the last open
// or edit.
export async function settled(page) {
  await page.waitForFunction(() => !document.body.hasAttribute('data-busy'));
}

export async function openFile(page, file) {
  await page.setInputFiles('input[type=file]', file);
  await settled(page);
}

// The bytes behind a download link, or null where the link is not offered.
export async function downloadBytes(page, name) {
  const bytes = await page.evaluate(async (wanted) => {
    const link = Array.from(document.querySelectorAll('a[download]'))
      .find((a) => a.getAttribute('download') === wanted);
    if (!link || link.getAttribute('aria-disabled') === 'true' || !link.href) return null;
    const response = await fetch(link.href);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  }, name);
  return bytes === null ? null : Buffer.from(bytes);
}

export async function downloadNames(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('a[download]'))
    .filter((a) => a.getAttribute('aria-disabled') !== 'true' && a.href)
    .map((a) => a.getAttribute('download')));
}

// Types the text into the field of the plan line, as a user does.
export async function editField(page, line, field, text) {
  await page.fill(`tr[data-line="${line}"] input[name="${field}"]`, text);
  await settled(page);
}
