# Fails, naming the file and the edge, when a source includes across a line the
# data flow forbids: key -> backend -> screen -> lesson -> screen -> backend.
# The screen services include only themselves; the lesson only itself and the
# screen's public headers; the text helpers only themselves and the screen's
# public headers; a backend only itself, the shared backend parts and the
# screen's public headers; the shared run of the entry points no backend of its
# own. SDL stays in the window backend, emscripten in the page's code.
# Usage: cmake -DROOT=<source tree> -P tools/check_layering.cmake
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layering.cmake")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(screen_public
  screen/screen.h screen/platform.h screen/key.h screen/key_table.h screen/canvas.h screen/types.h
  screen/numbers.h screen/screen_state.h screen/font.h screen/code_page.h screen/language.h screen/added_glyphs.h)

# Each layer: the folder, then what its files may include (folders end in "/").
set(layer_screen screen/ screen/)
set(layer_lesson lesson/ lesson/ ${screen_public})
set(layer_text text/ text/ ${screen_public})
# The parts the backends share, each of which takes only what is below it.
set(platform_shared platform/common/ platform/files/ platform/pacing/ platform/keys/ platform/pictures/
  platform/reader/)
set(layer_platform_common platform/common/ platform/common/ text/ ${screen_public})
set(layer_platform_files platform/files/ platform/files/ platform/common/ text/ ${screen_public})
set(layer_platform_pacing platform/pacing/ platform/pacing/ platform/common/ text/ ${screen_public})
set(layer_platform_keys platform/keys/ platform/keys/ platform/pacing/ platform/common/ text/ ${screen_public})
set(layer_platform_pictures platform/pictures/ platform/pictures/ platform/keys/ platform/pacing/ platform/files/
  platform/common/ text/ ${screen_public})
set(layer_platform_reader platform/reader/ platform/reader/ platform/files/ platform/common/ text/ ${screen_public})
set(layer_platform_headless platform/headless/ platform/headless/ ${platform_shared} text/ ${screen_public})
set(layer_platform_window platform/window/ platform/window/ ${platform_shared} text/ ${screen_public})
set(layer_platform_web platform/web/ platform/web/ ${platform_shared} text/ ${screen_public})
set(layer_program program/ program/ lesson/ ${platform_shared} text/ ${screen_public})
set(layer_program_cli program/cli/ program/cli/ lesson/ ${platform_shared} text/ ${screen_public})
# The desktop program's entry sees the whole program, the headless backend, and of
# the window only the module's contract, which its loader opens.
set(layer_apps_desktop apps/desktop/ apps/desktop/ program/ platform/headless/ ${platform_shared}
  platform/window/window_module.h platform/window/window_module_layout.h platform/window/window_words.h lesson/ text/
  ${screen_public})
# The page's entry: the program's run, the web backend, and the icons' drawing.
set(layer_apps_web apps/web/ apps/web/ program/ platform/web/ ${platform_shared} tools/make_icon/ lesson/ text/
  ${screen_public})
# The icon's drawing runs the lesson headless; the benchmarks measure the program's
# parts; packaging holds no code of its own.
set(layer_tools_make_icon tools/make_icon/ tools/make_icon/ platform/headless/ ${platform_shared} lesson/ text/
  ${screen_public})
set(layer_benchmarks benchmarks/ benchmarks/ program/ platform/headless/ ${platform_shared} lesson/ text/ ${screen_public})
set(layer_packaging packaging/ packaging/)
set(layer_program_documents program/documents/ program/documents/ program/run.h lesson/ ${platform_shared} text/
  ${screen_public})
set(layer_program_records program/records/ program/records/ program/cli/ lesson/ ${platform_shared} text/
  ${screen_public})
set(layers screen lesson text platform_common platform_files platform_pacing platform_keys platform_pictures platform_reader
  platform_headless platform_window platform_web program program_cli program_records
  program_documents apps_desktop apps_web tools_make_icon benchmarks packaging)

# System headers that belong to one backend alone.
set(system_SDL platform/window/)
set(system_emscripten platform/web/ apps/web/)

function(layer_name path out)
  string(REGEX REPLACE "/$" "" name "${path}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(allowed include allowances out)
  foreach(allowance IN LISTS allowances)
    if(allowance MATCHES "/$")
      string(FIND "${include}" "${allowance}" at)
      if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(include STREQUAL allowance)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
foreach(layer IN LISTS layers)
  set(rule ${layer_${layer}})
  list(POP_FRONT rule folder)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}*.cpp" "${ROOT}/${folder}*.h")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(include "${CMAKE_MATCH_1}")
        allowed("${include}" "${rule}" ok)
        if(NOT ok)
          string(REGEX MATCH "^[^/]+/([^/]+/)?" target "${include}")
          if(NOT target MATCHES "^platform/")
            string(REGEX MATCH "^[^/]+/" target "${include}")
          endif()
          layer_name("${folder}" from)
          layer_name("${target}" to)
          if(to STREQUAL "")
            set(to "${include}")
          endif()
          if(to STREQUAL "screen" AND NOT from STREQUAL "screen")
            list(APPEND faults "${source} includes \"${include}\": ${from} -> screen goes through its public headers only")
          else()
            list(APPEND faults "${source} includes \"${include}\": ${from} -> ${to} is not allowed")
          endif()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL|emscripten)")
        set(library "${CMAKE_MATCH_1}")
        allowed("${source}" "${system_${library}}" ok)
        if(NOT ok)
          layer_name("${folder}" from)
          list(APPEND faults "${source} includes <${library}...>: ${library} belongs to ${system_${library}} alone, not ${from}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  foreach(fault IN LISTS faults)
    message("layering: ${fault}")
  endforeach()
  message(FATAL_ERROR "layering: ${count} include(s) across a forbidden edge")
endif()
message(STATUS "layering: the includes of ${checked} files follow the data flow")
