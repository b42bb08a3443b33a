// The page around the lesson: the picture on the canvas, keys to the lesson's key
// codes, the bell, the reader's mirror of the texts, the end of the lesson, and the
// hooks a test drives the page by. Runs before the lesson starts.

var ballistikaPage = (function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });
  var image = null;
  var reader = document.getElementById('reader');
  var notices = document.getElementById('notice');
  var running = false;
  var ended = false;
  var announcements = [];
  var audio = null;

  // ---- Keys --------------------------------------------------------------------

  var CHARACTER = 0;
  var SCAN = 1;
  var BREAK = 2;
  // A typed character, as a Unicode code point for the lesson to map.
  var TEXT = 'text';

  // Keys without a character code: the scan code alone and with Ctrl.
  var scanCodes = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
    Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  var ctrlScanCodes = {
    ArrowLeft: 115, ArrowRight: 116, End: 117, PageDown: 118, Home: 119, PageUp: 132,
    PrintScreen: 114, Digit2: 3,
  };
  // Ctrl with a punctuation key gives the control codes above Ctrl+Z.
  var ctrlCharacterCodes = { BracketLeft: 27, Backslash: 28, BracketRight: 29, Digit6: 30, Minus: 31 };
  // The scan codes of the letter keys A..Z, for Alt+letter.
  var letterScanCodes = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  // F1..F10 and F11, F12 alone, with Shift, with Ctrl, with Alt.
  var functionRows = {
    plain: [59, 133], shift: [84, 135], ctrl: [94, 137], alt: [104, 139],
  };

  function has(table, name) {
    return Object.prototype.hasOwnProperty.call(table, name);
  }

  // The browser's own reload and close shortcuts stay the browser's.
  function browserShortcut(event) {
    var ctrl = event.ctrlKey;
    if (event.metaKey) return true;
    if (event.code === 'F5' || event.code === 'F11') return true;
    if (ctrl && (event.code === 'KeyR' || event.code === 'KeyW' || event.code === 'F4')) return true;
    if (event.altKey && event.code === 'F4') return true;
    return false;
  }

  function functionKey(event) {
    var match = /^F([1-9]|1[0-2])$/.exec(event.code);
    if (!match) return null;
    var number = Number(match[1]);
    var row = event.altKey ? functionRows.alt : event.ctrlKey ? functionRows.ctrl
      : event.shiftKey ? functionRows.shift : functionRows.plain;
    return number <= 10 ? row[0] + number - 1 : row[1] + number - 11;
  }

  // The lesson's key for a keydown: [kind, value], or null when the lesson has no
  // key for it (and the browser may have it).
  function lessonKey(event) {
    var code = event.code;
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    var ctrl = event.ctrlKey && !altGraph;
    var alt = event.altKey && !altGraph;

    var fkey = functionKey(event);
    if (fkey !== null) return [SCAN, fkey];
    if (code === 'Enter' || code === 'NumpadEnter') return [CHARACTER, ctrl ? 10 : 13];
    if (code === 'Backspace') return [CHARACTER, ctrl ? 127 : 8];
    if (code === 'Escape') return [CHARACTER, 27];
    if (code === 'Tab') return event.shiftKey ? [SCAN, 15] : [CHARACTER, 9];
    if (code === 'Pause' || code === 'Cancel' || event.key === 'Cancel') return ctrl ? [BREAK, 0] : null;
    // The keypad's arrows and the like come by their meaning in event.key.
    var navigation = has(scanCodes, code) || has(ctrlScanCodes, code) ? code : event.key;
    if (ctrl && has(ctrlScanCodes, navigation)) return [SCAN, ctrlScanCodes[navigation]];
    if (has(scanCodes, navigation)) return [SCAN, scanCodes[navigation]];

    var letter = /^Key([A-Z])$/.exec(code);
    if (ctrl && !alt && letter) return [CHARACTER, letter[1].charCodeAt(0) - 64];
    if (ctrl && !alt && has(ctrlCharacterCodes, code)) return [CHARACTER, ctrlCharacterCodes[code]];
    if (alt && !ctrl) {
      if (letter) return [SCAN, letterScanCodes[letter[1].charCodeAt(0) - 65]];
      var digit = /^Digit([0-9])$/.exec(code);
      if (digit) return [SCAN, digit[1] === '0' ? 129 : 119 + Number(digit[1])];
      if (code === 'Minus') return [SCAN, 130];
      if (code === 'Equal') return [SCAN, 131];
    }
    if (ctrl || alt) return null;

    // A typed character, in the user's own layout.
    var key = event.key;
    if (typeof key === 'string' && key.length > 0 && [...key].length === 1)
      return [TEXT, key.codePointAt(0)];
    return null;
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

  function onKeyDown(event) {
    if (!running || ended || browserShortcut(event)) return;
    keyPressed = true;
    notices.hidden = true;
    if (event.altKey && !event.ctrlKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    var key = lessonKey(event);
    if (key === null) return;
    event.preventDefault();
    if (key[0] === TEXT) Module._web_character(key[1]);
    else Module._web_key(key[0], key[1]);
    wakeLesson();
  }

  // ---- Picture, bell, reader, end ------------------------------------------------

  function present(rgba, width, height) {
    if (!image || image.width !== width || image.height !== height) image = context.createImageData(width, height);
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  // Browsers let a page make sound only after the user has pressed something. The
  // sound device is held only while a tone sounds: a running one costs CPU all the
  // time.
  var keyPressed = false;
  var bells = 0;
  var sounding = 0;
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
    tone.onended = function () { if (--sounding === 0) audio.suspend(); };
    ++sounding;
    var now = audio.currentTime;
    tone.start(now);
    tone.stop(now + 0.15);
  }

  var keptAnnouncements = 50;
  function announce(text) {
    announcements.push(text);
    if (announcements.length > keptAnnouncements) announcements.shift();
    reader.textContent = text;
  }

  function lessonEnded() {
    ended = true;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    canvas.hidden = true;
    var notice = document.getElementById('ended');
    notice.hidden = false;
    announce(notice.querySelector('p').textContent);
    document.getElementById('restart').focus();
  }

  // A short notice on the page, until the first key, about a parameter of the
  // address that the lesson could not use.
  function notice(text) {
    var line = document.createElement('p');
    line.textContent = text;
    notices.appendChild(line);
    notices.hidden = false;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(function () {});
    canvas.focus();
  }

  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });
  window.addEventListener('keydown', onKeyDown, true);
  canvas.focus();

  // ---- The lesson's start --------------------------------------------------------

  Module.arguments = [];
  if (params.has('clock')) Module.arguments.push('--clock', params.get('clock'));
  if (params.has('speed')) Module.arguments.push('--speed', params.get('speed'));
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
    ended: function () { return ended; },
    bells: function () { return bells; },
  };

  return {
    present: present, bell: bell, announce: announce, lessonEnded: lessonEnded, sleepUntilKey: sleepUntilKey,
    notice: notice,
  };
})();
