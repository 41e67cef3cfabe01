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
