# The WebAssembly build (the web preset, Emscripten): vexar.js, the console
# tool for Node.js on the real file system, with the same bytes, screen and
# statuses as the native vexar.
#
# Emscripten's link runs its JavaScript optimiser under Node.js, which finds
# its parser (acorn) only through NODE_PATH: Debian installs it among Node's
# own modules. The link of each web target therefore runs with NODE_PATH set,
# so that the build needs nothing of the shell.
find_path(VEXAR_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          /usr/lib/node_modules NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder of Node.js modules that holds acorn/")
if(NOT VEXAR_NODE_MODULES)
  message(FATAL_ERROR "acorn not found among Node.js's modules: install Debian's node-acorn")
endif()

# Emscripten ignores C++ exceptions unless they are asked for at compile and
# link time; the run and every command rely on them.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")

# What every web executable needs at its link: NODE_PATH for the link
# itself, the WebAssembly inside the .js (Node.js 20's fetch cannot load a
# separate .wasm file for this Emscripten), memory that grows, and a failed
# allocation that throws std::bad_alloc (error 7) rather than aborting.
function(vexar_web_executable target)
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env NODE_PATH=${VEXAR_NODE_MODULES})
  target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
                      -sABORTING_MALLOC=0)
endfunction()

# vexar.js: Node.js alone, on the real file system (NODERAWFS), with what
# node_system.js gives the POSIX port; the exit of the program ends the
# process with its status.
set(vexar_node_system ${PROJECT_SOURCE_DIR}/src/platform/node/node_system.js)
vexar_web_executable(vexar)
target_link_options(vexar PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    --js-library=${vexar_node_system})
set_property(TARGET vexar APPEND PROPERTY LINK_DEPENDS ${vexar_node_system})

# The numeric dump of the cross-platform comparison (compare_numbers.sh), for
# Node.js too: the web build builds no tests.
add_executable(vexar_numeric_dump ${PROJECT_SOURCE_DIR}/tests/tools/numeric_dump.cpp)
target_include_directories(vexar_numeric_dump PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(vexar_numeric_dump PRIVATE vexar_core vexar_warnings)
vexar_web_executable(vexar_numeric_dump)
target_link_options(vexar_numeric_dump PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
