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
