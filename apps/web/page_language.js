// The language of the page and of the lesson in it, and the page's own words in
// each: ?lang= in the address when it names one of the lesson's languages, else
// the learning platform's preference (SCORM's cmi.student_preference.language),
// else the first of the browser's languages the lesson has, else Russian. With an
// unknown ?lang= the lesson runs in Russian (and names the value in a notice).
// Runs after the SCORM part and before the rest of the page.

var ballistikaLanguage = (function () {
  'use strict';

  var fallback = 'ru';

  var words = {
    ru: {
      title: 'Баллистика: урок физики',
      fullScreen: 'Показать урок во весь экран (Alt+Enter)',
      leaveFullScreen: 'Выйти из полноэкранного режима (Alt+Enter)',
      savePicture: 'Сохранить картинку',
      screen: 'Урок «Баллистика»: пункты меню выбирайте стрелками вверх и вниз, угол вводите цифрами, подтверждайте клавишей Ввод',
      ended: 'Урок окончен.',
      restart: 'Начать урок снова',
      refused: '{parameter} в адресе не подходит ({needed}): {instead}.',
      clock: ['нужно ЧЧ:ММ:СС.сс', 'время берётся с часов компьютера'],
      speed: ['нужно 0 или число от 0.01 до 100', 'урок идёт в обычном темпе'],
      palette: ['нужно screen или paper', 'картинки сохраняются в цветах экрана'],
      shape: ['нужно canvas или 4:3', 'картинки сохраняются размером 640 × 350'],
      lang: ['нужно ru, en, uk, be или kk', 'урок идёт на русском'],
      controls: 'Управление страницей',
      pause: 'Пауза (Pause или Ctrl+Пробел)',
      step: 'Шаг на 0,1 секунды (Пробел во время паузы)',
      slow: 'Замедление в 4 раза (Scroll Lock или Ctrl+запятая)',
      keypadToggle: 'Экранные клавиши',
      keypad: 'Экранные клавиши урока',
      // The keypad's keys by their place: what each shows, and its name for a reader.
      keys: {
        up: { name: 'Стрелка вверх' },
        down: { name: 'Стрелка вниз' },
        left: { name: 'Стрелка влево' },
        right: { name: 'Стрелка вправо' },
        enter: { label: 'Ввод', name: 'Ввод (Enter)' },
        back: { label: 'Стереть', name: 'Стереть (Backspace)' },
        home: { name: 'Home: в начало строки' },
        end: { name: 'End: в конец строки' },
        ins: { name: 'Ins: вставка или замена' },
        del: { name: 'Del: удалить знак' },
        esc: { name: 'Esc: очистить строку' },
        yes: { label: 'Да (Y)' },
        no: { label: 'Нет (N)' },
      },
    },
    en: {
      title: 'Ballistics: a physics lesson',
      fullScreen: 'Show the lesson full screen (Alt+Enter)',
      leaveFullScreen: 'Leave full screen (Alt+Enter)',
      savePicture: 'Save the picture',
      screen: 'The lesson "Ballistics": choose the menu\'s items with the up and down arrows, type the angle in digits, confirm with Enter',
      ended: 'The lesson is over.',
      restart: 'Start the lesson again',
      refused: '{parameter} in the address will not do ({needed}): {instead}.',
      clock: ['it needs HH:MM:SS.hh', 'the time comes from the computer\'s clock'],
      speed: ['it needs 0 or a number from 0.01 to 100', 'the lesson runs at its usual pace'],
      palette: ['it needs screen or paper', 'pictures are saved in the screen\'s colours'],
      shape: ['it needs canvas or 4:3', 'pictures are saved at 640 × 350'],
      lang: ['it needs ru, en, uk, be or kk', 'the lesson is in Russian'],
      controls: 'The page\'s controls',
      pause: 'Pause (Pause or Ctrl+Space)',
      step: 'A step of 0.1 second (Space while paused)',
      slow: 'Four times slower (Scroll Lock or Ctrl+comma)',
      keypadToggle: 'On-screen keys',
      keypad: 'The lesson\'s on-screen keys',
      // The keypad's keys by their place: what each shows, and its name for a reader.
      keys: {
        up: { name: 'Up arrow' },
        down: { name: 'Down arrow' },
        left: { name: 'Left arrow' },
        right: { name: 'Right arrow' },
        enter: { label: 'Enter', name: 'Enter' },
        back: { label: 'Back', name: 'Back (Backspace)' },
        home: { name: 'Home: to the start of the line' },
        end: { name: 'End: to the end of the line' },
        ins: { name: 'Ins: insert or overwrite' },
        del: { name: 'Del: delete a character' },
        esc: { name: 'Esc: clear the line' },
        yes: { label: 'Yes (Y)' },
        no: { label: 'No (N)' },
      },
    },
    uk: {
      title: 'Балістика: урок фізики',
      fullScreen: 'Показати урок на весь екран (Alt+Enter)',
      leaveFullScreen: 'Вийти з повноекранного режиму (Alt+Enter)',
      savePicture: 'Зберегти картинку',
      screen: 'Урок «Балістика»: пункти меню вибирайте стрілками вгору і вниз, кут вводьте цифрами, підтверджуйте клавішею Ввід',
      ended: 'Урок закінчено.',
      restart: 'Почати урок знову',
      refused: '{parameter} в адресі не підходить ({needed}): {instead}.',
      clock: ['потрібно ГГ:ХХ:СС.сс', 'час береться з годинника комп\'ютера'],
      speed: ['потрібно 0 або число від 0.01 до 100', 'урок іде у звичайному темпі'],
      palette: ['потрібно screen або paper', 'картинки зберігаються в кольорах екрана'],
      shape: ['потрібно canvas або 4:3', 'картинки зберігаються розміром 640 × 350'],
      lang: ['потрібно ru, en, uk, be або kk', 'урок іде російською'],
      controls: 'Керування сторінкою',
      pause: 'Пауза (Pause або Ctrl+Пробіл)',
      step: 'Крок на 0,1 секунди (Пробіл під час паузи)',
      slow: 'Сповільнення вчетверо (Scroll Lock або Ctrl+кома)',
      keypadToggle: 'Екранні клавіші',
      keypad: 'Екранні клавіші уроку',
      // The keypad's keys by their place: what each shows, and its name for a reader.
      keys: {
        up: { name: 'Стрілка вгору' },
        down: { name: 'Стрілка вниз' },
        left: { name: 'Стрілка вліво' },
        right: { name: 'Стрілка вправо' },
        enter: { label: 'Ввід', name: 'Ввід (Enter)' },
        back: { label: 'Стерти', name: 'Стерти (Backspace)' },
        home: { name: 'Home: на початок рядка' },
        end: { name: 'End: у кінець рядка' },
        ins: { name: 'Ins: вставка або заміна' },
        del: { name: 'Del: видалити знак' },
        esc: { name: 'Esc: очистити рядок' },
        yes: { label: 'Так (Y)' },
        no: { label: 'Ні (N)' },
      },
    },
    be: {
      title: 'Балістыка: урок фізікі',
      fullScreen: 'Паказаць урок на ўвесь экран (Alt+Enter)',
      leaveFullScreen: 'Выйсці з поўнаэкраннага рэжыму (Alt+Enter)',
      savePicture: 'Захаваць малюнак',
      screen: 'Урок «Балістыка»: пункты меню выбірайце стрэлкамі ўверх і ўніз, вугал уводзьце лічбамі, пацвярджайце клавішай Увод',
      ended: 'Урок скончаны.',
      restart: 'Пачаць урок зноў',
      refused: '{parameter} у адрасе не падыходзіць ({needed}): {instead}.',
      clock: ['трэба ГГ:ХХ:СС.сс', 'час бярэцца з гадзінніка камп\'ютара'],
      speed: ['трэба 0 або лік ад 0.01 да 100', 'урок ідзе ў звычайным тэмпе'],
      palette: ['трэба screen або paper', 'малюнкі захоўваюцца ў колерах экрана'],
      shape: ['трэба canvas або 4:3', 'малюнкі захоўваюцца памерам 640 × 350'],
      lang: ['трэба ru, en, uk, be або kk', 'урок ідзе па-руску'],
      controls: 'Кіраванне старонкай',
      pause: 'Паўза (Pause або Ctrl+Прабел)',
      step: 'Крок на 0,1 секунды (Прабел падчас паўзы)',
      slow: 'Запаволенне ў 4 разы (Scroll Lock або Ctrl+коска)',
      keypadToggle: 'Экранныя клавішы',
      keypad: 'Экранныя клавішы ўрока',
      // The keypad's keys by their place: what each shows, and its name for a reader.
      keys: {
        up: { name: 'Стрэлка ўверх' },
        down: { name: 'Стрэлка ўніз' },
        left: { name: 'Стрэлка ўлева' },
        right: { name: 'Стрэлка ўправа' },
        enter: { label: 'Увод', name: 'Увод (Enter)' },
        back: { label: 'Сцерці', name: 'Сцерці (Backspace)' },
        home: { name: 'Home: у пачатак радка' },
        end: { name: 'End: у канец радка' },
        ins: { name: 'Ins: устаўка або замена' },
        del: { name: 'Del: выдаліць знак' },
        esc: { name: 'Esc: ачысціць радок' },
        yes: { label: 'Так (Y)' },
        no: { label: 'Не (N)' },
      },
    },
    kk: {
      title: 'Баллистика: физика сабағы',
      fullScreen: 'Сабақты толық экранда көрсету (Alt+Enter)',
      leaveFullScreen: 'Толық экраннан шығу (Alt+Enter)',
      savePicture: 'Суретті сақтау',
      screen: '«Баллистика» сабағы: мәзір тармақтарын жоғары және төмен көрсеткілерімен таңдаңыз, бұрышты цифрлармен енгізіп, Енгізу пернесімен растаңыз',
      ended: 'Сабақ аяқталды.',
      restart: 'Сабақты қайта бастау',
      refused: 'Мекенжайдағы {parameter} жарамайды ({needed}): {instead}.',
      clock: ['СС:ММ:СС.сс керек', 'уақыт компьютердің сағатынан алынады'],
      speed: ['0 немесе 0.01-ден 100-ге дейінгі сан керек', 'сабақ әдеттегі қарқынмен жүреді'],
      palette: ['screen немесе paper керек', 'суреттер экран түстерімен сақталады'],
      shape: ['canvas немесе 4:3 керек', 'суреттер 640 × 350 өлшемімен сақталады'],
      lang: ['ru, en, uk, be немесе kk керек', 'сабақ орыс тілінде жүреді'],
      controls: 'Бетті басқару',
      pause: 'Үзіліс (Pause немесе Ctrl+Бос орын)',
      step: '0,1 секундтық қадам (үзіліс кезінде Бос орын)',
      slow: '4 есе баяулату (Scroll Lock немесе Ctrl+үтір)',
      keypadToggle: 'Экрандағы пернелер',
      keypad: 'Сабақтың экрандағы пернелері',
      // The keypad's keys by their place: what each shows, and its name for a reader.
      keys: {
        up: { name: 'Жоғары көрсеткі' },
        down: { name: 'Төмен көрсеткі' },
        left: { name: 'Солға көрсеткі' },
        right: { name: 'Оңға көрсеткі' },
        enter: { label: 'Енгізу', name: 'Енгізу (Enter)' },
        back: { label: 'Өшіру', name: 'Өшіру (Backspace)' },
        home: { name: 'Home: жолдың басына' },
        end: { name: 'End: жолдың соңына' },
        ins: { name: 'Ins: кірістіру немесе ауыстыру' },
        del: { name: 'Del: таңбаны өшіру' },
        esc: { name: 'Esc: жолды тазалау' },
        yes: { label: 'Иә (Y)' },
        no: { label: 'Жоқ (N)' },
      },
    },
  };

  // "uk-UA", "be_BY", "KK" -> "uk", "be", "kk"; null for a language the lesson lacks.
  function known(tag) {
    if (typeof tag !== 'string') return null;
    var primary = tag.split(/[-_]/)[0].toLowerCase();
    return Object.prototype.hasOwnProperty.call(words, primary) ? primary : null;
  }

  var params = new URLSearchParams(location.search);
  var asked = params.has('lang') ? params.get('lang') : null;
  var code = null;
  if (asked !== null) code = Object.prototype.hasOwnProperty.call(words, asked) ? asked : fallback;
  if (!code && typeof ballistikaScorm !== 'undefined') code = known(ballistikaScorm.preferredLanguage());
  if (!code) {
    var browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < browser.length && !code; ++i) code = known(browser[i]);
  }
  if (!code) code = fallback;
  var chosen = words[code];

  function text(name) { return chosen[name]; }

  // What the keypad's key at the place shows and is named: { label, name }, either
  // left out where the key shows its own (a digit, Home) or needs no name.
  function keypadKey(area) { return chosen.keys[area] || {}; }

  // The notice for a parameter of the address the lesson could not use, the value
  // as the lesson shows it (quoted, with control characters escaped).
  function refusal(name, shownValue) {
    var parts = chosen[name];
    return chosen.refused.replace('{parameter}', name + '=' + shownValue).replace('{needed}', parts[0])
      .replace('{instead}', parts[1]);
  }

  function labelled(id, label) {
    var element = document.getElementById(id);
    element.setAttribute('aria-label', label);
    element.title = label;
  }

  document.documentElement.lang = code;
  document.title = chosen.title;
  document.querySelector('h1.reader').textContent = chosen.title;
  labelled('fullscreen', chosen.fullScreen);
  labelled('save-picture', chosen.savePicture);
  labelled('pause', chosen.pause);
  labelled('step', chosen.step);
  labelled('slow', chosen.slow);
  labelled('keypad-toggle', chosen.keypadToggle);
  document.getElementById('controls').setAttribute('aria-label', chosen.controls);
  document.getElementById('keypad').setAttribute('aria-label', chosen.keypad);
  document.getElementById('screen').setAttribute('aria-label', chosen.screen);
  document.querySelector('#ended p').textContent = chosen.ended;
  document.getElementById('restart').textContent = chosen.restart;

  return {
    code: code,
    text: text,
    keypadKey: keypadKey,
    refusal: refusal,
  };
})();
