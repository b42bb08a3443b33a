// The page around the lesson: the picture on the canvas, keys to the lesson's key
// codes, the bell, the reader's mirror of the texts, the end of the lesson, and the
// hooks a test drives the page by. Runs before the lesson starts.

var ballistikaPage = (function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('screen');
  // Where no GPU presents the page the canvas may go to the screen without waiting
  // for the page's other layers, which costs less; a GPU could then show a
  // half-drawn frame, so with one (or when that cannot be told) it waits.
  function presentedByGpu() {
    var probe = document.createElement('canvas').getContext('webgl');
    if (!probe) return false;
    var info = probe.getExtension('WEBGL_debug_renderer_info');
    var renderer = info ? String(probe.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    var lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return !/SwiftShader|llvmpipe|softpipe|software|Basic Render/i.test(renderer);
  }
  var context = canvas.getContext('2d', { alpha: false, desynchronized: !presentedByGpu() });
  var image = null;
  var reader = document.getElementById('reader');
  var notices = document.getElementById('notice');
  var running = false;
  var ended = false;
  var announcements = [];
  var transcript = [];
  var audio = null;

  // ---- Keys --------------------------------------------------------------------

  // The browser's own reload and close shortcuts stay the browser's.
  function browserShortcut(event) {
    var ctrl = event.ctrlKey;
    if (event.metaKey) return true;
    if (event.code === 'F5' || event.code === 'F11') return true;
    if (ctrl && (event.code === 'KeyR' || event.code === 'KeyW' || event.code === 'F4')) return true;
    if (event.altKey && event.code === 'F4') return true;
    return false;
  }

  // The modifiers that count: AltGr types characters and is neither Ctrl nor Alt.
  function heldModifiers(event) {
    var altGraph = Boolean(event.getModifierState && event.getModifierState('AltGraph'));
    return { shift: event.shiftKey, ctrl: event.ctrlKey && !altGraph, alt: event.altKey && !altGraph };
  }

  // Gives the lesson the key the key table (in the module) has for the physical
  // key, by its KeyboardEvent.code name, and the modifiers; false when it has none.
  function giveTableKey(code, held) {
    return withName(code, function (pointer) {
      return Module['_web_key_for'](pointer, held.shift ? 1 : 0, held.ctrl ? 1 : 0, held.alt ? 1 : 0) === 1;
    });
  }

  // Some systems report Ctrl+Break by its meaning, not by the Pause key.
  function physicalKey(event) {
    return event.code === 'Cancel' || event.key === 'Cancel' ? 'Pause' : event.code;
  }

  // True when the keydown gave the lesson a key: a key of the table, or a typed
  // character in the user's own layout.
  function giveKey(event) {
    var held = heldModifiers(event);
    var code = physicalKey(event);
    if (code && giveTableKey(code, held)) return true;
    // The keypad's keys come by their meaning while Num Lock is off.
    if (/^Numpad/.test(code) && event.key && giveTableKey(event.key, held)) return true;
    if (held.ctrl || held.alt) return false;
    var key = event.key;
    if (typeof key !== 'string' || [...key].length !== 1) return false;
    Module['_web_character'](key.codePointAt(0));
    return true;
  }

  // The lesson sleeps while it only waits for a key; a key or a test's request
  // wakes it.
  var sleeper = null;
  function sleepUntilKey(timeout, wakeUp) {
    sleeper = { wakeUp: wakeUp, timer: setTimeout(wakeLesson, timeout) };
  }
  function wakeLesson() {
    if (!sleeper) return;
    var waking = sleeper;
    sleeper = null;
    clearTimeout(waking.timer);
    setTimeout(waking.wakeUp, 0);
  }

  // Keys go to the lesson from its canvas, and from the page when nothing has the
  // focus, except Tab, which then moves the focus as usual: the page's buttons
  // keep their own keys.
  function forLesson(event) {
    if (event.target === canvas) return true;
    var nothingFocused = event.target === document.body || event.target === document.documentElement;
    return nothingFocused && event.code !== 'Tab';
  }

  // The teacher's keys for the lesson's time (Pause, Scroll Lock, Ctrl+Space,
  // Ctrl+comma), which the key table has no row for; true when the press was one.
  function giveTimeKey(event) {
    var held = heldModifiers(event);
    return withName(event.code, function (pointer) {
      return Module['_web_time_key'](pointer, held.shift ? 1 : 0, held.ctrl ? 1 : 0, held.alt ? 1 : 0,
        event.repeat ? 1 : 0) === 1;
    });
  }

  function onKeyDown(event) {
    if (!running || ended || !forLesson(event) || browserShortcut(event)) return;
    keyPressed = true;
    notices.hidden = true;
    if (event.altKey && !event.ctrlKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (event.code && giveTimeKey(event)) {
      event.preventDefault();
      wakeLesson();
      return;
    }
    if (!giveKey(event)) return;
    keypadAfterPhysicalKey();
    event.preventDefault();
    wakeLesson();
  }

  // ---- Picture, bell, reader, end ------------------------------------------------

  // The whole picture as RGBA at the address in the module's memory, of which only
  // the changed area is drawn: the image reads the memory where it lies (made anew
  // only when the memory has grown, and with it moved).
  function present(address, width, height, left, top, changedWidth, changedHeight) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== address
        || image.width !== width || image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, address, width * height * 4), width, height);
    }
    context.putImageData(image, 0, 0, left, top, changedWidth, changedHeight);
  }

  // Browsers let a page make sound only after the user has pressed something. The
  // sound device is held only while a tone sounds: a running one costs CPU all the
  // time.
  var keyPressed = false;
  var bells = 0;
  var sounding = 0;
  // Tones that played to their end: a context the browser keeps suspended ends none.
  var tonesSounded = 0;
  function bell() {
    ++bells;
    if (!keyPressed || typeof AudioContext === 'undefined') return;
    try {
      if (!audio) audio = new AudioContext();
    } catch (error) {
      return;
    }
    audio.resume();
    var tone = audio.createOscillator();
    var level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    level.gain.value = 0.08;
    tone.connect(level).connect(audio.destination);
    tone.onended = function () {
      ++tonesSounded;
      if (--sounding === 0) audio.suspend();
    };
    ++sounding;
    var now = audio.currentTime;
    tone.start(now);
    tone.stop(now + 0.15);
  }

  // Each call's announcements, one a line. The same text twice is set anew, so
  // that a screen reader hears it again.
  var keptAnnouncements = 50;
  function announce(text) {
    announcements.push(text);
    if (announcements.length > keptAnnouncements) announcements.shift();
    transcript.push.apply(transcript, text.split('\n'));
    if (reader.textContent === text) reader.textContent = '';
    reader.textContent = text;
  }

  function lessonEnded() {
    ended = true;
    touchAfterLessonEnded();
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    canvas.hidden = true;
    var notice = document.getElementById('ended');
    notice.hidden = false;
    announce(notice.querySelector('p').textContent);
    document.getElementById('restart').focus();
  }

  // ---- Saved pictures ------------------------------------------------------------

  function twoDigits(number) { return String(number).padStart(2, '0'); }

  // ballistika-YYYY-MM-DD-HH-MM-SS.png, in local time; the browser keeps earlier
  // downloads of the same name.
  function pictureName(now) {
    var date = [now.getFullYear(), twoDigits(now.getMonth() + 1), twoDigits(now.getDate())];
    var time = [twoDigits(now.getHours()), twoDigits(now.getMinutes()), twoDigits(now.getSeconds())];
    return 'ballistika-' + date.concat(time).join('-') + '.png';
  }

  // The screen as it stands, downloaded as the PNG a headless run would write.
  function savePicture() {
    if (!running || ended) return;
    var size = Module._web_save_picture();
    if (!size) return;
    var pointer = Module._web_saved_picture();
    var blob = new Blob([HEAPU8.slice(pointer, pointer + size)], { type: 'image/png' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = pictureName(new Date());
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    canvas.focus();
  }

  // PrtSc alone; browsers often deliver only its key-up. With Ctrl it is a key of
  // the lesson's.
  function onKeyUp(event) {
    if (event.code !== 'PrintScreen' && event.key !== 'PrintScreen') return;
    if (event.ctrlKey || event.altKey || event.shiftKey || event.metaKey) return;
    event.preventDefault();
    savePicture();
  }

  // A short notice on the page, until the first key, about a parameter of the
  // address that the lesson could not use.
  function notice(text) {
    var line = document.createElement('p');
    line.textContent = text;
    notices.appendChild(line);
    notices.hidden = false;
  }


  // The lesson keeps the focus, however the full screen was asked for.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else document.documentElement.requestFullscreen().catch(function () {});
    canvas.focus();
  }

  // The button says what pressing it does now.
  var fullScreenButton = document.getElementById('fullscreen');
  function labelFullScreenButton() {
    var label = ballistikaLanguage.text(document.fullscreenElement ? 'leaveFullScreen' : 'fullScreen');
    fullScreenButton.setAttribute('aria-label', label);
    fullScreenButton.title = label;
  }

  // ---- The teacher's hand on time -------------------------------------------------

  // The buttons for pause, step and slow motion, in the order the module numbers
  // them; pause and slow motion show whether they are on.
  var timeButtons = ['pause', 'step', 'slow'].map(function (id) { return document.getElementById(id); });
  var timeBadge = document.getElementById('time-badge');
  timeButtons.forEach(function (button, number) {
    button.addEventListener('click', function () {
      if (!running || ended) return;
      Module['_web_time_button'](number);
      wakeLesson();
      canvas.focus();
    });
  });

  // The lesson's time has changed: the badge beside the canvas says how it stands.
  function timeChanged(status, paused, slowed) {
    timeBadge.textContent = status;
    timeBadge.hidden = status === '';
    timeButtons[0].setAttribute('aria-pressed', String(paused));
    timeButtons[0].classList.toggle('on', paused);
    timeButtons[2].setAttribute('aria-pressed', String(slowed));
    timeButtons[2].classList.toggle('on', slowed);
  }

  fullScreenButton.addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', labelFullScreenButton);
  document.getElementById('save-picture').addEventListener('click', savePicture);
  window.addEventListener('keyup', onKeyUp, true);
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });
  window.addEventListener('keydown', onKeyDown, true);
  canvas.focus();

  // ---- Keypad -------------------------------------------------------------------

  // The keys the lesson reads, for a touch screen: each press goes the way a
  // physical key's does, by its KeyboardEvent code (and the character it types)
  // through the key table, with no modifier held. Area is the key's place in the
  // keypad's grid (shell.html); a key that repeats is pressed again and again
  // while it is held, as a held key of a keyboard is. A name for a reader begins
  // with what the key shows.
  var keypadKeys = [
    { area: 'd7', code: 'Digit7', key: '7', label: '7' },
    { area: 'd8', code: 'Digit8', key: '8', label: '8' },
    { area: 'd9', code: 'Digit9', key: '9', label: '9' },
    { area: 'd0', code: 'Digit0', key: '0', label: '0' },
    { area: 'd4', code: 'Digit4', key: '4', label: '4' },
    { area: 'd5', code: 'Digit5', key: '5', label: '5' },
    { area: 'd6', code: 'Digit6', key: '6', label: '6' },
    { area: 'd1', code: 'Digit1', key: '1', label: '1' },
    { area: 'd2', code: 'Digit2', key: '2', label: '2' },
    { area: 'd3', code: 'Digit3', key: '3', label: '3' },
    { area: 'up', code: 'ArrowUp', label: '↑', name: 'Стрелка вверх', repeats: true },
    { area: 'down', code: 'ArrowDown', label: '↓', name: 'Стрелка вниз', repeats: true },
    { area: 'left', code: 'ArrowLeft', label: '←', name: 'Стрелка влево', repeats: true },
    { area: 'right', code: 'ArrowRight', label: '→', name: 'Стрелка вправо', repeats: true },
    { area: 'enter', code: 'Enter', label: 'Ввод', name: 'Ввод (Enter)', word: true },
    { area: 'back', code: 'Backspace', label: 'Стереть', name: 'Стереть (Backspace)', word: true, repeats: true },
    { area: 'home', code: 'Home', label: 'Home', name: 'Home: в начало строки', word: true },
    { area: 'end', code: 'End', label: 'End', name: 'End: в конец строки', word: true },
    { area: 'ins', code: 'Insert', label: 'Ins', name: 'Ins: вставка или замена', word: true },
    { area: 'del', code: 'Delete', label: 'Del', name: 'Del: удалить знак', word: true },
    { area: 'esc', code: 'Escape', label: 'Esc', name: 'Esc: очистить строку', word: true },
    { area: 'yes', code: 'KeyY', key: 'y', label: 'Да (Y)', word: true },
    { area: 'no', code: 'KeyN', key: 'n', label: 'Нет (N)', word: true },
  ];
  // A held key repeats as a keyboard's does: after a delay, then steadily.
  var repeatDelayMs = 500;
  var repeatIntervalMs = 33;
  var keypadChoiceKey = 'ballistika.keypad';

  var stage = document.getElementById('stage');
  var keypad = document.getElementById('keypad');
  var keypadToggle = document.getElementById('keypad-toggle');
  var heldKey = null;
  // The key a pointer pressed, whose click that follows is not a press of its own.
  var pointerPressedKey = null;

  function keypadButton(entry) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'key' + (entry.word ? ' word' : '') + (entry.code === 'Enter' ? ' enter' : '');
    var words = ballistikaLanguage.keypadKey(entry.area);
    button.textContent = words.label || entry.label;
    if (words.name || entry.name) button.setAttribute('aria-label', words.name || entry.name);
    button.style.gridArea = entry.area;
    button.dataset.code = entry.code;
    // The keypad is for touch; Tab goes past it to the lesson and the page's controls.
    button.tabIndex = -1;
    button.keypadKey = entry;
    return button;
  }

  // The key goes to the lesson as the same key of a keyboard would, and lets the
  // page sound.
  function pressKeypadKey(entry) {
    if (!running || ended) return;
    keyPressed = true;
    notices.hidden = true;
    if (giveKey({ code: entry.code, key: entry.key || entry.code })) wakeLesson();
  }

  function releaseHeldKey() {
    if (!heldKey) return;
    clearTimeout(heldKey.timer);
    heldKey.button.classList.remove('pressed');
    heldKey = null;
  }

  function holdKey(button) {
    releaseHeldKey();
    var entry = button.keypadKey;
    heldKey = { button: button, timer: 0 };
    button.classList.add('pressed');
    pressKeypadKey(entry);
    if (!entry.repeats) return;
    var held = heldKey;
    var repeat = function () {
      pressKeypadKey(entry);
      held.timer = setTimeout(repeat, repeatIntervalMs);
    };
    held.timer = setTimeout(repeat, repeatDelayMs);
  }

  // A press on the pointer's down, at once and without taking the focus from the
  // lesson; the key repeats until the pointer is lifted.
  function onKeypadPointerDown(event) {
    var button = event.target.closest && event.target.closest('.key');
    if (!button || event.button > 0) return;
    event.preventDefault();
    try { button.setPointerCapture(event.pointerId); } catch (error) { /* the pointer has gone */ }
    pointerPressedKey = button;
    holdKey(button);
  }

  // A click without a pointer's press before it: a screen reader's, or Enter on a
  // key that has the focus.
  function onKeypadClick(event) {
    var button = event.target.closest && event.target.closest('.key');
    if (!button) return;
    if (button === pointerPressedKey) {
      pointerPressedKey = null;
      return;
    }
    pressKeypadKey(button.keypadKey);
  }

  function storedKeypadChoice() {
    try {
      return localStorage.getItem(keypadChoiceKey);
    } catch (error) {
      return null; // storage refused, as in some frames
    }
  }

  function storeKeypadChoice(shown) {
    try {
      localStorage.setItem(keypadChoiceKey, shown ? 'shown' : 'hidden');
    } catch (error) {
      // the choice holds for this visit only
    }
  }

  function keypadShown() { return !keypad.hidden; }

  function showKeypad(shown) {
    if (!shown) releaseHeldKey();
    keypad.hidden = !shown;
    stage.classList.toggle('with-keypad', shown);
    keypadToggle.setAttribute('aria-pressed', String(shown));
  }

  // Without a choice of the user's, the keypad is there from the start when the
  // only pointer is a coarse one: a finger.
  function keypadAtStart() {
    var choice = storedKeypadChoice();
    if (choice) return choice === 'shown';
    return matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches;
  }

  // A finger or a pen on the page brings the keypad, unless the user has put it
  // away with its button; the page's own controls do not.
  var lastPointerType = 'mouse';
  function onPagePointerDown(event) {
    lastPointerType = event.pointerType;
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
    if (ended || keypadShown() || (event.target.closest && event.target.closest('#controls'))) return;
    if (storedKeypadChoice() !== 'hidden') showKeypad(true);
  }

  // Browsers let a page sound only from a user's gesture, which a touch is once it
  // is lifted: the sound is set up then, and suspended until the bell rings.
  function onPagePointerUp(event) {
    var onKey = Boolean(event.target.closest && event.target.closest('.key'));
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen' && !onKey) return;
    keyPressed = true;
    if (audio || typeof AudioContext === 'undefined') return;
    try {
      audio = new AudioContext();
    } catch (error) {
      return;
    }
    if (sounding === 0) audio.suspend();
  }

  // A long press of a finger or pen opens no menu.
  function onContextMenu(event) {
    if (lastPointerType !== 'mouse') event.preventDefault();
  }

  // A key of the keyboard that reached the lesson: one at hand, so the keypad goes.
  function keypadAfterPhysicalKey() {
    if (keypadShown()) showKeypad(false);
  }

  keypadKeys.forEach(function (entry) { keypad.appendChild(keypadButton(entry)); });
  keypad.addEventListener('pointerdown', onKeypadPointerDown);
  keypad.addEventListener('pointerup', releaseHeldKey);
  keypad.addEventListener('pointercancel', function () {
    pointerPressedKey = null;
    releaseHeldKey();
  });
  keypad.addEventListener('lostpointercapture', releaseHeldKey);
  keypad.addEventListener('click', onKeypadClick);
  keypadToggle.addEventListener('click', function () {
    showKeypad(!keypadShown());
    storeKeypadChoice(keypadShown());
    canvas.focus();
  });
  window.addEventListener('pointerdown', onPagePointerDown, true);
  window.addEventListener('pointerup', onPagePointerUp, true);
  window.addEventListener('contextmenu', onContextMenu, true);
  showKeypad(keypadAtStart());

  // ---- Staying awake, offline ----------------------------------------------------

  // The screen stays on while the lesson runs, where the browser lets a page keep
  // it so; the lock goes when the page is hidden, and is asked for again on return.
  var wakeLock = null;
  var askingForWakeLock = false;
  function keepAwake() {
    if (ended || wakeLock || askingForWakeLock || document.visibilityState !== 'visible') return;
    if (!navigator.wakeLock) return;
    askingForWakeLock = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      askingForWakeLock = false;
      wakeLock = lock;
      lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
      if (ended) lock.release();
    }, function () {
      askingForWakeLock = false; // refused: the screen sleeps when the system says
    });
  }

  // The keypad and its button go with the lesson; the screen may sleep again.
  function touchAfterLessonEnded() {
    showKeypad(false);
    keypadToggle.hidden = true;
    if (wakeLock) wakeLock.release();
    wakeLock = null;
  }

  // The page of the site (index.html, with its manifest) keeps itself for use
  // offline; the single file and the SCORM package do not.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
    if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('ballistika: the lesson is not kept for use offline: ' + error.message);
    });
  }

  document.addEventListener('visibilitychange', keepAwake);
  keepAwake();
  keepForOffline();

  // ---- The lesson's start --------------------------------------------------------

  // The lesson asks for the address's parameters itself (clock, speed, palette,
  // shape), and takes each value whole, with its length.
  function parameter(name) {
    return params.has(name) ? params.get(name) : null;
  }
  Module.onRuntimeInitialized = function () { running = true; };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };

  // ---- Hooks for tests -----------------------------------------------------------

  function withName(name, call) {
    var size = lengthBytesUTF8(name) + 1;
    var pointer = Module._malloc(size);
    stringToUTF8(name, pointer, size);
    try { return call(pointer); } finally { Module._free(pointer); }
  }

  window.ballistika = {
    // The next keyboard read that finds no key keeps the picture; a settled one
    // waits until two such reads see the same picture.
    requestSnapshot: function (name, settled) {
      if (!running) throw new Error('the lesson has not started yet');
      withName(name, function (pointer) { Module._web_request_snapshot(pointer, settled ? 1 : 0); });
      wakeLesson();
    },
    // { attributes: 640 x 350 attributes, palette: 16 colour numbers }, or null.
    snapshot: function (name) {
      if (!running) return null;
      return withName(name, function (pointer) {
        var attributes = Module._web_snapshot_attributes(pointer);
        if (!attributes) return null;
        var palette = Module._web_snapshot_palette(pointer);
        return {
          attributes: Array.from(HEAPU8.subarray(attributes, attributes + canvas.width * canvas.height)),
          palette: Array.from(HEAPU8.subarray(palette, palette + 16)),
        };
      });
    },
    // The keyboard reads so far: runs of empty reads, the keys read, snapshots.
    session: function () { return running ? JSON.parse(UTF8ToString(Module._web_session())) : []; },
    announcements: function () { return announcements.slice(); },
    // Every line announced so far, as a transcript has them.
    transcript: function () { return transcript.slice(); },
    ended: function () { return ended; },
    bells: function () { return bells; },
    // The paced time of the lesson so far, in seconds.
    pacedSeconds: function () { return running ? Module._web_paced_seconds() : 0; },
    tonesSounded: function () { return tonesSounded; },
    // Whether the page holds a screen wake lock.
    keptAwake: function () { return wakeLock !== null; },
  };

  return {
    present: present, bell: bell, announce: announce, lessonEnded: lessonEnded, sleepUntilKey: sleepUntilKey,
    notice: notice, parameter: parameter, timeChanged: timeChanged,
  };
})();
