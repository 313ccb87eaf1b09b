'use strict';
// A child's fingers on the web edition, in headless chromium. On a tablet
// either way up and on a Chromebook every control a child taps takes the taps
// of a fingertip's square, 44 CSS px each way, and the title's menu words,
// measured in the page's pixels, are as large and grow with the screen; two
// fingers on the two arrows each take their tap. A phone held upright is asked
// to be turned, and once turned it plays on.
//
// Usage: node fingers.js PAGE_DIR OUT_DIR
// Screenshots of each device's screens go to OUT_DIR.

const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');
const { Pixels } = require('./pixels');

const [pageDir, outDir] = process.argv.slice(2);
const seed = 7;
const fingertip = 44;
const tablets = [
  { name: 'tablet', width: 1024, height: 768, ratio: 2 },
  { name: 'tablet-upright', width: 768, height: 1024, ratio: 2 },
  { name: 'chromebook', width: 1366, height: 768, ratio: 1 },
];
const phone = { name: 'phone', width: 390, height: 844, ratio: 3 };

const colour = {
  black: [0, 0, 0],
  titleLabel: [0x80, 0xff, 0xff],
  okLabel: [0xff, 0x80, 0xff],
  gameBack: [0xff, 0xff, 0xc0],
  balloon: [0xff, 0x00, 0xff],
  turnArrow: [0xc0, 0x00, 0xc0],
};

// The game screen's controls a child taps, in twips, as its layout has them;
// the ring's outer edge, which the screen's black outlines end at, places
// them on the page.
const ring = { left: 0, top: 105, right: 11670, bottom: 7050 };
const gameControls = {
  cmdstart: [3570, 5775, 1170, 435],
  imgup: [4830, 5670, 645, 645],
  imgdown: [5565, 5670, 645, 645],
  lblowari: [525, 6300, 2535, 330],
};
const rowPitch = 540;

const failures = [];
function fail(message) {
  console.log(`FAIL ${message}`);
  failures.push(message);
}

const size = (box) => [box[2] - box[0], box[3] - box[1]];
const centre = (box) => [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];
const css = (box, ratio) => box && box.map((v) => v / ratio);
const shown = (box) => size(box).map((v) => v.toFixed(1)).join(' x ');

class Device {
  constructor(browser, pixels, screen) {
    Object.assign(this, { browser, pixels, screen });
    this.measured = {};
  }

  async open(url) {
    this.context = await this.browser.newContext({
      viewport: { width: this.screen.width, height: this.screen.height },
      deviceScaleFactor: this.screen.ratio, hasTouch: true,
    });
    this.page = await this.context.newPage();
    this.page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    this.cdp = await this.context.newCDPSession(this.page);
    await this.page.goto(`${url}?seed=${seed}`);
  }

  async shot() {
    return this.page.screenshot();
  }

  async ask(questions, png) {
    return this.pixels.ask(png || await this.shot(), questions);
  }

  // Waits until a look at the page answers as wanted; the last answer.
  async until(what, questions, wanted, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let answers;
    while (Date.now() < end) {
      const png = await this.shot();
      answers = await this.ask(questions, png);
      if (wanted(answers, png))
        return answers;
      await this.page.waitForTimeout(100);
    }
    fail(`${this.screen.name}: never ${what}`);
    fs.writeFileSync(path.join(outDir, `${this.screen.name}-never-${what.replace(/\W+/g, '_')}.png`),
      await this.shot());
    return answers;
  }

  async title() {
    return this.until('showed the title', [{ count: colour.titleLabel }], ([n]) => n > 100, 60);
  }

  async howToPlay() {
    return this.until('showed how to play', [{ bbox: colour.okLabel }], ([box]) => box !== null);
  }

  async save(name) {
    fs.writeFileSync(path.join(outDir, `${this.screen.name}-${name}.png`), await this.shot());
  }

  async tap(point) {
    await this.cdp.send('Input.dispatchTouchEvent',
      { type: 'touchStart', touchPoints: [{ x: point[0], y: point[1], id: 1 }] });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Two corners of a fingertip's square round a control's middle, a little
  // inside it: a touch reaches the game in whole CSS px.
  corners(box) {
    const [x, y] = centre(box);
    const reach = fingertip / 2 - 2;
    return [[x - reach, y - reach], [x + reach, y + reach]];
  }

  note(name, box) {
    this.measured[name] = box;
    console.log(`${this.screen.name}: ${name} drawn ${shown(box)} CSS px`);
  }

  // The game screen's place on the page, from its ring, and each control's
  // region to look in: its layout's rectangle and a little round it.
  async placeGame() {
    const [outline] = await this.ask([{ bbox: colour.black, tolerance: 40 }]);
    const box = css(outline, this.screen.ratio);
    const sx = (box[2] - box[0]) / (ring.right - ring.left);
    const sy = (box[3] - box[1]) / (ring.bottom - ring.top);
    this.twips = { sx, sy, x0: box[0] - ring.left * sx, y0: box[1] - ring.top * sy };
  }

  region(name, margin = 60) {
    const [l, t, w, h] = gameControls[name];
    const { sx, sy, x0, y0 } = this.twips;
    return [x0 + (l - margin) * sx, y0 + (t - margin) * sy, x0 + (l + w + margin) * sx,
      y0 + (t + h + margin) * sy].map((v) => v * this.screen.ratio);
  }

  // A control of the game screen as drawn: its layout's rectangle on the
  // page. The drawn colours of the arrows' backings and of はじめに　もどる
  // must agree with it, or the screen is not where its ring says.
  async drawn(name) {
    const box = css(this.region(name, 0), this.screen.ratio);
    const fill = { imgup: [0xff, 0xc0, 0xc0], imgdown: [0xc0, 0xff, 0xc0], lblowari: [0x80, 0x00, 0x80] }[name];
    if (fill) {
      const [painted] = await this.ask([{ bbox: fill, tolerance: 4, region: this.region(name) }]);
      const off = painted ? Math.max(...css(painted, this.screen.ratio).map((v, i) => Math.abs(v - box[i]))) : Infinity;
      if (off > 3 * this.twips.sx * 15)
        fail(`${this.screen.name}: ${name} is drawn at ${painted && css(painted, this.screen.ratio)}, ` +
          `not where the ring places its layout, ${box}`);
    }
    return box;
  }

  async balloonY() {
    const [c] = await this.ask([{ centroid: colour.balloon, tolerance: 40 }]);
    return c && c[1] / this.screen.ratio;
  }

  // Waits for the balloon to have moved ROWS rows down (up when negative)
  // from FROM; its height then.
  async balloonMoved(from, rows, what) {
    const pitch = rowPitch * this.twips.sy;
    const [c] = await this.until(what, [{ centroid: colour.balloon, tolerance: 40 }],
      ([c]) => c && Math.abs(c[1] / this.screen.ratio - (from + rows * pitch)) < pitch / 4, 5);
    return c ? c[1] / this.screen.ratio : from;
  }
}

// The title's menu words, each marked in turn by Alt and the arrows: where
// the marked word's pixels change is the item a tap chooses.
async function menuWords(d) {
  const plain = await d.shot();
  const [picture] = await d.ask([{ bbox: [0xff, 0xff, 0xff], tolerance: 0 }], plain);
  const band = [0, 0, d.screen.width * d.screen.ratio, picture[1]];
  const words = {};
  for (const [i, name] of ['あそびかた', 'はじめる', 'おわる'].entries()) {
    await d.page.keyboard.press(i === 0 ? 'Alt' : 'ArrowRight');
    const [box] = await d.until(`marked ${name}`, [{ changed: plain, region: band, tolerance: 24 }],
      ([box]) => box !== null && (i === 0 || box[0] > words[Object.keys(words)[i - 1]][0] * d.screen.ratio));
    words[name] = css(box, d.screen.ratio);
    d.note(name, words[name]);
  }
  await d.page.keyboard.press('Escape');
  await d.until('left the menu bar', [{ changed: plain, region: band, tolerance: 24 }], ([box]) => box === null);
  return words;
}

function atLeastFingertip(d, name, target) {
  const [w, h] = size(target);
  if (w < fingertip - 0.5 || h < fingertip - 0.5)
    fail(`${d.screen.name}: ${name} is ${shown(target)} CSS px, under a fingertip's ${fingertip}`);
}

async function tablet(browser, pixels, url, screen) {
  const d = new Device(browser, pixels, screen);
  await d.open(url);
  await d.title();
  await d.save('title');
  const turn = await d.page.locator('#turn').isVisible();
  if (turn)
    fail(`${screen.name}: the page asks to turn the device`);

  // The menu bar's words are drawn large enough to tap, and a tap anywhere
  // on one chooses it.
  const words = await menuWords(d);
  for (const [name, box] of Object.entries(words))
    atLeastFingertip(d, name, box);

  // How to play, and back by わかりました tapped at each corner of a
  // fingertip's square round it.
  const ok = [];
  for (let corner = 0; corner < 2; ++corner) {
    await d.tap(d.corners(words['あそびかた'])[corner]);
    const [box] = await d.howToPlay();
    if (!box)
      break;
    // Its border, a pixel at the desktop's size, round its fill: 405 of its
    // 435 twips high.
    const fill = css(box, screen.ratio);
    const border = size(fill)[1] / 405 * 15;
    const label = [fill[0] - border, fill[1] - border, fill[2] + border, fill[3] + border];
    if (corner === 0) {
      await d.save('howtoplay');
      d.note('わかりました', label);
    }
    await d.tap(d.corners(label)[corner]);
    ok.push(await d.title());
  }

  const failedBefore = failures.length;
  // The game: スタート and はじめに　もどる tapped at a corner each time
  // round, the arrows at both corners in a flight, and both at once.
  for (let corner = 0; corner < 2; ++corner) {
    await d.tap(d.corners(words['はじめる'])[corner]);
    await d.until('showed the game', [{ count: colour.gameBack }],
      ([n]) => n > screen.width * screen.height * screen.ratio ** 2 / 4);
    await d.placeGame();
    const start = await d.drawn('cmdstart');
    if (corner === 0) {
      await d.save('ready');
      d.note('スタート', start);
      d.note('はじめに　もどる', await d.drawn('lblowari'));
    }
    await d.tap(d.corners(start)[corner]);
    await d.until('started a question', [{ outside: colour.gameBack, tolerance: 12, region: d.region('cmdstart', 0) }],
      ([box]) => box === null, 5);
    if (corner === 0) {
      const up = await d.drawn('imgup');
      const down = await d.drawn('imgdown');
      d.note('うえ', up);
      d.note('した', down);
      await d.save('flying');
      let y = await d.balloonY();
      for (const [arrow, box, rows] of [['うえ', up, -1], ['した', down, 1]]) {
        for (const [i, point] of d.corners(box).entries()) {
          await d.tap(point);
          y = await d.balloonMoved(y, rows, `moved the balloon by ${arrow} tapped at corner ${i}`);
        }
      }
      // Two fingers down on both arrows at once and lifted at once, then one
      // after the other: each takes its tap, so the balloon is back in its
      // row, where one tap taken alone would leave it a row away.
      const failed = failures.length;
      const [u, v] = [centre(up), centre(down)];
      const both = [{ x: u[0], y: u[1], id: 1 }, { x: v[0], y: v[1], id: 2 }];
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: both });
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await d.page.waitForTimeout(500);
      await d.balloonMoved(y, 0, 'kept the balloon in its row after two fingers at once');
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: both.slice(0, 1) });
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: both });
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: both.slice(1) });
      await d.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await d.page.waitForTimeout(500);
      await d.balloonMoved(y, 0, 'kept the balloon in its row after two fingers one after the other');
      if (failures.length === failed)
        console.log(`${screen.name}: the arrows took both taps of two fingers, together and one after the other`);
    }
    await d.tap(d.corners(d.measured['はじめに　もどる'])[corner]);
    await d.title();
  }
  if (ok.length === 2 && failures.length === failedBefore)
    console.log(`${screen.name}: わかりました, スタート, the arrows and はじめに　もどる took taps at both corners`);

  for (const name of ['わかりました', 'スタート', 'はじめに　もどる', 'うえ', 'した']) {
    if (d.measured[name] && failures.length === failedBefore) {
      // The square a finger presses it in: its drawn size, or a fingertip's
      // where that is smaller, as the taps at the square's corners showed.
      const [w, h] = size(d.measured[name]);
      console.log(`${screen.name}: ${name} takes taps over ${Math.max(w, fingertip).toFixed(1)} x ` +
        `${Math.max(h, fingertip).toFixed(1)} CSS px`);
    }
  }

  await d.tap(centre(words['おわる']));
  try {
    await d.page.locator('#ended').waitFor({ state: 'visible', timeout: 10000 });
  } catch (error) {
    fail(`${screen.name}: おわる tapped left no notice`);
  }
  await d.context.close();
}

// Upright, a phone shows what the page asks, in its picture and its words,
// over the game; turned, the game is there again, as far on as it had got.
async function turned(browser, pixels, url) {
  const d = new Device(browser, pixels, phone);
  await d.open(url);
  const turn = d.page.locator('#turn');
  const asked = async (what) => {
    await d.until(what, [{ count: colour.turnArrow, tolerance: 4 }, { count: colour.gameBack }],
      ([arrow, game]) => arrow > 1000 && game === 0, 60);
    if (!(await turn.isVisible()))
      fail(`phone: ${what}, but the prompt is not shown`);
  };
  await asked('asked to be turned');
  await d.save('upright');
  console.log(`phone upright: the page says "${(await turn.innerText()).trim()}"`);

  await d.page.setViewportSize({ width: phone.height, height: phone.width });
  await d.title();
  if (await turn.isVisible())
    fail('phone turned: the page still asks to be turned');
  await d.save('turned');
  await d.page.keyboard.press('Alt');
  await d.page.keyboard.press('ArrowRight');
  await d.page.keyboard.press('Enter');
  await d.until('showed the game', [{ count: colour.gameBack }],
    ([n]) => n > phone.width * phone.height * phone.ratio ** 2 / 4);
  await d.page.keyboard.press('Enter');
  await d.page.waitForTimeout(1000);
  const [before] = await d.ask([{ centroid: colour.balloon, tolerance: 40 }]);

  // Upright again mid-flight, and turned back: the balloon flew on meanwhile
  // in its row.
  await d.page.setViewportSize({ width: phone.width, height: phone.height });
  await asked('asked to be turned mid-flight');
  await d.page.waitForTimeout(1000);
  await d.page.setViewportSize({ width: phone.height, height: phone.width });
  const [after] = await d.until('played on once turned', [{ centroid: colour.balloon, tolerance: 40 }],
    ([c]) => c !== null, 5);
  if (await turn.isVisible())
    fail('phone turned back: the page still asks to be turned');
  if (!before || !after || !(after[0] > before[0] + 1 && Math.abs(after[1] - before[1]) < 4 * phone.ratio))
    fail(`phone: the balloon was at ${before} before the turns and at ${after} after them`);
  else
    console.log('phone: turned back mid-flight, the balloon had flown on in its row');
  await d.save('turned-back');
  await d.context.close();
}

async function main() {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  const { server, url } = await serve(pageDir);
  const browser = await launch();
  const pixels = new Pixels();
  try {
    await pixels.start(browser);
    await Promise.all(tablets.map((screen) => tablet(browser, pixels, url, screen)));
    await turned(browser, pixels, url);
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) {
    console.log(`${failures.length} finger check(s) failed`);
    process.exit(1);
  }
  console.log('every finger check passed');
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
