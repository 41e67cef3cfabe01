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

  function drawRested() {
    restTimer = 0;
    drawFull();
    drawSelection(ctx);
  }

  // Whether the canvas shows the current view in full, with no drawing still to come.
  function settled() {
    return !framePending && !restTimer && sameView(drawnView, view);
  }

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
      restTimer = setTimeout(drawRested, REST_MS);
    }
    drawSelection(ctx);
    if (lastDrawMs > SLOW_MS && !cache) {
      // Ready for the first move: the cache is drawn while the reader looks.
      clearTimeout(restTimer);
      restTimer = setTimeout(drawRested, REST_MS);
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
