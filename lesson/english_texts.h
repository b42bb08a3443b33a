/*
 * Gives the lesson its English strings as one compile-time constant, each placed text with the row
 * and column to print it at. The code that draws a scene picks its strings by member name, as
 * ask_for_answer does with answer_prompt at row 6, column 5, so it needs no branch on the
 * language. The literals are all ASCII, whose codes the code page keeps, and so go without a
 * suffix. A character outside ASCII, such as a curly quote, would slip past the build-time check
 * in cp866_text.h if it were typed into a plain literal.
 */
#pragma once

// The lesson in English, as a physics teacher in an English-speaking school would
// put it: "the worked solution", the shell's speed out of the barrel. The school
// is no "gymnasium" in English; the vertical shot is greeted with the saying that
// fits it; the body's index in the formulas is B, for body (a capital: a small b
// would spell Yob, a word of its own).

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"

// second_slide_erase has 44 blanks, the length of the second title line here; rewording one means
// recounting the other. The statement is running text cut by hand into rows 5 to 17, two apart, so
// a change in one row may have to flow into the next. instruction_line has to end left of x = 400,
// where the strip painted by cover_question stops. refused_angle repeats the limits 0 and 90 kept
// in answer_entry.cpp, where 12.5 is refused for its point. Changing the figures here does not
// change the shot: the flight has its own constants, such as a shell_speed of 220.
inline constexpr LessonTexts english_texts {
    .language = Language::en,
    .title = {
        .lines = {
            PlacedText { 5, 21, "A PROGRAM IN  COMPUTER SCIENCE  AND  PHYSICS" },
            PlacedText { 8, 18, "BY A PUPIL OF CLASS 8 'G' - DMITRY LUGOVSKOY" },
            PlacedText { 11, 25, "S C H O O L   No  4093 " },
            PlacedText { 20, 31, "PRESS ENTER" },
        },
        .first_slide_erase = "                    ",
        .second_slide_erase = "                                            ",
    },
    .menu = {
        .items = {
            PlacedText { 9, 25, "F u l l   p r o b l e m" },
            PlacedText { 11, 25, "Short problem and your answer" },
            PlacedText { 13, 25, "W o r k e d   s o l u t i o n" },
            PlacedText { 15, 25, "E  x  i  t" },
        },
        .help_lines = {
            PlacedText { 2, 10, "USE THE 'down' AND 'up' KEYS TO MOVE AROUND THE FRAME." },
            PlacedText { 4, 18, "OPEN AN ITEM WITH 'enter'." },
        },
    },
    .statement = {
        .lines = {
            PlacedText { 5, 17, "A body starts to fall freely from a height" },
            PlacedText { 7, 17, "H=325 m. At the moment it starts to fall, a" },
            PlacedText { 9, 17, "gun fires at it from 500 m away from the" },
            PlacedText { 11, 17, "point where the body is expected to land." },
            PlacedText { 13, 17, "The shell leaves the barrel at Vo=100 m/s." },
            PlacedText { 15, 17, "At what angle must the gun be fired to hit" },
            PlacedText { 17, 17, "the falling body?" },
        },
        .data_lines = {
            PlacedText { 1, 3, "Vo = 100 m/s" },
            PlacedText { 2, 3, "S = 500 m" },
            PlacedText { 3, 3, "H = 325 m" },
        },
        .sought_angle_line = { 4, 5, " -  ?" },
        .footer_line = { 23, 28, "PRESS ENTER FOR THE MENU" },
    },
    .battlefield = {
        .instruction_line = { 2, 20, "Enter a whole-number angle" },
        .answer_prompt = { 6, 5, "= " },
    },
    .outcome = {
        .hit_message = { 10, 20, "Mission accomplished. Your country thanks you ! ! !" },
        .miss_message = { 10, 35, "M   I   S   S   !" },
        .oil_message = { 15, 20, "O-O-OH ! You have struck a new oil field" },
        .rings_message = { 15, 20, "WHAT GOES UP  M U S T  COME DOWN ! ! !" },
        .replay_prompt = { 5, 25, "WANT TO TAKE ANOTHER SHOT ?  Y/N" },
    },
    .solution = {
        .line_labels = {
            PlacedText { 7, 38, "S" },
            PlacedText { 4, 54, "H" },
        },
        .axis_labels = {
            PlacedText { 1, 22, "Y" },
            PlacedText { 6, 57, "X" },
            PlacedText { 4, 24, "Vo" },
        },
        .formula_lines = {
            PlacedText { 9, 15, "Xc = Xoc + Voc * t * cos" },
            PlacedText { 10, 15, "Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )" },
            PlacedText { 11, 15, "YB = Yo - ( g * t^2 / 2 )" },
            PlacedText { 12, 15, "XB = S" },
            PlacedText { 14, 15, "Xc = XB" },
            PlacedText { 15, 15, "Yc = YB" },
            PlacedText { 17, 15, "Xoc + Voc * t * cos  = S" },
            PlacedText { 18, 15, "Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = YoB - ( g * t^2 / 2 )" },
            PlacedText { 21, 20, "tg  = ( YoB - Yoc ) / ( S - Xoc )" },
        },
        .captions = {
            PlacedText { 9, 2, "Equations" },
            PlacedText { 11, 2, "of motion" },
            PlacedText { 15, 2, "Conditions" },
            PlacedText { 17, 2, "for a hit" },
            PlacedText { 20, 18, "S o l v i n g   t h e   s y s t e m ,  w e   g e t" },
        },
    },
    .alpha_words = "alpha",
    .reader = {
        .diagram = "The diagram: the gun at the origin fires at the angle alpha with the speed v nought; the body falls from the height H above the point S on the x axis.",
        .sought = "Find the angle alpha.",
        .refused_angle = "the angle must be a whole number from 0 to 90",
    },
};
