#!/usr/bin/python3
"""Writes the class folder of a made-up class: one results file per pupil, as
`ballistika --class-results` leaves it, for trying out and showing `--report`.
The pupils guess the way pupils do (45 degrees first, the legs of the triangle
swapped, the range formula), close in on 33 or give up, and a few read the
solution first; each shot's outcome is the program's own (`--answer-key`).

Usage: made_up_class.py PROGRAM FOLDER [--pupils N] [--shots N] [--older N] [--seed N]
  PROGRAM   the built ballistika, for the outcome of each angle
  FOLDER    where the pupils' files go (made when missing)
  --pupils  how many pupils (30)
  --shots   every pupil fires exactly this many shots (default: as each one goes)
  --older   this many of the pupils have files of the older four columns
  --seed    the random seed (2026)
"""
import argparse
import csv
import datetime
import os
import random
import re
import subprocess

FIRST_NAMES = ["Анна", "Борис", "Вера", "Глеб", "Дарья", "Егор", "Жанна", "Зоя", "Иван", "Кира", "Лев", "Мария",
               "Никита", "Ольга", "Павел", "Роман", "Софья", "Тимур", "Ульяна", "Фёдор", "Юлия", "Ярослав", "Алиса",
               "Денис", "Ева", "Илья", "Лидия", "Марк", "Нина", "Олег"]
LAST_NAMES = ["Акимова", "Белов", "Волкова", "Громов", "Демидова", "Ёлкин", "Жукова", "Зайцева", "Ильин", "Котова",
              "Лебедев", "Морозова", "Новиков", "Орлова", "Петров", "Романов", "Соколова", "Тихонов", "Уварова",
              "Фролов", "Щукина", "Яковлев", "Антонова", "Дьяков", "Егорова", "Исаев", "Лосева", "Медведев", "Никитина",
              "Осипов"]
# First guesses, with how often pupils make them: the farthest shot, the legs
# swapped, the range formula, round numbers.
FIRST_GUESSES = [(45, 30), (57, 8), (15, 7), (30, 10), (60, 7), (41, 4), (49, 4), (90, 3), (0, 2), (40, 5), (35, 5),
                 (20, 5), (75, 3), (33, 4)]
RIGHT = 33


def outcomes(program):
    lines = subprocess.run([program, "--answer-key"], check=True, capture_output=True, text=True).stdout.splitlines()
    table = {}
    for line in lines:
        angle, rest = re.match(r"(\d+) degrees?: (.*)", line).groups()
        # The animation's outcome, before the physics after ";".
        rest = rest.split(";")[0]
        if rest.startswith("hit on pass"):
            table[int(angle)] = ("hit", rest.split()[-1])
        elif rest.startswith("oil fountain"):
            table[int(angle)] = ("oil fountain", "")
        else:
            table[int(angle)] = (rest.split()[0], "")
    return table


def guesses(rng, shots, gives_up_after):
    """The angles one pupil types: a first guess, then closer in as the shell
    passes above or below the body, with slips back to a favourite."""
    angle = rng.choices([a for a, _ in FIRST_GUESSES], [w for _, w in FIRST_GUESSES])[0]
    tried = [angle]
    while len(tried) < shots and tried[-1] != RIGHT:
        if len(tried) >= gives_up_after:
            angle = rng.randint(10, 80)
        elif rng.random() < 0.12:
            angle = rng.choice([45, 30, 35, 32, 34, 40])
        else:
            angle = round(angle + (RIGHT - angle) * rng.uniform(0.3, 0.9) + rng.gauss(0, 1.5))
            angle = max(0, min(90, angle))
        tried.append(angle)
    return tried


def pupil_rows(rng, table, name, machine, start, fixed_shots):
    reads_first = rng.random() < 0.1
    gives_up = rng.random() < 0.15
    shots = fixed_shots or (rng.randint(6, 20) if gives_up else 20)
    angles = [rng.choice([RIGHT, RIGHT, 30, 35])] if reads_first else guesses(rng, shots, 99 if not gives_up else 5)
    while fixed_shots and len(angles) < fixed_shots:
        angles.append(rng.choice([RIGHT, 45, 30, 35, 34]))
    # A pupil who cannot hit may give up and read the solution, then hit.
    read_at = 0 if reads_first else (len(angles) - 1 if len(angles) > 8 and rng.random() < 0.3 else None)
    if read_at is not None and read_at > 0 and not fixed_shots:
        angles[-1] = RIGHT
    when = start
    rows = []
    for number, angle in enumerate(angles):
        when += datetime.timedelta(seconds=rng.randint(25, 100))
        outcome, passed = table[angle]
        solution_read = read_at is not None and number >= read_at
        typed = "" if angle == 0 and rng.random() < 0.5 else str(angle)
        rows.append([when.strftime("%Y-%m-%d %H:%M:%S"), typed, outcome, passed, name, machine,
                     "yes" if solution_read else "no"])
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("folder")
    parser.add_argument("--pupils", type=int, default=30)
    parser.add_argument("--shots", type=int, default=0)
    parser.add_argument("--older", type=int, default=0)
    parser.add_argument("--seed", type=int, default=2026)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    table = outcomes(options.program)
    os.makedirs(options.folder, exist_ok=True)
    lesson = datetime.datetime(2026, 12, 24, 10, 5, 0)
    for index in range(options.pupils):
        name = f"{LAST_NAMES[index % len(LAST_NAMES)]} {FIRST_NAMES[index % len(FIRST_NAMES)]}"
        if index >= len(LAST_NAMES):
            name += f" {index // len(LAST_NAMES) + 1}"
        machine = f"kab12-{index % 16 + 1:02d}"
        start = lesson + datetime.timedelta(seconds=rng.randint(60, 300))
        rows = pupil_rows(rng, table, name, machine, start, options.shots)
        older = index >= options.pupils - options.older
        path = os.path.join(options.folder, name + ".csv")
        with open(path, "w", newline="", encoding="utf-8") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(["time", "angle", "outcome", "pass"] if older else
                            ["time", "angle", "outcome", "pass", "pupil", "machine", "solution_read"])
            for row in rows:
                writer.writerow(row[:4] if older else row)


if __name__ == "__main__":
    main()
