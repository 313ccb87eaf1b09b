'use strict';
// Browser zoom, as a teacher sets it with Ctrl+plus and Ctrl+minus, from 50 %
// to 200 %: every screen is drawn whole again at once, the same size on the
// screen as before, and a balloon in flight flies on in its row. Chromium runs
// with its own window, filling the X server that zoom.sh starts, and is zoomed
// by real key presses through the X server; what it shows is looked at in the
// X server's own pixels, never in a screenshot the browser makes of its page.
//
// Usage (from zoom.sh): node zoom.js PAGE_DIR OUT_DIR
// The grab of any screen drawn wrongly goes to OUT_DIR.

const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch } = require('./browser');
const { Pixels } = require('./pixels');

const [pageDir, outDir] = process.argv.slice(2);
const seed = 7;
// Chrome's zoom steps from 100 % down to 50 % and on up to 200 %.
const down = [90, 80, 75, 67, 50];
const up = [67, 75, 80, 90, 100, 110, 125, 150, 175, 200];
// The same screen drawn at another pixel ratio differs in its edges, by less
// than a quarter of a channel in all but these few of its pixels.
const channelTolerance = 64;
const differingAllowed = 0.06;
const balloon = [0xff, 0x00, 0xff];
// The X server's screen, which zoom.sh starts this size, and the window.
const [width, height] = [1024, 768];

const failures = [];
function fail(message) {
  console.log(`FAIL ${message}`);
  failures.push(message);
}

// The whole X screen, as the X server has it.
function grab() {
  return execFileSync('/usr/bin/python3', [path.join(__dirname, 'xgrab.py')], { maxBuffer: 1 << 26 });
}

function key(name) {
  execFileSync('xdotool', ['key', '--clearmodifiers', name]);
}

// A click in the page's bottom left corner, where no screen has a control,
// gives the page the keys back from the browser's zoom bubble.
function focusPage(height) {
  execFileSync('xdotool', ['mousemove', '1', String(height - 2), 'click', '1']);
}

// The browser's own bubble saying the zoom, in the window's top right corner,
// stays out of the comparison; so does a band of rows, where given.
function regions(width, height, band) {
  const bubble = [width - 400, 0, width, 72];
  const rows = band ? [[0, 0, width, band[0]], [0, band[1], width, height]] : [[0, 0, width, height]];
  const parts = [];
  for (const [l, t, r, b] of rows) {
    if (t < bubble[3]) {
      parts.push([l, t, bubble[0], Math.min(b, bubble[3])]);
      if (b > bubble[3])
        parts.push([l, bubble[3], r, b]);
    } else {
      parts.push([l, t, r, b]);
    }
  }
  return parts.filter(([l, t, r, b]) => r > l && b > t);
}

class Zoom {
  constructor(page, pixels) {
    Object.assign(this, { page, pixels });
    this.percent = 100;
  }

  async differing(png, reference, band) {
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    const parts = regions(width, height, band);
    const shares = await this.pixels.ask(png, parts.map((region) =>
      ({ differing: reference, tolerance: channelTolerance, region })));
    let weighted = 0;
    let all = 0;
    parts.forEach(([l, t, r, b], i) => {
      weighted += shares[i] * (r - l) * (b - t);
      all += (r - l) * (b - t);
    });
    return weighted / all;
  }

  // One press of Ctrl+plus or Ctrl+minus, and the zoom it gives: the
  // window's width over the page's, which the page cannot change.
  async step(to) {
    key(to > this.percent ? 'ctrl+plus' : 'ctrl+minus');
    await this.page.waitForFunction((zoom) => Math.abs(outerWidth / innerWidth - zoom) < 0.02, to / 100,
      { timeout: 5000 });
    this.percent = to;
  }

  // Waits until the X screen shows what it showed at 100 %, but where the
  // band is; how long that took.
  async matches(reference, label, band, seconds = 5) {
    const start = Date.now();
    let png;
    let share = 1;
    while (Date.now() - start < seconds * 1000) {
      png = grab();
      share = await this.differing(png, reference, band);
      if (share <= differingAllowed)
        return { png, share, ms: Date.now() - start };
      await this.page.waitForTimeout(100);
    }
    const file = path.join(outDir, `${label.replace(/\W+/g, '-')}-${this.percent}.png`);
    fs.writeFileSync(file, png);
    fail(`${label} at ${this.percent} %: the screen was never drawn whole as at 100 % ` +
      `(${(share * 100).toFixed(1)} % of pixels differ; grab in ${file})`);
    return null;
  }

  async through(levels, reference, label) {
    for (const percent of levels) {
      await this.step(percent);
      const seen = await this.matches(reference, label);
      if (seen)
        console.log(`ok ${label} at ${percent} %: drawn whole in ${seen.ms} ms ` +
          `(${(seen.share * 100).toFixed(2)} % of pixels differ)`);
    }
  }

  async reset() {
    key('ctrl+0');
    await this.page.waitForFunction(() => Math.abs(outerWidth / innerWidth - 1) < 0.02, null, { timeout: 5000 });
    this.percent = 100;
  }
}

async function balloonAt(pixels, png) {
  const [c] = await pixels.ask(png, [{ centroid: balloon, tolerance: 40 }]);
  return c;
}

async function main() {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  const { server, url } = await serve(pageDir);
  // A profile of its own, which offers no translation of a Japanese page.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ponorika-zoom-'));
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ translate: { enabled: false } }));
  const executablePath = process.env.PONORIKA_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath, headless: false, viewport: null,
    // No bar saying the browser is driven, over the page.
    ignoreDefaultArgs: ['--enable-automation'],
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--kiosk',
      '--window-position=0,0', `--window-size=${width},${height}`, '--no-first-run',
      '--enable-unsafe-swiftshader', '--disable-features=Translate'],
  });
  const headless = await launch();
  const pixels = new Pixels();
  try {
    await pixels.start(headless);
    const page = browser.pages()[0] || await browser.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await page.goto(`${url}?seed=${seed}`);
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 60000 });
    const zoom = new Zoom(page, pixels);
    // Settled: two grabs a moment apart the same.
    let title = grab();
    for (let i = 0; i < 50; ++i) {
      await page.waitForTimeout(200);
      const again = grab();
      if (await zoom.differing(again, title) === 0)
        break;
      title = again;
    }
    fs.writeFileSync(path.join(outDir, 'title-100.png'), title);
    await zoom.through(down, title, 'title');
    await zoom.through(up, title, 'title');
    await zoom.reset();

    // How to play, by keys: Alt and Enter choose あそびかた.
    focusPage(height);
    key('alt');
    await page.waitForTimeout(300);
    key('Return');
    await page.waitForTimeout(1500);
    const howToPlay = grab();
    if (await zoom.differing(howToPlay, title) <= differingAllowed)
      fail('how to play never opened');
    focusPage(height);
    await zoom.through(down, howToPlay, 'how to play');
    await zoom.reset();
    await zoom.through([110, 125, 150, 175, 200], howToPlay, 'how to play');
    await zoom.reset();
    fs.writeFileSync(path.join(outDir, 'howtoplay-100.png'), howToPlay);
    focusPage(height);
    key('Escape');
    await page.waitForTimeout(1500);

    // The game, mid-flight: zoomed to 150 % and to 50 %, the screen is drawn
    // whole, and the balloon is where its flight has brought it, in its row.
    focusPage(height);
    key('alt');
    await page.waitForTimeout(300);
    key('Right');
    await page.waitForTimeout(300);
    key('Return');
    await page.waitForTimeout(1500);
    key('Return');
    await page.waitForTimeout(1000);
    // Each level is compared with the flight as drawn at 100 %: two levels
    // far apart, such as 150 % and 50 %, differ in every edge.
    const before = grab();
    let at = await balloonAt(pixels, before);
    if (!at) {
      fail('the game never showed its balloon');
    } else {
      const pitch = height / 15;
      const band = [at[1] - pitch, at[1] + pitch];
      fs.writeFileSync(path.join(outDir, 'flying-100.png'), before);
      for (const levels of [[110, 125, 150], [125, 110, 100, 90, 80, 75, 67, 50]]) {
        for (const percent of levels)
          await zoom.step(percent);
        const seen = await zoom.matches(before, 'flying', band);
        if (!seen)
          continue;
        const now = await balloonAt(pixels, seen.png);
        if (!now || Math.abs(now[1] - at[1]) > 3 || now[0] < at[0])
          fail(`flying at ${zoom.percent} %: the balloon went from ${at} to ${now}`);
        else
          console.log(`ok flying at ${zoom.percent} %: drawn whole in ${seen.ms} ms, the balloon ` +
            `flown on from x ${at[0].toFixed(0)} to ${now[0].toFixed(0)} in its row`);
        fs.writeFileSync(path.join(outDir, `flying-${zoom.percent}.png`), seen.png);
        at = now || at;
      }
      await zoom.reset();
    }
  } finally {
    await browser.close();
    await headless.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.log(`${failures.length} zoom check(s) failed`);
    process.exit(1);
  }
  console.log('every zoom check passed');
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
