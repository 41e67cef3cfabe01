  // ---- The card ---------------------------------------------------------------------------------

  const card = document.getElementById('card');

  function textItem(tag, text, className) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  // Compares two texts by their code points, which is the byte order of their UTF-8 that the
  // window sorts by; JavaScript's own `<` compares UTF-16 units, which order a character past
  // U+FFFF before U+E000..U+FFFF.
  function compareCodePoints(a, b) {
    const ia = a[Symbol.iterator]();
    const ib = b[Symbol.iterator]();
    for (;;) {
      const ca = ia.next();
      const cb = ib.next();
      if (ca.done || cb.done) return (ca.done ? 0 : 1) - (cb.done ? 0 : 1);
      const d = ca.value.codePointAt(0) - cb.value.codePointAt(0);
      if (d !== 0) return d;
    }
  }

  // System i's jumps in the order the window's details list them: shortest first, equal ones by
  // the other end's name, then by the other end's place in the list of systems.
  function jumpsInCardOrder(i) {
    const jumps = Array.from(jumpList.subarray(jumpStart[i], jumpStart[i + 1]));
    const otherEnd = (j) => (jumpFrom[j] === i ? jumpTo[j] : jumpFrom[j]);
    return jumps.sort((a, b) => jumpDistance[a] - jumpDistance[b] ||
      compareCodePoints(names[otherEnd(a)], names[otherEnd(b)]) || otherEnd(a) - otherEnd(b));
  }

  function showCard(i) {
    selected = i;
    document.getElementById('card-name').textContent = names[i];
    document.getElementById('card-position').textContent =
      `x ${cells[3 * i]}, y ${cells[3 * i + 1]}, z ${cells[3 * i + 2]}`;
    const starNames = [];
    for (let s = firstStar[i]; s < firstStar[i + 1]; s++) starNames.push(types[starBytes[3 * s]].name);
    document.getElementById('card-stars').textContent = starNames.join(', ');
    const list = document.getElementById('card-jumps');
    list.replaceChildren();
    for (const j of jumpsInCardOrder(i)) {
      const other = jumpFrom[j] === i ? jumpTo[j] : jumpFrom[j];
      const button = textItem('button', `${names[other]} (${jumpDistance[j]})`);
      button.type = 'button';
      button.title = `Go to ${names[other]}, ${jumpDistance[j]} cells away`;
      button.addEventListener('click', () => goTo(other));
      const item = document.createElement('li');
      item.append(button);
      list.append(item);
    }
    if (jumpStart[i] === jumpStart[i + 1]) list.append(textItem('li', 'None', 'none'));
    const note = notes.get(i);
    const noteElement = document.getElementById('card-notes');
    noteElement.textContent = note || 'No notes.';
    noteElement.className = note ? '' : 'none';
    card.hidden = false;
    changed();
  }

  function closeCard() {
    card.hidden = true;
    selected = -1;
    changed();
  }

  // Centres the view on system `i`, close enough for its name to be read, and shows its card.
  function goTo(i) {
    const readable = 16 / (50 * sigma);
    view.zoom = clampZoom(Math.max(view.zoom, readable));
    view.cx = groupX[i];
    view.cy = groupY[i];
    fitted = false;
    showCard(i);
  }
