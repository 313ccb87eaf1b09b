'use strict';
// Plays the web edition in headless chromium as a child would, by mouse, by
// touch and by keys, and compares what the page draws with the desktop
// edition's rendering of the same states, which ponorika-webreference made.
// Then loads the page once more with the network off.
//
// Usage: node play.js PAGE_DIR REFERENCE_PROGRAM OUT_DIR
// The references go to OUT_DIR/reference, one folder per pixel ratio, and
// screenshots of any mismatch to OUT_DIR. PONORIKA_CHROMIUM names the browser
// (default: chromium on PATH).

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');

const [pageDir, referenceProgram, outDir] = process.argv.slice(2);
const referenceDir = path.join(outDir, 'reference');
const width = 960;
const height = 600;
const seed = 7;
// The first questions by mouse and by touch; the whole game by keys.
const questions = 3;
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
  constructor(browser) {
    this.browser = browser;
    this.failures = [];
  }

  async start() {
    this.scratch = await this.browser.newPage();
  }

  // The share of pixels that differ between two PNGs of the same size, or 1
  // where the sizes differ; counted in a page of its own.
  async difference(a, b) {
    return this.scratch.evaluate(async ([a, b, tolerance]) => {
      const load = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height)
        return 1;
      let differing = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        for (let c = 0; c < 3; ++c) {
          if (Math.abs(x.data[i + c] - y.data[i + c]) > tolerance) {
            ++differing;
            break;
          }
        }
      }
      return differing / (x.width * x.height);
    }, [a.toString('base64'), b.toString('base64'), channelTolerance]);
  }

  // Waits until the page shows what the desktop drew for the state.
  async expect(page, ratio, state, label, seconds = 30) {
    const wanted = reference(ratio, state);
    const until = Date.now() + seconds * 1000;
    let shot;
    let difference = 1;
    while (Date.now() < until) {
      shot = await page.screenshot();
      difference = await this.difference(shot, wanted);
      if (difference <= differingAllowed) {
        console.log(`ok ${label}: ${state} (${(difference * 100).toFixed(3)} % of pixels differ)`);
        return true;
      }
      await page.waitForTimeout(200);
    }
    const file = path.join(outDir, `${label}-${state}.png`.replace(/[^\w.-]+/g, '_'));
    fs.writeFileSync(file, shot);
    this.fail(`${label}: the page never showed ${state} as the desktop draws it ` +
      `(${(difference * 100).toFixed(2)} % of pixels differ; page in ${file})`);
    return false;
  }

  fail(message) {
    console.log(`FAIL ${message}`);
    this.failures.push(message);
  }
}

async function open(browser, options) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: options.ratio || 1, hasTouch: !!options.touch,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  return { context, page };
}

// One way of pressing: a click, a tap or the desktop's keys.
function presser(page, way) {
  return async (point) => {
    if (way === 'touch')
      await page.touchscreen.tap(point[0], point[1]);
    else
      await page.mouse.click(point[0], point[1]);
    // One event at a time, as a child presses: each is drawn before the next.
    await page.waitForTimeout(150);
  };
}

// Chooses the title's menu command at this place along the menu bar by keys.
async function menuByKeys(page, place) {
  await page.keyboard.press('Alt');
  await page.waitForTimeout(150);
  for (let i = 0; i < place; ++i) {
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(150);
  }
  await page.keyboard.press('Enter');
}

// F11 takes the page in and out of the browser's full screen, and the
// screen stays as it was, filling the page.
async function fullScreenByKey(checker, page) {
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  for (const wanted of [true, false]) {
    await page.keyboard.press('F11');
    try {
      await page.waitForFunction((on) => (document.fullscreenElement !== null) === on, wanted,
        { timeout: 5000 });
      console.log(`ok keys: F11 takes the page ${wanted ? 'into' : 'out of'} full screen`);
    } catch (error) {
      checker.fail(`keys: after F11 the page is ${(await fullScreen()) ? '' : 'not '}in full screen`);
    }
    await checker.expect(page, 1, 'ready', `keys F11 ${wanted ? 'in' : 'out'}`);
  }
}

// Every screen, and questions, by one way of pressing: by keys the whole game
// to its results.
async function play(checker, url, way) {
  const { context, page } = await open(checker.browser, { touch: way === 'touch' });
  const p = plan(1);
  const press = presser(page, way);
  await page.goto(`${url}?seed=${seed}`);
  await checker.expect(page, 1, 'title', way, 60);

  // By keys, Alt goes into the menu bar at its first command, the arrows
  // move along it and Enter picks one.
  if (way === 'keys')
    await menuByKeys(page, 0);
  else
    await press(p.menu.mnuasobikata);
  await checker.expect(page, 1, 'howtoplay', way);
  if (way === 'keys')
    await page.keyboard.press('Enter');
  else
    await press(p.Label5);
  await checker.expect(page, 1, 'title', way);

  if (way === 'keys')
    await menuByKeys(page, 1);
  else
    await press(p.menu.mnustart);
  await checker.expect(page, 1, 'ready', way);
  if (way === 'keys')
    await fullScreenByKey(checker, page);

  const played = way === 'keys' ? p.answers.length : questions;
  for (let question = 1; question <= played; ++question) {
    const { arrow, times } = steering(p.answers[question - 1]);
    if (way === 'keys')
      await page.keyboard.press('Enter');
    else
      await press(p.cmdstart);
    for (let i = 0; i < times; ++i) {
      if (way === 'keys') {
        await page.keyboard.press(arrow === 'imgup' ? 'ArrowUp' : 'ArrowDown');
        await page.waitForTimeout(150);
      } else {
        await press(p[arrow]);
      }
    }
    await checker.expect(page, 1, `answered-${question}`, way);
  }

  await press(p.lblowari);
  await checker.expect(page, 1, 'title', way);
  if (way === 'keys')
    await menuByKeys(page, 2);
  else
    await press(p.menu.mnuend);
  try {
    await page.locator('#ended').waitFor({ state: 'visible', timeout: 10000 });
    if (!(await page.locator('#screen').isHidden()))
      checker.fail(`${way}: the game's canvas is still shown after おわる`);
    console.log(`ok ${way}: おわる leaves the page saying the game has ended`);
    if (way === 'touch')
      await page.locator('#again').tap();
    else
      await page.locator('#again').click();
    await checker.expect(page, 1, 'title', way, 60);
  } catch (error) {
    checker.fail(`${way}: おわる left no notice: ${error.message}`);
  }
  await context.close();
}

// Sharp at each pixel ratio: the canvas has a device pixel for each, and the
// title screen is drawn as the desktop draws it at that ratio.
async function ratios(checker, url) {
  for (const ratio of pixelRatios.slice(1)) {
    const { context, page } = await open(checker.browser, { ratio });
    await page.goto(`${url}?seed=${seed}`);
    await checker.expect(page, ratio, 'title', `ratio ${ratio}`, 60);
    const size = await page.evaluate(() => {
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
      checker.fail(`ratio ${ratio}: the canvas has ${size.join('x')} pixels for ${width}x${height}`);
    await context.close();
  }
}

// After one visit the page starts with the network off.
async function offline(checker, url) {
  const { context, page } = await open(checker.browser, {});
  await page.goto(`${url}?seed=${seed}`);
  await checker.expect(page, 1, 'title', 'online', 60);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await checker.expect(page, 1, 'title', 'offline', 60);
  await context.close();
}

// The licences page, which a static link of Qt asks for, and every file it
// links to are in the page.
async function licences(checker, url) {
  const { context, page } = await open(checker.browser, {});
  await page.goto(`${url}licences.html`);
  const links = await page.evaluate(() => [...document.querySelectorAll('a[href]')]
    .map((a) => a.href).filter((href) => href.startsWith(location.origin)));
  for (const link of links) {
    const response = await page.request.get(link);
    if (!response.ok())
      checker.fail(`licences: ${link} answers ${response.status()}`);
  }
  for (const licence of ['LGPL-3.0-only.txt', 'ipafont-copyright.txt']) {
    if (!links.some((link) => link.endsWith(licence)))
      checker.fail(`licences: no link to ${licence}`);
  }
  console.log(`ok licences: ${links.length} links checked`);
  await context.close();
}

async function main() {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  drawReferences();
  const { server, url } = await serve(pageDir);
  const browser = await launch();
  const checker = new Checker(browser);
  try {
    await checker.start();
    // Each way in a page of its own, all at once: a whole game takes minutes.
    await Promise.all(['mouse', 'touch', 'keys'].map((way) => play(checker, url, way)));
    await ratios(checker, url);
    await licences(checker, url);
    await offline(checker, url);
  } finally {
    await browser.close();
    server.kill();
  }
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
