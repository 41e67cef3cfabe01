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
    settled,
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
    // The names and distance labels the last drawing placed: each text, its font size and its
    // baseline's start, in CSS pixels of the page.
    placedTexts() {
      const rect = canvas.getBoundingClientRect();
      const at = (x, y) => {
        const [sx, sy] = screenOf(x, y);
        return { x: sx + rect.left, y: sy + rect.top };
      };
      return [
        ...lastPlaced.names.map(([i, x, y]) => ({ text: names[i], size: 50 * sigma * view.zoom,
          family: '"Copperplate Gothic Bold", Times, serif', ...at(x, y) })),
        ...lastPlaced.jumps.map(([j, x, y]) => ({ text: String(jumpDistance[j]),
          size: 40 * sigma * view.zoom, family: 'Ariel, Helvetica, sans-serif', ...at(x, y) })),
      ];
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
