// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser backend: makes and changes the elements of the controls, and
// sends the page's events to the program. Texts go in as plain text (textContent, value,
// attributes), never as markup.
mergeInto(LibraryManager.library, {
  $ZV__deps: ['$stringToNewUTF8'],
  $ZV: {
    elements: {},
    captured: 0,
    shortcuts: [],  // {keys, handle, command, yieldsToEdits}
    font: '11px "Zarvento Sans"',
    measure: null,
    // The measuring context, in the window's font (whoever changed its font before).
    context: function () {
      if (!ZV.measure) {
        ZV.measure = document.createElement('canvas').getContext('2d');
      }
      ZV.measure.font = ZV.font;
      return ZV.measure;
    },
    modifiers: function (event) {
      return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey || event.metaKey ? 4 : 0);
    },
    virtualKey: function (key) {
      return {Escape: 0x1B, PageUp: 0x21, PageDown: 0x22, ArrowUp: 0x26, ArrowDown: 0x28}[key] || 0;
    },
    keysOf: function (event) {
      var key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
      if (event.code && /^Digit[0-9]$/.test(event.code)) key = event.code.substring(5);
      if (event.code && /^Key[A-Z]$/.test(event.code)) key = event.code.substring(3);
      return (event.ctrlKey ? 'Ctrl+' : '') + (event.altKey ? 'Alt+' : '') +
             (event.shiftKey ? 'Shift+' : '') + key;
    },
    onKeyDown: function (event) {
      // While an element holds the pointer and keys (a drag), every key goes to it.
      if (ZV.captured && ZV.elements[ZV.captured]) {
        var vk = ZV.virtualKey(event.key);
        if (vk && Module._zv_on_key(ZV.captured, vk, ZV.modifiers(event))) event.preventDefault();
        return;
      }
      if (ZV.errorBox().open) return;  // the box's keys are its own
      var keys = ZV.keysOf(event);
      var inInput = event.target && event.target.tagName === 'INPUT';
      for (var i = 0; i < ZV.shortcuts.length; i++) {
        var s = ZV.shortcuts[i];
        if (s.yieldsToEdits && inInput) continue;
        if (s.keys === keys && ZV.elements[s.handle] && ZV.elements[s.handle].isConnected) {
          event.preventDefault();
          ZV.closeMenus();
          Module._zv_on_command(s.handle, s.command);
          return;
        }
      }
    },
    timers: {},
    view: null,  // {id, overlay, canvas, text}
    viewFont: function (pixelHeight) {
      return pixelHeight + 'px "Zarvento Sans"';
    },
    // The view's keys: Escape and F11 close it; the page's own shortcuts wait until then.
    onViewKey: function (event) {
      if (event.key === 'Escape' || event.key === 'F11') {
        event.preventDefault();
        event.stopPropagation();
        ZV.closeView(true);
      }
    },
    closeView: function (tellProgram) {
      var view = ZV.view;
      if (!view) return;
      ZV.view = null;
      document.removeEventListener('keydown', ZV.onViewKey, true);
      document.removeEventListener('fullscreenchange', ZV.onFullscreenChange);
      if (document.fullscreenElement === view.overlay && document.exitFullscreen) {
        document.exitFullscreen().catch(function () {});
      }
      view.overlay.remove();
      // The focus goes back where it was before the view took it.
      if (view.returnTo && view.returnTo.isConnected) view.returnTo.focus();
      if (tellProgram) Module._zv_on_view_closed(view.id);
    },
    onFullscreenChange: function () {
      // The browser's own way out of full screen closes the view too.
      if (ZV.view && ZV.view.wasFullscreen && !document.fullscreenElement) ZV.closeView(true);
      else if (ZV.view && document.fullscreenElement === ZV.view.overlay) ZV.view.wasFullscreen = true;
    },
    // Reading order is screen order: each container of the window lists its controls, top to
    // bottom and left to right, in aria-owns, so that a screen reader reads them as they are seen
    // while Tab keeps the program's order (the elements' order on the page). Nothing is moved:
    // a moved element would be a removed one to a screen reader, and a focused one would lose
    // the focus. Updated once after every change of positions and of the page's size.
    readingOrderPending: false,
    scheduleReadingOrder: function () {
      if (ZV.readingOrderPending) return;
      ZV.readingOrderPending = true;
      setTimeout(ZV.updateReadingOrder, 0);
    },
    updateReadingOrder: function () {
      ZV.readingOrderPending = false;
      var form = document.getElementById('zv-form');
      if (!form) return;
      var containers = [form].concat(Array.prototype.slice.call(form.querySelectorAll('fieldset')));
      containers.forEach(function (container) {
        var children = Array.prototype.filter.call(container.children, function (child) {
          return child.id && child.tagName !== 'LEGEND' && !child.classList.contains('zv-menu');
        });
        // Where it is seen, whatever placed it (the program, or the page's arrangement).
        var place = function (child) {
          var box = child.getBoundingClientRect();
          return [Math.round(box.top), Math.round(box.left)];
        };
        children.sort(function (a, b) {
          var pa = place(a), pb = place(b);
          return pa[0] - pb[0] || pa[1] - pb[1];
        });
        var owns = children.map(function (child) { return child.id; }).join(' ');
        if (container.getAttribute('aria-owns') !== owns) container.setAttribute('aria-owns', owns);
      });
    },
    // Tells the program how many device pixels a canvas covers (the box the page shows it in,
    // times the device's pixels to the CSS pixel, as the browser rounds them).
    deviceSize: function (element) {
      var box = element.getBoundingClientRect();
      var width = Math.round(box.width * devicePixelRatio);
      var height = Math.round(box.height * devicePixelRatio);
      if (width < 1 || height < 1 || !element.isConnected) return;
      if (width === element.zvDeviceWidth && height === element.zvDeviceHeight) return;
      element.zvDeviceWidth = width;
      element.zvDeviceHeight = height;
      Module._zv_on_device_size(Number(element.dataset.handle), width, height);
    },
    closeMenus: function () {
      var menus = document.querySelectorAll('.zv-menu');
      for (var i = 0; i < menus.length; i++) menus[i].hidden = true;
    },
    // The rectangle (x, y, width, height) of pixels ($00BBGGRR, `stride` a row) as an ImageData.
    // $00BBGGRR in memory (little-endian) is R, G, B, 0: the bytes of RGBA with the alpha set.
    imageOf: function (pixels, stride, x, y, width, height) {
      var image = new ImageData(width, height);
      var out = image.data;
      for (var row = 0; row < height; row++) {
        var from = pixels + ((y + row) * stride + x) * 4;
        var to = row * width * 4;
        out.set(HEAPU8.subarray(from, from + width * 4), to);
        for (var i = to + 3; i < to + width * 4; i += 4) out[i] = 255;
      }
      return image;
    },
    // The PNG file of `size` bytes at `png` as a data: address.
    pngUrl: function (png, size) {
      var bytes = HEAPU8.subarray(png, png + size);
      var binary = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return 'data:image/png;base64,' + btoa(binary);
    },
    // The error box (the page's <dialog id="zv-error">) shows one error at a time. What is typed
    // while it is open is kept and given, once it closes, to the element that had the focus when
    // it opened, as if typed there.
    // It is modal by its own means: a cover over the page takes the pointer, and the keyboard
    // stays in the box. The page's elements stay in the accessibility tree as they are (a dialog
    // shown modal by the browser makes the rest inert, and screen readers then lose the page:
    // the first box goes unspoken and reading by browsing stops dead).
    errors: [],
    errorReturn: null,
    errorTyped: '',
    errorBox: function () {
      var dialog = document.getElementById('zv-error');
      if (!dialog.zvListening) {
        dialog.zvListening = true;
        var ok = document.getElementById('zv-error-ok');
        dialog.addEventListener('keydown', function (event) {
          if (event.key === 'Escape') {
            event.preventDefault();
            dialog.close();
            return;
          }
          if (event.key === 'Tab') event.preventDefault();  // OK is all the box holds
          if (event.key.length === 1 && event.key !== ' ' && !event.ctrlKey && !event.metaKey &&
              !event.altKey) {
            event.preventDefault();
            ZV.errorTyped += event.key;
          }
        });
        document.addEventListener('focusin', function (event) {
          if (dialog.open && !dialog.contains(event.target)) ok.focus();
        });
        dialog.addEventListener('close', function () {
          document.getElementById('zv-error-cover').hidden = true;
          var target = ZV.errorReturn;
          var typed = ZV.errorTyped;
          ZV.errorReturn = null;
          ZV.errorTyped = '';
          if (target) {
            target.focus();
            if (typed && target.tagName === 'INPUT' && !target.readOnly) {
              document.execCommand('insertText', false, typed);
            }
          }
          setTimeout(ZV.showNextError, 0);
        });
      }
      return dialog;
    },
    showNextError: function () {
      var dialog = ZV.errorBox();
      if (dialog.open || ZV.errors.length === 0) return;
      var error = ZV.errors.shift();
      document.getElementById('zv-error-title').textContent = error.title;
      document.getElementById('zv-error-message').textContent = error.message;
      ZV.errorReturn = document.activeElement;
      document.getElementById('zv-error-cover').hidden = false;
      dialog.show();
      document.getElementById('zv-error-ok').focus();
    },
  },

  zv_create__deps: ['$ZV'],
  zv_create: function (handle, tagPointer, parent) {
    var tag = UTF8ToString(tagPointer);
    var element = document.createElement(tag);
    element.style.position = 'absolute';
    element.dataset.handle = handle;
    if (tag === 'fieldset') {
      element.appendChild(document.createElement('legend'));
    } else if (tag === 'input') {
      element.type = 'text';
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocapitalize', 'off');
      element.addEventListener('input', function () { Module._zv_on_input(handle); });
      element.addEventListener('keydown', function (event) {
        var vk = ZV.virtualKey(event.key);
        if (vk && !ZV.captured && Module._zv_on_key(handle, vk, ZV.modifiers(event))) {
          event.preventDefault();
          event.stopPropagation();
        }
      });
      element.addEventListener('wheel', function (event) {
        // Only the edit that has the focus takes the wheel; over any other the page scrolls.
        if (document.activeElement !== element) return;
        // A notch is 120 eighths of a degree as the program counts it, which adds finer turns
        // up. Browsers scroll 53 (Linux, ChromeOS) to 100 pixels or 3 lines for one notch of a
        // mouse wheel: one event of 50 pixels or more is at least a whole notch, while a
        // touchpad's small steps count 100 pixels to the notch.
        var pixels = event.deltaMode === 1 ? event.deltaY * 100 / 3 : event.deltaY;
        var size = Math.round(Math.abs(pixels) * 120 / 100);
        if (Math.abs(pixels) >= 50) size = Math.max(size, 120);
        var eighths = pixels < 0 ? size : -size;
        if (eighths !== 0 && Module._zv_on_wheel(handle, eighths)) event.preventDefault();
      }, {passive: false});
    } else if (tag === 'canvas') {
      // A finger that grabs what the program drags (it captures the pointer on the way down)
      // keeps the page still; a swipe or a pinch that starts anywhere else scrolls or zooms it.
      element.style.touchAction = 'pan-x pan-y pinch-zoom';
      element.addEventListener('touchstart', function (event) {
        if (ZV.captured === handle && event.cancelable) event.preventDefault();
      }, {passive: false});
      element.addEventListener('touchmove', function (event) {
        if (ZV.captured === handle && event.cancelable) event.preventDefault();
      }, {passive: false});
      // In the control's own pixels, however large the page shows it.
      var point = function (event) {
        var box = element.getBoundingClientRect();
        return [Math.floor((event.clientX - box.left) * element.zvWidth / box.width),
                Math.floor((event.clientY - box.top) * element.zvHeight / box.height)];
      };
      // The device pixels the canvas covers, for a picture drawn to them: measured again when
      // its box or the page's zoom changes.
      if (window.ResizeObserver) {
        new ResizeObserver(function () { ZV.deviceSize(element); }).observe(element);
        if (!ZV.watchingZoom) {
          ZV.watchingZoom = true;
          window.addEventListener('resize', function () {
            var canvases = document.querySelectorAll('#zv-form canvas');
            for (var i = 0; i < canvases.length; i++) ZV.deviceSize(canvases[i]);
          });
        }
      }
      var pointer = function (kind) {
        return function (event) {
          if (kind === 0 && event.button === 2) return;  // the menu's button: contextmenu
          if (kind === 0) {
            try {
              element.setPointerCapture(event.pointerId);
            } catch (error) {
              // A pointer the browser no longer tracks: its events come here all the same.
            }
            if (document.activeElement !== element && element.hasAttribute('tabindex')) element.focus();
          }
          var p = point(event);
          Module._zv_on_pointer(handle, kind, event.button < 0 ? 0 : event.button, ZV.modifiers(event), p[0], p[1]);
          if (kind === 0 || kind === 2) event.preventDefault();
        };
      };
      element.addEventListener('pointerdown', pointer(0));
      element.addEventListener('pointermove', pointer(1));
      element.addEventListener('pointerup', pointer(2));
      element.addEventListener('pointercancel', pointer(3));
      element.addEventListener('contextmenu', function (event) {
        event.preventDefault();
        var keyboard = event.button !== 2 && event.clientX === 0 && event.clientY === 0;
        var box = element.getBoundingClientRect();
        Module._zv_on_context_menu(handle, keyboard ? box.left + window.scrollX : event.pageX,
                                   keyboard ? box.top + window.scrollY : event.pageY);
      });
      element.addEventListener('keydown', function (event) {
        var vk = ZV.virtualKey(event.key);
        if (vk && !ZV.captured && Module._zv_on_key(handle, vk, ZV.modifiers(event))) event.preventDefault();
        if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
          event.preventDefault();
          var box = element.getBoundingClientRect();
          Module._zv_on_context_menu(handle, box.left + window.scrollX, box.top + window.scrollY);
        }
      });
    }
    ZV.elements[handle] = element;
    if (parent && ZV.elements[parent]) ZV.elements[parent].appendChild(element);
  },

  zv_destroy: function (handle) {
    var element = ZV.elements[handle];
    if (element && element.parentNode) element.parentNode.removeChild(element);
    delete ZV.elements[handle];
    if (ZV.captured === handle) ZV.captured = 0;
  },

  zv_attach: function (handle) {
    var element = ZV.elements[handle];
    element.style.position = 'relative';
    element.id = 'zv-form';
    // The page's place for the window is busy until the window is in it.
    var place = document.getElementById('zarvento');
    place.appendChild(element);
    place.removeAttribute('aria-busy');
    ZV.scheduleReadingOrder();
    window.addEventListener('resize', ZV.scheduleReadingOrder);
    if (!ZV.listening) {
      ZV.listening = true;
      document.addEventListener('keydown', ZV.onKeyDown, true);
    }
  },

  zv_move_to_end: function (handle) {
    var element = ZV.elements[handle];
    if (element.parentNode) element.parentNode.appendChild(element);
  },

  zv_set_geometry: function (handle, x, y, width, height) {
    var element = ZV.elements[handle];
    if (element.isConnected) ZV.scheduleReadingOrder();
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    if (element.tagName === 'CANVAS') {
      element.zvWidth = width;
      element.zvHeight = height;
      if (!element.zvScaled && element.width !== width) element.width = width;
      if (!element.zvScaled && element.height !== height) element.height = height;
    }
  },

  zv_set_text: function (handle, textPointer) {
    var element = ZV.elements[handle];
    var text = UTF8ToString(textPointer);
    if (element.tagName === 'INPUT') element.value = text;
    else if (element.tagName === 'FIELDSET') element.firstChild.textContent = text;
    else element.textContent = text;
  },

  zv_set_label: function (handle, wholePointer, shownPointer) {
    var element = ZV.elements[handle];
    var whole = UTF8ToString(wholePointer);
    var shown = UTF8ToString(shownPointer);
    if (whole === shown) {
      element.textContent = whole;
      return;
    }
    // Drawn cut, read whole: the whole text in a part screen readers read and nobody sees.
    var read = document.createElement('span');
    read.textContent = whole;
    read.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
                         'clip-path:inset(50%);white-space:nowrap';
    var drawn = document.createElement('span');
    drawn.textContent = shown;
    drawn.setAttribute('aria-hidden', 'true');
    element.replaceChildren(read, drawn);
  },

  zv_get_value: function (handle) {
    return stringToNewUTF8(ZV.elements[handle].value);
  },

  zv_set_attribute: function (handle, namePointer, valuePointer) {
    var element = ZV.elements[handle];
    var name = UTF8ToString(namePointer);
    var value = UTF8ToString(valuePointer);
    if (name === 'id') element.id = value;
    else element.setAttribute(name, value);
  },

  zv_remove_attribute: function (handle, namePointer) {
    ZV.elements[handle].removeAttribute(UTF8ToString(namePointer));
  },

  zv_set_style: function (handle, propertyPointer, valuePointer) {
    ZV.elements[handle].style.setProperty(UTF8ToString(propertyPointer), UTF8ToString(valuePointer));
  },

  // The description is the text of a hidden element the control names in aria-describedby. A
  // changed text goes into a second such element, and the control then names that one: the
  // attribute's change makes the browser tell screen readers that the description changed
  // (a changed text alone does not, and a reader browsing the page would keep the old one).
  zv_set_description: function (handle, textPointer) {
    var element = ZV.elements[handle];
    var text = UTF8ToString(textPointer);
    if (!element.zvDescriptions) {
      element.zvDescriptions = [0, 1].map(function (which) {
        var description = document.createElement('span');
        description.hidden = true;
        description.id = 'zv-description-' + handle + '-' + which;
        document.getElementById('zv-descriptions').appendChild(description);
        return description;
      });
      element.zvDescription = null;
    }
    if (element.zvDescription && element.zvDescription.textContent === text) return;
    var next = element.zvDescriptions[element.zvDescription === element.zvDescriptions[0] ? 1 : 0];
    next.textContent = text;
    element.zvDescription = next;
    element.setAttribute('aria-describedby', next.id);
  },

  zv_focus: function (handle) {
    ZV.elements[handle].focus();
  },

  zv_has_focus: function (handle) {
    return document.activeElement === ZV.elements[handle] ? 1 : 0;
  },

  zv_select_all: function (handle) {
    ZV.elements[handle].select();
  },

  zv_insert_text: function (handle, textPointer) {
    var element = ZV.elements[handle];
    var text = UTF8ToString(textPointer);
    if (document.activeElement !== element) element.focus();
    // As typing: the browser's undo takes it back, and the input event runs the change.
    if (!document.execCommand('insertText', false, text)) {
      element.setRangeText(text, element.selectionStart, element.selectionEnd, 'end');
      element.dispatchEvent(new Event('input'));
    }
  },

  zv_set_capture: function (handle, capture) {
    ZV.captured = capture ? handle : (ZV.captured === handle ? 0 : ZV.captured);
  },

  zv_put_pixels: function (handle, pixels, stride, x, y, width, height) {
    var element = ZV.elements[handle];
    if (element.zvScaled) {
      // Back to one pixel for each of the control's (the program puts the whole picture).
      element.zvScaled = false;
      element.width = element.zvWidth;
      element.height = element.zvHeight;
    }
    element.getContext('2d').putImageData(
        ZV.imageOf(pixels, stride, x, y, width, height), x, y);
  },

  zv_put_scaled: function (handle, pixels, width, height) {
    var element = ZV.elements[handle];
    element.zvScaled = true;
    if (element.width !== width) element.width = width;
    if (element.height !== height) element.height = height;
    element.getContext('2d').putImageData(ZV.imageOf(pixels, width, 0, 0, width, height), 0, 0);
  },

  zv_text_width: function (textPointer) {
    return Math.round(ZV.context().measureText(UTF8ToString(textPointer)).width);
  },

  zv_line_height: function () {
    if (!ZV.lineHeight) {
      // As the desktop measures a line: the font's ascent and descent at 11 pixels, each
      // rounded up. The browser rounds both to the nearest pixel, so they are taken unrounded
      // from a large size and scaled.
      var context = ZV.context();
      context.font = ZV.font.replace(/^11px/, '1100px');
      var metrics = context.measureText('Hg');
      ZV.lineHeight = Math.ceil(metrics.fontBoundingBoxAscent / 100 - 1e-9) +
                      Math.ceil(metrics.fontBoundingBoxDescent / 100 - 1e-9) || 13;
    }
    return ZV.lineHeight;
  },

  // A text's ink, one byte a pixel after its width and height (two bytes each), in memory the
  // caller frees. The plot's labels are the same few texts at every keystroke, and drawing one
  // in a canvas and reading its pixels back costs far more than the keystroke's other work, so
  // the ink of the texts drawn last is kept (by font and text, a few dozen at most).
  zv_text_mask__deps: ['zv_text_ink'],
  zv_text_mask: function (textPointer, scale) {
    var text = UTF8ToString(textPointer);
    var font = scale === 1 ? ZV.font : ZV.font.replace(/^11px/, 11 * scale + 'px');
    var key = font + '\n' + text;
    ZV.inkKept = ZV.inkKept || new Map();
    var ink = ZV.inkKept.get(key);
    if (!ink) {
      ink = _zv_text_ink(text, font, scale);
      if (ZV.inkKept.size >= 64) ZV.inkKept.clear();
      ZV.inkKept.set(key, ink);
    }
    var mask = _malloc(ink.length);
    HEAPU8.set(ink, mask);
    return mask;
  },

  zv_text_ink__deps: ['zv_line_height'],
  zv_text_ink: function (text, font, scale) {
    var width, height;
    if (scale === 1) {
      width = Math.max(1, Math.round(ZV.context().measureText(text).width));
      height = _zv_line_height();
    } else {
      // The same font at `scale` times its size, for the plot drawn larger.
      var measure = document.createElement('canvas').getContext('2d');
      measure.font = font;
      width = Math.max(1, Math.round(measure.measureText(text).width));
      height = Math.ceil(_zv_line_height() * scale);
    }
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var draw = canvas.getContext('2d');
    draw.font = font;
    draw.textBaseline = 'top';
    draw.fillStyle = '#000';
    draw.fillText(text, 0, 0);
    var pixels = draw.getImageData(0, 0, width, height).data;
    var ink = new Uint8Array(4 + width * height);
    ink[0] = width & 0xFF; ink[1] = width >> 8;
    ink[2] = height & 0xFF; ink[3] = height >> 8;
    for (var i = 0; i < width * height; i++) ink[4 + i] = pixels[i * 4 + 3] >= 128 ? 1 : 0;
    return ink;
  },

  zv_show_error: function (titlePointer, messagePointer) {
    ZV.errors.push({title: UTF8ToString(titlePointer), message: UTF8ToString(messagePointer)});
    ZV.showNextError();
  },

  zv_menu_add: function (menu, command, captionPointer, shortcutPointer) {
    var element = ZV.elements[menu];
    var item = document.createElement('div');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.className = 'zv-menu-item';
    item.dataset.command = command;
    var caption = document.createElement('span');
    caption.textContent = UTF8ToString(captionPointer);
    var keys = document.createElement('span');
    keys.className = 'zv-keys';
    keys.textContent = UTF8ToString(shortcutPointer);
    if (keys.textContent) item.setAttribute('aria-keyshortcuts', keys.textContent);
    item.appendChild(caption);
    item.appendChild(keys);
    item.addEventListener('click', function () {
      element.hidden = true;
      if (ZV.menuReturn) ZV.menuReturn.focus();
      Module._zv_on_command(menu, command);
    });
    element.appendChild(item);
    if (!element.zvKeys) {
      element.zvKeys = true;
      element.addEventListener('keydown', function (event) {
        var items = Array.prototype.slice.call(element.querySelectorAll('[role^="menuitem"]'));
        var at = items.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          var next = (at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length;
          items[next].focus();
        } else if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          if (at >= 0) items[at].click();
        } else if (event.key === 'Escape' || event.key === 'Tab') {
          event.preventDefault();
          element.hidden = true;
          if (ZV.menuReturn) ZV.menuReturn.focus();
        }
      });
      element.addEventListener('focusout', function (event) {
        if (!element.contains(event.relatedTarget)) element.hidden = true;
      });
    }
  },

  zv_menu_set_kind: function (menu, command, kind) {
    var item = ZV.elements[menu].querySelector('[data-command="' + command + '"]');
    item.setAttribute('role', kind === 2 ? 'menuitemradio' : 'menuitemcheckbox');
    item.setAttribute('aria-checked', 'false');
  },

  zv_menu_add_separator: function (menu) {
    var separator = document.createElement('div');
    separator.setAttribute('role', 'separator');
    separator.className = 'zv-separator';
    ZV.elements[menu].appendChild(separator);
  },

  zv_menu_set_checked: function (menu, command, checked) {
    var item = ZV.elements[menu].querySelector('[data-command="' + command + '"]');
    if (item) item.setAttribute('aria-checked', checked ? 'true' : 'false');
  },

  zv_menu_popup: function (menu, owner, x, y) {
    var element = ZV.elements[menu];
    var form = document.getElementById('zv-form');
    ZV.menuReturn = ZV.elements[owner];
    // The menu is a child of the plot's group on the page; place it at the page point given.
    element.style.position = 'fixed';
    // Inside the window, enlarged as a whole or not: its own pixels are the page's divided by
    // the window's enlargement.
    var zoom = (form && form.currentCSSZoom) || 1;
    element.style.left = (x - window.scrollX) / zoom + 'px';
    element.style.top = (y - window.scrollY) / zoom + 'px';
    element.style.width = '';
    element.style.height = '';
    if (form && element.parentNode !== form) form.appendChild(element);
    element.hidden = false;
    var first = element.querySelector('[role^="menuitem"]');
    if (first) first.focus();
  },

  zv_add_shortcut: function (handle, command, keysPointer, yieldsToEdits) {
    ZV.shortcuts.push({keys: UTF8ToString(keysPointer), handle: handle, command: command,
                       yieldsToEdits: yieldsToEdits !== 0});
  },

  zv_clipboard_text: function (textPointer) {
    var text = UTF8ToString(textPointer);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
    }
    Module.lastClipboardText = text;
  },

  zv_clipboard_picture: function (png, size) {
    Module.lastClipboardPicture = ZV.pngUrl(png, size);
    if (navigator.clipboard && window.ClipboardItem) {
      var blob = new Blob([HEAPU8.slice(png, png + size)], {type: 'image/png'});
      navigator.clipboard.write([new ClipboardItem({'image/png': blob})]).catch(function () {});
    }
  },

  zv_download_picture: function (png, size, namePointer) {
    var name = UTF8ToString(namePointer);
    var url = ZV.pngUrl(png, size);
    Module.lastDownload = {name: name, url: url};
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  },

  zv_png_url: function (png, size) {
    return stringToNewUTF8(ZV.pngUrl(png, size));
  },

  zv_set_title: function (titlePointer) {
    document.title = UTF8ToString(titlePointer);
  },

  // Each text is an entry of its own, added to the page's polite live region: a step's value, a
  // summary, a copy's confirmation and an error's stop all arrive as additions, in the order
  // given, and none empties the region or replaces another's words (the same text twice is two
  // entries, said twice). Entries leave the region a while after they were said.
  zv_announce: function (textPointer) {
    var live = document.getElementById('zv-live');
    if (!live) return;
    var entry = document.createElement('p');
    entry.textContent = UTF8ToString(textPointer);
    live.appendChild(entry);
    while (live.childElementCount > 4) live.firstElementChild.remove();
    setTimeout(function () { entry.remove(); }, 10000);
  },

  zv_clipboard_text_html: function (textPointer, htmlPointer) {
    var text = UTF8ToString(textPointer);
    var html = UTF8ToString(htmlPointer);
    Module.lastClipboardText = text;
    Module.lastClipboardHtml = html;
    var clipboard = navigator.clipboard;
    var plainOnly = function () {
      if (clipboard && clipboard.writeText) return clipboard.writeText(text).catch(function () {});
    };
    if (clipboard && clipboard.write && window.ClipboardItem) {
      var item = new ClipboardItem({
        'text/plain': new Blob([text], {type: 'text/plain'}),
        'text/html': new Blob([html], {type: 'text/html'}),
      });
      clipboard.write([item]).catch(plainOnly);
    } else {
      plainOnly();
    }
  },

  zv_timer_start: function (id, milliseconds) {
    clearTimeout(ZV.timers[id]);
    ZV.timers[id] = setTimeout(function () {
      delete ZV.timers[id];
      Module._zv_on_timer(id);
    }, milliseconds);
  },

  zv_timer_stop: function (id) {
    clearTimeout(ZV.timers[id]);
    delete ZV.timers[id];
  },

  // The view fills the screen where the page may go full screen, else the page's viewport.
  zv_view_width: function () {
    return document.fullscreenEnabled ? screen.width : document.documentElement.clientWidth;
  },

  zv_view_height: function () {
    return document.fullscreenEnabled ? screen.height : document.documentElement.clientHeight;
  },

  zv_view_text_width: function (textPointer, pixelHeight) {
    var context = ZV.context();
    context.font = ZV.viewFont(pixelHeight);
    return Math.ceil(context.measureText(UTF8ToString(textPointer)).width);
  },

  zv_view_show: function (id, namePointer) {
    ZV.closeView(false);
    var overlay = document.createElement('div');
    overlay.id = 'zv-presentation';
    overlay.setAttribute('role', 'dialog');
    overlay.setAttribute('aria-label', UTF8ToString(namePointer));
    overlay.tabIndex = 0;  // it scrolls when the picture is larger than the screen: by keys too
    var canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    var text = document.createElement('div');
    text.className = 'zv-presentation-text';
    overlay.appendChild(canvas);
    overlay.appendChild(text);
    document.body.appendChild(overlay);
    ZV.view = {id: id, overlay: overlay, canvas: canvas, text: text, wasFullscreen: false,
               returnTo: document.activeElement};
    document.addEventListener('keydown', ZV.onViewKey, true);
    document.addEventListener('fullscreenchange', ZV.onFullscreenChange);
    if (overlay.requestFullscreen) overlay.requestFullscreen().catch(function () {});
    overlay.focus();
  },

  zv_view_close: function (id) {
    if (ZV.view && ZV.view.id === id) ZV.closeView(false);
  },

  zv_view_pixel_ratio: function () {
    return window.devicePixelRatio || 1;
  },

  zv_view_picture: function (id, pixels, width, height, left, top, boxWidth, boxHeight,
                             namePointer) {
    var view = ZV.view;
    if (!view || view.id !== id) return;
    var canvas = view.canvas;
    canvas.width = width;
    canvas.height = height;
    // The canvas holds the picture drawn at the box's size in device pixels; CSS places it.
    canvas.getContext('2d').putImageData(ZV.imageOf(pixels, width, 0, 0, width, height), 0, 0);
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = boxWidth + 'px';
    canvas.style.height = boxHeight + 'px';
    canvas.setAttribute('aria-label', UTF8ToString(namePointer));
  },

  zv_view_text: function (id, textPointer, pixelHeight, lineHeight, left, top) {
    var view = ZV.view;
    if (!view || view.id !== id) return;
    view.text.textContent = UTF8ToString(textPointer);
    view.text.style.font = ZV.viewFont(pixelHeight);
    view.text.style.lineHeight = lineHeight + 'px';
    view.text.style.left = left + 'px';
    view.text.style.top = top + 'px';
  },
});
