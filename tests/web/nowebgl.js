'use strict';
// Opens the web edition in chromium with WebGL switched off, as a browser on a
// blocklisted graphics card, over a remote desktop or with acceleration off
// runs it, and plays a question there: each screen must look as the desktop
// edition draws it, which ponorika-webreference rendered.
//
// Usage: node nowebgl.js PAGE_DIR REFERENCE_PROGRAM OUT_DIR
// Screenshots of any mismatch go to OUT_DIR.

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');
const { Pixels } = require('./pixels');

const [pageDir, referenceProgram, outDir] = process.argv.slice(2);
const referenceDir = path.join(outDir, 'reference');
const width = 960;
const height = 600;
const seed = 7;
// As in the other web tests: a pixel differs where a channel differs by more
// than a quarter, and a few may, from two builds' rasterising.
const channelTolerance = 64;
const differingAllowed = 0.002;

// Waits until the page shows the desktop's rendering of the state; throws,
// keeping the page's last screenshot, where it never does.
async function expect(page, pixels, state, seconds = 30) {
  const wanted = fs.readFileSync(path.join(referenceDir, `${state}.png`));
  const until = Date.now() + seconds * 1000;
  let shot;
  let share = 1;
  while (Date.now() < until) {
    shot = await page.screenshot();
    share = await pixels.differing(shot, wanted, channelTolerance);
    if (share <= differingAllowed) {
      console.log(`ok without WebGL: ${state} (${(share * 100).toFixed(3)} % of pixels differ)`);
      return;
    }
    await page.waitForTimeout(200);
  }
  const file = path.join(outDir, `nowebgl-${state}.png`);
  fs.writeFileSync(file, shot);
  throw new Error(`without WebGL the page never showed ${state} as the desktop draws it ` +
    `(${(share * 100).toFixed(2)} % of pixels differ; page in ${file})`);
}

async function main() {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  execFileSync(referenceProgram, [referenceDir, String(width), String(height), '1', String(seed), '1'],
    { stdio: ['ignore', 'inherit', 'ignore'] });
  const plan = JSON.parse(fs.readFileSync(path.join(referenceDir, 'plan.json')));
  const { server, url } = await serve(pageDir);
  const browser = await launch(['--disable-3d-apis']);
  try {
    const pixels = new Pixels();
    await pixels.start(browser);
    const context = await browser.newContext({ viewport: { width, height } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${url}?seed=${seed}`);
    // The browser really has none, or the test proves nothing.
    const webgl = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      return !!(canvas.getContext('webgl2') || canvas.getContext('webgl'));
    });
    if (webgl)
      throw new Error('chromium started with --disable-3d-apis still offers WebGL');
    console.log('ok the browser offers no WebGL');

    const press = async (point) => {
      await page.mouse.click(point[0], point[1]);
      await page.waitForTimeout(150);
    };
    await expect(page, pixels, 'title', 60);
    await press(plan.menu.mnustart);
    await expect(page, pixels, 'ready');
    // The first question, answered right: the balloon steered to its row.
    await press(plan.cmdstart);
    const answer = plan.answers[0];
    // Rows 1 to 4 lie above the basket's, 5 to 9 below.
    const arrow = answer <= 4 ? plan.imgup : plan.imgdown;
    const times = answer <= 4 ? 5 - answer : answer - 4;
    for (let i = 0; i < times; ++i)
      await press(arrow);
    await expect(page, pixels, 'answered-1');
    if (errors.length)
      throw new Error(`the page reported errors: ${errors.join('; ')}`);
    console.log('the page opens and plays without WebGL');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.log(`FAIL ${error.message}`);
  process.exit(1);
});
