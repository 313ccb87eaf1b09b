'use strict';
// Plays the web edition as a child would, by mouse, by touch and by keys, in
// the three engines a class's devices run (chromium, Firefox and WebKit),
// and compares what the page draws with the desktop edition's rendering of
// the same states, which ponorika-webreference made. The games run on the
// testing page's faster clock, one question at real speed. Then, in
// chromium: the page at other pixel ratios, with the network off, with
// JavaScript off, showing its first load's progress, and updated to a new
// build behind a host that lets browsers keep files.
//
// Usage: node play.js PAGE_DIR REFERENCE_PROGRAM OUT_DIR
// The references go to OUT_DIR/reference, one folder per pixel ratio, and
// screenshots of any mismatch to OUT_DIR. PONORIKA_WEB_ENGINES lists the
// engines to play in (default "chromium firefox webkit"); tests/web/browser.js
// says how each is found.

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launchEngine, stopDisplay, errorRecorder } = require('./browser');
const { Pixels } = require('./pixels');

const [pageDir, referenceProgram, outDir] = process.argv.slice(2);
const referenceDir = path.join(outDir, 'reference');
const width = 960;
const height = 600;
const seed = 7;
// The testing page's clock runs this many times as fast: a flight of 4.4 s
// takes 1.1 s, time enough to steer.
const speed = 4;
// The first questions by mouse and by touch; the whole game by keys.
const questions = 2;
const pixelRatios = [1, 1.5, 2];
// A pixel counts as different where a channel differs by more than a
// quarter; fonts and pictures rasterised by two builds differ by less.
const channelTolerance = 64;
const differingAllowed = 0.002;

// The desktop's rendering of every state at every pixel ratio.
function drawReferences() {
  for (const ratio of pixelRatios) {
    execFileSync(referenceProgram, [path.join(referenceDir, String(ratio)), String(width), String(height),
      String(ratio), String(seed), ratio === 1 ? '0' : '1'], { stdio: ['ignore', 'inherit', 'ignore'] });
  }
}

function reference(ratio, state) {
  return fs.readFileSync(path.join(referenceDir, String(ratio), `${state}.png`));
}

function plan(ratio) {
  return JSON.parse(fs.readFileSync(path.join(referenceDir, String(ratio), 'plan.json')));
}

// The clicks an arrow needs to bring the balloon from the basket's row to
// the answer's, and which arrow: rows 1 to 4 lie above it, 5 to 9 below.
function steering(answer) {
  return answer <= 4 ? { arrow: 'imgup', times: 5 - answer } : { arrow: 'imgdown', times: answer - 4 };
}

class Checker {
  constructor(chromium) {
    this.chromium = chromium;
    this.failures = [];
  }

  async start() {
    this.pixels = new Pixels();
    this.pixels.use(await this.chromium.open({ width: 100, height: 100 }));
  }

  // Waits until the tab shows what the desktop drew for the state.
  async expect(tab, ratio, state, label, seconds = 30) {
    const wanted = reference(ratio, state);
    const until = Date.now() + seconds * 1000;
    let shot;
    let difference = 1;
    while (Date.now() < until) {
      try {
        shot = await tab.screenshot();
      } catch (error) {
        // Firefox takes none while a page is replaced by the next.
        await tab.wait(200);
        continue;
      }
      difference = await this.pixels.differing(shot, wanted, channelTolerance);
      if (difference <= differingAllowed) {
        console.log(`ok ${label}: ${state} (${(difference * 100).toFixed(3)} % of pixels differ)`);
        // What each engine drew of the first answer, to be looked at.
        if (state === 'answered-1')
          this.keep(shot, `${label}-${state}`);
        return true;
      }
      await tab.wait(200);
    }
    if (shot)
      this.keep(shot, `${label}-${state}`);
    this.fail(`${label}: the page never showed ${state} as the desktop draws it ` +
      `(${(difference * 100).toFixed(2)} % of pixels differ; page in ${this.kept})`);
    return false;
  }

  keep(shot, name) {
    this.kept = path.join(outDir, `${name}.png`.replace(/[^\w.-]+/g, '_'));
    fs.writeFileSync(this.kept, shot);
  }

  // Every unhandled error and console error the tab had, from its start.
  async clean(tab, label) {
    const errors = await tab.allErrors();
    for (const error of errors)
      this.fail(`${label}: the console shows an error: ${error}`);
    if (!errors.length)
      console.log(`ok ${label}: no error in the console`);
  }

  fail(message) {
    console.log(`FAIL ${message}`);
    this.failures.push(message);
  }
}

// One way of pressing: a click, a tap or the desktop's keys. A child's
// presses come one after another, each handled before the next.
function presser(tab, way) {
  return async (point) => {
    if (way === 'touch')
      await tab.tap(point[0], point[1]);
    else
      await tab.click(point[0], point[1]);
    await tab.wait(40);
  };
}

async function key(tab, name) {
  await tab.press(name);
  await tab.wait(40);
}

// Chooses the title's menu command at this place along the menu bar by keys.
async function menuByKeys(tab, place) {
  await key(tab, 'Alt');
  for (let i = 0; i < place; ++i)
    await key(tab, 'ArrowRight');
  await key(tab, 'Enter');
}

// F11 takes the page in and out of the browser's full screen, and the
// screen stays as it was, filling the page.
async function fullScreenByKey(checker, tab, label) {
  for (const wanted of [true, false]) {
    await tab.press('F11');
    try {
      await tab.until((on) => (document.fullscreenElement !== null) === on, wanted, 5);
      console.log(`ok ${label}: F11 takes the page ${wanted ? 'into' : 'out of'} full screen`);
    } catch (error) {
      checker.fail(`${label}: after F11 the page is ${wanted ? 'not ' : ''}in full screen`);
    }
    await checker.expect(tab, 1, 'ready', `${label} F11 ${wanted ? 'in' : 'out'}`);
  }
}

// The middle of an element of the page, where a child presses it.
function middleOf(tab, id) {
  return tab.run((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  }, id);
}

// Every screen, and questions, by one way of pressing: by keys the whole game
// to its results, by mouse and touch its first questions. The clock runs as
// fast as asked; at real speed a game takes minutes.
async function play(checker, engine, url, way, { played, clock = speed }) {
  const label = `${engine.name} ${way}${clock === 1 ? ' at real speed' : ''}`;
  const since = Date.now();
  const tab = await engine.open({ width, height, touch: way === 'touch' });
  const p = plan(1);
  const press = presser(tab, way);
  await tab.goto(`${url}?seed=${seed}&speed=${clock}`);
  await checker.expect(tab, 1, 'title', label, 60);

  // By keys, Alt goes into the menu bar at its first command, the arrows
  // move along it and Enter picks one.
  if (way === 'keys')
    await menuByKeys(tab, 0);
  else
    await press(p.menu.mnuasobikata);
  await checker.expect(tab, 1, 'howtoplay', label);
  if (way === 'keys')
    await key(tab, 'Enter');
  else
    await press(p.Label5);
  await checker.expect(tab, 1, 'title', label);

  if (way === 'keys')
    await menuByKeys(tab, 1);
  else
    await press(p.menu.mnustart);
  await checker.expect(tab, 1, 'ready', label);
  if (way === 'keys' && engine.name === 'chromium')
    await fullScreenByKey(checker, tab, label);

  played = Math.min(played, p.answers.length);
  for (let question = 1; question <= played; ++question) {
    const { arrow, times } = steering(p.answers[question - 1]);
    if (way === 'keys')
      await key(tab, 'Enter');
    else
      await press(p.cmdstart);
    for (let i = 0; i < times; ++i) {
      if (way === 'keys')
        await key(tab, arrow === 'imgup' ? 'ArrowUp' : 'ArrowDown');
      else
        await press(p[arrow]);
    }
    if (!await checker.expect(tab, 1, `answered-${question}`, label))
      break;
  }

  await press(p.lblowari);
  await checker.expect(tab, 1, 'title', label);
  if (way === 'keys')
    await menuByKeys(tab, 2);
  else
    await press(p.menu.mnuend);
  try {
    await tab.until(() => !document.getElementById('ended').hidden && document.getElementById('screen').hidden);
    console.log(`ok ${label}: おわる leaves the page saying the game has ended`);
    // The notice's button has the focus, and starts a new game.
    if (way === 'keys')
      await tab.press('Enter');
    else
      await press(await middleOf(tab, 'again'));
    await checker.expect(tab, 1, 'title', label, 60);
  } catch (error) {
    checker.fail(`${label}: おわる left no notice: ${error.message}`);
  }
  await checker.clean(tab, label);
  await tab.close();
  console.log(`${label}: ${played} question(s) in ${((Date.now() - since) / 1000).toFixed(0)} s`);
}

// Sharp at each pixel ratio: the canvas has a device pixel for each, and the
// title screen is drawn as the desktop draws it at that ratio.
async function ratios(checker, engine, url) {
  for (const ratio of pixelRatios.slice(1)) {
    const label = `${engine.name} ratio ${ratio}`;
    const tab = await engine.open({ width, height, ratio });
    await tab.goto(`${url}?seed=${seed}`);
    await checker.expect(tab, ratio, 'title', label, 60);
    const size = await tab.run(() => {
      // The page's own canvas, or the first canvas Qt made inside it, which
      // may lie in a shadow tree.
      const canvasIn = (root) => {
        for (const element of root.querySelectorAll('*')) {
          if (element instanceof HTMLCanvasElement)
            return element;
          const inner = element.shadowRoot && canvasIn(element.shadowRoot);
          if (inner)
            return inner;
        }
        return null;
      };
      const screen = document.getElementById('screen');
      const canvas = screen instanceof HTMLCanvasElement ? screen : canvasIn(screen);
      return canvas ? [canvas.width, canvas.height] : [0, 0];
    });
    if (size[0] !== Math.round(width * ratio) || size[1] !== Math.round(height * ratio))
      checker.fail(`${label}: the canvas has ${size.join('x')} pixels for ${width}x${height}`);
    await tab.close();
  }
}

// After one visit the page starts with the network off.
async function offline(checker, chromium, url) {
  const tab = await chromium.open({ width, height });
  await tab.goto(`${url}?seed=${seed}`);
  await checker.expect(tab, 1, 'title', 'online', 60);
  await tab.run(() => navigator.serviceWorker.ready.then(() => true));
  await tab.setOffline(true);
  await tab.reload();
  await checker.expect(tab, 1, 'title', 'offline', 60);
  await checker.clean(tab, 'offline');
  await tab.close();
}

// The licences page, which a static link of Qt asks for, and every file it
// links to are in the page.
async function licences(checker, chromium, url) {
  const tab = await chromium.open({ width, height });
  await tab.goto(`${url}licences.html`);
  const links = await tab.run(() => [...document.querySelectorAll('a[href]')]
    .map((a) => a.href).filter((href) => href.startsWith(location.origin)));
  for (const link of links) {
    const response = await tab.page.request.get(link);
    if (!response.ok())
      checker.fail(`licences: ${link} answers ${response.status()}`);
  }
  for (const licence of ['LGPL-3.0-only.txt', 'ipafont-copyright.txt']) {
    if (!links.some((link) => link.endsWith(licence)))
      checker.fail(`licences: no link to ${licence}`);
  }
  console.log(`ok licences: ${links.length} links checked`);
  await tab.close();
}

// With JavaScript off the page says only that it needs it.
async function noScript(checker, chromium, url) {
  const tab = await chromium.open({ width, height, javaScript: false });
  await tab.goto(url);
  const shown = (await tab.page.locator('body').innerText()).trim();
  const wanted = 'このページは　JavaScript が　つかえる　ブラウザで　ひらいてください。';
  if (shown !== wanted)
    checker.fail(`no script: the page shows "${shown}" where it should say only "${wanted}"`);
  else
    console.log('ok no script: the page says only that it needs JavaScript');
  checker.keep(await tab.screenshot(), 'noscript');
  await tab.close();
}

// Two fingers spread apart on a phone's screen.
async function spread(tab, [x, y]) {
  const devtools = await tab.context.newCDPSession(tab.page);
  const fingers = (d) => [{ x: x - d, y, id: 1 }, { x: x + d, y, id: 2 }];
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
  for (let d = 30; d <= 200; d += 10) {
    await devtools.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
    await tab.wait(16);
  }
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await tab.wait(300);
  return tab.run(() => visualViewport.scale);
}

// A teacher may zoom the page with two fingers, but not the game: fingers on
// its screen are the child's, and a question plays on after a pinch there.
async function pinch(checker, chromium, url) {
  const tab = await chromium.open({ width, height, touch: true, mobile: true });
  const p = plan(1);
  await tab.goto(`${url}?seed=${seed}&speed=${speed}`);
  await checker.expect(tab, 1, 'title', 'pinch', 60);
  await tab.tap(...p.menu.mnustart);
  await checker.expect(tab, 1, 'ready', 'pinch');
  const onGame = await spread(tab, p.cmdstart);
  if (onGame !== 1)
    checker.fail(`pinch: two fingers on the game zoomed the page ${onGame} times`);
  await checker.expect(tab, 1, 'ready', 'pinch on the game');
  const { arrow, times } = steering(p.answers[0]);
  await tab.tap(...p.cmdstart);
  for (let i = 0; i < times; ++i)
    await tab.tap(...p[arrow]);
  await checker.expect(tab, 1, 'answered-1', 'pinch on the game');
  // A notice of the page's own is the page's: there it zooms.
  await tab.tap(...p.lblowari);
  await checker.expect(tab, 1, 'title', 'pinch');
  await tab.tap(...p.menu.mnuend);
  await tab.until(() => !document.getElementById('ended').hidden);
  const onNotice = await spread(tab, [width / 2, height / 4]);
  if (!(onNotice > 1.5))
    checker.fail(`pinch: two fingers on the page's notice zoomed it ${onNotice} times`);
  else
    console.log(`ok pinch: the notice zooms (${onNotice.toFixed(1)} times), the game does not`);
  await checker.clean(tab, 'pinch');
  await tab.close();
}

// On a slow line the first load's bar moves with the program's bytes, from
// empty to full, under the notice's words.
async function progress(checker, chromium, url) {
  const tab = await chromium.open({ width, height });
  const devtools = await tab.context.newCDPSession(tab.page);
  await devtools.send('Network.emulateNetworkConditions', {
    offline: false, latency: 20, downloadThroughput: 4 * 1024 * 1024, uploadThroughput: 1024 * 1024,
  });
  await tab.page.goto(`${url}?seed=${seed}`, { waitUntil: 'commit' });
  const seen = new Set();
  let max = 0;
  let words = '';
  for (let i = 0; i < 600; ++i) {
    const bar = await tab.run(() => {
      const bar = document.getElementById('progress');
      return bar && !document.getElementById('loading').hidden ?
        { value: bar.value, max: bar.max, words: document.getElementById('loadingwords').textContent,
          label: bar.getAttribute('aria-labelledby') } : null;
    }).catch(() => null);
    if (bar) {
      if (bar.value > 0.4 * bar.max && bar.value < bar.max && !seen.has(4))
        checker.keep(await tab.screenshot(), 'progress');
      if (bar.value > 0 && bar.value < bar.max)
        seen.add(Math.floor((bar.value / bar.max) * 10));
      max = bar.max;
      words = bar.label === 'loadingwords' ? bar.words : '';
    } else if (seen.size) {
      break;
    }
    await tab.wait(50);
  }
  if (seen.size < 3)
    checker.fail(`progress: the bar showed ${seen.size} tenth(s) of the program's ${max} bytes on the way`);
  else if (words !== 'じゅんびちゅう…')
    checker.fail(`progress: the bar is labelled "${words}"`);
  else
    console.log(`ok progress: the bar moved through ${seen.size} tenths of ${max} bytes under "${words}"`);
  await checker.expect(tab, 1, 'title', 'progress', 60);
  await checker.clean(tab, 'progress');
  await tab.close();
}

// A second build of the page, as a host gets one: every file where it was,
// the program's two halves and the page's words changed, with its own build
// name. Returns the page's marker and its program's length.
function secondBuild(from, to) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.cpSync(from, to, { recursive: true });
  const pageScript = fs.readFileSync(path.join(from, 'page.js'), 'utf8');
  const build = /const BUILD = '(\w+)'/.exec(pageScript)[1];
  const newBuild = build.split('').reverse().join('');
  const program = path.join(to, 'ponorika.wasm');
  // A custom section at the end of a WebAssembly module changes nothing it does.
  const name = Buffer.from('second-build');
  fs.appendFileSync(program, Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  fs.appendFileSync(path.join(to, 'ponorika.js'), '\nself.ponorikaScript = "second";\n');
  const bytes = fs.statSync(program).size;
  const rewrite = (file, change) => fs.writeFileSync(path.join(to, file),
    change(fs.readFileSync(path.join(to, file), 'utf8')));
  rewrite('page.js', (text) => text.replaceAll(build, newBuild)
    .replace(/const PROGRAM_BYTES = \d+;/, `const PROGRAM_BYTES = ${bytes};`));
  rewrite('sw.js', (text) => text.replaceAll(build, newBuild));
  rewrite('index.html', (text) => text.replace('<title>', '<meta name="second-build" content="yes"><title>'));
  // The build writes each file compressed beside it too, which the server
  // sends in its place.
  for (const file of ['ponorika.wasm', 'ponorika.js', 'page.js', 'sw.js', 'index.html']) {
    const changed = fs.readFileSync(path.join(to, file));
    if (fs.existsSync(path.join(to, `${file}.br`)))
      fs.writeFileSync(path.join(to, `${file}.br`), zlib.brotliCompressSync(changed));
    if (fs.existsSync(path.join(to, `${file}.gz`)))
      fs.writeFileSync(path.join(to, `${file}.gz`), zlib.gzipSync(changed));
  }
  return newBuild;
}

// Behind a host that lets browsers keep every file for a day, a new build put
// in place of the old reaches the child by the second load, and no load pairs
// one build's script with the other's program.
async function update(checker, chromium) {
  const folder = path.join(outDir, 'host');
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(pageDir, folder, { recursive: true });
  const { server, url } = await serve(folder, { maxAge: 86400 });
  const tab = await chromium.open({ width, height });
  // Which build the page is, and whether its program's halves are that
  // build's: the script marks the second build, and the bar counts the bytes
  // of the program, whose length the page knows.
  const state = () => tab.run(() => ({
    second: document.querySelector('meta[name="second-build"]') !== null,
    script: self.ponorikaScript === 'second',
    whole: document.getElementById('progress').value === document.getElementById('progress').max,
  }));
  try {
    await tab.goto(`${url}?seed=${seed}`);
    await checker.expect(tab, 1, 'title', 'update first build', 60);
    await tab.run(() => navigator.serviceWorker.ready.then(() => true));
    await tab.wait(500);
    fs.rmSync(folder, { recursive: true, force: true });
    secondBuild(pageDir, folder);
    let arrived = false;
    for (let load = 1; load <= 2; ++load) {
      await tab.reload();
      await checker.expect(tab, 1, 'title', `update load ${load}`, 60);
      const { second, script, whole } = await state();
      const pair = second === script && whole;
      if (!pair) {
        checker.fail(`update load ${load}: the ${second ? 'second' : 'first'} build's page ran ` +
          `the ${script ? 'second' : 'first'} build's script with ${whole ? 'its own' : 'another'} program`);
      }
      console.log(`update load ${load}: the ${second ? 'second' : 'first'} build${pair ? ', whole' : ''}`);
      if (second) {
        arrived = true;
        break;
      }
      // The new build's worker comes after the page has started.
      await tab.wait(1500);
    }
    if (arrived)
      console.log('ok update: the new build arrived by the second load');
    else
      checker.fail('update: the second load still ran the first build');
    await checker.clean(tab, 'update');
  } finally {
    await tab.close();
    server.kill();
  }
}

// The page with errorRecorder first in its head, for engines that tell of no
// console; served beside the page itself.
function recordingPage() {
  const folder = path.join(outDir, 'recording');
  fs.cpSync(pageDir, folder, { recursive: true });
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n${errorRecorder}`));
  return serve(folder);
}

async function main() {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  drawReferences();
  const wanted = (process.env.PONORIKA_WEB_ENGINES || 'chromium firefox webkit').split(/\s+/).filter(Boolean);
  const { server, url } = await serve(pageDir);
  const chromium = await launchEngine('chromium');
  const checker = new Checker(chromium);
  const started = Date.now();
  try {
    await checker.start();
    for (const name of wanted) {
      const engine = name === 'chromium' ? chromium : await launchEngine(name);
      const recording = engine.recordsErrors ? await recordingPage() : null;
      const since = Date.now();
      try {
        // Each way in a tab of its own, all at once.
        await Promise.all(['mouse', 'touch', 'keys'].map((way) =>
          play(checker, engine, recording ? recording.url : url, way,
            { played: way === 'keys' ? Infinity : questions })));
        if (name === 'chromium') {
          await play(checker, engine, url, 'mouse', { played: 1, clock: 1 });
          await ratios(checker, engine, url);
        }
      } finally {
        if (engine !== chromium)
          await engine.close();
        if (recording)
          recording.server.kill();
      }
      console.log(`${name}: played in ${((Date.now() - since) / 1000).toFixed(0)} s`);
    }
    await licences(checker, chromium, url);
    await noScript(checker, chromium, url);
    await pinch(checker, chromium, url);
    await progress(checker, chromium, url);
    await offline(checker, chromium, url);
    await update(checker, chromium);
  } finally {
    await chromium.close();
    await stopDisplay();
    server.kill();
  }
  console.log(`the web checks took ${((Date.now() - started) / 1000).toFixed(0)} s`);
  if (checker.failures.length) {
    console.log(`${checker.failures.length} web check(s) failed`);
    process.exit(1);
  }
  console.log('every web check passed');
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
