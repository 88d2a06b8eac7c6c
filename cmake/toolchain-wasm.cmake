# The web page's machine: Debian's emscripten, through its own CMake toolchain file.
set(CROSSING_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${CROSSING_EMSCRIPTEN_TOOLCHAIN})
  message(FATAL_ERROR "emscripten's toolchain file ${CROSSING_EMSCRIPTEN_TOOLCHAIN} is not there: "
                      "scripts/install-deps installs Debian's emscripten")
endif()
include(${CROSSING_EMSCRIPTEN_TOOLCHAIN})

# emcc runs node with the modules Debian keeps in /usr/share/nodejs (acorn, terser); a node of
# another packaging does not look there by itself. For the checks of this configure, and for
# every compile and link of the build.
set(CROSSING_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${CROSSING_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${CROSSING_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${CROSSING_NODE_PATH})
