# Writes the window module's layout number: a hash of the headers of the code
# that the program and the module both build in (the types that pass between
# them), and of the compiler that built it. Any change to what passes between
# them changes the number; so does a change that does not, which only costs a
# refusal of a module that was never meant to be mixed with this program.
# Usage: cmake -DROOT=<sources> -DHEADERS=<a|b|...> -DCOMPILER=<name version> -DOUT=<header> -P window_module_layout.cmake
string(REPLACE "|" ";" headers "${HEADERS}")
list(SORT headers)
set(described "${COMPILER}\n")
foreach(header IN LISTS headers)
  file(RELATIVE_PATH name "${ROOT}" "${header}")
  file(READ "${header}" text)
  string(APPEND described "${name}\n${text}\n")
endforeach()
string(SHA256 hash "${described}")
# 60 bits: a number that fits any 64-bit integer, as a literal.
string(SUBSTRING "${hash}" 0 15 number)
file(WRITE "${OUT}.tmp" "// Generated at build time by tools/window_module_layout.cmake; do not edit.\n#pragma once\n\n"
  "// The layout number of what passes between the program and its window module.\n"
  "inline constexpr unsigned long long window_module_layout = 0x${number}ULL;\n")
file(RENAME "${OUT}.tmp" "${OUT}")
