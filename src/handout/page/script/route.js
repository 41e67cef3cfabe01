  // ---- The route --------------------------------------------------------------------------------
  // A route asked for with the handout ("route": [system, jump, running total] per stop): drawn
  // in its own colour over the jump lines and stars and under the names, as the map file's route
  // layer draws it, and listed stop by stop; a click on a stop goes to its system.

  const ROUTE_COLOUR = 'rgb(255,140,0)';
  // The dark casing under the line and the rings, so that the route stands out among many stars,
  // orange ones too, at any zoom.
  const ROUTE_CASING = 'rgb(16,16,32)';
  const routeStops = data.route.filter(([i]) => i >= 0 && i < n);

  function drawRoute(target, k, ox, oy) {
    if (!routeStops.length) return;
    target.globalAlpha = 1;
    target.lineJoin = 'round';
    target.lineCap = 'round';
    const margin = Math.max(12 * k, 2 * dpr);
    // Strokes the path as drawn by `path`: the casing, then the line on it.
    const cased = (path, width) => {
      for (const [style, w] of [[ROUTE_CASING, width + margin], [ROUTE_COLOUR, width]]) {
        target.strokeStyle = style;
        target.lineWidth = w;
        target.beginPath();
        path();
        target.stroke();
      }
    };
    cased(() => {
      for (const [i] of routeStops) target.lineTo(ox + drawnX[i] * k, oy + drawnY[i] * k);
    }, Math.max(14 * k, 2 * dpr));
    const ends = routeStops.length > 1 ? [routeStops[0], routeStops[routeStops.length - 1]]
      : [routeStops[0]];
    for (const [i] of ends) {
      cased(() => target.arc(ox + drawnX[i] * k, oy + drawnY[i] * k, Math.max(70 * k, 6 * dpr),
        0, 2 * Math.PI), Math.max(10 * k, 1.5 * dpr));
    }
    target.lineJoin = 'miter';
    target.lineCap = 'butt';
  }

  // The texts come last in drawMap: the route goes just before them.
  const drawTextsOverRoute = drawTexts;
  drawTexts = function (target, k, ox, oy, ...rest) {
    drawRoute(target, k, ox, oy);
    drawTextsOverRoute(target, k, ox, oy, ...rest);
  };

  function routeRow(stop) {
    const [i, jump, total] = stop;
    const button = textItem('button', names[i]);
    button.type = 'button';
    button.title = `Go to ${names[i]}`;
    button.addEventListener('click', () => goTo(i));
    const name = document.createElement('td');
    name.append(button);
    const row = document.createElement('tr');
    row.append(name, textItem('td', String(jump)), textItem('td', String(total)));
    return row;
  }

  function showItinerary() {
    if (!routeStops.length) return;
    const first = routeStops[0];
    const last = routeStops[routeStops.length - 1];
    const jumps = routeStops.length - 1;
    const panel = document.createElement('section');
    panel.id = 'route';
    panel.setAttribute('aria-label', 'Route');
    panel.append(textItem('h2', `Route: ${names[first[0]]} to ${names[last[0]]}, ` +
      `${jumps} ${jumps === 1 ? 'jump' : 'jumps'}, ${last[2]} cells`));
    const head = document.createElement('tr');
    head.append(textItem('th', 'Stop'), textItem('th', 'Jump'), textItem('th', 'Total'));
    const table = document.createElement('table');
    const body = document.createElement('tbody');
    body.append(...routeStops.map(routeRow));
    table.append(document.createElement('thead'), body);
    table.tHead.append(head);
    panel.append(table);
    document.body.append(panel);
  }

  showItinerary();
