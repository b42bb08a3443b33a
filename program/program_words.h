#pragma once

// Every word the program says to its user beside the lesson's own texts: its
// messages on standard error, and the words of what it writes for people to
// read. Plain data, one entry a text; "{1}", "{2}" mark where filled() puts the
// values (platform/common/filled_text.h). The options' help is the option
// table's (program/option_table.cpp), one row an option.

#include <string_view>

namespace program_words {

// ---- The page's address: what the lesson does instead, said on the console ------------

inline constexpr std::string_view bad_clock_parameter = "clock needs HH:MM:SS.hh, not {1}; using the real clock";
// After the option's own problem.
inline constexpr std::string_view bad_speed_parameter = "{1}; using the default pace";
inline constexpr std::string_view bad_palette_parameter = "{1}; saving pictures in the screen's colours";
inline constexpr std::string_view bad_shape_parameter = "{1}; saving pictures at 640 x 350";

}

namespace program_words {

// ---- The command line ---------------------------------------------------------------------------

inline constexpr std::string_view unknown_option = "unknown option {1}";
inline constexpr std::string_view option_needs_value = "option {1} needs a value";
// "--speak goes with the window, not with --headless": {1} the option, {2} the
// modes that take it, {3} the mode given.
inline constexpr std::string_view option_goes_with = "{1} goes with {2}, not with {3}";
inline constexpr std::string_view option_goes_alone_or_with = "{1} goes alone or with {2}, not with {3}";
inline constexpr std::string_view option_goes_with_none = "{1} does not go with {2}";
// A list: "a, b and c".
inline constexpr std::string_view list_comma = ", ";
inline constexpr std::string_view list_and = " and ";
// {1} the mode, {2} the options of which it needs one.
inline constexpr std::string_view mode_needs_one_of = "{1} needs exactly one of {2}";
inline constexpr std::string_view options_exclusive = "{1} cannot go together";
// {1} the mode, {2} the option, {3} its value's placeholder.
inline constexpr std::string_view mode_needs_option = "{1} needs {2} {3}";
inline constexpr std::string_view results_twice = "--results and --class-results cannot go together";
inline constexpr std::string_view pupil_without_results = "--pupil goes with --results or --class-results";
inline constexpr std::string_view bad_speed = "--speed needs 0 or a number from 0.01 to 100, not {1}";
inline constexpr std::string_view bad_palette = "--palette needs screen or paper, not {1}";
inline constexpr std::string_view bad_shape = "--shape needs canvas or 4:3, not {1}";
// {1} the most a key script may be, in MiB.
inline constexpr std::string_view keys_too_long = "--keys is longer than {1} MiB, the most a key script may be";

// ---- The key file: {1} the file ----------------------------------------------------------------

inline constexpr std::string_view cannot_read_key_file = "cannot read key file {1}: {2}";
inline constexpr std::string_view key_file_refused = "key file {1} {2}";
inline constexpr std::string_view key_file_too_long = "is longer than {1} MiB, the most a key script may be";
inline constexpr std::string_view key_file_not_readable = "is neither a regular file nor a pipe";

// ---- The files of a run: {1} the option and its file, as "--trail 'a.csv'" ----------------

inline constexpr std::string_view folder_missing = "{1}: the folder {2} does not exist";
inline constexpr std::string_view folder_not_writable = "{1}: cannot write in the folder {2}: {3}";
inline constexpr std::string_view pipe_unread = "{1} is a pipe that nobody reads";
inline constexpr std::string_view file_problem = "{1}: {2}";
inline constexpr std::string_view file_is_folder = "{1} is a folder";
inline constexpr std::string_view file_not_regular = "{1} is not a regular file";
inline constexpr std::string_view file_needs_name = "{1} needs a file name";
inline constexpr std::string_view option_and_file = "{1} {2}";
// {1} the shot's name, {2} its file.
inline constexpr std::string_view shot_file = "the shot {1} writes {2}, which";
// {1} the later file, {2} what the earlier is, {3} the earlier file.
inline constexpr std::string_view same_file = "{1} is {2} ({3})";
inline constexpr std::string_view shot_folder = "--out {1}";
inline constexpr std::string_view shot_folder_needs_name = "--out needs a folder name";
inline constexpr std::string_view not_a_folder = "{1} is not a folder";
inline constexpr std::string_view cannot_make_folder = "{1}: cannot make the folder: {2}";

// ---- The run --------------------------------------------------------------------------------------

inline constexpr std::string_view cannot_write_output = "ballistika: cannot write the standard output";
inline constexpr std::string_view because = ": {1}";
inline constexpr std::string_view version = "ballistika {1}";
inline constexpr std::string_view no_window_backend = "ballistika: the window backend is not built in; use --headless";
inline constexpr std::string_view record_failed = "ballistika: {1}; it records nothing more of this session";
inline constexpr std::string_view pictures_script = "the pictures' key script: {1}";
inline constexpr std::string_view pictures_not_taken = "the lesson ended before its pictures were taken (status {1})";

// ---- The pupil and the settings -------------------------------------------------------------

// {1} where the name came from ("--pupil", "the login name").
inline constexpr std::string_view pupil_empty = "{1} is empty; a pupil needs a name";
inline constexpr std::string_view pupil_too_long = "{1} {2} is longer than {3} bytes";
inline constexpr std::string_view pupil_not_utf8 = "{1} {2} is not UTF-8";
inline constexpr std::string_view pupil_option = "--pupil";
inline constexpr std::string_view login_name = "the login name";
inline constexpr std::string_view cannot_read_settings = "cannot read the settings file {1}: {2}";
inline constexpr std::string_view settings_not_regular = "not a regular file";

}

namespace program_words {

// ---- The results file: {1} its name ----------------------------------------------------------

inline constexpr std::string_view results_file = "the results file {1}";
// {1} what could not be done ("open", "read"), {2} the file, {3} why.
inline constexpr std::string_view cannot_do_to_file = "cannot {1} {2}: {3}";
inline constexpr std::string_view open_file = "open";
inline constexpr std::string_view examine_file = "examine";
inline constexpr std::string_view read_file = "read";
inline constexpr std::string_view write_to_file = "write to";
inline constexpr std::string_view file_replaced = "{1} was replaced each time it was opened";
// {1} the file, {2} its first line, {3} " (cut short)" or nothing, {4} and {5} the headers.
inline constexpr std::string_view not_our_header
    = "{1} starts with {2}{3}, not with the header '{4}' (or the older '{5}')";
inline constexpr std::string_view cut_short = " (cut short)";
// {1} the error, {2} the row.
inline constexpr std::string_view row_lost = "ballistika: {1}; this row is lost: {2}";
// {1} how many, {2} the file.
inline constexpr std::string_view one_row_lost = "ballistika: {1} row of this session could not be written to {2}";
inline constexpr std::string_view rows_lost = "ballistika: {1} rows of this session could not be written to {2}";
// {1} and {2} the settings files.
inline constexpr std::string_view no_class_folder
    = "--class-results: no class folder is set; write 'folder = DIR' under '[results]' in {1} or {2}";
// {1} the folder, {2} the settings file.
inline constexpr std::string_view class_folder_not_full
    = "--class-results: the class folder {1} of {2} is not a full path (from / or ~/)";
inline constexpr std::string_view class_results_option = "--class-results";
inline constexpr std::string_view results_option = "--results";

// ---- Workbooks -----------------------------------------------------------------------------------

inline constexpr std::string_view cannot_write_workbook = "cannot write the workbook {1}: {2}";
inline constexpr std::string_view cannot_start_workbook = "cannot start the workbook";
inline constexpr std::string_view results_workbook_exists
    = "the results workbook {1} exists; a workbook holds one session, so give a new name";
inline constexpr std::string_view trail_workbook_not_regular = "the trail workbook {1} is not a regular file";
// {1} the error, {2} how many.
inline constexpr std::string_view one_row_waits = "ballistika: {1}; {2} row waits for the next shot's write";
inline constexpr std::string_view rows_wait = "ballistika: {1}; {2} rows wait for the next shot's write";
inline constexpr std::string_view results_workbook = "the results workbook {1}";

// The results workbook, in Russian.
inline constexpr std::string_view results_sheet = "Результаты";
inline constexpr std::string_view shot_number = "Выстрел, №";
inline constexpr std::string_view shot_time = "Время";
inline constexpr std::string_view typed_angle = "Введено";
inline constexpr std::string_view angle_degrees = "Угол, °";
inline constexpr std::string_view outcome_heading = "Исход";
inline constexpr std::string_view hit_pass = "Попадание на шаге, №";
inline constexpr std::string_view pupil_heading = "Ученик";
inline constexpr std::string_view machine_heading = "Компьютер";
inline constexpr std::string_view solution_read_heading = "Решение прочитано до выстрела";
inline constexpr std::string_view angles_chart = "Углы по выстрелам (попадает 33°)";
inline constexpr std::string_view yes = "да";
inline constexpr std::string_view no = "нет";
inline constexpr std::string_view hit_outcome = "попадание";
inline constexpr std::string_view rings_outcome = "кольца";
inline constexpr std::string_view miss_outcome = "мимо";
inline constexpr std::string_view fountain_outcome = "нефтяной фонтан";

// The flight workbook, in Russian.
inline constexpr std::string_view flight_sheet = "Полёт";
inline constexpr std::string_view time_heading = "Время t, с";
inline constexpr std::string_view shell_x_heading = "Снаряд: x, м";
inline constexpr std::string_view shell_y_heading = "Снаряд: y, м";
inline constexpr std::string_view body_x_heading = "Тело: x, м";
inline constexpr std::string_view body_height_heading = "Тело: высота, м";
inline constexpr std::string_view gap_heading = "Снаряд выше тела на, м";
// {1} the shot, {2} its angle.
inline constexpr std::string_view paths_chart = "Выстрел {1}: {2}° (g = 9,8 м/с²)";
inline constexpr std::string_view x_axis = "x, м";
inline constexpr std::string_view height_axis = "высота, м";
inline constexpr std::string_view shell_series = "снаряд";
inline constexpr std::string_view body_series = "тело";
inline constexpr std::string_view meeting_series = "снаряд на линии тела";

}

namespace program_words {

// ---- The worksheet, in Russian ----------------------------------------------------------------

inline constexpr std::string_view worksheet_title = "Рабочий лист: выстрел по падающему телу";
inline constexpr std::string_view pupil_name_field = "Фамилия, имя";
inline constexpr std::string_view class_field = "Класс";
inline constexpr std::string_view date_field = "Дата";
// {1} the textbook's g.
inline constexpr std::string_view textbook_gravity = "g = {1} м/с²";
inline constexpr std::string_view battlefield_picture = "Поле боя: орудие, падающее тело, луна и звёзды";
inline constexpr std::string_view work_heading = "Решение";
inline constexpr std::string_view work_space = "Место для решения";
inline constexpr std::string_view solution_diagram = "Чертёж решения: оси, скорость снаряда, путь снаряда и тело";

}

namespace program_words {

// ---- The answer key for teachers, in Russian: HTML, the figures put in as marked spans ------------

inline constexpr std::string_view answers_heading = "Ответы для учителя";
// {1} Vo, {2} S, {3} H, {4} "g = 9,8".
inline constexpr std::string_view data_note
    = "Все числа этой страницы посчитаны по формулам задачи с её данными: Vo = {1} м/с, S = {2} м, H = {3} м и {4} "
      "м/с², как в школьном учебнике физики. Орудие стоит в начале координат, время отсчитано от выстрела, высоты — от "
      "земли.";
// {1} H, {2} S.
inline constexpr std::string_view worked_value
    = "<b>Расчёт угла</b>: орудие стоит в начале координат (Xoc = 0, Yoc = 0), тело начинает падать с высоты Yoт = H = "
      "{1} м над точкой S = {2} м. По формуле решения";
// {1} H, {2} S, {3} the tangent, {4} the exact angle, {5} the whole angle.
inline constexpr std::string_view worked_angle
    = "tg α = {1} / {2} = {3}, α = arctg {3} ≈ {4}°, целое значение угла — <b class=\"worked-angle\">{5}°</b>. Снаряд "
      "и "
      "тело падают с одним ускорением g, поэтому на линии x = S снаряд выше тела на S·tg α − H при любом g: целиться "
      "надо прямо в тело, каким оно было в миг выстрела, и снаряд встретит его, если долетит до линии x = S раньше, "
      "чем "
      "тело упадёт на землю.";
// {1} the angle, {2} the time, {3} the shell's height, {4} the body's, {5} the gap, {6} "ниже" or "выше", {7} the
// body's landing time, {8} whether it lands before.
inline constexpr std::string_view meeting
    = "<b>Выстрел под углом {1}°</b>: снаряд долетает до линии x = S через t = S / (Vo cos α) = {2} с. Снаряд в этот "
      "миг на высоте {3} м, тело — на высоте {4} м: снаряд на {5} м {6} тела. Тело падает на землю через √(2H / g) = "
      "{7} "
      "с, {8}.";
inline constexpr std::string_view below = "ниже";
inline constexpr std::string_view above = "выше";
inline constexpr std::string_view body_landed_first = "раньше, чем снаряд долетает до него";
inline constexpr std::string_view body_landed_later = "позже этой встречи";
inline constexpr std::string_view animation_units
    = " Анимация летит в своих единицах картинки — столбцах и строках экрана, со своими ускорениями для снаряда и для "
      "тела, — так что её шаги и высоты не секунды и метры задачи. Шаги анимации в точках картинки пишет ключ "
      "--trail-pixels, полёт по физике — ключ --trail.";
inline constexpr std::string_view no_animation_hit = "В анимации урока ни один целый угол от 0 до 90° не попадает.";
// {1} "только " for a single angle, {2} the angles, {3} the pass, {4} the lesson's message.
inline constexpr std::string_view animation_hit
    = "<b>В анимации урока попадает {1}выстрел под углом {2}°</b>: взрыв на {3}-м шаге её полёта, урок пишет {4}.";
inline constexpr std::string_view only = "только ";
// {1} the threshold, {2} the angles that reach, {3} those that fall short.
inline constexpr std::string_view reach
    = "<b>Когда снаряд долетает до линии x = S</b>: по физике — если раньше не упадёт на землю, то есть если S / (Vo "
      "cos α) ≤ 2 Vo sin α / g, или sin 2α ≥ g S / Vo² = {1}. Так выходит под целыми углами {2}°; под углами {3}° "
      "снаряд падает на землю, не долетев (под 90° — обратно на орудие).";
inline constexpr std::string_view reach_late = " Под углами {1}° он долетает, когда тело уже лежит на земле.";
// {1} the angles, {2} and {3} the lesson's messages.
inline constexpr std::string_view fountains
    = "<b>Недолёт в нефть</b>: в анимации под углами {1}° снаряд падает на землю, не долетев до тела, и из земли бьёт "
      "нефтяной фонтан; урок пишет {2}, а после полёта — {3}.";
inline constexpr std::string_view unseen_landing
    = " Под углами {1}° снаряд анимации уходит под линию земли без фонтана: его высота перескакивает через эту линию.";
inline constexpr std::string_view differences = "<b>Где анимация расходится с физикой</b>:";
inline constexpr std::string_view no_difference
    = " ни под одним углом: долетает ли снаряд до тела, обе показывают одинаково.";
// {1} the angles, {2} the first of them, {3} its shell's height.
inline constexpr std::string_view picture_short = " под углами {1}° снаряд анимации опускается на землю, не долетев до "
                                                  "тела, а по физике он долетает до линии x = S "
                                                  "(под {2}° — на высоте {3} м).";
inline constexpr std::string_view picture_hit
    = " Под углами {1}° анимация показывает попадание, а по физике снаряд падает на землю, не долетев.";
// {1} the angle, {2} the top, {3} the time it falls back, {4} the lesson's message.
inline constexpr std::string_view rings
    = "<b>Вертикальный выстрел особый</b>: под углом {1}° снаряд летит прямо вверх над самим орудием (cos 90° = 0, к "
      "телу он не приближается): по физике он поднимается на Vo² / (2g) = {2} м и через 2Vo / g = {3} с падает обратно "
      "на орудие. Поэтому урок не пишет промах, а рисует вокруг орудия цветные кольца и встречает стрелка словами {4}.";
// {1} the lesson's message.
inline constexpr std::string_view other_misses
    = "<b>Все остальные углы</b> — промах: в анимации тело падает на землю, урок пишет {1}.";
inline constexpr std::string_view hit_picture = "Выстрел под углом 33°: взрыв у тела";
inline constexpr std::string_view hit_caption = "Выстрел под углом 33°: попадание.";

// The table of angles.
inline constexpr std::string_view angle_check = "Проверка по углам";
inline constexpr std::string_view angle_column = "α, °";
inline constexpr std::string_view end_column = "Конец полёта";
inline constexpr std::string_view time_column = "t, с";
inline constexpr std::string_view x_column = "x, м";
inline constexpr std::string_view shell_column = "Снаряд y, м";
inline constexpr std::string_view body_column = "Тело h, м";
inline constexpr std::string_view gap_column = "y − h, м";
inline constexpr std::string_view animation_column = "В анимации";
inline constexpr std::string_view at_distance_line = "x = S";
inline constexpr std::string_view on_the_ground = "на земле";
inline constexpr std::string_view no_figure = "—";
// {1} the pass.
inline constexpr std::string_view hit_on_pass = "попадание, шаг {1}";
inline constexpr std::string_view rings_cell = "кольца";
inline constexpr std::string_view miss_cell = "мимо";
inline constexpr std::string_view fountain_cell = "фонтан нефти, мимо";
// {1} g.
inline constexpr std::string_view table_note
    = "Время — от выстрела до конца полёта снаряда: до линии x = S или до земли; x — от орудия, высоты — от земли; "
      "тело, упавшее на землю, лежит на высоте 0; g = {1} м/с².";

}
