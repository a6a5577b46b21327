// The screen as the page's own elements, for a screen reader: the app draws into a canvas that
// assistive technology cannot read, so each screen it draws is mirrored here from the same layout
// (window/mirror_json.cpp), as headings, paragraphs, lists, buttons, links and images, each one
// out of sight but exactly where its box is drawn, so that a finger exploring the screen finds
// what is under it. A mirror button activated taps the app's button; the app's focus ring and the
// mirror's focus follow each other; a mirror scroller and the app's scrolling box move together.
// The mirror lies over the canvas and hands the canvas every pointer event, so that sighted
// readers use the app as before.
'use strict';

const guideMirror = (() => {
  const root = document.getElementById('mirror');
  const status = document.getElementById('mirror-status');
  const canvas = document.getElementById('canvas');
  const field = document.getElementById('text-field');
  const pageTitle = document.title;

  const style = document.createElement('style');
  style.textContent = `
    #mirror { position: fixed; inset: 0; margin: 0; opacity: 0; overflow: hidden;
              touch-action: pinch-zoom; user-select: none; -webkit-user-select: none;
              -webkit-touch-callout: none; -webkit-tap-highlight-color: transparent; }
    #mirror-screen, #mirror-screen ul, #mirror-screen li, #mirror-screen [role=dialog] {
      margin: 0; padding: 0; list-style: none; }
    #mirror-screen .at { position: absolute; box-sizing: border-box; margin: 0; padding: 0;
                         overflow: hidden; font: 12px/1 sans-serif; border: 0; background: none;
                         color: #000; text-align: left; }
    #mirror-screen .scroller { overflow-y: auto; overscroll-behavior: none; }
    #mirror-screen .within { position: absolute; left: 0; top: 0; width: 100%; }
    #mirror-status { position: absolute; width: 1px; height: 1px; overflow: hidden; }
    #mirror-rem { position: absolute; width: 1rem; height: 0; visibility: hidden; }`;
  document.head.append(style);
  const screen = document.createElement('div');
  screen.id = 'mirror-screen';
  root.prepend(screen);
  const rem = document.createElement('div');
  rem.id = 'mirror-rem';
  root.append(rem);

  // What the page shows now: the nodes' structure (what a reader hears) apart from where they
  // lie, the screen's heading, and the ring's box.
  let structure = '';
  let nodes = [];
  let elements = [];
  let screenKey = null;
  let ring = null;
  // What had the focus on each screen, for the reader coming back to it.
  const focusedOn = new Map();

  const app = (name, types, values) => {
    if (typeof Module !== 'undefined' && Module.calledRun) Module.ccall(name, null, types, values);
  };

  // The browser's text size against its usual 16 pixels, as the app's text scale.
  function textScale() {
    const size = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    return Math.min(2, Math.max(1, size / 16));
  }
  new ResizeObserver(() => {
    if (typeof Module !== 'undefined' && Module.calledRun) Module._guide_text_scale(textScale());
  }).observe(rem);

  function place(element, node) {
    if (!node.at) return;
    const [x, y, w, h] = node.at;
    Object.assign(element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`,
      height: `${h}px` });
  }

  // A text's paragraphs and list items, as the format writes them: a blank line between
  // paragraphs, "• " before an item.
  function paragraphs(text) {
    return text.split('\n').map((line) => line.trim()).filter((line) => line !== '')
      .map((line) => (line.startsWith('• ') ? { item: line.slice(2) } : { text: line }));
  }

  // Bullets in boxes of their own, one after another, make one list.
  function bulletList(parent) {
    const last = parent.lastElementChild;
    if (last && last.classList.contains('bullets')) return last;
    const list = document.createElement('ul');
    list.className = 'bullets';
    parent.append(list);
    return list;
  }

  function textElement(node, parent, inButton) {
    const parts = paragraphs(node.text);
    if (inButton) {
      const span = document.createElement('span');
      span.className = 'at';
      span.textContent = parts.map((part) => part.text ?? part.item).join(' ');
      parent.append(span);
      return span;
    }
    if (node.role === 'heading' || (parts.length === 1 && parts[0].text !== undefined)) {
      const element = document.createElement(node.role === 'heading'
        ? `h${Math.min(6, node.level)}` : 'p');
      element.className = 'at';
      element.textContent = parts.map((part) => part.text ?? part.item).join(' ');
      if (node.role === 'heading') element.tabIndex = -1;
      parent.append(element);
      return element;
    }
    if (parts.every((part) => part.item !== undefined)) {
      const list = bulletList(parent);
      const [x, y, w, h] = node.at;
      parts.forEach((part, i) => {
        const item = document.createElement('li');
        item.className = 'at';
        item.textContent = part.item;
        place(item, { at: [x, y + (h * i) / parts.length, w, h / parts.length] });
        list.append(item);
      });
      return list;
    }
    const block = document.createElement('div');
    block.className = 'at';
    let list = null;
    for (const part of parts) {
      if (part.item !== undefined) {
        if (!list) list = block.appendChild(document.createElement('ul'));
        list.appendChild(document.createElement('li')).textContent = part.item;
      } else {
        list = null;
        block.appendChild(document.createElement('p')).textContent = part.text;
      }
    }
    parent.append(block);
    return block;
  }

  function make(node, parent, inButton) {
    let element;
    switch (node.role) {
      case 'dialog':
        element = document.createElement('div');
        element.setAttribute('role', 'dialog');
        element.setAttribute('aria-modal', 'true');
        parent.append(element);
        return element;
      case 'list':
      case 'item':
        element = document.createElement(node.role === 'list' ? 'ul' : 'li');
        parent.append(element);
        return element;
      case 'scroller': {
        element = document.createElement('div');
        element.className = 'at scroller';
        const within = document.createElement('div');
        within.className = 'within';
        element.append(within);
        element.addEventListener('scroll', () => {
          if (Math.abs(element.scrollTop - (element.guideScroll ?? 0)) < 1) return;
          element.guideScroll = element.scrollTop;
          app('guide_scroll_box', ['string', 'number'], [node.id, element.scrollTop]);
        });
        parent.append(element);
        return element;
      }
      case 'button':
      case 'link':
        if (node.role === 'link') {
          element = document.createElement('a');
          element.href = node.link;
        } else {
          element = document.createElement('button');
          element.type = 'button';
        }
        element.className = 'at';
        if (node.label) element.setAttribute('aria-label', node.label);
        parent.append(element);
        return element;
      case 'image':
        element = document.createElement('div');
        element.className = 'at';
        element.setAttribute('role', 'img');
        if (node.label) element.setAttribute('aria-label', node.label);
        parent.append(element);
        return element;
      default:
        return textElement(node, parent, inButton);
    }
  }

  // Where a node's children go.
  const inside = (element) => (element.classList.contains('scroller')
    ? element.firstElementChild : element);

  function build() {
    screen.replaceChildren();
    elements = [];
    nodes.forEach((node, i) => {
      const up = node.parent === undefined ? null : nodes[node.parent];
      const parent = up ? inside(elements[node.parent]) : screen;
      const inButton = up !== null && (up.role === 'button' || up.role === 'link');
      const element = make(node, parent, inButton);
      element.dataset.box = node.id;
      element.dataset.node = i;
      // A list of bullets from boxes of their own is placed by its items.
      if (!element.classList.contains('bullets')) place(element, node);
      elements.push(element);
    });
    nodes.forEach((node, i) => {
      if (node.role === 'dialog') {
        const heading = nodes.findIndex((n, k) => k > i && n.role === 'heading');
        if (heading >= 0) {
          elements[heading].id = `mirror-heading-${heading}`;
          elements[i].setAttribute('aria-labelledby', elements[heading].id);
        }
      }
    });
  }

  function scrollAlong() {
    nodes.forEach((node, i) => {
      if (node.role !== 'scroller') return;
      const element = elements[i];
      element.firstElementChild.style.height = `${node.extent}px`;
      if (Math.abs(element.scrollTop - node.scroll) >= 1) {
        element.guideScroll = node.scroll;
        element.scrollTop = node.scroll;
      }
    });
  }

  // The element of the box `id` that can take the focus.
  function focusable(id) {
    return elements.find((element) => element.dataset.box === id &&
      (element.tagName === 'BUTTON' || element.tagName === 'A'));
  }

  // The text box of the search field keeps the keyboard while it has it.
  const typing = () => document.activeElement === field;

  function focusWithoutScroll(element) {
    element.focus({ preventScroll: true });
  }

  // A new screen: the focus on what the reader came back to, or else on its heading, which a
  // screen reader then reads; when it is not the heading, the screen's name is said once.
  function arrive(title) {
    const heading = title === null ? null : elements[title];
    const name = heading ? heading.textContent : '';
    document.title = name ? `${name} – ${pageTitle}` : pageTitle;
    if (typing()) {
      status.textContent = name;
      return;
    }
    const back = focusable(focusedOn.get(screenKey));
    const target = back || heading || elements.find((e) => e.tagName === 'BUTTON');
    if (target) focusWithoutScroll(target);
    status.textContent = target === heading ? '' : name;
  }

  function update(json) {
    const data = JSON.parse(json);
    // Scrolling moves no element: each lies in its scroller's content.
    const nextStructure = JSON.stringify(data.nodes.map(({ scroll, ...rest }) => rest));
    const focused = root.contains(document.activeElement) ? document.activeElement.dataset.box
      : null;
    const key = data.title === null ? null : data.nodes[data.title].id;
    nodes = data.nodes;
    if (nextStructure !== structure) {
      structure = nextStructure;
      build();
    }
    scrollAlong();
    if (key !== screenKey) {
      screenKey = key;
      ring = data.focus;
      arrive(data.title);
      return;
    }
    let element = null;
    if (data.focus !== ring) {
      ring = data.focus;
      element = data.focus && focusable(data.focus);
    } else if (focused && !root.contains(document.activeElement)) {
      // The focused element went with a rebuild: the one of the same box takes it back.
      element = focusable(focused) || elements.find((e) => e.dataset.box === focused);
    }
    if (element && !typing() && document.activeElement !== element) focusWithoutScroll(element);
  }

  function clear() {
    screen.replaceChildren();
    nodes = [];
    elements = [];
    structure = '';
    root.hidden = true;
  }

  root.addEventListener('focusin', (event) => {
    const id = event.target.dataset?.box;
    if (!id) return;
    focusedOn.set(screenKey, id);
    if (id !== ring) app('guide_focus_box', ['string'], [id]);
  });

  // Activation without a pointer (a screen reader's, Enter, click()) taps the app's button; a
  // pointer's click was handed to the canvas already, as its presses and releases.
  let pointerReleasedAt = -Infinity;
  root.addEventListener('click', (event) => {
    const target = event.target.closest('[data-box]');
    if (event.target === field) return;
    event.preventDefault();
    if (event.detail > 0 && performance.now() - pointerReleasedAt < 1000) return;
    if (target && (target.tagName === 'BUTTON' || target.tagName === 'A')) {
      // What the reader leaves the screen from, to come back to.
      focusedOn.set(screenKey, target.dataset.box);
      app('guide_tap_box', ['string'], [target.dataset.box]);
    }
  });
  // Keys go on to the app as they did, which taps the focused button itself; the elements' own
  // activation by Enter and Space would tap it twice.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    root.addEventListener(type, (event) => {
      if (event.target === field) return;
      if (event.key === 'Enter' || event.key === ' ') event.preventDefault();
    });
  }

  // Every pointer event to the canvas, where the app takes it. Mouse events that the browser
  // makes up for an element's activation carry no input device and are not the reader's.
  const copies = {
    touchstart: TouchEvent, touchmove: TouchEvent, touchend: TouchEvent, touchcancel: TouchEvent,
    mousedown: MouseEvent, mousemove: MouseEvent, mouseup: MouseEvent, wheel: WheelEvent,
    pointerup: PointerEvent,
  };
  for (const [type, Kind] of Object.entries(copies)) {
    root.addEventListener(type, (event) => {
      if (event.target === field) return;
      event.stopPropagation();
      if (event.sourceCapabilities === null && Kind === MouseEvent) return;
      let copy;
      if (Kind === TouchEvent) {
        const touches = [...event.touches];
        copy = new TouchEvent(type, { bubbles: true, cancelable: true, touches,
          targetTouches: touches, changedTouches: [...event.changedTouches] });
        if (type === 'touchend' && event.cancelable) event.preventDefault();
      } else {
        copy = new Kind(type, event);
      }
      if (type === 'mousedown' || type === 'wheel') event.preventDefault();
      if (type === 'mouseup' || type === 'touchend') pointerReleasedAt = performance.now();
      canvas.dispatchEvent(copy);
    }, { passive: false });
  }
  root.addEventListener('contextmenu', (event) => event.preventDefault());

  return { update, clear, textScale };
})();
