  // ---- Input ------------------------------------------------------------------------------------

  const tip = document.getElementById('tip');
  const pointers = new Map();
  let press = null;   // {x, y, moved}
  let pinch = null;   // {distance, mx, my}
  let lastPointer = null;

  function localPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [event.clientX - rect.left, event.clientY - rect.top];
  }

  function pinchState() {
    const [a, b] = [...pointers.values()];
    return { distance: Math.hypot(a[0] - b[0], a[1] - b[1]) || 1, mx: (a[0] + b[0]) / 2, my: (a[1] + b[1]) / 2 };
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    canvas.focus({ preventScroll: true });
    const p = localPoint(event);
    pointers.set(event.pointerId, p);
    tip.hidden = true;
    if (pointers.size === 1) {
      press = { x: p[0], y: p[1], moved: false };
      canvas.classList.add('dragging');
    } else if (pointers.size === 2) {
      pinch = pinchState();
      if (press) press.moved = true;
    }
  });

  canvas.addEventListener('pointermove', (event) => {
    const p = localPoint(event);
    lastPointer = p;
    if (!pointers.has(event.pointerId)) {
      hover(p);
      return;
    }
    const previous = pointers.get(event.pointerId);
    pointers.set(event.pointerId, p);
    if (pointers.size >= 2 && pinch) {
      const now = pinchState();
      panBy(now.mx - pinch.mx, now.my - pinch.my);
      zoomAbout(now.distance / pinch.distance, now.mx, now.my);
      pinch = now;
      return;
    }
    if (!press) return;
    if (!press.moved && Math.hypot(p[0] - press.x, p[1] - press.y) > CLICK_SLOP) press.moved = true;
    if (press.moved) panBy(p[0] - previous[0], p[1] - previous[1]);
  });

  function endPointer(event) {
    if (!pointers.has(event.pointerId)) return;
    pointers.delete(event.pointerId);
    if (pointers.size < 2) pinch = null;
    if (pointers.size === 0) {
      canvas.classList.remove('dragging');
      if (press && !press.moved && event.type === 'pointerup') {
        const i = systemAt(press.x, press.y);
        if (i >= 0) showCard(i);
        else closeCard();
      }
      press = null;
    } else if (pointers.size === 1 && press) {
      const [p] = [...pointers.values()];
      press = { x: p[0], y: p[1], moved: true };
    }
  }
  canvas.addEventListener('pointerup', endPointer);
  canvas.addEventListener('pointercancel', endPointer);
  canvas.addEventListener('pointerleave', () => { if (!pointers.size) tip.hidden = true; });

  function hover(p) {
    const i = systemAt(p[0], p[1]);
    if (i < 0) {
      tip.hidden = true;
      return;
    }
    tip.textContent = names[i];
    tip.hidden = false;
    tip.style.left = `${Math.min(p[0] + 14, cssWidth - tip.offsetWidth - 4)}px`;
    tip.style.top = `${p[1] + 16}px`;
  }

  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const unit = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 800 : 1;
    const [px, py] = localPoint(event);
    zoomAbout(Math.exp(-event.deltaY * unit * 0.0015), px, py);
  }, { passive: false });

  window.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target instanceof HTMLInputElement && target.type === 'search') return;
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const step = event.shiftKey ? 300 : 80;
    const [px, py] = lastPointer || [cssWidth / 2, cssHeight / 2];
    switch (event.key) {
      case 'ArrowLeft': panBy(step, 0); break;
      case 'ArrowRight': panBy(-step, 0); break;
      case 'ArrowUp': panBy(0, step); break;
      case 'ArrowDown': panBy(0, -step); break;
      case '+': case '=': zoomAbout(1.25, px, py); break;
      case '-': case '_': zoomAbout(0.8, px, py); break;
      case 'Home': fit(); break;
      case 'Escape': closeCard(); hideResults(); break;
      default: return;
    }
    event.preventDefault();
  });
