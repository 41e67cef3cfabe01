  // ---- Labels: names and distances placed so that none covers another ---------------------------

  // As the map view and the poster place them: each name right of its star (where the map file
  // puts it) or else left, above, below, lower right, lower left, whichever is free first; the
  // systems with notes first, then those with jump routes, then the rest, each group in the
  // sector's order; distance labels after every name, at their usual point or slid along their
  // line. A text with no free place is left out, and shows as the map is zoomed in.
  const TEXT_ASCENT = 0.95;
  const TEXT_DESCENT = 0.3;
  const STAR_CORE = 40;
  const SLIDES = [0, 0.15, -0.15, 0.3, -0.3];
  const nameRank = new Uint8Array(n).fill(2);
  for (let j = 0; j < jumpCount; j++) {
    nameRank[jumpFrom[j]] = 1;
    nameRank[jumpTo[j]] = 1;
  }
  for (const index of notes.keys()) if (index < n) nameRank[index] = 0;
  const starSize = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    for (let s = firstStar[i]; s < firstStar[i + 1]; s++) {
      starSize[i] = Math.max(starSize[i], types[starBytes[3 * s]].size);
    }
  }
  // Names' widths in layout units, measured once at a large size, with a little to spare for
  // the rounding of smaller sizes.
  const nameWidths = new Float64Array(n).fill(-1);
  const WIDTH_SPARE = 1.05;
  let lastPlaced = { names: [], jumps: [] };  // what the last drawing placed, for tests

  // The boxes kept for one placement, in a grid of cells `cell` units across.
  function labelGrid(cell) {
    const cells = new Map();
    const keyOf = (cx, cy) => cx * 1048576 + cy;
    function* cellsOf(b) {
      const cx0 = Math.floor(b[0] / cell);
      const cx1 = Math.floor(b[2] / cell);
      const cy0 = Math.floor(b[1] / cell);
      const cy1 = Math.floor(b[3] / cell);
      for (let cx = cx0; cx <= cx1; cx++) for (let cy = cy0; cy <= cy1; cy++) yield keyOf(cx, cy);
    }
    return {
      // Whether `b` ([left, top, right, bottom]) overlaps no box kept but those of `owner`.
      free(b, owner) {
        if (!(b[0] <= b[2] && b[1] <= b[3])) return false;
        for (const key of cellsOf(b)) {
          const list = cells.get(key);
          if (!list) continue;
          for (const o of list) {
            if (owner >= 0 && o[4] === owner) continue;
            if (o[0] < b[2] && b[0] < o[2] && o[1] < b[3] && b[1] < o[3]) return false;
          }
        }
        return true;
      },
      keep(b, owner) {
        const kept = [b[0], b[1], b[2], b[3], owner];
        for (const key of cellsOf(b)) {
          const list = cells.get(key);
          if (list) list.push(kept);
          else cells.set(key, [kept]);
        }
      },
    };
  }

  function textBox(x, y, width, font) {
    return [x, y - TEXT_ASCENT * font, x + width, y + TEXT_DESCENT * font];
  }

  // The names of the `count` systems of visibleScratch and the distance labels of `jumps` placed
  // for a view of `k` device px per unit: { names: [[i, x, y]], jumps: [[j, x, y]] } in layout
  // units (baseline starts). `target` measures the texts.
  function placeTexts(target, k, count, jumps, withNames, withZ) {
    const nameFont = 50 * sigma;
    const jumpFont = 40 * sigma;
    const placed = { names: [], jumps: [] };
    if (!withNames && !jumps.length) return placed;
    const grid = labelGrid(3 * nameFont);
    target.font = '100px Ariel, Helvetica, sans-serif';
    for (let v = 0; v < count; v++) {
      const i = visibleScratch[v];
      const r = STAR_CORE * starSize[i] * sigma;
      grid.keep([groupX[i] - r, groupY[i] - r, groupX[i] + r, groupY[i] + r], i);
      if (withZ) {
        const z = cells[3 * i + 2];
        const text = z > 0 ? `+${z}` : String(z);
        const x = groupX[i] + 20 * sigma;
        const y = groupY[i] + 30 * sigma;
        const width = (target.measureText(text).width / 100) * Z_FONT * WIDTH_SPARE;
        grid.keep(textBox(x, y, width, Z_FONT), -1);
      }
    }
    if (withNames) {
      const order = [];
      for (let v = 0; v < count; v++) order.push(visibleScratch[v]);
      order.sort((a, b) => nameRank[a] - nameRank[b] || a - b);
      target.font = '100px "Copperplate Gothic Bold", Times, serif';
      const o = nameFont / 2;
      const gap = 0.45 * nameFont;
      for (const i of order) {
        if (nameWidths[i] < 0) nameWidths[i] = (target.measureText(names[i]).width / 100) * WIDTH_SPARE;
        const w = nameWidths[i] * nameFont;
        const x = drawnX[i];
        const y = drawnY[i];
        const upper = y - o;
        const lower = y + o + (TEXT_ASCENT - TEXT_DESCENT) * nameFont;
        const spots = [[x + o, upper], [x - o - w, upper],
          [x - w / 2, y - gap - TEXT_DESCENT * nameFont], [x - w / 2, y + gap + TEXT_ASCENT * nameFont],
          [x + o, lower], [x - o - w, lower]];
        for (const [sx, sy] of spots) {
          const b = textBox(sx, sy, w, nameFont);
          if (!grid.free(b, i)) continue;
          grid.keep(b, -1);
          placed.names.push([i, sx, sy]);
          break;
        }
      }
    }
    if (jumps.length) {
      target.font = '100px Ariel, Helvetica, sans-serif';
      const order = jumps.slice().sort((a, b) => a - b);
      for (const j of order) {
        const ax = drawnX[jumpFrom[j]];
        const ay = drawnY[jumpFrom[j]];
        const bx = drawnX[jumpTo[j]];
        const by = drawnY[jumpTo[j]];
        const [lx, ly] = labelPosition(ax, ay, bx, by);
        const w = (target.measureText(String(jumpDistance[j])).width / 100) * WIDTH_SPARE * jumpFont;
        for (const t of SLIDES) {
          const sx = lx + t * (bx - ax);
          const sy = ly + t * (by - ay);
          const b = textBox(sx, sy, w, jumpFont);
          if (!grid.free(b, -1)) continue;
          grid.keep(b, -1);
          placed.jumps.push([j, sx, sy]);
          break;
        }
      }
    }
    return placed;
  }
