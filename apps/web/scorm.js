// The page as a sharable content object of a SCORM 1.2 learning platform. When the
// platform's API is found, the pupil's attempt is reported to it: each answered
// angle (marked when the worked solution had been read before it), the first hit,
// a reading of the worked solution, the session's time. A
// call the platform refuses, or that throws, is reported on the console and the
// lesson and the reporting go on; without a platform the page is the plain page
// and this does nothing. Runs before the lesson starts.

var ballistikaScorm = (function () {
  'use strict';

  // How many frames up the API is looked for: platforms nest their players.
  var searchDepth = 500;
  // What cmi.suspend_data holds once the solution has been read.
  var solutionMark = 'solution=read';
  // What marks a shot answered after the solution had been read: the end of the
  // interaction's id, which platforms show in their reports of interactions, and
  // the id of the objective the interaction is recorded against.
  var solutionReadMark = 'solution-read';
  var longestHours = 9999;

  var api = null;
  var startedAt = 0;
  var interactions = 0;
  var passed = false;
  var solutionKept = false;
  // Read in this session, or in an earlier one the platform kept.
  var solutionSeen = false;
  var finished = false;

  // ---- Finding the platform ------------------------------------------------------

  function apiOf(win) {
    try {
      var found = win.API;
      return found && typeof found.LMSInitialize === 'function' ? found : null;
    } catch (error) {
      return null; // a window of another origin
    }
  }

  function searchUp(win) {
    for (var depth = 0; win && depth < searchDepth; ++depth) {
      var found = apiOf(win);
      if (found) return found;
      if (win.parent === win) return null;
      win = win.parent;
    }
    return null;
  }

  // This window and its parents, then the window that opened it and its parents.
  function findApi() {
    var found = searchUp(window);
    if (!found && window.opener) found = searchUp(window.opener);
    return found;
  }

  // ---- Calls -----------------------------------------------------------------------

  function described(name, args) {
    return name + '(' + args.map(function (arg) { return '"' + arg + '"'; }).join(', ') + ')';
  }

  // The platform's answer to a call, as text, or null when the call throws. A throw
  // is reported as a refusal is, and taken as one: the lesson and the rest of the
  // reporting go on.
  function call(name, args) {
    try {
      return String(api[name].apply(api, args));
    } catch (error) {
      console.error('SCORM: ' + described(name, args) + ' threw ' + error);
      return null;
    }
  }

  function report(name, args) {
    var code = call('LMSGetLastError', []);
    if (code === null) return;
    var text = call('LMSGetErrorString', [code]);
    console.error('SCORM: ' + described(name, args) + ' refused with error ' + code + (text ? ' (' + text + ')' : ''));
  }

  // True when the platform took the call; a refusal is reported.
  function accepted(name, args) {
    var result = call(name, args);
    if (result === null) return false;
    if (result === 'true') return true;
    report(name, args);
    return false;
  }

  function set(element, value) {
    return accepted('LMSSetValue', [element, value]);
  }

  // The element's value, or null when the platform refuses to give it.
  function get(element) {
    var value = call('LMSGetValue', [element]);
    if (value === null) return null;
    var code = call('LMSGetLastError', []);
    if (code === '0') return value;
    if (code !== null) report('LMSGetValue', [element]);
    return null;
  }

  function commit() {
    accepted('LMSCommit', ['']);
  }

  // Nothing that fails in here may stop the lesson, which calls in here.
  function guarded(work) {
    return function () {
      if (!api) return;
      try {
        work.apply(null, arguments);
      } catch (error) {
        console.error('SCORM: the reporting failed: ' + error);
      }
    };
  }

  // ---- Times -----------------------------------------------------------------------

  function padded(number, width) {
    var text = String(number);
    while (text.length < width) text = '0' + text;
    return text;
  }

  // HH:MM:SS, the time of day.
  function timeOfDay(date) {
    return padded(date.getHours(), 2) + ':' + padded(date.getMinutes(), 2) + ':' + padded(date.getSeconds(), 2);
  }

  // HHHH:MM:SS.SS, a span of time.
  function timeSpan(milliseconds) {
    var hundredths = Math.floor(Math.max(milliseconds, 0) / 10);
    var hours = Math.min(Math.floor(hundredths / 360000), longestHours);
    var minutes = Math.floor(hundredths / 6000) % 60;
    var seconds = Math.floor(hundredths / 100) % 60;
    return padded(hours, 4) + ':' + padded(minutes, 2) + ':' + padded(seconds, 2) + '.' + padded(hundredths % 100, 2);
  }

  // ---- The attempt -----------------------------------------------------------------

  function start() {
    api = findApi();
    if (!api) return;
    if (!accepted('LMSInitialize', [''])) {
      api = null;
      return;
    }
    startedAt = Date.now();
    var status = get('cmi.core.lesson_status');
    passed = status === 'passed';
    if (status === 'not attempted' || status === '') set('cmi.core.lesson_status', 'incomplete');
    interactions = Number(get('cmi.interactions._count')) || 0;
    var kept = get('cmi.suspend_data');
    solutionKept = kept !== null && kept.indexOf(solutionMark) >= 0;
    solutionSeen = solutionKept;
  }

  // The score is the same whether or not the solution had been read: the
  // interaction tells the teacher.
  function shotAnswered(angle, outcome, solutionReadBefore) {
    var hit = outcome === 'hit';
    var read = solutionSeen || Boolean(solutionReadBefore);
    var entry = 'cmi.interactions.' + interactions + '.';
    var id = 'shot-' + (interactions + 1) + (read ? '-' + solutionReadMark : '');
    if (set(entry + 'id', id)) {
      ++interactions;
      set(entry + 'type', 'numeric');
      set(entry + 'student_response', String(angle));
      set(entry + 'result', hit ? 'correct' : 'wrong');
      set(entry + 'time', timeOfDay(new Date()));
      if (read) set(entry + 'objectives.0.id', solutionReadMark);
    }
    // Until the platform has taken the pass, each hit offers it again.
    if (hit && !passed) {
      set('cmi.core.score.min', '0');
      set('cmi.core.score.max', '100');
      set('cmi.core.score.raw', '100');
      passed = set('cmi.core.lesson_status', 'passed');
    }
    commit();
  }

  function solutionRead() {
    solutionSeen = true;
    if (solutionKept) return;
    solutionKept = set('cmi.suspend_data', solutionMark);
    commit();
  }

  // A pupil who has not hit yet is expected back: the platform keeps the attempt
  // open, with what suspend_data holds.
  function finish() {
    if (finished) return;
    finished = true;
    set('cmi.core.session_time', timeSpan(Date.now() - startedAt));
    if (!passed) set('cmi.core.exit', 'suspend');
    accepted('LMSFinish', ['']);
  }

  // A session once initialised is finished, whatever fails on the way.
  try {
    start();
  } catch (error) {
    console.error('SCORM: the start-up failed: ' + error);
  }
  window.addEventListener('pagehide', guarded(finish));
  window.addEventListener('beforeunload', guarded(finish));

  // The pupil's language as the platform keeps it, or null.
  function preferredLanguage() {
    if (!api) return null;
    try {
      return get('cmi.student_preference.language');
    } catch (error) {
      console.error('SCORM: the language preference failed: ' + error);
      return null;
    }
  }

  return {
    preferredLanguage: preferredLanguage,
    shotAnswered: guarded(shotAnswered),
    solutionRead: guarded(solutionRead),
    lessonEnded: guarded(finish),
  };
})();
