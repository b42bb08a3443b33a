# Writes the manual page from the program's --help and --version with help2man and
# the extra sections of the include file, if one is given; the help's own headings
# (the keys, the exit statuses) become sections of the page, and the help's
# pointer to this very page is left out. The program runs in the locale given,
# which chooses the language of its help (C.UTF-8: English).
# Usage: cmake -DHELP2MAN=... -DPROGRAM=... [-DINCLUDE=...] -DNAME=... -DLOCALE=... -DOUT=... -P make_manual.cmake
set(include_option "")
if(INCLUDE)
  set(include_option "--include=${INCLUDE}")
endif()
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 "--locale=${LOCALE}" "--name=${NAME}" ${include_option} "${PROGRAM}"
  OUTPUT_VARIABLE page
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${errors}")
endif()

string(REGEX MATCHALL "\n\\.SS \"[^\"\n]*:\"\n" headings "${page}")
foreach(heading IN LISTS headings)
  string(REGEX REPLACE "\n\\.SS \"([^\"\n]*):\"\n" "\\1" title "${heading}")
  string(TOUPPER "${title}" title)
  string(REPLACE "${heading}" "\n.SH \"${title}\"\n" page "${page}")
endforeach()

get_filename_component(program_name "${PROGRAM}" NAME)
string(REGEX REPLACE "\n\\.PP\n[^\n]*: man ${program_name}\n" "\n" page "${page}")
file(WRITE "${OUT}" "${page}")
