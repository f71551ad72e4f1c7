# C and C++ compiled to WebAssembly with Debian's Emscripten: one loader (NAME.js) and its module
# (NAME.wasm) apart, since a page hands the module to the loader itself, which would otherwise
# fetch it, and a page makes no request. Each source is compiled on its own, in parallel, with
# its target's definitions (TARGETS: the native libraries whose sources are taken), then linked.
#
#   zorvi_add_wasm_module(TARGET NAME EXPORT_NAME [SOURCES ...] [TARGETS ...] [OBJECTS ...]
#                         [EXPORTS ...] [OPTIONS ...] [INCLUDES ...] [DEPENDS ...])
#
# sets NAME_LOADER and NAME_BINARY in the caller, the paths of the loader and the module.
find_program(EMXX em++ REQUIRED)
find_program(EMCC emcc REQUIRED)

function(zorvi_wasm_object outVar source flags)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  if(relative MATCHES "^\\.\\.")
    file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${source})
  endif()
  set(object ${CMAKE_CURRENT_BINARY_DIR}/wasm/${relative}.o)
  get_filename_component(objectDir ${object} DIRECTORY)
  if(source MATCHES "\\.c$")
    set(compiler ${EMCC})
  else()
    set(compiler ${EMXX} -std=c++17)
  endif()
  # Debian's node is not the one em++ was built for: acorn is found through NODE_PATH.
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${objectDir}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${compiler} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
    DEPENDS ${source}
    DEPFILE ${object}.d
    COMMENT "Compiling ${relative} to WebAssembly"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  set(${outVar} ${object} PARENT_SCOPE)
endfunction()

function(zorvi_add_wasm_module target name exportName)
  cmake_parse_arguments(PARSE_ARGV 3 wasm "" "" "SOURCES;TARGETS;OBJECTS;EXPORTS;OPTIONS;INCLUDES;DEPENDS")
  set(common -O2 -Wall -Wextra -I${PROJECT_SOURCE_DIR}/src)
  foreach(include ${wasm_INCLUDES})
    list(APPEND common -isystem ${include})
  endforeach()
  set(objects ${wasm_OBJECTS})
  foreach(source ${wasm_SOURCES})
    zorvi_wasm_object(object ${source} "${common};${wasm_OPTIONS}")
    list(APPEND objects ${object})
  endforeach()
  foreach(library ${wasm_TARGETS})
    get_target_property(sources ${library} SOURCES)
    get_target_property(sourceDir ${library} SOURCE_DIR)
    get_target_property(definitions ${library} COMPILE_DEFINITIONS)
    set(flags ${common} ${wasm_OPTIONS})
    if(definitions)
      list(TRANSFORM definitions PREPEND -D)
      list(APPEND flags ${definitions})
    endif()
    foreach(source ${sources})
      if(NOT source MATCHES "\\.(cpp|c)$")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${sourceDir})
      zorvi_wasm_object(object ${source} "${flags}")
      list(APPEND objects ${object})
    endforeach()
  endforeach()
  set(loader ${CMAKE_CURRENT_BINARY_DIR}/${name}.js)
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/${name}.wasm)
  list(TRANSFORM wasm_EXPORTS PREPEND _)
  string(REPLACE ";" "," exports "${wasm_EXPORTS};_malloc;_free")
  add_custom_command(
    OUTPUT ${loader} ${binary}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${EMXX} -O2 ${wasm_OPTIONS} ${objects} -o ${loader} -sEXPORTED_FUNCTIONS=${exports}
            -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8
            -sMODULARIZE=1 -sEXPORT_NAME=${exportName} -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,node
    DEPENDS ${objects} ${wasm_DEPENDS}
    COMMENT "Linking ${name} in WebAssembly"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${loader} ${binary})
  set(${name}_LOADER ${loader} PARENT_SCOPE)
  set(${name}_BINARY ${binary} PARENT_SCOPE)
endfunction()
