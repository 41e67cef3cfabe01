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
