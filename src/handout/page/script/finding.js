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
