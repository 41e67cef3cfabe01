  // The handout page: the sector's map on a canvas, with pan, zoom, search and a card per system.
  // All of the sector comes from the JSON in <script id="sector">; names and notes are only ever
  // put into the page as text (textContent, fillText), never as markup.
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
