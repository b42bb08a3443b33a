# The layering check must fail on a tree with forbidden includes planted in it,
# naming each file and each edge.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DROOT=${PLANTED} -P "${CHECK}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with planted faults:\n${report}")
endif()
set(expected
  "screen/planted_upward.h includes \"lesson/pages.h\": screen -> lesson is not allowed"
  "lesson/planted_backend.h includes \"platform/pictures/png_writer.h\": lesson -> platform/pictures is not allowed"
  "platform/headless/planted_entry.h includes \"program/run.h\": platform/headless -> program is not allowed"
  "platform/headless/planted_entry.h includes <SDL...>: SDL belongs to platform/window/ alone"
  "platform/web/planted_private.h includes \"screen/flood_fill.h\": platform/web -> screen goes through its public headers only"
  "text/planted_upward.h includes \"platform/common/translation.h\": text -> platform/common is not allowed"
  "platform/files/planted_backend.h includes \"platform/headless/headless_platform.h\": platform/files -> platform/headless is not allowed"
  "platform/pacing/planted_upward.h includes \"program/cli/options.h\": platform/pacing -> program is not allowed"
  "platform/keys/planted_picture.h includes \"platform/pictures/png_writer.h\": platform/keys -> platform/pictures is not allowed"
  "platform/pictures/planted_reader.h includes \"platform/reader/transcript.h\": platform/pictures -> platform/reader is not allowed"
  "platform/reader/planted_keys.h includes \"platform/keys/key_script.h\": platform/reader -> platform/keys is not allowed"
  "program/cli/planted_record.h includes \"program/records/results_file.h\": program/cli -> program is not allowed"
  "program/records/planted_run.h includes \"program/run.h\": program/records -> program is not allowed"
  "program/documents/planted_cli.h includes \"program/cli/options.h\": program/documents -> program is not allowed"
  "apps/desktop/planted_window.h includes \"platform/window/sdl_platform.h\": apps/desktop -> platform/window is not allowed"
  "apps/web/planted_headless.h includes \"platform/headless/headless_platform.h\": apps/web -> platform/headless is not allowed"
  "tools/make_icon/planted_program.h includes \"program/run.h\": tools/make_icon -> program is not allowed"
  "benchmarks/planted_window.h includes \"platform/window/presenter.h\": benchmarks -> platform/window is not allowed"
  "packaging/planted_lesson.h includes \"lesson/pages.h\": packaging -> lesson is not allowed"
  "19 include(s) across a forbidden edge")
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not report: ${line}\nIt reported:\n${report}")
  endif()
endforeach()
message(STATUS "the layering check named every planted fault")
