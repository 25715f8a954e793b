# The layers of the program, each a static library that may use only the layers below it:
#
#   base      shared types, code page 437, the screen and the backend interface
#   core      sexagesimal numbers, tables, calendars, block encoding and decoding; no console,
#             no files
#   files     the file-system layer                  (platform)
#   terminal  the terminal backend and the process    (platform)
#   graphics  glyphs (FreeType, fontconfig), PNG (libpng) and the SDL window (platform;
#             linked by the app and main only)
#   dialogue  console model, toolkit, line editors, the dialogues of the data and calendar
#             subsystems, the zij-file dialogues
#   app       the commands and the shell
#
# A layer sees only the headers of itself and the layers it links: each layer's headers are
# gathered in build/layers/NAME/ (as links to the sources) and only those folders are on the
# include path, so a core file that includes "dialogue/console.h" fails to compile. Every file
# under src/ belongs to exactly one layer (checked when CMake runs), and an #include must name
# its folder ("data/sxg.h", not "sxg.h", checked at every build), so that no include reaches a
# header through the including file's own folder.

if(NOT ZORVAT_ROOT)
  set(ZORVAT_ROOT ${PROJECT_SOURCE_DIR})
endif()
set(ZORVAT_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set_property(GLOBAL PROPERTY ZORVAT_LAYER_FILES "")

# zorvat_layer(NAME UNITS folder/unit... [LINKS library...]): the library zorvat_NAME of the
# units' .cpp files, with their .h files visible to it and to the layers above.
function(zorvat_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "UNITS;LINKS")
  set(root ${ZORVAT_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  set(sources "")
  set(files "")
  foreach(unit IN LISTS L_UNITS)
    set(found FALSE)
    foreach(ext h cpp)
      set(path ${ZORVAT_ROOT}/src/${unit}.${ext})
      if(EXISTS ${path})
        set(found TRUE)
        list(APPEND files ${path})
        if(ext STREQUAL "h")
          get_filename_component(dir ${root}/${unit} DIRECTORY)
          file(MAKE_DIRECTORY ${dir})
          file(CREATE_LINK ${path} ${root}/${unit}.h SYMBOLIC)
        else()
          list(APPEND sources ${path})
        endif()
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "Layer ${name}: neither src/${unit}.h nor src/${unit}.cpp exists")
    endif()
  endforeach()
  if(sources)
    add_library(zorvat_${name} STATIC ${sources})
    target_include_directories(zorvat_${name} PUBLIC ${root})
    target_link_libraries(zorvat_${name} PUBLIC ${L_LINKS})
  else()
    add_library(zorvat_${name} INTERFACE)
    target_include_directories(zorvat_${name} INTERFACE ${root})
    target_link_libraries(zorvat_${name} INTERFACE ${L_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZORVAT_LAYER_FILES ${files})
endfunction()

# Fails when a file under src/ belongs to no layer or to two (main.cpp is the program's own).
function(zorvat_check_layer_files)
  get_property(assigned GLOBAL PROPERTY ZORVAT_LAYER_FILES)
  file(GLOB_RECURSE present CONFIGURE_DEPENDS ${ZORVAT_ROOT}/src/*.h
       ${ZORVAT_ROOT}/src/*.cpp)
  list(REMOVE_ITEM present ${ZORVAT_ROOT}/src/shell/main.cpp)
  foreach(path IN LISTS present)
    list(FIND assigned ${path} at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${path} belongs to no layer: add it to cmake/layers.cmake")
    endif()
  endforeach()
  set(seen "")
  foreach(path IN LISTS assigned)
    if(path IN_LIST seen)
      message(FATAL_ERROR "${path} belongs to two layers")
    endif()
    list(APPEND seen ${path})
  endforeach()
endfunction()

zorvat_layer(base
  UNITS base/types base/cp437 base/screen)

zorvat_layer(core
  UNITS data/sxg data/sxg_text data/scribal data/table data/internal_zij data/data_state
        data/zij_block data/zij_reader calendar/calendar calendar/periods graphics/graphics_state
        graphics/canvas graphics/window graphics/graph graphics/svg estimate/graph_mode
        estimate/estimate_state
        compute/compute_state compute/subtable compute/viewer_text estimate/exact_units
        estimate/least_squares estimate/least_errors estimate/squeeze
        compute/recompute compute/special_functions calendar/almanac
  LINKS zorvat_base)

if(NOT ZORVAT_CORE_ONLY)
  zorvat_layer(files
    UNITS platform/files
    LINKS zorvat_base)

  zorvat_layer(terminal
    UNITS platform/terminal platform/terminal_decoder platform/terminal_render platform/process
    LINKS zorvat_base)

  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZORVAT_GRAPHICS_LIBS REQUIRED IMPORTED_TARGET sdl2 freetype2 fontconfig
                    libpng x11)
  zorvat_layer(graphics
    UNITS platform/glyphs platform/png_file platform/sdl_window
    LINKS zorvat_core zorvat_files PkgConfig::ZORVAT_GRAPHICS_LIBS)

  zorvat_layer(dialogue
    UNITS dialogue/console dialogue/keys dialogue/script_backend dialogue/dialogue_state
          dialogue/toolkit dialogue/line_editors data/sxg_dialogue data/sxg_editor
          data/table_dialogues data/zij_file calendar/date_entry compute/viewer estimate/result_text
          compute/info_editor compute/table_editor
    LINKS zorvat_core zorvat_files)

  zorvat_layer(app
    UNITS commands/commands commands/external_zij commands/commands_state
          commands/external_zij_commands estimate/error_graph commands/input_table commands/internal_zij_commands
          commands/modify_table commands/recompute_command commands/estimate_commands
          commands/special_function commands/almanac_command
          commands/view_commands
          shell/arguments shell/configuration shell/export shell/interpreter shell/menus
          shell/program shell/recovery shell/shell_state
    LINKS zorvat_dialogue zorvat_graphics)
  target_compile_definitions(zorvat_app PRIVATE ZORVAT_VERSION="${PROJECT_VERSION}")

  zorvat_check_layer_files()

  # Every #include of our own names its folder; checked before the base layer is built.
  file(GLOB_RECURSE ZORVAT_ALL_SOURCES CONFIGURE_DEPENDS ${ZORVAT_ROOT}/src/*.h
       ${ZORVAT_ROOT}/src/*.cpp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/include_form.stamp
    COMMAND ${CMAKE_COMMAND} -DROOT=${ZORVAT_ROOT}/src -P
            ${ZORVAT_ROOT}/cmake/check_include_form.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/include_form.stamp
    DEPENDS ${ZORVAT_ALL_SOURCES} ${ZORVAT_ROOT}/cmake/check_include_form.cmake
    COMMENT "Checking that every #include names its folder")
  add_custom_target(zorvat_include_form DEPENDS ${CMAKE_BINARY_DIR}/include_form.stamp)
  add_dependencies(zorvat_base zorvat_include_form)
endif()
