// The page as a sharable content object of a SCORM 1.2 learning platform. When the
// platform's API is found, the pupil's attempt is reported to it: each answered
// angle, the first hit, a reading of the worked solution, the session's time. A
// value the platform refuses is reported on the console and the lesson goes on;
// without a platform the page is the plain page and this does nothing. Runs
// before the lesson starts.

var ballistikaScorm = (function () {
  'use strict';

  // How many frames up the API is looked for: platforms nest their players.
  var searchDepth = 500;
  // What cmi.suspend_data holds once the solution has been read.
  var solutionMark = 'solution=read';
  var longestHours = 9999;

  var api = null;
  var startedAt = 0;
  var interactions = 0;
  var passed = false;
  var solutionKept = false;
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

  function report(call) {
    var code = String(api.LMSGetLastError());
    var text = '';
    try {
      text = String(api.LMSGetErrorString(code));
    } catch (error) {
      // the code alone then
    }
    console.error('SCORM: ' + call + ' refused with error ' + code + (text ? ' (' + text + ')' : ''));
  }

  function succeeded(result) {
    return String(result) === 'true';
  }

  function set(element, value) {
    if (succeeded(api.LMSSetValue(element, value))) return true;
    report('LMSSetValue("' + element + '", "' + value + '")');
    return false;
  }

  // The element's value, or null when the platform refuses to give it.
  function get(element) {
    var value = String(api.LMSGetValue(element));
    if (String(api.LMSGetLastError()) === '0') return value;
    report('LMSGetValue("' + element + '")');
    return null;
  }

  function commit() {
    if (!succeeded(api.LMSCommit(''))) report('LMSCommit("")');
  }

  // A fault of the platform's API must not stop the lesson, which calls in here.
  function guarded(work) {
    return function () {
      if (!api) return;
      try {
        work.apply(null, arguments);
      } catch (error) {
        console.error('SCORM: the platform failed: ' + error);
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
    if (!succeeded(api.LMSInitialize(''))) {
      report('LMSInitialize("")');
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
  }

  function shotAnswered(angle, outcome) {
    var hit = outcome === 'hit';
    var entry = 'cmi.interactions.' + interactions + '.';
    if (set(entry + 'id', 'shot-' + (interactions + 1))) {
      ++interactions;
      set(entry + 'type', 'numeric');
      set(entry + 'student_response', String(angle));
      set(entry + 'result', hit ? 'correct' : 'wrong');
      set(entry + 'time', timeOfDay(new Date()));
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
    if (!succeeded(api.LMSFinish(''))) report('LMSFinish("")');
  }

  try {
    start();
  } catch (error) {
    console.error('SCORM: the platform failed: ' + error);
    api = null;
  }
  window.addEventListener('pagehide', guarded(finish));
  window.addEventListener('beforeunload', guarded(finish));

  return {
    shotAnswered: guarded(shotAnswered),
    solutionRead: guarded(solutionRead),
    lessonEnded: guarded(finish),
  };
})();
