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
    // Names may stand on either side of their stars, above and below them.
    const pad = maxReach + (layers.names ? 100 * sigma : 0);
    const nameRoom = layers.names ? 60 * sigma * 24 : 0;
    const count = systemsIn(x0 - pad - nameRoom, y0 - pad, x1 + pad + nameRoom, y1 + pad + 50 * sigma);
    const labels = layers.jumps ? drawJumps(target, k, ox, oy, x0, y0, x1, y1, v.zoom, w, h) : [];
    const withNames = layers.names && 50 * sigma * v.zoom >= LEGIBLE_PX;
    const withZ = layers.z && data.printZ && Z_FONT * v.zoom >= LEGIBLE_PX;
    const placed = placeTexts(target, k, count, labels, withNames, withZ);
    lastPlaced = placed;
    drawDistances(target, k, ox, oy, placed.jumps);
    if (layers.stars) drawStars(target, k, ox, oy, count, w, h);
    drawTexts(target, k, ox, oy, count, withZ, placed.names);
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
        return [];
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
    return labels;
  }

  // The distance labels placed (placeTexts).
  function drawDistances(target, k, ox, oy, placedJumps) {
    if (!placedJumps.length) return;
    target.fillStyle = '#fff';
    target.font = `${40 * sigma * k}px Ariel, Helvetica, sans-serif`;
    target.textBaseline = 'alphabetic';
    for (const [j, x, y] of placedJumps) target.fillText(String(jumpDistance[j]), ox + x * k, oy + y * k);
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

  function drawTexts(target, k, ox, oy, count, withZ, placedNames) {
    target.fillStyle = '#fff';
    target.textBaseline = 'alphabetic';
    if (withZ) {
      target.font = `${Z_FONT * k}px Ariel, Helvetica, sans-serif`;
      for (let v = 0; v < count; v++) {
        const i = visibleScratch[v];
        const z = cells[3 * i + 2];
        target.fillText(z > 0 ? `+${z}` : String(z), ox + (groupX[i] + 20 * sigma) * k,
          oy + (groupY[i] + 30 * sigma) * k);
      }
    }
    if (placedNames.length) {
      target.font = `${50 * sigma * k}px "Copperplate Gothic Bold", Times, serif`;
      for (const [i, x, y] of placedNames) target.fillText(names[i], ox + x * k, oy + y * k);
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
