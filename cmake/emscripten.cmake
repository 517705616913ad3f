# Building for the browser with Debian's emscripten: its own toolchain file,
# with the tests run under plain node (Debian 12's settings run them with a
# flag that node 20 rejects).
find_program(NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
