  // ---- Search -----------------------------------------------------------------------------------

  const search = document.getElementById('search');
  const results = document.getElementById('results');
  let shown = [];
  let active = 0;

  function hideResults() {
    results.hidden = true;
    shown = [];
  }

  function markActive() {
    [...results.children].forEach((item, index) => item.setAttribute('aria-selected', String(index === active)));
  }

  function pick(i) {
    hideResults();
    goTo(i);
  }

  search.addEventListener('input', () => {
    const prefix = search.value;
    results.replaceChildren();
    if (!prefix) {
      hideResults();
      return;
    }
    const { found, total } = findByPrefix(prefix, 12);
    shown = found;
    active = 0;
    for (const i of found) {
      const item = textItem('li', names[i]);
      item.setAttribute('role', 'option');
      item.addEventListener('pointerdown', (event) => { event.preventDefault(); pick(i); });
      results.append(item);
    }
    if (!found.length) results.append(textItem('li', 'No system starts so', 'none'));
    else if (total > found.length) results.append(textItem('li', `… and ${total - found.length} more`, 'none'));
    markActive();
    results.hidden = false;
  });

  search.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      if (!shown.length) return;
      active = (active + (event.key === 'ArrowDown' ? 1 : shown.length - 1)) % shown.length;
      markActive();
      event.preventDefault();
    } else if (event.key === 'Enter') {
      if (shown.length) pick(shown[active]);
      event.preventDefault();
    } else if (event.key === 'Escape') {
      hideResults();
      search.blur();
    }
  });
  search.addEventListener('blur', () => setTimeout(() => {
    if (document.activeElement !== search) hideResults();
  }, 150));
