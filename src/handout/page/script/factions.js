  // ---- Factions ---------------------------------------------------------------------------------
  // The star nations the players know ("factions": [name, colour] each, numbered from 1;
  // "members": one byte per system; "borders": each territory's rings of cell corners): every
  // territory filled translucent and outlined in its faction's colour over the grid and under the
  // jump lines, a legend, a layer switch, the faction on a system's card and the name of the one
  // under the pointer. Factions hidden from the players never reach the page.

  const FACTION_FILL_ALPHA = 0.22;
  const FACTION_BORDER_UNITS = 8;  // the border's width in layout units, at least a pixel
  const factionNames = data.factions.map((f) => f[0]);
  const factionColours = data.factions.map((f) => f[1]);
  const memberOf = bytesOf(data.members);
  layers.factions = true;

  // Each territory as one path in layout units, with its bounds; corner (x, y) of the cells lies
  // half a cell before the centre of cell (x, y). Its holes are rings of their own, left out by
  // the even-odd rule.
  const territories = [];
  {
    const bytes = bytesOf(data.borders);
    let at = 0;
    const next = () => {
      let value = 0;
      let factor = 1;
      let byte;
      do {
        byte = bytes[at++];
        value += (byte & 127) * factor;
        factor *= 128;
      } while (byte & 128);
      return value;
    };
    const outlines = next();
    for (let o = 0; o < outlines; o++) {
      const faction = next();
      const path = new Path2D();
      let left = Infinity;
      let top = Infinity;
      let right = -Infinity;
      let bottom = -Infinity;
      let x = 0;
      let y = 0;
      for (let rings = next(); rings > 0; rings--) {
        for (let c = 0, corners = next(); c < corners; c++) {
          x += unzigzag(next());
          y += unzigzag(next());
          const px = CELL * x - CELL / 2;
          const py = CELL * y - CELL / 2;
          if (c === 0) path.moveTo(px, py);
          else path.lineTo(px, py);
          left = Math.min(left, px);
          top = Math.min(top, py);
          right = Math.max(right, px);
          bottom = Math.max(bottom, py);
        }
        path.closePath();
      }
      if (faction >= 1 && faction <= factionNames.length) {
        territories.push({ name: factionNames[faction - 1], colour: factionColours[faction - 1],
          path, left, top, right, bottom });
      }
    }
  }

  function drawTerritories(target, k, ox, oy, x0, y0, x1, y1) {
    target.setTransform(k, 0, 0, k, ox, oy);
    target.lineJoin = 'miter';
    target.lineWidth = Math.max(FACTION_BORDER_UNITS, dpr / k);
    for (const t of territories) {
      if (t.right < x0 || t.left > x1 || t.bottom < y0 || t.top > y1) continue;
      target.globalAlpha = FACTION_FILL_ALPHA;
      target.fillStyle = t.colour;
      target.fill(t.path, 'evenodd');
      target.globalAlpha = 1;
      target.strokeStyle = t.colour;
      target.stroke(t.path);
    }
    target.setTransform(1, 0, 0, 1, 0, 0);
    target.globalAlpha = 1;
  }

  // The map draws the grid, when its layer is on, just before the jump lines: the territories
  // go right after it, whether the grid is shown or not.
  let gridShown = true;
  const drawGridAlone = drawGrid;
  drawGrid = function (target, k, ox, oy, x0, y0, x1, y1) {
    if (gridShown) drawGridAlone(target, k, ox, oy, x0, y0, x1, y1);
    target.globalAlpha = 1;
    if (layers.factions) drawTerritories(target, k, ox, oy, x0, y0, x1, y1);
  };
  const drawMapWithoutTerritories = drawMap;
  drawMap = function (target, v, w, h) {
    gridShown = layers.grid;
    layers.grid = true;
    try {
      drawMapWithoutTerritories(target, v, w, h);
    } finally {
      layers.grid = gridShown;
    }
  };

  // The pointer over a territory, away from any system, names the faction that holds it.
  const hoverSystems = hover;
  hover = function (p) {
    hoverSystems(p);
    if (!tip.hidden || !layers.factions) return;
    const [wx, wy] = worldOf(p[0], p[1]);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    const held = territories.find((t) => wx >= t.left && wx <= t.right && wy >= t.top &&
      wy <= t.bottom && ctx.isPointInPath(t.path, wx, wy, 'evenodd'));
    if (!held) return;
    tip.textContent = held.name;
    tip.hidden = false;
    tip.style.left = `${Math.min(p[0] + 14, cssWidth - tip.offsetWidth - 4)}px`;
    tip.style.top = `${p[1] + 16}px`;
  };

  function swatch(colour) {
    const element = document.createElement('span');
    element.className = 'swatch';
    element.style.backgroundColor = colour;
    return element;
  }

  // The card's line naming the system's faction.
  const factionValue = document.createElement('dd');
  factionValue.id = 'card-faction';
  card.querySelector('dl').append(textItem('dt', 'Faction'), factionValue);
  const showCardWithoutFaction = showCard;
  showCard = function (i) {
    const faction = memberOf[i];
    if (faction >= 1 && faction <= factionNames.length) {
      factionValue.className = '';
      factionValue.replaceChildren(swatch(factionColours[faction - 1]),
        document.createTextNode(factionNames[faction - 1]));
    } else {
      factionValue.className = 'none';
      factionValue.replaceChildren('None');
    }
    showCardWithoutFaction(i);
  };

  // The legend, shown with the layer.
  const legend = document.createElement('section');
  legend.id = 'legend';
  legend.setAttribute('aria-label', 'Factions');
  legend.append(textItem('h2', 'Factions'));
  const legendList = document.createElement('ul');
  for (let f = 0; f < factionNames.length; f++) {
    const item = document.createElement('li');
    item.append(swatch(factionColours[f]), document.createTextNode(factionNames[f]));
    legendList.append(item);
  }
  legend.append(legendList);
  document.body.append(legend);

  {
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.dataset.layer = 'factions';
    box.checked = true;
    box.addEventListener('change', () => { legend.hidden = !box.checked; });
    const label = document.createElement('label');
    label.append(box, ' Factions');
    document.getElementById('layers').append(label);
  }
