'use strict';
// Looks at screenshots and X grabs pixel by pixel, in a scratch page of the
// browser, which decodes PNGs as any page does.
//
// A question about a PNG names a colour ([r, g, b]) with a tolerance per
// channel, and optionally the region [left, top, right, bottom) it looks in:
//   { bbox: colour }       the bounding box [l, t, r, b) of pixels of it, or null
//   { outside: colour }    the same of pixels not of it
//   { centroid: colour }   the mean [x, y] of pixels of it, or null
//   { count: colour }      how many pixels are of it
//   { differing: png }     the share of pixels that differ from another PNG of
//                          the same size (1 where the sizes differ), in the
//                          region
//   { changed: png }       the bounding box of the pixels that differ from it
class Pixels {
  // In a page of its own in a playwright browser, or through a tab of
  // tests/web/browser.js, whose run() does the same in any engine.
  async start(browser) {
    const context = await browser.newContext();
    const page = await context.newPage();
    this.evaluate = (fn, arg) => page.evaluate(fn, arg);
  }

  use(tab) {
    this.evaluate = (fn, arg) => tab.run(fn, arg);
  }

  // The share of pixels of two PNGs that differ by more than the tolerance in
  // a channel, or 1 where their sizes differ.
  async differing(a, b, tolerance) {
    const [share] = await this.ask(a, [{ differing: b, tolerance }]);
    return share;
  }

  async ask(png, questions) {
    return this.evaluate(async ([png, questions]) => {
      const load = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const image = await load(png);
      const { width, height, data } = image;
      const near = (i, colour, tolerance) => Math.abs(data[i] - colour[0]) <= tolerance &&
        Math.abs(data[i + 1] - colour[1]) <= tolerance && Math.abs(data[i + 2] - colour[2]) <= tolerance;
      const answers = [];
      for (const q of questions) {
        const tolerance = q.tolerance === undefined ? 8 : q.tolerance;
        const [l, t, r, b] = (q.region || [0, 0, width, height]).map(Math.round);
        if (q.changed !== undefined) {
          const other = await load(q.changed);
          let box = null;
          for (let y = Math.max(0, t); y < Math.min(height, b); ++y) {
            for (let x = Math.max(0, l); x < Math.min(width, r); ++x) {
              const i = (y * width + x) * 4;
              if ([0, 1, 2].every((c) => Math.abs(data[i + c] - other.data[i + c]) <= tolerance))
                continue;
              box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x + 1),
                Math.max(box[3], y + 1)] : [x, y, x + 1, y + 1];
            }
          }
          answers.push(box);
          continue;
        }
        if (q.differing !== undefined) {
          const other = await load(q.differing);
          if (other.width !== width || other.height !== height) {
            answers.push(1);
            continue;
          }
          let differing = 0;
          let all = 0;
          for (let y = Math.max(0, t); y < Math.min(height, b); ++y) {
            for (let x = Math.max(0, l); x < Math.min(width, r); ++x) {
              const i = (y * width + x) * 4;
              ++all;
              if ([0, 1, 2].some((c) => Math.abs(data[i + c] - other.data[i + c]) > tolerance))
                ++differing;
            }
          }
          answers.push(all ? differing / all : 0);
          continue;
        }
        const colour = q.bbox || q.outside || q.centroid || q.count;
        const wanted = q.outside === undefined;
        let box = null;
        let count = 0;
        let sx = 0;
        let sy = 0;
        for (let y = Math.max(0, t); y < Math.min(height, b); ++y) {
          for (let x = Math.max(0, l); x < Math.min(width, r); ++x) {
            if (near((y * width + x) * 4, colour, tolerance) !== wanted)
              continue;
            ++count;
            sx += x;
            sy += y;
            box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x + 1),
              Math.max(box[3], y + 1)] : [x, y, x + 1, y + 1];
          }
        }
        if (q.count)
          answers.push(count);
        else if (q.centroid)
          answers.push(count ? [sx / count, sy / count] : null);
        else
          answers.push(box);
      }
      return answers;
    }, [png.toString('base64'), questions.map((q) => {
      const coded = { ...q };
      for (const key of ['differing', 'changed']) {
        if (q[key])
          coded[key] = q[key].toString('base64');
      }
      return coded;
    })]);
  }
}

module.exports = { Pixels };
