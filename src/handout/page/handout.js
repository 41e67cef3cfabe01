'use strict';
// The handout page: the sector's map on a canvas, with pan, zoom, search and a card per system.
// All of the sector comes from the JSON in <script id="sector">; names and notes are only ever
// put into the page as text (textContent, fillText), never as markup.
(function () {
  const CELL = 150;                   // layout units per cell
  const Z_FONT = 7 / 0.26458333333;   // the z label's font size: 7 mm in layout units
  const BACKGROUND = '#000';
  const GRID = 'rgb(100,100,100)';
  const LEGIBLE_PX = 7;               // smallest font size, in CSS pixels, worth drawing
  const CLICK_SLOP = 5;               // CSS pixels a press may move and still be a click

  const scriptStart = performance.now();
  const data = JSON.parse(document.getElementById('sector').textContent);

  // ---- Decoding -------------------------------------------------------------------------------

  function bytesOf(text) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const littleEndianMachine = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;

  function littleEndianView(Type, bytes) {
    if (littleEndianMachine && bytes.byteOffset === 0 && bytes.byteLength % Type.BYTES_PER_ELEMENT === 0) {
      return new Type(bytes.buffer, 0, bytes.byteLength / Type.BYTES_PER_ELEMENT);
    }
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const count = bytes.byteLength / Type.BYTES_PER_ELEMENT;
    const out = new Type(count);
    const size = Type.BYTES_PER_ELEMENT;
    const read = Type === Int32Array ? (o) => view.getInt32(o, true)
      : Type === Float64Array ? (o) => view.getFloat64(o, true)
        : (o) => view.getInt16(o, true);
    for (let i = 0; i < count; i++) out[i] = read(i * size);
    return out;
  }

  // Varints (7 bits a byte, low bits first), read as numbers; `count` of them.
  function readVarints(bytes, count) {
    const out = new Float64Array(count);
    let at = 0;
    for (let i = 0; i < count; i++) {
      let value = 0;
      let factor = 1;
      let byte;
      do {
        byte = bytes[at++];
        value += (byte & 127) * factor;
        factor *= 128;
      } while (byte & 128);
      out[i] = value;
    }
    return out;
  }

  const unzigzag = (v) => (v % 2 === 0 ? v / 2 : -(v + 1) / 2);

  const n = data.systems;
  const sigma = data.scale;
  const names = data.names;
  const types = data.types.map((t) => ({
    name: t[0], size: t[1], colours: [t[2], t[3], t[4]], jets: t[5] === 1, sprites: new Map(),
  }));
  const cells = littleEndianView(data.cellKind === 'i32' ? Int32Array : Float64Array,
    bytesOf(data.cells));
  const offsets = littleEndianView(Int16Array, bytesOf(data.offsets));
  const starCounts = readVarints(bytesOf(data.starCounts), n);
  const starBytes = bytesOf(data.stars);
  const jumpNumbers = readVarints(bytesOf(data.jumps), 2 * data.jumpTotal);
  const notes = new Map(data.notes.map(([index, text]) => [index, text]));

  // Drawn positions (names and jump lines meet them) and group positions (the stars' centre).
  const drawnX = new Float64Array(n);
  const drawnY = new Float64Array(n);
  const groupX = new Float64Array(n);
  const groupY = new Float64Array(n);
  const reach = new Float64Array(n);  // how far the system's symbols reach from its group
  const firstStar = new Uint32Array(n + 1);
  let maxReach = 0;
  for (let i = 0; i < n; i++) {
    drawnX[i] = CELL * cells[3 * i] + offsets[4 * i] / 4;
    drawnY[i] = CELL * cells[3 * i + 1] + offsets[4 * i + 1] / 4;
    groupX[i] = drawnX[i] + offsets[4 * i + 2] / 4;
    groupY[i] = drawnY[i] + offsets[4 * i + 3] / 4;
    firstStar[i + 1] = firstStar[i] + starCounts[i];
    let r = 0;
    for (let k = firstStar[i]; k < firstStar[i + 1]; k++) {
      const s = types[starBytes[3 * k]].size;
      const dx = (starBytes[3 * k + 1] << 24) >> 24;
      const dy = (starBytes[3 * k + 2] << 24) >> 24;
      r = Math.max(r, s * sigma * (Math.sqrt(dx * dx + dy * dy) + 100),
        types[starBytes[3 * k]].jets ? 50 * sigma : 0);
    }
    reach[i] = r;
    if (r > maxReach) maxReach = r;
  }

  const jumpCount = data.jumpTotal;
  const jumpFrom = new Uint32Array(jumpCount);
  const jumpTo = new Uint32Array(jumpCount);
  const jumpDistance = new Float64Array(jumpCount);
  {
    let from = 0;
    for (let j = 0; j < jumpCount; j++) {
      from += unzigzag(jumpNumbers[2 * j]);
      jumpFrom[j] = from;
      jumpTo[j] = from + unzigzag(jumpNumbers[2 * j + 1]);
      jumpDistance[j] = roundedDistance(from, jumpTo[j]);
    }
  }

  // The rounded distance in cells, computed as the map computes it.
  function roundedDistance(a, b) {
    const dx = cells[3 * a] - cells[3 * b];
    const dy = cells[3 * a + 1] - cells[3 * b + 1];
    const dz = cells[3 * a + 2] - cells[3 * b + 2];
    const rounded = Math.sqrt(dx * dx + dy * dy + dz * dz) + 0.5;
    return rounded < 9.0e18 ? Math.trunc(rounded) : 9223372036854775807;
  }

  // Each system's jumps, as jump indices in jump order.
  const jumpStart = new Uint32Array(n + 1);
  const jumpList = new Uint32Array(2 * jumpCount);
  {
    for (let j = 0; j < jumpCount; j++) {
      jumpStart[jumpFrom[j] + 1]++;
      if (jumpTo[j] !== jumpFrom[j]) jumpStart[jumpTo[j] + 1]++;
    }
    for (let i = 0; i < n; i++) jumpStart[i + 1] += jumpStart[i];
    const fill = jumpStart.slice(0, n);
    for (let j = 0; j < jumpCount; j++) {
      jumpList[fill[jumpFrom[j]]++] = j;
      if (jumpTo[j] !== jumpFrom[j]) jumpList[fill[jumpTo[j]]++] = j;
    }
  }

  // The label position of a jump line, as the map places it.
  function labelPosition(x1, y1, x2, y2) {
    let xscale = 0;
    let yscale = 0;
    let slope = 0;
    let angle = 0;
    if (x1 !== x2) {
      slope = (y1 - y2) / (x2 - x1);
      angle = Math.atan(-slope) * 180 / Math.acos(-1);
      xscale = Math.sin(Math.atan(slope) * 2);
      yscale = Math.cos(Math.atan(slope) * 2);
      if (Math.abs(angle) >= 45) xscale = -xscale;
      if (slope < 0) xscale = -xscale;
    } else {
      xscale = -0.2;
      yscale = 0;
    }
    if (slope === 0) yscale = yscale / 2;
    else if (Math.abs(angle) < 10) yscale = yscale * 0.8;
    return [(x1 + x2) / 2 - 45 * xscale, (y1 + y2) / 2 - 45 * yscale];
  }

  // ---- The spatial grid: systems binned by group position, for culling and hit tests ----------

  const canvasWidth = (data.maxX + 1) * CELL;
  const canvasHeight = (data.maxY + 1) * CELL;
  let minX = 0;
  let minY = 0;
  let maxX = canvasWidth;
  let maxY = canvasHeight;
  for (let i = 0; i < n; i++) {
    minX = Math.min(minX, groupX[i]);
    maxX = Math.max(maxX, groupX[i]);
    minY = Math.min(minY, groupY[i]);
    maxY = Math.max(maxY, groupY[i]);
  }
  const binSize = Math.max(CELL, Math.sqrt(((maxX - minX) * (maxY - minY)) / Math.max(1, n / 2)));
  const binCols = Math.min(2048, Math.floor((maxX - minX) / binSize) + 1);
  const binRows = Math.min(2048, Math.floor((maxY - minY) / binSize) + 1);
  const binW = (maxX - minX) / binCols + 1e-9;
  const binH = (maxY - minY) / binRows + 1e-9;
  const binStart = new Uint32Array(binCols * binRows + 1);
  const binned = new Uint32Array(n);
  {
    const binOf = new Uint32Array(n);
    for (let i = 0; i < n; i++) {
      const c = Math.min(binCols - 1, Math.floor((groupX[i] - minX) / binW));
      const r = Math.min(binRows - 1, Math.floor((groupY[i] - minY) / binH));
      binOf[i] = r * binCols + c;
      binStart[binOf[i] + 1]++;
    }
    for (let b = 0; b < binCols * binRows; b++) binStart[b + 1] += binStart[b];
    const fill = binStart.slice(0, binCols * binRows);
    for (let i = 0; i < n; i++) binned[fill[binOf[i]]++] = i;
  }

  const visibleScratch = new Uint32Array(n);
  // The systems whose group position lies in the world rectangle, in system order (so that
  // later systems are drawn over earlier ones, as on the map). Yields a count in visibleScratch.
  function systemsIn(x0, y0, x1, y1) {
    const c0 = Math.max(0, Math.floor((x0 - minX) / binW));
    const c1 = Math.min(binCols - 1, Math.floor((x1 - minX) / binW));
    const r0 = Math.max(0, Math.floor((y0 - minY) / binH));
    const r1 = Math.min(binRows - 1, Math.floor((y1 - minY) / binH));
    let count = 0;
    if (c1 < c0 || r1 < r0) return 0;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) * 2 > binCols * binRows) {
      for (let i = 0; i < n; i++) {
        const x = groupX[i];
        const y = groupY[i];
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) visibleScratch[count++] = i;
      }
      return count;
    }
    for (let r = r0; r <= r1; r++) {
      for (let b = r * binCols + c0, end = r * binCols + c1; b <= end; b++) {
        for (let k = binStart[b]; k < binStart[b + 1]; k++) {
          const i = binned[k];
          const x = groupX[i];
          const y = groupY[i];
          if (x >= x0 && x <= x1 && y >= y0 && y <= y1) visibleScratch[count++] = i;
        }
      }
    }
    visibleScratch.subarray(0, count).sort();
    return count;
  }

  // ---- Star sprites ---------------------------------------------------------------------------

  const JET = 'm -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z';
  let jetPath = null;

  function gradient(ctx, radius, colour, middle) {
    const g = ctx.createRadialGradient(0, 0, 0, 0, 0, radius);
    g.addColorStop(0, colour);
    if (middle === 'b') g.addColorStop(0.54545, colour);
    if (middle === 'c') g.addColorStop(0.5, withAlpha(colour, 0.86432));
    g.addColorStop(1, withAlpha(colour, 0));
    return g;
  }

  function withAlpha(hex, alpha) {
    const v = parseInt(hex.slice(1), 16);
    return `rgba(${v >> 16},${(v >> 8) & 255},${v & 255},${alpha})`;
  }

  function disc(ctx, r, fill) {
    ctx.beginPath();
    ctx.arc(0, 0, r, 0, 2 * Math.PI);
    ctx.fillStyle = fill;
    ctx.fill();
  }

  // Draws one star symbol centred at the origin, in symbol units.
  function drawSymbol(ctx, type) {
    const s = type.size;
    if (type.jets) {
      jetPath = jetPath || new Path2D(JET);
      ctx.save();
      ctx.transform(-0.8, 0.6, -0.6, -0.8, 0, 0);
      ctx.fillStyle = '#fff';
      ctx.fill(jetPath);
      ctx.restore();
    }
    disc(ctx, 55 * s, '#000');
    disc(ctx, 100 * s, gradient(ctx, 100 * s, type.colours[0], 'a'));
    disc(ctx, 75 * s, gradient(ctx, 56.25 * s, type.colours[1], 'b'));
    disc(ctx, 50 * s, gradient(ctx, 50 * s, type.colours[2], 'c'));
    if (type.jets) {
      ctx.save();
      ctx.transform(0.8, -0.6, 0.6, 0.8, 0, 0);
      ctx.fillStyle = '#fff';
      ctx.fill(jetPath);
      ctx.restore();
    }
  }

  // The type's symbol drawn at about `pxPerUnit` device pixels per symbol unit, in steps of a
  // quarter octave so that a zoom reuses the sprites of its neighbours.
  function spriteOf(type, pxPerUnit) {
    const step = Math.round(Math.log2(pxPerUnit) * 4);
    let sprite = type.sprites.get(step);
    if (sprite) return sprite;
    const f = Math.pow(2, step / 4);
    const extent = Math.max(100 * type.size, type.jets ? 50 : 0);
    const half = Math.ceil(extent * f) + 1;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 2 * half;
    const ctx = canvas.getContext('2d');
    ctx.translate(half, half);
    ctx.scale(f, f);
    drawSymbol(ctx, type);
    sprite = { canvas, half, f };
    type.sprites.set(step, sprite);
    return sprite;
  }

  // ---- The view ---------------------------------------------------------------------------------

  const canvas = document.getElementById('map');
  const ctx = canvas.getContext('2d', { alpha: false });
  const layers = { grid: true, jumps: true, distances: true, stars: true, names: true, z: true };
  const view = { cx: canvasWidth / 2, cy: canvasHeight / 2, zoom: 1 };  // zoom: CSS px per unit
  let cssWidth = 1;
  let cssHeight = 1;
  let dpr = 1;
  let fitted = true;
  let selected = -1;

  function fitZoom() {
    return Math.min(cssWidth / canvasWidth, cssHeight / canvasHeight);
  }

  function fit() {
    view.cx = canvasWidth / 2;
    view.cy = canvasHeight / 2;
    view.zoom = fitZoom();
    fitted = true;
    changed();
  }

  function clampZoom(zoom) {
    return Math.min(Math.max(zoom, fitZoom() / 8), 40 / Math.max(sigma, 0.25));
  }

  function zoomAbout(factor, px, py) {
    const zoom = clampZoom(view.zoom * factor);
    const wx = view.cx + (px - cssWidth / 2) / view.zoom;
    const wy = view.cy + (py - cssHeight / 2) / view.zoom;
    view.zoom = zoom;
    view.cx = wx - (px - cssWidth / 2) / zoom;
    view.cy = wy - (py - cssHeight / 2) / zoom;
    fitted = false;
    changed();
  }

  function panBy(dx, dy) {
    view.cx -= dx / view.zoom;
    view.cy -= dy / view.zoom;
    fitted = false;
    changed();
  }

  function screenOf(wx, wy) {
    return [(wx - view.cx) * view.zoom + cssWidth / 2, (wy - view.cy) * view.zoom + cssHeight / 2];
  }

  function worldOf(px, py) {
    return [view.cx + (px - cssWidth / 2) / view.zoom, view.cy + (py - cssHeight / 2) / view.zoom];
  }

  function resize() {
    dpr = window.devicePixelRatio || 1;
    cssWidth = Math.max(1, canvas.clientWidth);
    cssHeight = Math.max(1, canvas.clientHeight);
    canvas.width = Math.round(cssWidth * dpr);
    canvas.height = Math.round(cssHeight * dpr);
    cache = null;
    if (fitted) fit();
    else changed();
  }

  // ---- Drawing ----------------------------------------------------------------------------------

  // A line `units` wide drawn at `k` device px per unit: at least one pixel, fainter instead of
  // thinner, as a renderer's coverage would make it.
  function strokeFor(target, units, k) {
    const px = units * k;
    target.lineWidth = Math.max(px, 1);
    target.globalAlpha = Math.min(1, px);
  }

  // Draws the sector into `target` (device pixels `w` x `h`) for the view `v`.
  function drawMap(target, v, w, h) {
    const k = v.zoom * dpr;
    const ox = w / 2 - v.cx * k;
    const oy = h / 2 - v.cy * k;
    const x0 = -ox / k;
    const y0 = -oy / k;
    const x1 = (w - ox) / k;
    const y1 = (h - oy) / k;
    target.setTransform(1, 0, 0, 1, 0, 0);
    target.globalAlpha = 1;
    target.fillStyle = '#202020';
    target.fillRect(0, 0, w, h);
    target.fillStyle = BACKGROUND;
    target.fillRect(ox, oy, canvasWidth * k, canvasHeight * k);
    if (layers.grid) drawGrid(target, k, ox, oy, x0, y0, x1, y1);
    target.globalAlpha = 1;
    if (layers.jumps) drawJumps(target, k, ox, oy, x0, y0, x1, y1, v.zoom, w, h);
    const pad = maxReach + (layers.names ? 50 * sigma : 0);
    const nameRoom = layers.names ? 60 * sigma * 24 : 0;
    const count = systemsIn(x0 - pad - nameRoom, y0 - pad, x1 + pad, y1 + pad + 50 * sigma);
    if (layers.stars) drawStars(target, k, ox, oy, count, w, h);
    drawTexts(target, k, ox, oy, count, v.zoom);
    target.globalAlpha = 1;
  }

  function drawGrid(target, k, ox, oy, x0, y0, x1, y1) {
    const left = 75;
    const top = 75;
    const right = data.maxX * CELL + 75;
    const bottom = data.maxY * CELL + 75;
    if (CELL * k < 4) {
      // Lines closer than a few pixels blend into a haze of their colour.
      target.globalAlpha = (2 * 3) / CELL;
      target.fillStyle = GRID;
      target.fillRect(ox + left * k, oy + top * k, (right - left) * k, (bottom - top) * k);
      return;
    }
    strokeFor(target, 3, k);
    target.strokeStyle = GRID;
    target.beginPath();
    const iFirst = Math.max(0, Math.ceil((x0 - 75) / CELL));
    const iLast = Math.min(data.maxX, Math.floor((x1 - 75) / CELL));
    const ya = oy + Math.max(top, y0 - 10) * k;
    const yb = oy + Math.min(bottom, y1 + 10) * k;
    for (let i = iFirst; i <= iLast; i++) {
      const x = ox + (i * CELL + 75) * k;
      target.moveTo(x, ya);
      target.lineTo(x, yb);
    }
    const jFirst = Math.max(0, Math.ceil((y0 - 75) / CELL));
    const jLast = Math.min(data.maxY, Math.floor((y1 - 75) / CELL));
    const xa = ox + Math.max(left, x0 - 10) * k;
    const xb = ox + Math.min(right, x1 + 10) * k;
    for (let j = jFirst; j <= jLast; j++) {
      const y = oy + (j * CELL + 75) * k;
      target.moveTo(xa, y);
      target.lineTo(xb, y);
    }
    target.stroke();
  }

  // Jump lines thinner than a pixel, many of them: each pixel a line crosses gains the line's
  // coverage, and the sum, as white of that opacity, goes on the map in one piece.
  function drawThinJumps(target, lines, k, w, h) {
    const pixels = pixelLayer(w, h);
    if (!lineCoverage) lineCoverage = new Float32Array(w * h);
    const coverage = lineCoverage;
    coverage.fill(0);
    const alpha = 5 * k;
    for (let p = 0; p < lines.length; p += 4) {
      const ax = lines[p];
      const ay = lines[p + 1];
      const dx = lines[p + 2] - ax;
      const dy = lines[p + 3] - ay;
      const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy))));
      const sx = dx / steps;
      const sy = dy / steps;
      for (let i = 0; i <= steps; i++) {
        const x = Math.round(ax + sx * i);
        const y = Math.round(ay + sy * i);
        if (x >= 0 && y >= 0 && x < w && y < h) coverage[y * w + x] += alpha;
      }
    }
    const white = littleEndianMachine ? 0x00ffffff : 0xffffff00;
    for (let p = 0; p < coverage.length; p++) {
      const c = coverage[p];
      if (c > 0) {
        const a = Math.min(255, Math.round(c * 255));
        pixels[p] = littleEndianMachine ? (white | (a << 24)) >>> 0 : (white | a) >>> 0;
      }
    }
    showPixelLayer(target);
  }

  function drawJumps(target, k, ox, oy, x0, y0, x1, y1, zoom, w, h) {
    if (5 * k < 1 && !(layers.distances && 40 * sigma * zoom >= LEGIBLE_PX)) {
      const lines = [];
      for (let j = 0; j < jumpCount; j++) {
        const ax = drawnX[jumpFrom[j]];
        const ay = drawnY[jumpFrom[j]];
        const bx = drawnX[jumpTo[j]];
        const by = drawnY[jumpTo[j]];
        if (Math.max(ax, bx) < x0 || Math.min(ax, bx) > x1 || Math.max(ay, by) < y0 ||
            Math.min(ay, by) > y1) continue;
        lines.push(ox + ax * k, oy + ay * k, ox + bx * k, oy + by * k);
      }
      if (lines.length > 4000) {
        drawThinJumps(target, lines, k, w, h);
        return;
      }
    }
    strokeFor(target, 5, k);
    target.strokeStyle = '#fff';
    target.beginPath();
    const labelled = layers.distances && 40 * sigma * zoom >= LEGIBLE_PX;
    const labels = [];
    for (let j = 0; j < jumpCount; j++) {
      const a = jumpFrom[j];
      const b = jumpTo[j];
      const ax = drawnX[a];
      const ay = drawnY[a];
      const bx = drawnX[b];
      const by = drawnY[b];
      if (Math.max(ax, bx) < x0 || Math.min(ax, bx) > x1 || Math.max(ay, by) < y0 ||
          Math.min(ay, by) > y1) continue;
      target.moveTo(ox + ax * k, oy + ay * k);
      target.lineTo(ox + bx * k, oy + by * k);
      if (labelled) labels.push(j);
    }
    target.stroke();
    target.globalAlpha = 1;
    if (!labels.length) return;
    target.fillStyle = '#fff';
    target.font = `${40 * sigma * k}px Ariel, Helvetica, sans-serif`;
    target.textBaseline = 'alphabetic';
    for (const j of labels) {
      const [lx, ly] = labelPosition(drawnX[jumpFrom[j]], drawnY[jumpFrom[j]], drawnX[jumpTo[j]],
        drawnY[jumpTo[j]]);
      target.fillText(String(jumpDistance[j]), ox + lx * k, oy + ly * k);
    }
  }

  // Stars smaller than a pixel or two are dots of their middle colour, set straight into a layer
  // of pixels when there are many: far faster than as many shapes.
  let layerPixels = null;   // ImageData of the size being drawn
  let layerCanvas = null;
  let lineCoverage = null;  // Float32Array, one value per pixel

  function pixelLayer(w, h) {
    if (!layerCanvas || layerCanvas.width !== w || layerCanvas.height !== h) {
      layerCanvas = document.createElement('canvas');
      layerCanvas.width = w;
      layerCanvas.height = h;
      layerPixels = new ImageData(w, h);
      lineCoverage = null;
    }
    const pixels = new Uint32Array(layerPixels.data.buffer);
    pixels.fill(0);
    return pixels;
  }

  function showPixelLayer(target) {
    layerCanvas.getContext('2d').putImageData(layerPixels, 0, 0);
    target.globalAlpha = 1;
    target.drawImage(layerCanvas, 0, 0);
  }
  const dotColours = new Uint32Array(types.map((t) => {
    const v = parseInt(t.colours[1].slice(1), 16);
    return littleEndianMachine
      ? (0xff000000 | ((v & 255) << 16) | (v & 0xff00) | (v >> 16)) >>> 0
      : ((v << 8) | 0xff) >>> 0;
  }));

  function drawDots(target, dots, w, h) {
    if (dots.length < 4000) {
      const d = 1.5 * dpr;
      for (let t = 0; t < types.length; t++) {
        target.fillStyle = types[t].colours[1];
        target.beginPath();
        for (let p = 0; p < dots.length; p += 3) {
          if (dots[p + 2] === t) target.rect(dots[p] - d / 2, dots[p + 1] - d / 2, d, d);
        }
        target.fill();
      }
      return;
    }
    const pixels = pixelLayer(w, h);
    // One pixel while a typical star's halo is smaller than that, two when it is larger.
    const size = Math.max(1, Math.min(2 * dpr, Math.round(dotScale)));
    for (let p = 0; p < dots.length; p += 3) {
      const x0 = Math.round(dots[p] - size / 2);
      const y0 = Math.round(dots[p + 1] - size / 2);
      const colour = dotColours[dots[p + 2]];
      for (let y = Math.max(0, y0); y < Math.min(h, y0 + size); y++) {
        for (let x = Math.max(0, x0); x < Math.min(w, x0 + size); x++) pixels[y * w + x] = colour;
      }
    }
    showPixelLayer(target);
  }

  let dotScale = 1;
  function drawStars(target, k, ox, oy, count, w, h) {
    const f = sigma * k;  // device px per symbol unit
    dotScale = 50 * f;
    const dots = [];
    for (let v = 0; v < count; v++) {
      const i = visibleScratch[v];
      for (let s = firstStar[i]; s < firstStar[i + 1]; s++) {
        const type = types[starBytes[3 * s]];
        const dx = (starBytes[3 * s + 1] << 24) >> 24;
        const dy = (starBytes[3 * s + 2] << 24) >> 24;
        const x = ox + (groupX[i] + type.size * sigma * dx) * k;
        const y = oy + (groupY[i] + type.size * sigma * dy) * k;
        if (100 * type.size * f < 1.5 * dpr) {
          dots.push(x, y, starBytes[3 * s]);
          continue;
        }
        const sprite = spriteOf(type, f);
        const scale = f / sprite.f;
        const size = 2 * sprite.half * scale;
        target.drawImage(sprite.canvas, x - sprite.half * scale, y - sprite.half * scale, size, size);
      }
    }
    if (dots.length) drawDots(target, dots, w, h);
  }

  function drawTexts(target, k, ox, oy, count, zoom) {
    target.fillStyle = '#fff';
    target.textBaseline = 'alphabetic';
    if (layers.z && data.printZ && Z_FONT * zoom >= LEGIBLE_PX) {
      target.font = `${Z_FONT * k}px Ariel, Helvetica, sans-serif`;
      for (let v = 0; v < count; v++) {
        const i = visibleScratch[v];
        const z = cells[3 * i + 2];
        target.fillText(z > 0 ? `+${z}` : String(z), ox + (groupX[i] + 20 * sigma) * k,
          oy + (groupY[i] + 30 * sigma) * k);
      }
    }
    if (layers.names && 50 * sigma * zoom >= LEGIBLE_PX) {
      target.font = `${50 * sigma * k}px "Copperplate Gothic Bold", Times, serif`;
      for (let v = 0; v < count; v++) {
        const i = visibleScratch[v];
        target.fillText(names[i], ox + (drawnX[i] + 25 * sigma) * k, oy + (drawnY[i] - 25 * sigma) * k);
      }
    }
  }

  function drawSelection(target) {
    if (selected < 0) return;
    const k = view.zoom * dpr;
    const x = (groupX[selected] - view.cx) * k + canvas.width / 2;
    const y = (groupY[selected] - view.cy) * k + canvas.height / 2;
    const r = Math.max(reach[selected] * k, 10 * dpr);
    target.setTransform(1, 0, 0, 1, 0, 0);
    target.globalAlpha = 1;
    target.lineWidth = 2 * dpr;
    target.strokeStyle = '#ffd84a';
    target.beginPath();
    target.arc(x, y, r, 0, 2 * Math.PI);
    target.stroke();
  }

  // ---- Frames -----------------------------------------------------------------------------------
  // A map that draws fast is drawn anew every frame. One that takes longer is drawn into a cache
  // with a margin around the view; while the view moves, frames show that cache moved and
  // scaled, and the map is drawn anew once the view has rested.

  const SLOW_MS = 12;
  const REST_MS = 140;
  let lastDrawMs = 0;
  let cache = null;          // {canvas, view, margin}
  let framePending = false;
  let restTimer = 0;
  let drawnView = null;
  const stats = { frames: 0, firstFrameAt: 0, frameTimes: [], fullDraws: 0, lastDrawMs: 0,
    scriptStart, readyAt: 0 };

  function changed() {
    if (!framePending) {
      framePending = true;
      requestAnimationFrame(frame);
    }
  }

  function sameView(a, b) {
    return a && b && a.cx === b.cx && a.cy === b.cy && a.zoom === b.zoom;
  }

  // A frame's time runs from its requestAnimationFrame timestamp, the frame's start, to the end
  // of its drawing.
  function frame(timestamp) {
    framePending = false;
    const t0 = Math.min(timestamp, performance.now());
    const w = canvas.width;
    const h = canvas.height;
    const slow = lastDrawMs > SLOW_MS;
    if (!slow || !cache) {
      drawFull();
    } else if (sameView(drawnView, view)) {
      ctx.drawImage(cache.canvas, -cache.margin, -cache.margin);
    } else {
      blitCache(w, h);
      clearTimeout(restTimer);
      restTimer = setTimeout(() => { drawFull(); drawSelection(ctx); }, REST_MS);
    }
    drawSelection(ctx);
    if (lastDrawMs > SLOW_MS && !cache) {
      // Ready for the first move: the cache is drawn while the reader looks.
      clearTimeout(restTimer);
      restTimer = setTimeout(() => { drawFull(); drawSelection(ctx); }, REST_MS);
    }
    const t1 = performance.now();
    stats.frames++;
    if (!stats.firstFrameAt) stats.firstFrameAt = t1;
    stats.frameTimes.push(t1 - t0);
    if (stats.frameTimes.length > 2000) stats.frameTimes.splice(0, 1000);
  }

  function drawFull() {
    const t0 = performance.now();
    const w = canvas.width;
    const h = canvas.height;
    if (lastDrawMs > SLOW_MS) {
      const margin = Math.round(Math.min(w, h, 2048) / 2);
      if (!cache || cache.canvas.width !== w + 2 * margin || cache.canvas.height !== h + 2 * margin) {
        const c = document.createElement('canvas');
        c.width = w + 2 * margin;
        c.height = h + 2 * margin;
        cache = { canvas: c, ctx: c.getContext('2d', { alpha: false }), margin };
      }
      drawMap(cache.ctx, view, cache.canvas.width, cache.canvas.height);
      cache.view = { cx: view.cx, cy: view.cy, zoom: view.zoom };
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(cache.canvas, -cache.margin, -cache.margin);
    } else {
      drawMap(ctx, view, w, h);
      cache = null;
    }
    drawnView = { cx: view.cx, cy: view.cy, zoom: view.zoom };
    lastDrawMs = performance.now() - t0;
    stats.lastDrawMs = lastDrawMs;
    stats.fullDraws++;
  }

  function blitCache(w, h) {
    const k = view.zoom * dpr;
    const ratio = view.zoom / cache.view.zoom;
    const ck = cache.view.zoom * dpr;
    // World point at the cache's top left corner, then where it lands now.
    const cw = cache.canvas.width;
    const ch = cache.canvas.height;
    const wx = cache.view.cx - (cw / 2) / ck;
    const wy = cache.view.cy - (ch / 2) / ck;
    const x = (wx - view.cx) * k + w / 2;
    const y = (wy - view.cy) * k + h / 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#202020';
    ctx.fillRect(0, 0, w, h);
    ctx.imageSmoothingEnabled = ratio < 1;
    ctx.drawImage(cache.canvas, x, y, cw * ratio, ch * ratio);
    ctx.imageSmoothingEnabled = true;
  }

  // ---- Finding systems --------------------------------------------------------------------------

  // The system drawn under the CSS pixel (px, py), or -1.
  function systemAt(px, py) {
    const [wx, wy] = worldOf(px, py);
    const slop = 8 / view.zoom;
    const r = maxReach + slop;
    const count = systemsIn(wx - r, wy - r, wx + r, wy + r);
    let best = -1;
    let bestDistance = Infinity;
    for (let v = 0; v < count; v++) {
      const i = visibleScratch[v];
      const d = Math.hypot(groupX[i] - wx, groupY[i] - wy);
      if (d <= Math.max(reach[i] * 0.8, slop) && d <= bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  }

  let lowerNames = null;
  // Up to `limit` systems whose name starts with `prefix` (letter case ignored), and how many
  // there are in all.
  function findByPrefix(prefix, limit) {
    const wanted = prefix.toLowerCase();
    if (!lowerNames) lowerNames = names.map((name) => name.toLowerCase());
    const found = [];
    let total = 0;
    for (let i = 0; i < n; i++) {
      if (lowerNames[i].startsWith(wanted)) {
        if (found.length < limit) found.push(i);
        total++;
      }
    }
    return { found, total };
  }

  // ---- The card ---------------------------------------------------------------------------------

  const card = document.getElementById('card');

  function textItem(tag, text, className) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function showCard(i) {
    selected = i;
    document.getElementById('card-name').textContent = names[i];
    document.getElementById('card-position').textContent =
      `x ${cells[3 * i]}, y ${cells[3 * i + 1]}, z ${cells[3 * i + 2]}`;
    const starNames = [];
    for (let s = firstStar[i]; s < firstStar[i + 1]; s++) starNames.push(types[starBytes[3 * s]].name);
    document.getElementById('card-stars').textContent = starNames.join(', ');
    const list = document.getElementById('card-jumps');
    list.replaceChildren();
    for (let k = jumpStart[i]; k < jumpStart[i + 1]; k++) {
      const j = jumpList[k];
      const other = jumpFrom[j] === i ? jumpTo[j] : jumpFrom[j];
      const button = textItem('button', `${names[other]} (${jumpDistance[j]})`);
      button.type = 'button';
      button.title = `Go to ${names[other]}, ${jumpDistance[j]} cells away`;
      button.addEventListener('click', () => goTo(other));
      const item = document.createElement('li');
      item.append(button);
      list.append(item);
    }
    if (jumpStart[i] === jumpStart[i + 1]) list.append(textItem('li', 'None', 'none'));
    const note = notes.get(i);
    const noteElement = document.getElementById('card-notes');
    noteElement.textContent = note || 'No notes.';
    noteElement.className = note ? '' : 'none';
    card.hidden = false;
    changed();
  }

  function closeCard() {
    card.hidden = true;
    selected = -1;
    changed();
  }

  // Centres the view on system `i`, close enough for its name to be read, and shows its card.
  function goTo(i) {
    const readable = 16 / (50 * sigma);
    view.zoom = clampZoom(Math.max(view.zoom, readable));
    view.cx = groupX[i];
    view.cy = groupY[i];
    fitted = false;
    showCard(i);
  }

  // ---- Input ------------------------------------------------------------------------------------

  const tip = document.getElementById('tip');
  const pointers = new Map();
  let press = null;   // {x, y, moved}
  let pinch = null;   // {distance, mx, my}
  let lastPointer = null;

  function localPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [event.clientX - rect.left, event.clientY - rect.top];
  }

  function pinchState() {
    const [a, b] = [...pointers.values()];
    return { distance: Math.hypot(a[0] - b[0], a[1] - b[1]) || 1, mx: (a[0] + b[0]) / 2, my: (a[1] + b[1]) / 2 };
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    canvas.focus({ preventScroll: true });
    const p = localPoint(event);
    pointers.set(event.pointerId, p);
    tip.hidden = true;
    if (pointers.size === 1) {
      press = { x: p[0], y: p[1], moved: false };
      canvas.classList.add('dragging');
    } else if (pointers.size === 2) {
      pinch = pinchState();
      if (press) press.moved = true;
    }
  });

  canvas.addEventListener('pointermove', (event) => {
    const p = localPoint(event);
    lastPointer = p;
    if (!pointers.has(event.pointerId)) {
      hover(p);
      return;
    }
    const previous = pointers.get(event.pointerId);
    pointers.set(event.pointerId, p);
    if (pointers.size >= 2 && pinch) {
      const now = pinchState();
      panBy(now.mx - pinch.mx, now.my - pinch.my);
      zoomAbout(now.distance / pinch.distance, now.mx, now.my);
      pinch = now;
      return;
    }
    if (!press) return;
    if (!press.moved && Math.hypot(p[0] - press.x, p[1] - press.y) > CLICK_SLOP) press.moved = true;
    if (press.moved) panBy(p[0] - previous[0], p[1] - previous[1]);
  });

  function endPointer(event) {
    if (!pointers.has(event.pointerId)) return;
    pointers.delete(event.pointerId);
    if (pointers.size < 2) pinch = null;
    if (pointers.size === 0) {
      canvas.classList.remove('dragging');
      if (press && !press.moved && event.type === 'pointerup') {
        const i = systemAt(press.x, press.y);
        if (i >= 0) showCard(i);
        else closeCard();
      }
      press = null;
    } else if (pointers.size === 1 && press) {
      const [p] = [...pointers.values()];
      press = { x: p[0], y: p[1], moved: true };
    }
  }
  canvas.addEventListener('pointerup', endPointer);
  canvas.addEventListener('pointercancel', endPointer);
  canvas.addEventListener('pointerleave', () => { if (!pointers.size) tip.hidden = true; });

  function hover(p) {
    const i = systemAt(p[0], p[1]);
    if (i < 0) {
      tip.hidden = true;
      return;
    }
    tip.textContent = names[i];
    tip.hidden = false;
    tip.style.left = `${Math.min(p[0] + 14, cssWidth - tip.offsetWidth - 4)}px`;
    tip.style.top = `${p[1] + 16}px`;
  }

  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const unit = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 800 : 1;
    const [px, py] = localPoint(event);
    zoomAbout(Math.exp(-event.deltaY * unit * 0.0015), px, py);
  }, { passive: false });

  window.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target instanceof HTMLInputElement && target.type === 'search') return;
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const step = event.shiftKey ? 300 : 80;
    const [px, py] = lastPointer || [cssWidth / 2, cssHeight / 2];
    switch (event.key) {
      case 'ArrowLeft': panBy(step, 0); break;
      case 'ArrowRight': panBy(-step, 0); break;
      case 'ArrowUp': panBy(0, step); break;
      case 'ArrowDown': panBy(0, -step); break;
      case '+': case '=': zoomAbout(1.25, px, py); break;
      case '-': case '_': zoomAbout(0.8, px, py); break;
      case 'Home': fit(); break;
      case 'Escape': closeCard(); hideResults(); break;
      default: return;
    }
    event.preventDefault();
  });

  // ---- Search -----------------------------------------------------------------------------------

  const search = document.getElementById('search');
  const results = document.getElementById('results');
  let shown = [];
  let active = 0;

  function hideResults() {
    results.hidden = true;
    shown = [];
  }

  function markActive() {
    [...results.children].forEach((item, index) => item.setAttribute('aria-selected', String(index === active)));
  }

  function pick(i) {
    hideResults();
    goTo(i);
  }

  search.addEventListener('input', () => {
    const prefix = search.value;
    results.replaceChildren();
    if (!prefix) {
      hideResults();
      return;
    }
    const { found, total } = findByPrefix(prefix, 12);
    shown = found;
    active = 0;
    for (const i of found) {
      const item = textItem('li', names[i]);
      item.setAttribute('role', 'option');
      item.addEventListener('pointerdown', (event) => { event.preventDefault(); pick(i); });
      results.append(item);
    }
    if (!found.length) results.append(textItem('li', 'No system starts so', 'none'));
    else if (total > found.length) results.append(textItem('li', `… and ${total - found.length} more`, 'none'));
    markActive();
    results.hidden = false;
  });

  search.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      if (!shown.length) return;
      active = (active + (event.key === 'ArrowDown' ? 1 : shown.length - 1)) % shown.length;
      markActive();
      event.preventDefault();
    } else if (event.key === 'Enter') {
      if (shown.length) pick(shown[active]);
      event.preventDefault();
    } else if (event.key === 'Escape') {
      hideResults();
      search.blur();
    }
  });
  search.addEventListener('blur', () => setTimeout(() => {
    if (document.activeElement !== search) hideResults();
  }, 150));

  // ---- Controls ---------------------------------------------------------------------------------

  document.getElementById('fit').addEventListener('click', fit);
  document.getElementById('card-close').addEventListener('click', closeCard);
  const layersButton = document.getElementById('layers-button');
  const layersBox = document.getElementById('layers');
  layersButton.addEventListener('click', () => {
    layersBox.hidden = !layersBox.hidden;
    layersButton.setAttribute('aria-expanded', String(!layersBox.hidden));
  });
  for (const box of layersBox.querySelectorAll('input[data-layer]')) {
    if (box.dataset.layer === 'z' && !data.printZ) box.parentElement.hidden = true;
    box.addEventListener('change', () => {
      layers[box.dataset.layer] = box.checked;
      drawnView = null;
      lastDrawMs = 0;
      cache = null;
      changed();
    });
  }
  document.getElementById('status').textContent =
    `${data.maxX} × ${data.maxY} cells · ${n} systems · ${jumpCount} jump routes`;

  window.addEventListener('resize', resize);

  // What tests and measurements read; nothing here changes the map.
  window.corvHandout = {
    stats,
    view: () => ({ cx: view.cx, cy: view.cy, zoom: view.zoom }),
    systemCount: n,
    // The shortest of `times` drawings of the whole view, in ms, with the given layers on.
    timeDrawing(times, only) {
      const saved = { ...layers };
      if (only) for (const name of Object.keys(layers)) layers[name] = only.includes(name);
      let best = Infinity;
      for (let t = 0; t < times; t++) {
        const t0 = performance.now();
        drawMap(ctx, view, canvas.width, canvas.height);
        best = Math.min(best, performance.now() - t0);
      }
      Object.assign(layers, saved);
      changed();
      return best;
    },
    // The CSS pixel where system `name` (the first of that name) is drawn, or null.
    screenPointOf(name) {
      const i = names.indexOf(name);
      if (i < 0) return null;
      const [x, y] = screenOf(groupX[i], groupY[i]);
      const rect = canvas.getBoundingClientRect();
      return { x: x + rect.left, y: y + rect.top };
    },
  };

  stats.readyAt = performance.now();
  resize();
}());
