// The page's script: layout and events. Every rule of the plan, its fields,
// dividers and tones comes from the C++ code, through the commands run over
// the in-memory file system and the few functions that the entry exports.
'use strict';

// ---- The bridge to the WebAssembly ----

let commandOutput = [];
let commandErrors = [];
Module.stdin = function () { return null; };
Module.stdout = function (byte) { if (byte !== null) commandOutput.push(byte); };
Module.stderr = function (byte) { if (byte !== null) commandErrors.push(byte); };

const textEncoder = new TextEncoder();
const textDecoder = new TextDecoder();

function bytesOfText(text) { return textEncoder.encode(text); }
function textOfBytes(bytes) { return textDecoder.decode(bytes); }

// Calls an exported function with the byte arrays given as (pointer, size)
// pairs in their places; the other arguments pass as they are.
function callWithBytes(fn, args) {
  const pointers = [];
  const words = [];
  try {
    for (const arg of args) {
      if (arg instanceof Uint8Array) {
        const pointer = Module._malloc(Math.max(arg.length, 1));
        pointers.push(pointer);
        HEAPU8.set(arg, pointer);
        words.push(pointer, arg.length);
      } else {
        words.push(arg);
      }
    }
    return fn.apply(null, words);
  } finally {
    for (const pointer of pointers) Module._free(pointer);
  }
}

function answerBytes() {
  const pointer = Module._vexarAnswer();
  return HEAPU8.slice(pointer, pointer + Module._vexarAnswerSize());
}
function answerJson() { return JSON.parse(textOfBytes(answerBytes())); }

let folderCount = 0;

function removeTree(path) {
  for (const name of FS.readdir(path)) {
    if (name === '.' || name === '..') continue;
    const inner = path + '/' + name;
    if (FS.isDir(FS.stat(inner).mode)) removeTree(inner); else FS.unlink(inner);
  }
  FS.rmdir(path);
}

// A folder of its own, holding the files given ({name: bytes}), for the
// commands that work() runs in it; removed afterwards.
function inFolder(files, work) {
  const folder = '/work' + (++folderCount);
  FS.mkdir(folder);
  try {
    for (const name of Object.keys(files)) FS.writeFile(folder + '/' + name, files[name]);
    return work(folder);
  } finally {
    removeTree(folder);
  }
}

// The command line's words after "vexar", carried out as the console tool
// does: its status, standard output and standard error.
function vexar(words) {
  commandOutput = [];
  commandErrors = [];
  const line = bytesOfText(words.map(function (word) { return word + '\0'; }).join(''));
  const status = callWithBytes(Module._vexarRunCommandLine, [line]);
  FS.chdir('/');  // -C stays in its folder, which is removed afterwards
  return { status: status, stdout: Uint8Array.from(commandOutput),
           stderr: textOfBytes(Uint8Array.from(commandErrors)) };
}

function readIfThere(path) {
  try { return FS.readFile(path); } catch (e) { return null; }
}

// ---- What the page holds ----

const storageKey = 'vexar-page-plan';
let fields = [];       // the channel line's fields: name, title, column, width
let plan = null;       // the plan's bytes, with the edits
let openedPlan = null; // the plan as it was opened, for diff
let savedPlan = null;  // the bytes last downloaded (or opened): edits past it are unsaved
let planSource = '';   // what the plan came from, for the note
let undoStack = [];
let redoStack = [];
let lastEditKey = null; // the field that the last edit typed into, which one undo step holds
let pendingImport = null;
let results = null;    // what the last recompute made
let recomputeQueued = false;
let objectUrls = [];

const element = function (id) { return document.getElementById(id); };

function sameBytes(a, b) {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function hasUnsavedEdits() { return plan !== null && !sameBytes(plan, savedPlan); }

function base64OfBytes(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}
function bytesOfBase64(text) { return Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); }); }

function keepInStorage() {
  try {
    localStorage.setItem(storageKey, JSON.stringify({
      plan: base64OfBytes(plan), opened: base64OfBytes(openedPlan),
      saved: savedPlan ? base64OfBytes(savedPlan) : null, source: planSource }));
  } catch (e) {
    element('storage-note').textContent =
      'This browser keeps no copy of the plan (its storage is full or turned off).';
  }
}

// ---- Messages ----

function showAlert(text) {
  const box = element('alerts');
  box.textContent = '';
  const message = document.createElement('p');
  message.setAttribute('role', 'alert');
  message.className = 'alert';
  message.textContent = text;
  box.appendChild(message);
}
function clearAlert() { element('alerts').textContent = ''; }

function setBusy() { document.body.setAttribute('data-busy', ''); }

// ---- Opening ----

// The plan, as the page holds it from now on, with no edits yet.
function startPlan(bytes, source) {
  plan = bytes;
  openedPlan = bytes;
  savedPlan = bytes;
  planSource = source;
  undoStack = [];
  redoStack = [];
  lastEditKey = null;
  pendingImport = null;
  element('import-question').hidden = true;
  clearAlert();
  element('table-body').textContent = '';
  queueRecompute();
}

function mayDropEdits() {
  return !hasUnsavedEdits() ||
    window.confirm('The plan has edits that are not downloaded. Drop them?');
}

// The list imported as import writes it; asks which tone the radio sends
// where import needs to know.
function importList(name, bytes, firstTone) {
  const words = ['-C', null, 'import', name, '-o', 'plan/Vexar.Chn'];
  if (firstTone) words.push('--first-tone', firstTone);
  const files = {};
  files[name] = bytes;
  const outcome = inFolder(files, function (folder) {
    FS.mkdir(folder + '/plan');
    words[1] = folder;
    const run = vexar(words);
    return { run: run, plan: readIfThere(folder + '/plan/Vexar.Chn') };
  });
  if (outcome.run.status === 2 && !firstTone) {
    pendingImport = { name: name, bytes: bytes };
    element('import-question-text').textContent = outcome.run.stderr.trim();
    element('import-question').hidden = false;
    element('first-tone').focus();
    document.body.removeAttribute('data-busy');
    return;
  }
  if (outcome.run.status !== 0 || !outcome.plan) {
    showAlert('The list ' + name + ' cannot be imported:\n' + outcome.run.stderr.trim());
    document.body.removeAttribute('data-busy');
    return;
  }
  startPlan(outcome.plan, 'imported from ' + name);
}

// A file name that the in-memory folder can hold as the list's name.
function listName(name) {
  const plain = name.replace(/[\/\0]/g, '_');
  return plain === '' || plain === '.' || plain === '..' || plain === 'plan' ? 'list.csv' : plain;
}

function openFile(file) {
  if (!mayDropEdits()) return;
  setBusy();
  file.arrayBuffer().then(function (buffer) {
    const bytes = new Uint8Array(buffer);
    callWithBytes(Module._vexarOpening, [bytes]);
    const opening = answerJson();
    if (opening.kind === 'refused') {
      showAlert(file.name + ' is not opened: ' + opening.words + '.');
      document.body.removeAttribute('data-busy');
    } else if (opening.kind === 'list') {
      importList(listName(file.name), bytes, null);
    } else {
      startPlan(bytes, 'the file ' + file.name);
    }
  }, function () {
    showAlert(file.name + ' cannot be read.');
    document.body.removeAttribute('data-busy');
  });
}

function newPlan() {
  if (!mayDropEdits()) return;
  setBusy();
  const bytes = inFolder({}, function (folder) {
    vexar(['-C', folder, 'new']);
    return readIfThere(folder + '/Vexar.Chn');
  });
  startPlan(bytes, 'a new plan');
}

// ---- Edits ----

function applyEdit(bytes, key) {
  if (sameBytes(bytes, plan)) return;
  if (key === null || key !== lastEditKey) undoStack.push(plan);
  lastEditKey = key;
  redoStack = [];
  plan = bytes;
  queueRecompute();
}

function undo() {
  if (undoStack.length === 0) return;
  redoStack.push(plan);
  plan = undoStack.pop();
  lastEditKey = null;
  refreshInputs = true;
  queueRecompute();
}
function redo() {
  if (redoStack.length === 0) return;
  undoStack.push(plan);
  plan = redoStack.pop();
  lastEditKey = null;
  refreshInputs = true;
  queueRecompute();
}

// Whether the next render writes every input anew, also the one in focus.
let refreshInputs = false;

function editField(input) {
  const row = input.closest('tr');
  const line = Number(row.getAttribute('data-line'));
  const field = fields.findIndex(function (f) { return f.name === input.name; });
  const status = callWithBytes(Module._vexarEditField,
                               [plan, line, field, bytesOfText(input.value)]);
  const refusal = row.querySelector('.refusal[data-field="' + input.name + '"]');
  if (status !== 0) {
    refusal.textContent = textOfBytes(answerBytes());
    input.setAttribute('aria-invalid', 'true');
    return;
  }
  refusal.textContent = '';
  input.removeAttribute('aria-invalid');
  applyEdit(answerBytes(), line + ':' + input.name);
}

function editLines(fn, line) {
  callWithBytes(fn, [plan, line]);
  refreshInputs = true;
  applyEdit(answerBytes(), null);
}

function pasteRows(event, line) {
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  if (text.indexOf('\t') < 0 && text.indexOf('\n') < 0) return;  // one cell: the input takes it
  event.preventDefault();
  const status = callWithBytes(Module._vexarPasteRows, [plan, line, bytesOfText(text)]);
  if (status !== 0) {
    element('paste-refusal').textContent = 'The rows are not pasted: ' + textOfBytes(answerBytes());
    return;
  }
  element('paste-refusal').textContent = '';
  refreshInputs = true;
  applyEdit(answerBytes(), null);
}

// ---- Recomputing ----

function queueRecompute() {
  setBusy();
  if (recomputeQueued) return;
  recomputeQueued = true;
  setTimeout(function () {
    recomputeQueued = false;
    recompute();
  }, 0);
}

function parseJsonOutput(run) {
  try { return JSON.parse(textOfBytes(run.stdout)); } catch (e) { return null; }
}

// What the commands make of the plan, each in a folder that holds the plan
// alone, as the console tool's user would run them: first the findings and
// the figures, which the table shows, then the files to take away.
function computeFindings(made) {
  made.check = inFolder({ 'Vexar.Chn': plan }, function (folder) {
    return parseJsonOutput(vexar(['-C', folder, 'check', '--json']));
  });
  made.listing = inFolder({ 'Vexar.Chn': plan }, function (folder) {
    return parseJsonOutput(vexar(['-C', folder, 'plan', '--json']));
  });
}

function computeFiles(made) {
  const chip = element('chip').value;
  const format = element('format').value;
  made.diff = inFolder({ 'Opened.Chn': openedPlan, 'Vexar.Chn': plan }, function (folder) {
    const diff = vexar(['-C', folder, 'diff', 'Opened.Chn', 'Vexar.Chn']);
    return textOfBytes(diff.stdout) + diff.stderr;
  });
  inFolder({ 'Vexar.Chn': plan }, function (folder) {
    vexar(['-C', folder, 'report']);
    made.report = readIfThere(folder + '/Vexar.html');
  });
  inFolder({ 'Vexar.Chn': plan }, function (folder) {
    const run = vexar(['-C', folder, '--no-wait', '--plain']);
    made.runStatus = run.status;
    made.images = {};
    for (const name of ['VexarRx.Bin', 'VexarTx.Bin', 'VexarPL.Bin']) {
      made.images[name] = readIfThere(folder + '/' + name);
    }
    made.chipFiles = [];
    made.exportWords = '';
    if (run.status !== 0) return;
    FS.mkdir(folder + '/chips');
    const exported = vexar(['-C', folder, 'export', '--chip', chip, '--format', format, '-o', 'chips']);
    made.exportWords = exported.stderr.trim();
    if (exported.status !== 0) return;
    for (const name of FS.readdir(folder + '/chips').sort()) {
      if (name === '.' || name === '..') continue;
      made.chipFiles.push({ name: name, bytes: FS.readFile(folder + '/chips/' + name) });
    }
  });
}

// Each recompute counts one; the second half of one that a newer one
// overtook is dropped.
let recomputeCount = 0;

// The table's findings and figures first (measured as vexar-findings), then
// the files, the diff and the chart (all of it measured as vexar-recompute);
// body's data-busy goes when all of it is current.
function recompute() {
  const count = ++recomputeCount;
  performance.mark('vexar-recompute-start');
  results = {};
  computeFindings(results);
  renderTable();
  performance.measure('vexar-findings', 'vexar-recompute-start');
  setTimeout(function () {
    if (count !== recomputeCount) return;
    computeFiles(results);
    renderDownloads();
    renderDiff();
    renderChart();
    element('undo').disabled = undoStack.length === 0;
    element('redo').disabled = redoStack.length === 0;
    element('storage-note').textContent = 'The plan (' + planSource + ') and its edits are kept in ' +
      'this browser\u2019s own storage, never sent anywhere, until you open or start another plan.';
    keepInStorage();
    performance.measure('vexar-recompute', 'vexar-recompute-start');
    if (!recomputeQueued) document.body.removeAttribute('data-busy');
  }, 0);
}

// ---- Rendering ----

function cell(row, text, className) {
  const td = document.createElement('td');
  td.textContent = text === null || text === undefined ? '' : String(text);
  if (className) td.className = className;
  row.appendChild(td);
  return td;
}

function button(label, text, action) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.setAttribute('aria-label', label);
  b.title = label;
  b.addEventListener('click', action);
  return b;
}

const figureColumns = 7;

function madeText(value) {
  return value === null || value === undefined ? '' : String(value);
}

function toneText(hz, slot, code) {
  if (hz === null || hz === undefined) return '';
  return 'slot ' + slot + ': ' + code;
}

// The row of a channel line: its inputs, what the run makes of it, its
// actions; made once per line and updated in place.
function channelRow(line) {
  const row = document.createElement('tr');
  row.setAttribute('data-line', String(line));
  const head = document.createElement('th');
  head.scope = 'row';
  head.textContent = String(line);
  row.appendChild(head);
  for (const field of fields) {
    const td = document.createElement('td');
    const input = document.createElement('input');
    input.name = field.name;
    input.type = 'text';
    input.size = field.width + 1;
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('aria-label', field.title + ', line ' + line + ' (columns ' +
      field.column + ' to ' + (field.column + field.width - 1) + ')');
    input.addEventListener('input', function () { editField(input); });
    input.addEventListener('change', function () { editField(input); });
    input.addEventListener('blur', function () { lastEditKey = null; });
    input.addEventListener('paste', function (event) { pasteRows(event, line); });
    td.appendChild(input);
    const refusal = document.createElement('span');
    refusal.className = 'refusal';
    refusal.setAttribute('data-field', field.name);
    refusal.setAttribute('aria-live', 'polite');
    td.appendChild(refusal);
    row.appendChild(td);
  }
  for (let i = 0; i < figureColumns; ++i) cell(row, '', 'figure');
  const actions = document.createElement('td');
  actions.className = 'actions';
  actions.appendChild(button('Add a line before line ' + line, '+', function () {
    editLines(Module._vexarAddLine, line); }));
  actions.appendChild(button('Move line ' + line + ' up', '\u2191', function () {
    editLines(Module._vexarSwapLines, line - 1); }));
  actions.appendChild(button('Move line ' + line + ' down', '\u2193', function () {
    editLines(Module._vexarSwapLines, line); }));
  actions.appendChild(button('Remove line ' + line, '\u2715', function () {
    editLines(Module._vexarRemoveLine, line); }));
  row.appendChild(actions);
  return row;
}

function findingElement(finding, tag) {
  const item = document.createElement(tag);
  item.className = 'finding';
  item.setAttribute('data-severity', finding.severity);
  item.setAttribute('data-line', finding.line === null ? '' : String(finding.line));
  item.setAttribute('data-column', finding.column === null ? '' : String(finding.column));
  const badge = document.createElement('span');
  badge.className = 'severity';
  badge.textContent = finding.severity + (finding.field ? ' (' + finding.field + ')' : '') + ': ';
  item.appendChild(badge);
  item.appendChild(document.createTextNode(finding.message));
  return item;
}

// Each of these changes the page only where the value changes, so that a
// recompute redraws no more than what changed.
function setText(node, text) { if (node.textContent !== text) node.textContent = text; }
function setAttribute(node, name, value) {
  if (value === null) {
    if (node.hasAttribute(name)) node.removeAttribute(name);
  } else if (node.getAttribute(name) !== value) {
    node.setAttribute(name, value);
  }
}

// The row under a channel line that holds its findings and its stop.
function findingsRow(line, found, stop) {
  const notes = document.createElement('tr');
  notes.className = 'line-findings';
  const td = document.createElement('td');
  td.colSpan = 1 + fields.length + figureColumns + 1;
  const list = document.createElement('ul');
  found.forEach(function (finding, i) {
    const item = findingElement(finding, 'li');
    item.id = 'finding-' + line + '-' + i;
    list.appendChild(item);
  });
  if (stop) {
    const item = document.createElement('li');
    item.className = 'stop';
    item.textContent = 'The run stops here, at column ' + stop.column + ', with error ' +
      stop.error + (stop.place !== null ? ' at pgm-ctr: ' + stop.place : '') + '.';
    list.appendChild(item);
  }
  td.appendChild(list);
  notes.appendChild(td);
  return notes;
}

function renderTable() {
  callWithBytes(Module._vexarPlanRows, [plan]);
  const rows = answerJson();
  const body = element('table-body');
  const figures = {};
  if (results.listing && results.listing.lines) {
    for (const line of results.listing.lines) figures[line.line] = line;
  }
  const lines = new Set(rows.map(function (r) { return r.line; }));
  const findingsOf = {};
  const planFindings = [];
  const check = results.check;
  for (const finding of (check && check.findings) || []) {
    if (finding.line !== null && lines.has(finding.line)) {
      (findingsOf[finding.line] = findingsOf[finding.line] || []).push(finding);
    } else {
      planFindings.push(finding);
    }
  }
  const stop = check ? check.stop : null;
  // The rows stay in place, so that the field being typed into keeps the
  // focus; the rows of lines that are gone go, with their findings.
  const existing = {};
  for (const tr of Array.from(body.children)) {
    const line = Number(tr.getAttribute('data-line') || tr.getAttribute('data-findings-of'));
    if (!lines.has(line)) tr.remove();
    else if (tr.hasAttribute('data-line')) existing[line] = tr;
  }
  let previous = null;
  for (const rowData of rows) {
    const line = rowData.line;
    let tr = existing[line];
    if (!tr) {
      tr = channelRow(line);
      body.insertBefore(tr, previous ? previous.nextSibling : body.firstChild);
    }
    previous = tr;
    const found = findingsOf[line] || [];
    const stopHere = stop && stop.line === line ? stop : null;
    // The field of check's finding that tells the stop.
    const told = stopHere ? found.find(function (f) {
      return f.severity === 'error' && f.column === stopHere.column; }) : null;
    const inputs = tr.querySelectorAll('input');
    rowData.fields.forEach(function (text, i) {
      const input = inputs[i];
      if (refreshInputs || input !== document.activeElement) {
        if (input.value !== text) input.value = text;
        setAttribute(input, 'aria-invalid', null);
        setText(tr.querySelector('.refusal[data-field="' + input.name + '"]'), '');
      }
      const own = found.filter(function (f) { return f.field === input.name; });
      setAttribute(input, 'aria-describedby', own.length === 0 ? null : own.map(function (f) {
        return 'finding-' + line + '-' + found.indexOf(f); }).join(' '));
      const error = own.some(function (f) { return f.severity === 'error'; });
      input.classList.toggle('has-error', error);
      input.classList.toggle('has-warning', !error && own.length > 0);
      input.classList.toggle('stops-here', Boolean(told && told.field === input.name));
    });
    const figure = figures[line];
    const cells = tr.querySelectorAll('td.figure');
    const values = figure ? [
      madeText(figure.tx_made_mhz), madeText(figure.rx_made_mhz), figure.r,
      figure.rx_n + ' / ' + figure.rx_a, figure.tx_n + ' / ' + figure.tx_a,
      toneText(figure.first_tone_hz, figure.first_tone_slot, figure.first_tone_code),
      toneText(figure.second_tone_hz, figure.second_tone_slot, figure.second_tone_code)] :
      ['', '', '', '', '', '', ''];
    values.forEach(function (value, i) { setText(cells[i], value === null ? '' : String(value)); });
    // A line after the stop, converted on its own as check converts it.
    tr.classList.toggle('after-stop', Boolean(figure && figure.after_stop));
    setAttribute(tr, 'title', figure && figure.after_stop ?
      'after the stop: converted as the only channel line of a plan' : null);
    const key = found.length === 0 && !stopHere ? null : JSON.stringify([found, stopHere]);
    let notes = tr.nextElementSibling;
    if (!notes || !notes.hasAttribute('data-findings-of')) notes = null;
    if (notes && notes.getAttribute('data-key') !== key) {
      notes.remove();
      notes = null;
    }
    if (key !== null && !notes) {
      notes = findingsRow(line, found, stopHere);
      notes.setAttribute('data-findings-of', String(line));
      notes.setAttribute('data-key', key);
      body.insertBefore(notes, tr.nextSibling);
    }
    if (notes) previous = notes;
  }
  refreshInputs = false;
  const planList = element('plan-findings');
  planList.textContent = '';
  for (const finding of planFindings) planList.appendChild(findingElement(finding, 'li'));
  const summary = check && check.summary;
  setText(element('summary'), summary ? 'channel lines read: ' + summary.channels +
    ', errors: ' + summary.errors + ', warnings: ' + summary.warnings + ', notes: ' + summary.notes : '');
  setText(element('stop'), stop ?
    'The run stops' + (stop.line !== null ? ' at line ' + stop.line : '') + ' with error ' +
    stop.error + (stop.place !== null ? ' at pgm-ctr: ' + stop.place : '') +
    ': no image or chip file is offered.' : 'The run converts the plan.');
  element('stop').className = stop ? 'stops' : 'converts';
}

function downloadLink(name, bytes, type) {
  const a = document.createElement('a');
  a.textContent = name;
  a.setAttribute('download', name);
  if (bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    objectUrls.push(url);
    a.href = url;
  } else {
    a.setAttribute('aria-disabled', 'true');
    a.setAttribute('role', 'link');
  }
  return a;
}

function listItem(list, child, note) {
  const li = document.createElement('li');
  li.appendChild(child);
  if (note) li.appendChild(document.createTextNode(' ' + note));
  list.appendChild(li);
}

function renderDownloads() {
  for (const url of objectUrls) URL.revokeObjectURL(url);
  objectUrls = [];
  const list = element('download-list');
  list.textContent = '';
  const planLink = downloadLink('Vexar.Chn', plan, 'application/octet-stream');
  planLink.addEventListener('click', function () {
    savedPlan = plan;
    keepInStorage();
  });
  listItem(list, planLink, '(the plan with its edits)');
  const complete = results.runStatus === 0;
  for (const name of ['VexarRx.Bin', 'VexarTx.Bin', 'VexarPL.Bin']) {
    listItem(list, downloadLink(name, complete ? results.images[name] : null),
             complete ? '' : '(not offered: the run stops)');
  }
  listItem(list, downloadLink('Vexar.html', results.report, 'text/html'), '(the report sheet)');
  const chips = element('chip-list');
  chips.textContent = '';
  if (results.chipFiles.length > 0) {
    for (const file of results.chipFiles) listItem(chips, downloadLink(file.name, file.bytes));
  } else {
    const li = document.createElement('li');
    li.textContent = complete ? 'No chip files: ' + results.exportWords :
      'No chip files: the run stops.';
    chips.appendChild(li);
  }
}

// diff's own words: each changed value, each image's change and the chips
// to burn again.
function renderDiff() {
  element('diff').textContent = results.diff;
}

// The report's sheet, or the part of it after its heading `from` to its end,
// in a shadow root that keeps the sheet's styles to itself. A part is
// parsed alone: the whole sheet of a long plan takes long to parse.
function reportInto(host, from) {
  if (!host.shadowRoot) host.attachShadow({ mode: 'open' });
  const root = host.shadowRoot;
  root.textContent = '';
  if (!results || !results.report) return;
  const html = textOfBytes(results.report);
  const styleStart = html.indexOf('<style');
  const styleEnd = html.indexOf('</style>');
  const bodyStart = html.indexOf('<body');
  const bodyEnd = html.lastIndexOf('</body>');
  const heading = from ? html.indexOf(from) : -1;
  const partStart = from ? (heading < 0 ? -1 : heading + from.length) : html.indexOf('>', bodyStart) + 1;
  const template = document.createElement('template');
  template.innerHTML = (styleStart >= 0 && styleEnd > styleStart ? html.slice(styleStart, styleEnd + 8) : '') +
    '<div style="background: white; color: black">' +
    (partStart > 0 && bodyEnd > partStart ? html.slice(partStart, bodyEnd) : '') + '</div>';
  root.appendChild(template.content);
}

// The band chart on the page; the whole sheet when the page is printed.
function renderChart() { reportInto(element('band-chart'), '<h2>Band chart</h2>'); }
function renderSheet() { reportInto(element('print-sheet'), null); }

// ---- Start ----

function restoreOrStart() {
  let kept = null;
  try { kept = JSON.parse(localStorage.getItem(storageKey) || 'null'); } catch (e) { kept = null; }
  if (kept && kept.plan) {
    plan = bytesOfBase64(kept.plan);
    openedPlan = bytesOfBase64(kept.opened || kept.plan);
    savedPlan = kept.saved ? bytesOfBase64(kept.saved) : null;
    planSource = kept.source || 'a kept plan';
    queueRecompute();
  } else {
    const bytes = inFolder({}, function (folder) {
      vexar(['-C', folder, 'new']);
      return readIfThere(folder + '/Vexar.Chn');
    });
    startPlan(bytes, 'a new plan');
  }
}

function wireEvents() {
  const input = element('open-file');
  input.addEventListener('change', function () {
    if (input.files.length > 0) openFile(input.files[0]);
    input.value = '';
  });
  element('new-plan').addEventListener('click', newPlan);
  element('undo').addEventListener('click', undo);
  element('redo').addEventListener('click', redo);
  element('add-line').addEventListener('click', function () {
    editLines(Module._vexarAddLine, 0x7fffffff);  // after the last line
  });
  element('chip').addEventListener('change', queueRecompute);
  element('format').addEventListener('change', queueRecompute);
  element('import-answer').addEventListener('click', function () {
    if (!pendingImport) return;
    setBusy();
    element('import-question').hidden = true;
    importList(pendingImport.name, pendingImport.bytes, element('first-tone').value);
  });
  element('print').addEventListener('click', function () { window.print(); });
  window.addEventListener('beforeprint', renderSheet);
  document.addEventListener('keydown', function (event) {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) { event.preventDefault(); undo(); }
    else if (key === 'y' || (key === 'z' && event.shiftKey)) { event.preventDefault(); redo(); }
  });
  // Rows pasted outside the fields go after the last line.
  document.addEventListener('paste', function (event) {
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
    pasteRows(event, 0x7fffffff);
  });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('dropping'); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer && event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]);
  });
  window.addEventListener('beforeunload', function (event) {
    if (!hasUnsavedEdits()) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

Module.onRuntimeInitialized = function () {
  Module._vexarChannelFields();
  fields = answerJson();
  Module._vexarChipNames();
  const chipNames = answerJson();
  const chip = element('chip');
  for (const name of chipNames) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    chip.appendChild(option);
  }
  const head = element('table-head');
  for (const field of fields) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = field.title;
    th.title = 'columns ' + field.column + ' to ' + (field.column + field.width - 1);
    head.insertBefore(th, element('figures-head'));
  }
  wireEvents();
  element('loading').hidden = true;
  restoreOrStart();
};
